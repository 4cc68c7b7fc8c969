#include "platform/audio/audio_backend.h"
#include "platform/audio/sound_log.h"

namespace platform {

// Headless runs and tests record the sounds they start.
std::shared_ptr<IAudioBackend> MakeDefaultAudioBackend() { return std::make_shared<SoundLog>(); }

}  // namespace platform
