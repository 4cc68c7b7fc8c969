// The one translation unit that compiles the stb libraries the renderer uses.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#ifndef __EMSCRIPTEN__  // the web build reads no image files (image_file.h)
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb_image.h>
#endif

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
