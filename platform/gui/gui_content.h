#pragma once
// GUIContent: what a GUI control shows, a text, an image, or both (the image before the text).
#include <optional>
#include <string>

#include "platform/gui/gui_texture.h"

namespace platform {

struct GUIContent {
    std::string text;
    std::optional<GUITexture> image;

    GUIContent() = default;
    GUIContent(std::string text_) : text(std::move(text_)) {}  // NOLINT: implicit, like a text
    GUIContent(const char* text_) : text(text_) {}             // NOLINT
    GUIContent(const GUITexture& image_) : image(image_) {}    // NOLINT
};

}  // namespace platform
