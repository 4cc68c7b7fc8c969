#include "game/sound/game_music.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/loop_builder.h"

using platform::synth::LoopBuilder;
using platform::synth::Note;

namespace {

// Semitones of the major scale above its tonic.
constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};

// A room's piece: its key, its tempo, a chord a bar (scale degrees, 0 the tonic's chord) and the
// beats of each bar on which a plucked note falls, in turn; an empty bar lets the pads breathe.
struct Score {
    int tonic;  // MIDI number of the key's tonic in the pads' octave
    float bpm;
    std::vector<int> chords;
    std::vector<std::vector<float>> rhythm;
    // How the tune moves from one note to the next, in steps of the scale, in turn.
    std::vector<int> contour;
    float pluckWarmth;
    float pluckDecay;  // seconds
};

const Score& ScoreOf(int room) {
    static const std::array<Score, GameMusic::kRooms> kScores{{
        // A warm bedroom: C major, slow, long pads and few notes.
        {.tonic = 60,
         .bpm = 72,
         .chords = {0, 5, 3, 4, 0, 2, 3, 0, 5, 3, 1, 4},
         .rhythm = {{0, 1.5f, 3}, {1, 2.5f}, {0, 2}, {}, {0, 1.5f, 3}, {0.5f, 2}, {0, 3}, {}},
         .contour = {2, -1, -1, 3, -2, 1, -1, 2, -3, 1},
         .pluckWarmth = 0.3f,
         .pluckDecay = 0.55f},
        // A cool laundry room: G major, airy, the notes mostly on the offbeats.
        {.tonic = 55,
         .bpm = 80,
         .chords = {0, 3, 5, 4, 0, 3, 1, 4, 5, 3, 0, 4, 3, 0, 1, 4},
         .rhythm = {{0.5f, 2.5f}, {1.5f}, {0.5f, 2, 3.5f}, {}, {0.5f, 2.5f}, {1, 3}, {0.5f}, {}},
         .contour = {1, 2, -1, -2, 3, -1, -1, 1, -2, 2},
         .pluckWarmth = 0.25f,
         .pluckDecay = 0.5f},
        // A child's room: F major, a little livelier, like a soft music box.
        {.tonic = 53,
         .bpm = 88,
         .chords = {0, 4, 5, 3, 0, 4, 3, 0, 1, 4, 2, 5, 3, 0, 1, 4},
         .rhythm = {{0, 1, 2.5f}, {0, 2, 3}, {0.5f, 1.5f, 3}, {0, 2}, {0, 1, 2.5f}, {1, 2, 3}, {0, 2.5f}, {}},
         .contour = {1, 1, -2, 2, -1, 3, -2, -1, 1, -2},
         .pluckWarmth = 0.4f,
         .pluckDecay = 0.4f},
    }};
    return kScores[static_cast<size_t>(std::clamp(room, 0, GameMusic::kRooms - 1))];
}

float Hz(int midi) { return 440.0f * std::exp2(static_cast<float>(midi - 69) / 12.0f); }

// The MIDI number of step `step` of the scale (0 the tonic; negative and past 7 move octaves).
int ScaleNote(int tonic, int step) {
    const int octave = step >= 0 ? step / 7 : -((-step + 6) / 7);
    return tonic + 12 * octave + kMajor[static_cast<size_t>(step - 7 * octave)];
}

// The note of `pitchClassStep` (a scale step) nearest to `near`.
int Nearest(int tonic, int step, int near) {
    int best = ScaleNote(tonic, step);
    for (int octave = -3; octave <= 3; ++octave) {
        const int candidate = ScaleNote(tonic, step + 7 * octave);
        if (std::abs(candidate - near) < std::abs(best - near)) best = candidate;
    }
    return best;
}

