// The game's sounds written to WAV files, to listen to them outside the game:
//   example_game_sounds [FOLDER]   (default: the current folder)
// Each sound is made as the game makes it at start (GameSoundBank) and written as FOLDER/<name>.wav,
// 16-bit mono. A line per sound gives its length, its peak against full scale and how much of its
// energy lies above 4 kHz (a soft sound keeps that small).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "game/sound/game_sound_bank.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/synth.h"

using platform::Audio;
using platform::SoundClip;
using platform::synth::EnergyAbove;

namespace {

void WriteWav(const std::filesystem::path& path, const SoundClip& clip) {
    auto put32 = [](std::ofstream& out, uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [](std::ofstream& out, uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<uint32_t>(clip.samples.size() * 2);
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, static_cast<uint32_t>(clip.sampleRate));
    put32(out, static_cast<uint32_t>(clip.sampleRate) * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, bytes);
    out.write(reinterpret_cast<const char*>(clip.samples.data()), bytes);  // little-endian hosts
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder = argc > 1 ? argv[1] : ".";
    std::filesystem::create_directories(folder);
    Audio::SetBackend(std::make_shared<platform::SilentAudio>());
    GameSoundBank::Load();
    for (int i = 0; i < Audio::soundCount(); ++i) {
        const platform::SoundId id{i};
        const SoundClip& clip = *Audio::clip(id);
        int peak = 0;
        for (int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        const std::string name(Audio::name(id));
        WriteWav(folder / (name + ".wav"), clip);
        std::printf("%-10s %4.0f ms  peak %3.0f %%  above 4 kHz %4.1f %%\n", name.c_str(), clip.seconds() * 1000,
                    100.0 * peak / 32767, 100 * EnergyAbove(clip, 4000));
    }
    return 0;
}
