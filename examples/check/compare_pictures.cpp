// Compares a picture an example drew with the one kept for it, within a small tolerance: the
// same size, a mean difference per colour channel of at most 1.5 (of 255), and at most 0.5 % of
// the pixels off by more than 40 in any channel (an edge drawn a pixel over, a different GL's
// rounding). The program the window examples' picture tests run:
//   compare_pictures DRAWN.png KEPT.png
// Exit status 0 when they match; otherwise 1 and what differs, with where.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace {

constexpr double kMaxMeanDifference = 1.5;
constexpr int kFarApart = 40;
constexpr double kMaxShareFarApart = 0.005;

struct Picture {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, decltype(&stbi_image_free)> rgb{nullptr, stbi_image_free};
};

bool Read(const char* path, Picture& picture) {
    int channels = 0;
    picture.rgb.reset(stbi_load(path, &picture.width, &picture.height, &channels, 3));
    if (!picture.rgb) std::fprintf(stderr, "%s: cannot read it as a PNG (%s)\n", path, stbi_failure_reason());
    return picture.rgb != nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DRAWN.png KEPT.png\n", argv[0]);
        return 2;
    }
    Picture drawn, kept;
    if (!Read(argv[1], drawn) || !Read(argv[2], kept)) return 1;
    if (drawn.width != kept.width || drawn.height != kept.height) {
        std::fprintf(stderr, "%s is %dx%d, %s is %dx%d\n", argv[1], drawn.width, drawn.height, argv[2], kept.width,
                     kept.height);
        return 1;
    }
    const long pixels = static_cast<long>(drawn.width) * drawn.height;
    long total = 0, farApart = 0;
    int left = drawn.width, right = -1, top = drawn.height, bottom = -1;  // the box around the pixels far apart
    for (long i = 0; i < pixels; ++i) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            const int d = std::abs(drawn.rgb.get()[i * 3 + c] - kept.rgb.get()[i * 3 + c]);
            total += d;
            worst = std::max(worst, d);
        }
        if (worst > kFarApart) {
            ++farApart;
            const int x = static_cast<int>(i % drawn.width), y = static_cast<int>(i / drawn.width);
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    const double mean = static_cast<double>(total) / static_cast<double>(pixels * 3);
    const double share = static_cast<double>(farApart) / static_cast<double>(pixels);
    std::printf(
        "mean difference %.3f per channel (at most %.1f), %.3f %% of the pixels off by more than %d (at most %.1f %%)\n",
        mean, kMaxMeanDifference, share * 100, kFarApart, kMaxShareFarApart * 100);
    if (mean <= kMaxMeanDifference && share <= kMaxShareFarApart) return 0;
    std::fprintf(stderr, "%s differs from %s", argv[1], argv[2]);
    if (farApart > 0) std::fprintf(stderr, " between x %d-%d and y %d-%d (from the top)", left, right, top, bottom);
    std::fprintf(stderr, "\n");
    return 1;
}
