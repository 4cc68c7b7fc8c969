/*
 * Keeps the list of sounds and a fixed pool of voices in one process-wide state, and drives
 * whichever backend is set. A play call looks up the sound, has its clip made if that is still
 * pending, takes a slot from the pool and starts it on the backend; the caller gets back a slot
 * number and a serial. Later calls on that handle go through Live, which turns down a handle whose
 * slot is free or has been reused. Step counts down the time left and the fades, and frees voices
 * that are done. The backend is created on first need, and until then the voice count is 0, so
 * loops over the pool do nothing.
 */
#include "platform/audio/audio.h"

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"

namespace platform {
namespace {

// The lower bound is above zero, which keeps the divisions by pitch in Start and SetPitch finite.
constexpr float kMinPitch = 0.25f, kMaxPitch = 4.0f;

// A sound's position in the list is its number, both in a SoundId and for the backend. Entries are
// not removed one by one, so a number holds until Reset.
struct Sound {
    std::string name;
    SoundClip clip;
    std::function<SoundClip()> make;  // set until a sound added for later is made
};

// One slot of the pool. The serial goes up with each start on the slot and outlives Free and
// Reset, so an old handle does not match a newer sound.
struct VoiceState {
    uint32_t serial = 0;
    int sound = -1;  // -1: the voice is free
    float volume = 0;
    float pitch = 1;
    float remaining = 0;   // seconds of sound left, for a voice that does not loop
    float fadeLength = 0;  // > 0 while fading out after Stop
    float fadeLeft = 0;
    bool loop = false;

