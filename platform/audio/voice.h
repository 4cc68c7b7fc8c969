#pragma once
// Voice: a handle to one playing sound, as Audio::Play returns it. It stays a plain value: once
// its sound has ended (or was stopped, or its voice taken for another sound) the handle simply
// no longer names a playing voice, and calls with it do nothing.
#include <cstdint>

namespace platform {

// The index of an added sound (Audio::AddSound, Audio::FindSound); -1 for none.
struct SoundId {
    int index = -1;
    explicit operator bool() const { return index >= 0; }
    bool operator==(const SoundId&) const = default;
};

struct Voice {
    int slot = -1;
    uint32_t serial = 0;  // which use of the slot; slots are reused
    explicit operator bool() const { return slot >= 0; }
    bool operator==(const Voice&) const = default;
};

}  // namespace platform
