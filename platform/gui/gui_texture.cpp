/*
 * Makes solid-colour textures; black and white are built on first use and then shared as
 * constants.
 */
#include "platform/gui/gui_texture.h"

namespace platform {

GUITexture GUITexture::Solid(std::string name, Color color) { return GUITexture{std::move(name), 4, 4, color}; }

const GUITexture& GUITexture::Black() {
    static const GUITexture black = Solid("builtin:black", Color::Black());
    return black;
}

const GUITexture& GUITexture::White() {
    static const GUITexture white = Solid("builtin:white", Color::White());
    return white;
}

}  // namespace platform
