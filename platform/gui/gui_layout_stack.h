#pragma once
// Internal to the immediate-mode GUI: the automatic layout of one OnGUI call. Controls are placed
// in the order they are called, from the top-left corner: a vertical group stacks them downwards,
// a horizontal group side by side. Each control sits inside its margin; the margins of two
// neighbours collapse to the larger one. Groups never stretch their children, so a control's
// place is known when it is called and every pass of a frame sees the same rectangles.
#include <cstddef>
#include <vector>

#include "platform/gui/gui_layout_option.h"
#include "platform/gui/gui_style.h"
#include "platform/math/rect.h"

namespace platform::gui_detail {

// The content size with the options applied.
Vec2 ApplyOptions(Vec2 size, GUILayoutOptionSpan options);

class GUILayoutStack {
public:
    // Starts a layout: a vertical group at the top-left corner of `area`.
    void Begin(const Rect& area);
    // Ends it; false when groups were begun and not ended.
    bool End();

    // Takes the place of a control of `size` with `margin` in the innermost group.
    Rect Next(Vec2 size, const RectOffset& margin);

    // Opens a group whose children are laid out inside the style's padding; the group itself
    // takes its place in its parent (with the style's margin) once it ends. `backgroundSlot` is
    // where the group's background goes in the draw list.
    void BeginGroup(bool horizontal, const GUIStyle& style, GUILayoutOptionSpan options, size_t backgroundSlot);
    struct EndedGroup {
        Rect rect;
        GUIStyle style;
        size_t backgroundSlot;
    };
    // False (and nothing changes) when no group is open besides the top-level one.
    bool EndGroup(EndedGroup& ended);

    Rect lastRect() const { return last_; }
    size_t depth() const { return groups_.size(); }

private:
    struct Group {
        bool horizontal = false;
        Vec2 origin;          // top-left corner of the content
        float cursor = 0;     // along the main axis, from origin
        float crossSize = 0;  // the widest child across, margins included
        int trailingMargin = 0;
        bool empty = true;
        GUIStyle style;
        GUILayoutOptions options;
        Rect outer;  // the group's own rectangle; its size is known at the end
        RectOffset outerMargin;
        size_t backgroundSlot = 0;
    };
    // Where a child of `size` and `margin` goes in `g`; with `commit` the group grows by it.
    static Rect Place(Group& g, Vec2 size, const RectOffset& margin, bool commit);

    std::vector<Group> groups_;
    Rect last_;
};

}  // namespace platform::gui_detail
