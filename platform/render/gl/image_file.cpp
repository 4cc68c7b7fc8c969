/*
 * Decodes an image file into RGBA8 pixels through stb_image, or, in the web build, refuses with a
 * reason. Both variants share one signature, so callers handle a single failure path: nullopt with
 * the error filled in.
 */
#include "platform/render/gl/image_file.h"

#ifndef __EMSCRIPTEN__
#include <stb_image.h>
#endif

namespace platform::gl {

#ifdef __EMSCRIPTEN__

std::optional<ImagePixels> ReadImageFile(const std::string&, std::string& error) {
    error = "the web build reads no image files (its textures are made in code: \"builtin:\", \"shape:\", \"pattern:\")";
    return std::nullopt;
}

#else

std::optional<ImagePixels> ReadImageFile(const std::string& path, std::string& error) {
    int w = 0, h = 0, channels = 0;
    stbi_set_flip_vertically_on_load(1);  // the bottom row first, as GL has it
    // The last argument forces four channels whatever the file holds, so a 2 x 2 JPEG still yields
    // 16 bytes.
    stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    // The flip flag is global to stb_image, so it is put back before any return, or later loads
    // elsewhere would come out upside down.
    stbi_set_flip_vertically_on_load(0);
    if (!pixels) {
        error = stbi_failure_reason() ? stbi_failure_reason() : "unknown";
        return std::nullopt;
    }
    // The pixels are copied out because stb owns its buffer, which is freed next.
    ImagePixels image{w, h, std::vector<uint8_t>(pixels, pixels + static_cast<size_t>(w) * h * 4)};
    stbi_image_free(pixels);
    return image;
}

#endif

}  // namespace platform::gl
