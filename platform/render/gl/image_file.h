#pragma once
// Image files (PNG, JPEG) decoded to RGBA8 pixels for textures, the bottom row first as GL has it.
//
// The web build decodes none: every texture the game shows is made in code (texture_cache.h),
// and leaving stb_image's decoders out of the wasm saves 26 KB. A web scene that names an image
// file gets the reason in the error and a plain white texture, as for any unreadable image.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::gl {

struct ImagePixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes, the bottom row first
};

// The pixels of the image file at `path`; nullopt and the reason in `error` when it cannot be read.
std::optional<ImagePixels> ReadImageFile(const std::string& path, std::string& error);

}  // namespace platform::gl
