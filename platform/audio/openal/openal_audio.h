#pragma once
// The audio backend of windows: OpenAL (OpenAL Soft). Each voice is an OpenAL source, each sound
// a buffer; the master gain is the listener's. Suspending pauses the device where it can be
// paused (ALC_SOFT_pause_device). The browser has a backend of its own: web_audio.h.
#include <memory>

#include "platform/audio/audio_backend.h"

namespace platform {

// Opens the named output device (null: the system's default). When none opens, writes one
// warning line and returns a SilentAudio backend.
std::shared_ptr<IAudioBackend> OpenAudioDevice(const char* deviceName = nullptr);

}  // namespace platform
