/*
 * Computes rectangles from a stack of open groups, each with a cursor that moves along its
 * direction. Place does the arithmetic for both directions; Next commits its result, while
 * BeginGroup only asks for the position, as the size is still unknown. EndGroup derives the size
 * from the children and commits it in the parent, which gives the same position because a parent
 * does not move while a child group is open.
 */
#include "platform/gui/gui_layout_stack.h"

#include <algorithm>

namespace platform::gui_detail {

Vec2 ApplyOptions(Vec2 size, GUILayoutOptionSpan options) {
    using T = GUILayoutOption::Type;
    // Fixed sizes go first, whatever their order in the list. The clamps then run in list order,
    // so MinWidth(100) followed by MaxWidth(80) gives 80, and the reverse order gives 100.
    for (auto& o : options) {
        if (o.type == T::FixedWidth) size.x = o.value;
        if (o.type == T::FixedHeight) size.y = o.value;
    }
    for (auto& o : options) {
        if (o.type == T::MinWidth) size.x = std::max(size.x, o.value);
        if (o.type == T::MaxWidth) size.x = std::min(size.x, o.value);
        if (o.type == T::MinHeight) size.y = std::max(size.y, o.value);
        if (o.type == T::MaxHeight) size.y = std::min(size.y, o.value);
    }
    return size;
}

void GUILayoutStack::Begin(const Rect& area) {
    groups_.clear();
    Group top;
    top.origin = {area.x, area.y};
    top.outer = area;
    groups_.push_back(std::move(top));
    last_ = {};
}

bool GUILayoutStack::End() {
    const bool balanced = groups_.size() == 1;
    groups_.clear();
    return balanced;
}

Rect GUILayoutStack::Place(Group& g, Vec2 size, const RectOffset& margin, bool commit) {
    const int lead = g.horizontal ? margin.left : margin.top;
    // The first child keeps its whole leading margin. Two children 20 high with margins of 4 and
    // then 2 on both edges start at y 4 and 28: the cursor stands at 24 and the gap is max(4, 2).
    const int gap = g.empty ? lead : std::max(g.trailingMargin, lead);
    Rect r;
    if (g.horizontal) {
        r = {g.origin.x + g.cursor + static_cast<float>(gap), g.origin.y + static_cast<float>(margin.top), size.x, size.y};
    } else {
        r = {g.origin.x + static_cast<float>(margin.left), g.origin.y + g.cursor + static_cast<float>(gap), size.x, size.y};
    }
    if (commit) {
        g.cursor += static_cast<float>(gap) + (g.horizontal ? size.x : size.y);
        g.trailingMargin = g.horizontal ? margin.right : margin.bottom;
        const float across =
            g.horizontal ? static_cast<float>(margin.vertical()) + size.y : static_cast<float>(margin.horizontal()) + size.x;
        g.crossSize = std::max(g.crossSize, across);
        g.empty = false;
    }
    return r;
}

Rect GUILayoutStack::Next(Vec2 size, const RectOffset& margin) {
    // A call outside any layout opens a top-level group at (0, 0), so back() has an element.
    if (groups_.empty()) Begin({});
    last_ = Place(groups_.back(), size, margin, true);
    return last_;
}

void GUILayoutStack::BeginGroup(bool horizontal, const GUIStyle& style, GUILayoutOptionSpan options, size_t backgroundSlot) {
    if (groups_.empty()) Begin({});
    Group g;
    g.horizontal = horizontal;
    g.outer = Place(groups_.back(), {}, style.margin, false);
    g.outerMargin = style.margin;
    g.origin = {g.outer.x + static_cast<float>(style.padding.left), g.outer.y + static_cast<float>(style.padding.top)};
    g.style = style;
    g.options.assign(options.begin(), options.end());
    g.backgroundSlot = backgroundSlot;
    groups_.push_back(std::move(g));
}

bool GUILayoutStack::EndGroup(EndedGroup& ended) {
    if (groups_.size() < 2) return false;
    Group g = std::move(groups_.back());
    groups_.pop_back();
    // The cursor stops at the last child's edge, so its trailing margin is added here; it stays
    // inside the group and does not collapse with the group's own margin.
    const float along = g.empty ? 0 : g.cursor + static_cast<float>(g.trailingMargin);
    Vec2 size = g.horizontal ? Vec2{along, g.crossSize} : Vec2{g.crossSize, along};
    size += Vec2{static_cast<float>(g.style.padding.horizontal()), static_cast<float>(g.style.padding.vertical())};
    if (g.style.fixedWidth > 0) size.x = g.style.fixedWidth;
    if (g.style.fixedHeight > 0) size.y = g.style.fixedHeight;
    // Options come last and so override both the content's size and the style's fixed size.
    size = ApplyOptions(size, g.options);
    last_ = Place(groups_.back(), size, g.outerMargin, true);
    ended = {last_, std::move(g.style), g.backgroundSlot};
    return true;
}

}  // namespace platform::gui_detail
