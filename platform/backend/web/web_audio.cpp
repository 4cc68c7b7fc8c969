#include "platform/backend/web/web_audio.h"

#include <emscripten.h>

#include "platform/audio/audio.h"
#include "platform/audio/openal/openal_audio.h"

extern "C" void tidyfold_web_audio_listen();  // web_audio.js

namespace platform {

void WebAudio::Start() {
    Audio::SetBackend(OpenAudioDevice());
    tidyfold_web_audio_listen();
}

}  // namespace platform

extern "C" EMSCRIPTEN_KEEPALIVE void TidyfoldWebAudioHidden(int hidden) { platform::Audio::SetSuspended(hidden != 0); }

extern "C" EMSCRIPTEN_KEEPALIVE int TidyfoldWebAudioStarted() { return static_cast<int>(platform::Audio::soundsStarted()); }

extern "C" EMSCRIPTEN_KEEPALIVE int TidyfoldWebAudioSuspended() { return platform::Audio::suspended() ? 1 : 0; }
