// The translation unit that compiles the stb image libraries the renderer uses (stb_truetype's
// is glyph_sdf.cpp).
#ifndef __EMSCRIPTEN__  // the web build reads no image files (image_file.h)
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb_image.h>
#endif

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
