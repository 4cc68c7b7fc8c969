/*
 * Builds the built-in skin once, on first use, and shares it as a constant. The GUI state starts
 * from a copy, so changing the current skin leaves this one as it was.
 */
#include "platform/gui/gui_skin.h"

namespace platform {
namespace {

GUISkin MakeDefault() {
    const Color text{0.92f, 0.92f, 0.92f, 1};
    GUISkin skin;

    skin.box.name = "box";
    skin.box.normal = {GUITexture::Solid("builtin:box", {0.1f, 0.1f, 0.1f, 0.75f}), text};
    skin.box.hover = skin.box.active = skin.box.normal;
    skin.box.border = {6, 6, 6, 6};
    skin.box.padding = {4, 4, 4, 4};
    skin.box.margin = {4, 4, 4, 4};
    skin.box.alignment = TextAnchor::UpperCenter;

    skin.label.name = "label";
    // Without a background, Draw emits no texture command for a label.
    skin.label.normal = {std::nullopt, text};
    skin.label.hover = skin.label.active = skin.label.normal;
    // Offsets are listed left, right, top, bottom, so this is 1 above and 2 below: a line
    // estimated at 19.2 pixels makes a label 22.2 high.
    skin.label.padding = {2, 2, 1, 2};
    skin.label.margin = {4, 4, 2, 2};
    skin.label.wordWrap = true;

    skin.button.name = "button";
    skin.button.normal = {GUITexture::Solid("builtin:button", {0.35f, 0.35f, 0.35f, 0.9f}), text};
    skin.button.hover = {GUITexture::Solid("builtin:button hover", {0.45f, 0.45f, 0.45f, 0.9f}), Color::White()};
    skin.button.active = {GUITexture::Solid("builtin:button active", {0.22f, 0.22f, 0.22f, 0.95f}), Color::White()};
    skin.button.border = {6, 6, 6, 4};
    skin.button.padding = {6, 6, 3, 3};
    skin.button.margin = {4, 4, 2, 2};
    skin.button.alignment = TextAnchor::MiddleCenter;
    return skin;
}

}  // namespace

const GUISkin& GUISkin::Default() {
    static const GUISkin skin = MakeDefault();
    return skin;
}

}  // namespace platform