platform::SoundClip Compose(const Score& score) {
    const float beat = 60.0f / score.bpm, bar = 4 * beat;
    const auto bars = static_cast<int>(score.chords.size());
    LoopBuilder loop(static_cast<int>(std::lround(bar * static_cast<float>(bars) * platform::synth::kSampleRate)));
    const int padCentre = score.tonic + 4, tuneLow = score.tonic + 7, tuneHigh = score.tonic + 19;
    int tuneStep = 7 + 2;  // scale steps above the pads' tonic: the third, an octave up
    size_t contour = 0;
    for (int b = 0; b < bars; ++b) {
        const float start = bar * static_cast<float>(b);
        const int degree = score.chords[static_cast<size_t>(b)];
        // The pad: the chord's three notes voiced close around the middle, so that the chords
        // move by small steps; each rises slowly and overlaps the next bar's as it fades.
        for (int tone = 0; tone < 3; ++tone) {
            const int midi = Nearest(score.tonic, degree + 2 * tone, padCentre);
            loop.Add(Note{.at = start,
                          .seconds = bar + 1.4f,
                          .frequency = Hz(midi),
                          .amplitude = 0.20f,
                          .attack = 1.0f,
                          .release = 1.6f,
                          .warmth = 0.12f,
                          .detune = 5});
        }
        // A soft root an octave below the pads.
        loop.Add(Note{.at = start,
                      .seconds = bar + 1.0f,
                      .frequency = Hz(Nearest(score.tonic, degree, score.tonic - 12 + 3)),
                      .amplitude = 0.22f,
                      .attack = 0.6f,
                      .release = 1.4f,
                      .warmth = 0.3f});
        // The tune: plucked notes walking by the contour, landing on a note of the chord on the
        // bar's first beat, each with a quiet echo a beat and a half later; held within its range
        // by octaves only where landing on the chord took it out.
        const auto& beats = score.rhythm[static_cast<size_t>(b) % score.rhythm.size()];
        for (size_t n = 0; n < beats.size(); ++n) {
            // A step that would leave the tune's range turns back instead: no leaps of an octave.
            const int step = score.contour[contour++ % score.contour.size()];
            const int ahead = ScaleNote(score.tonic, tuneStep + step);
            tuneStep += ahead > tuneHigh || ahead < tuneLow ? -step : step;
            if (n == 0) {  // onto the nearest note of the chord
                int best = tuneStep, bestDistance = 7;
                for (int d = -3; d <= 3; ++d) {
                    const int s = tuneStep + d, rel = ((s - degree) % 7 + 7) % 7;
                    if ((rel == 0 || rel == 2 || rel == 4) && std::abs(d) < bestDistance) {
                        best = s;
                        bestDistance = std::abs(d);
                    }
                }
                tuneStep = best;
            }
            int midi = ScaleNote(score.tonic, tuneStep);
            while (midi > tuneHigh) midi = ScaleNote(score.tonic, tuneStep -= 7);
            while (midi < tuneLow) midi = ScaleNote(score.tonic, tuneStep += 7);
            for (const auto& [delay, level] : {std::pair{0.0f, 0.32f}, std::pair{1.5f * beat, 0.10f}})
                loop.Add(Note{.at = start + beats[n] * beat + delay,
                              .seconds = 2.0f,
                              .frequency = Hz(midi),
                              .amplitude = level,
                              .attack = 0.012f,
                              .decay = score.pluckDecay,
                              .release = 0.4f,
                              .warmth = score.pluckWarmth});
        }
    }
    return loop.Build(GameMusic::kLoopRms);
}

}  // namespace

int GameMusic::RoomOf(int templateNumber) { return std::clamp((templateNumber - 1) / kLevelsPerRoom, 0, kRooms - 1); }

std::string GameMusic::LoopName(int room) { return "music-" + std::to_string(room); }

platform::SoundId GameMusic::Load(int room) {
    room = std::clamp(room, 0, kRooms - 1);
    return platform::Audio::AddSoundLater(LoopName(room), [room] { return MakeLoop(room); });
}

platform::SoundClip GameMusic::MakeLoop(int room) { return Compose(ScoreOf(room)); }
