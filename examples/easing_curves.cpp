// Easing curves drawn as text: each plot runs from the start (left) to the end (right) of a move,
// with the eased progress upwards; the dotted rows are 0 and 1, so a curve that overshoots (Back,
// Elastic) shows beyond them. Below the plots, a timed ease as a component would run it, a step
// per frame: Easing::Interpolate moves its time by deltaTime / duration and keeps it in 0..1.
//   example_easing_curves [CURVE ...]   (names as in Easing::EaseType; default: four of them)
#include <boost/describe/enum_from_string.hpp>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "kestrix/math/easing.h"

using Kestrix::Easing;

namespace {

constexpr int kColumns = 49, kRows = 15;
constexpr float kBottom = -0.4f, kTop = 1.4f;  // the eased progress the rows span

int RowOf(float value) { return static_cast<int>(std::lround((kTop - value) / (kTop - kBottom) * (kRows - 1))); }

void Plot(const char* name, Easing::EaseType curve) {
    std::vector<std::string> rows(kRows, std::string(kColumns, ' '));
    for (int edge : {RowOf(0), RowOf(1)}) rows[edge].assign(kColumns, '.');
    for (int column = 0; column < kColumns; ++column) {
        const float value = Easing::Interpolate(static_cast<float>(column) / (kColumns - 1), curve);
        const int row = RowOf(value);
        if (row >= 0 && row < kRows) rows[row][column] = '*';
    }
    std::printf("%s\n", name);
    for (int row = 0; row < kRows; ++row)
        std::printf("%s |%s\n", row == RowOf(1) ? "1" : row == RowOf(0) ? "0" : " ", rows[row].c_str());
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<const char*> names{"QuadraticEaseInOut", "BackEaseOut", "ElasticEaseOut", "BounceEaseOut"};
    if (argc > 1) names.assign(argv + 1, argv + argc);
    for (const char* name : names) {
        Easing::EaseType curve{};
        if (!boost::describe::enum_from_string(name, curve)) {
            std::fprintf(stderr, "no easing curve named '%s'\n", name);
            return 2;
        }
        Plot(name, curve);
    }

    // A half-second ease of a button growing from 1 to 1.2 times its size, at 60 frames a second.
    float time = 0;
    std::printf("CubicEaseOut over 0.5 s, a button's scale per frame:\n");
    for (int frame = 1; time < 1; ++frame) {
        const float eased = Easing::Interpolate(time, 0.5f, 1.0f / 60, false, Easing::EaseType::CubicEaseOut);
        std::printf("%s%.3f", frame % 10 == 1 ? (frame > 1 ? "\n  " : "  ") : " ", 1 + 0.2f * eased);
    }
    std::printf("\n");
    return 0;
}