    bool free() const { return sound < 0; }
    // Falls in a straight line during a fade: volume 0.8 with 0.03 s left of 0.06 s gives 0.4.
    float gain() const { return fadeLength > 0 ? volume * fadeLeft / fadeLength : volume; }
};

struct AudioState {
    std::vector<Sound> sounds;
    std::array<VoiceState, Audio::kVoices> voices;
    std::shared_ptr<IAudioBackend> backend;
    // Above 0 only while a backend is set, so code that has found a live voice may use the backend
    // without a null check.
    int voiceCount = 0;  // the backend's voices, at most kVoices
    float master = 1;
    bool muted = false;
    bool suspended = false;
    long started = 0;
    long steps = 0;  // audio steps run since the last reset
};

AudioState& S() {
    static AudioState& state = *new AudioState;  // engine services live for the whole process
    return state;
}

void ApplyMasterGain(AudioState& s) { s.backend->SetMasterGain(s.muted ? 0.0f : s.master); }

// Gives a new backend the sounds and the settings of the moment.
void Attach(AudioState& s) {
    // A backend that reports 32 voices is used for 16, and a negative count becomes 0. Sounds
    // still waiting to be made are skipped below; MakeNow loads them once they have a clip.
    s.voiceCount = std::clamp(s.backend->voiceCount(), 0, Audio::kVoices);
    for (size_t i = 0; i < s.sounds.size(); ++i)
        if (!s.sounds[i].make) s.backend->Load(static_cast<int>(i), s.sounds[i].clip);
    ApplyMasterGain(s);
    s.backend->SetSuspended(s.suspended);
}

void Free(AudioState& s, int slot) {
    s.voices[static_cast<size_t>(slot)].sound = -1;
    s.backend->Stop(slot);
}

VoiceState* Live(Voice voice) {
    auto& s = S();
    if (voice.slot < 0 || voice.slot >= s.voiceCount) return nullptr;
    VoiceState& v = s.voices[static_cast<size_t>(voice.slot)];
    return !v.free() && v.serial == voice.serial ? &v : nullptr;
}

// A voice for a new sound. Once all the voices but the fade reserve are sounding, the one closest
// to its end (a loop only when all loop) fades out (a cut clicks) and the new sound takes a free
// voice; when the reserve is all fading too, the quietest fading voice makes room. -1 when the
// backend has no voices.
int TakeVoice(AudioState& s) {
    // With 16 voices 14 may sound and 2 are kept for fades. A backend with 2 voices or fewer gets
    // no reserve, and a full pool then cuts a sound at once.
    const int reserve = s.voiceCount > Audio::kFadeVoices ? Audio::kFadeVoices : 0;
    int sounding = 0, best = -1, freeSlot = -1, quietestFading = -1;
    for (int i = 0; i < s.voiceCount; ++i) {
        const VoiceState& v = s.voices[static_cast<size_t>(i)];
        if (v.free()) {
            if (freeSlot < 0) freeSlot = i;
            continue;
        }
        if (v.fadeLength > 0) {
            if (quietestFading < 0 || v.gain() < s.voices[static_cast<size_t>(quietestFading)].gain()) quietestFading = i;
            continue;
        }
        ++sounding;
        if (best < 0) {
            best = i;
            continue;
        }
        const VoiceState& b = s.voices[static_cast<size_t>(best)];
        // A one-shot is given up before a loop, even with 5 s left against the loop's 2 s. Between
        // two of a kind the smaller time left goes; for loops that time is not counted down by
        // Step.
        if ((b.loop && !v.loop) || (b.loop == v.loop && v.remaining < b.remaining)) best = i;
    }
    if (best >= 0 && sounding >= s.voiceCount - reserve) {
        if (reserve == 0 && freeSlot < 0) {
            Free(s, best);
            return best;
        }
        VoiceState& taken = s.voices[static_cast<size_t>(best)];
        taken.volume = taken.gain();
        // From here the voice counts as fading, and Step sends its falling gain. With 14 sounding
        // and both spare voices already fading, this makes a third fade, and the quietest of the
        // earlier two is cut below; the scan is over, so the voice marked here cannot be the one
        // picked.
        taken.fadeLength = taken.fadeLeft = Audio::kStopFadeSeconds;
    }
    if (freeSlot >= 0) return freeSlot;
    if (quietestFading >= 0) Free(s, quietestFading);
    return quietestFading;
}

// Makes a sound added for later, if it is not made yet, and gives it to the backend.
void MakeNow(AudioState& s, size_t index) {
    Sound& sound = s.sounds[index];
    if (!sound.make) return;
    // The maker is moved out and cleared before it runs, so the sound no longer counts as pending
    // and the maker runs once.
    auto make = std::move(sound.make);
    sound.make = nullptr;
    sound.clip = make();
    Audio::backend().Load(static_cast<int>(index), sound.clip);
}

Voice Start(SoundId sound, float volume, float pitch, bool loop) {
    auto& s = S();
    // Fetched before TakeVoice, because creating the backend is what sets the voice count; with
    // the count at 0 no slot would be found.
    IAudioBackend& backend = Audio::backend();
    if (!sound || sound.index >= static_cast<int>(s.sounds.size()) || s.muted || s.suspended) return {};
    MakeNow(s, static_cast<size_t>(sound.index));
    const int slot = TakeVoice(s);
    if (slot < 0) return {};
    const Sound& played = s.sounds[static_cast<size_t>(sound.index)];
    VoiceState& v = s.voices[static_cast<size_t>(slot)];
    v.serial++;
    v.sound = sound.index;
    v.volume = std::clamp(volume, 0.0f, 1.0f);
    v.pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
    // Stored in real seconds, with pitch already counted: a 1 s clip at pitch 2 has 0.5 s left.
    // Step can then subtract plain frame time.
    v.remaining = played.clip.seconds() / v.pitch;
    // Free leaves the old fade values in the slot, so without this a reused voice would start out
    // fading.
    v.fadeLength = v.fadeLeft = 0;
    v.loop = loop;
    backend.Start(slot, sound.index, played.name, v.volume, v.pitch, loop);
    s.started++;
    return {slot, v.serial};
}

// An unknown name gives an empty id, which Start turns into an empty handle.
SoundId FindOrLog(std::string_view name) {
    const SoundId id = Audio::FindSound(name);
    if (!id) Log::Error("audio: no sound named '" + std::string(name) + "'");
    return id;
}

}  // namespace

SoundId Audio::AddSound(std::string name, SoundClip clip) {
    auto& s = S();
    IAudioBackend& b = backend();
    SoundId id = FindSound(name);
    if (id) {
        // Voices on the old clip stop before the new one is loaded, since their time left was
        // worked out from the old length. The sound keeps its number, so ids already handed out
        // now mean the new clip.
        for (int i = 0; i < s.voiceCount; ++i)
            if (s.voices[static_cast<size_t>(i)].sound == id.index) Free(s, i);
        s.sounds[static_cast<size_t>(id.index)].clip = std::move(clip);
        // Drops a pending maker, which would otherwise overwrite the clip just given.
        s.sounds[static_cast<size_t>(id.index)].make = nullptr;
    } else {
        id.index = static_cast<int>(s.sounds.size());
        s.sounds.push_back({std::move(name), std::move(clip)});
    }
    b.Load(id.index, s.sounds[static_cast<size_t>(id.index)].clip);
    return id;
}

// Does not touch the backend, so adding sounds this way opens no device. If the name exists, the
// maker is dropped without being run.
SoundId Audio::AddSoundLater(std::string name, std::function<SoundClip()> make) {
    auto& s = S();
    if (SoundId id = FindSound(name)) return id;
    s.sounds.push_back({std::move(name), {}, std::move(make)});
    return {static_cast<int>(s.sounds.size() - 1)};
}

SoundId Audio::FindSound(std::string_view name) {
    const auto& sounds = S().sounds;
    for (size_t i = 0; i < sounds.size(); ++i)
        if (sounds[i].name == name) return {static_cast<int>(i)};
    return {};
}

// Makes a pending clip on the spot. The pointer leads into the sound list, so use it before adding
// more sounds, which may move the entries.
const SoundClip* Audio::clip(SoundId sound) {
    auto& s = S();
    if (!sound || sound.index >= static_cast<int>(s.sounds.size())) return nullptr;
    MakeNow(s, static_cast<size_t>(sound.index));
    return &s.sounds[static_cast<size_t>(sound.index)].clip;
}

std::string_view Audio::name(SoundId sound) {
    const auto& sounds = S().sounds;
    return sound && sound.index < static_cast<int>(sounds.size())
               ? std::string_view(sounds[static_cast<size_t>(sound.index)].name)
               : std::string_view();
}

int Audio::soundCount() { return static_cast<int>(S().sounds.size()); }

Voice Audio::Play(std::string_view name, float volume, float pitch) { return Start(FindOrLog(name), volume, pitch, false); }
Voice Audio::Play(SoundId sound, float volume, float pitch) { return Start(sound, volume, pitch, false); }
Voice Audio::PlayLoop(std::string_view name, float volume, float pitch) {
    return Start(FindOrLog(name), volume, pitch, true);
}
Voice Audio::PlayLoop(SoundId sound, float volume, float pitch) { return Start(sound, volume, pitch, true); }

bool Audio::isPlaying(Voice voice) { return Live(voice) != nullptr; }

Voice Audio::FindVoice(SoundId sound) {
    auto& s = S();
    if (!sound) return {};
    for (int i = 0; i < s.voiceCount; ++i) {
        const VoiceState& v = s.voices[static_cast<size_t>(i)];
        // A voice stopped with a fade is passed over at once, though isPlaying stays true for it
        // until the fade ends.
        if (v.sound == sound.index && v.fadeLength <= 0) return {i, v.serial};
    }
    return {};
}

float Audio::volume(Voice voice) {
    const VoiceState* v = Live(voice);
    return v ? v->volume : 0.0f;
}

void Audio::SetVolume(Voice voice, float volume) {
    VoiceState* v = Live(voice);
    const float clamped = std::clamp(volume, 0.0f, 1.0f);
    if (!v || v->volume == clamped) return;  // followers set it every frame: tell the device changes only
    v->volume = clamped;
    backend().Change(voice.slot, v->gain(), v->pitch);
}

void Audio::SetPitch(Voice voice, float pitch) {
    VoiceState* v = Live(voice);
    const float clamped = std::clamp(pitch, kMinPitch, kMaxPitch);
    if (!v || v->pitch == clamped) return;
    // Uses the old pitch, so it must come before the assignment: 2 s left at pitch 1 becomes 1 s
    // at pitch 2.
    v->remaining *= v->pitch / clamped;  // what is left plays at the new rate
    v->pitch = clamped;
    backend().Change(voice.slot, v->gain(), v->pitch);
}

void Audio::Stop(Voice voice, float fadeSeconds) {
    VoiceState* v = Live(voice);
    if (!v) return;
    if (fadeSeconds <= 0) {
        Free(S(), voice.slot);
    } else if (v->fadeLength <= 0 || fadeSeconds < v->fadeLeft) {
        // The fade starts from the gain heard now, so there is no jump: a voice of 0.8 halfway
        // through a fade goes on from 0.4. It must run before the fade fields change, as gain()
        // reads them. A fade already under way is replaced only by a shorter one.
        v->volume = v->gain();
        v->fadeLength = v->fadeLeft = fadeSeconds;
    }
}

void Audio::StopAll() {
    auto& s = S();
    if (!s.backend) return;
    for (int i = 0; i < s.voiceCount; ++i)
        if (!s.voices[static_cast<size_t>(i)].free()) Free(s, i);
}

// Kept in the state even with no backend; Attach hands it over when one is set. While muted, the
// new value is stored and the gain stays 0.
void Audio::SetMasterVolume(float volume) {
    auto& s = S();
    s.master = std::clamp(volume, 0.0f, 1.0f);
    if (s.backend) ApplyMasterGain(s);
}
float Audio::masterVolume() { return S().master; }

void Audio::SetMuted(bool muted) {
    auto& s = S();
    if (s.muted == muted) return;
    s.muted = muted;
    if (s.backend) ApplyMasterGain(s);
}
bool Audio::muted() { return S().muted; }

void Audio::SetSuspended(bool suspended) {
    auto& s = S();
    if (s.suspended == suspended) return;
    s.suspended = suspended;
    if (s.backend) s.backend->SetSuspended(suspended);
}
bool Audio::suspended() { return S().suspended; }

// Pending sounds are made even while suspended, and making one creates the backend if there is
// none yet.
void Audio::Step() {
    auto& s = S();
    // Sounds added for later: none in the first frame's step, then one a frame.
    if (s.steps++ > 0) {
        auto pending = std::find_if(s.sounds.begin(), s.sounds.end(), [](const Sound& sound) { return bool(sound.make); });
        if (pending != s.sounds.end()) MakeNow(s, static_cast<size_t>(pending - s.sounds.begin()));
    }
    // Suspended, the device holds every voice where it was: nothing counts down until it resumes.
    if (!s.backend || s.suspended) return;
    const float dt = Time::unscaledDeltaTime();
    for (int i = 0; i < s.voiceCount; ++i) {
        VoiceState& v = s.voices[static_cast<size_t>(i)];
        if (v.free()) continue;
        if (!v.loop) v.remaining -= dt;
        if (v.fadeLength > 0) v.fadeLeft -= dt;
        // Finished voices are freed before a gain is sent, so a fade that has run past its end
        // never gives a negative gain.
        if ((!v.loop && v.remaining <= 0) || (v.fadeLength > 0 && v.fadeLeft <= 0)) Free(s, i);
        else if (v.fadeLength > 0) s.backend->Change(i, v.gain(), v.pitch);
    }
}

int Audio::playingVoices() {
    auto& s = S();
    return static_cast<int>(
        std::count_if(s.voices.begin(), s.voices.begin() + s.voiceCount, [](const VoiceState& v) { return !v.free(); }));
}

long Audio::soundsStarted() { return S().started; }

void Audio::SetBackend(std::shared_ptr<IAudioBackend> backend) {
    auto& s = S();
    // Must run while the old backend is still in place: it receives the stops, and the slots are
    // free for the new one.
    StopAll();
    s.backend = std::move(backend);
    s.voiceCount = 0;
    if (s.backend) Attach(s);
}

IAudioBackend& Audio::backend() {
    auto& s = S();
    if (!s.backend) {
        // Stored before Attach, which works through the state's pointer.
        s.backend = MakeDefaultAudioBackend();
        Attach(s);
    }
    return *s.backend;
}

// The count of sounds started and the voice serials are kept. Ids from before must not be used
// again, as their numbers go to the sounds added next.
void Audio::Reset() {
    auto& s = S();
    StopAll();
    s.backend = nullptr;
    s.voiceCount = 0;
    s.sounds.clear();
    s.steps = 0;
    s.master = 1;
    s.muted = false;
    s.suspended = false;
}

// Reports a full pool, so handles, time left and fades run as they would with a device.
int SilentAudio::voiceCount() const { return Audio::kVoices; }

}  // namespace platform
