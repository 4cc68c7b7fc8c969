#include "platform/audio/audio_backend.h"

namespace platform {

// The page sets its Web Audio backend at start (web_audio.h); before that, nothing plays.
std::shared_ptr<IAudioBackend> MakeDefaultAudioBackend() { return std::make_shared<SilentAudio>(); }

}  // namespace platform
