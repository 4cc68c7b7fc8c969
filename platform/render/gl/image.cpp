/*
 * Looks up single pixels of an RGBA8 image as float colours and saves the image as a PNG. Saving
 * encodes an opaque copy into memory first, then hands the finished bytes to FileIO, so a failed
 * encoding never touches the file.
 */
#include "platform/render/gl/image.h"

#include <stb_image_write.h>

#include <string>
#include <system_error>

#include "platform/runtime/log.h"
#include "platform/storage/file_io.h"

namespace platform::gl {

Color Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
    // Widened to size_t before multiplying, so large images do not overflow int. In an image 10
    // wide, (3, 2) is pixel 23, byte 92.
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

bool Image::WritePng(const std::string& path) const {
    // A copy, because the method is const and the image must keep its own alpha.
    std::vector<uint8_t> opaque = rgba;
    for (size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
    // Encoded in memory and written through FileIO, which reports a short write (a full disk):
    // stb's own file writing does not.
    std::string png;
    // stb passes &png back as the context; each call adds its bytes to the end of the string.
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    if (width <= 0 || height <= 0 || !stbi_write_png_to_func(append, &png, width, height, 4, opaque.data(), width * 4)) {
        Log::Error("cannot encode the image '" + path + "'");
        return false;
    }
    try {
        FileIO::WriteAtomically(path, png);
    } catch (const std::system_error& e) {
        Log::Error("cannot write the image '" + path + "': " + e.what());
        return false;
    }
    return true;
}

}  // namespace platform::gl
