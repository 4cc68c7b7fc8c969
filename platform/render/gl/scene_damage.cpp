/*
 * Works out which rectangle of a kept picture must be redrawn, by comparing this frame's items
 * with those remembered from the last. Call Begin, then Note once per item, then End, which also
 * drops items not noted this frame.
 */
#include "platform/render/gl/scene_damage.h"

#include <algorithm>

namespace platform::gl {

void PixelRect::Join(const PixelRect& r) {
    if (r.empty()) return;
    if (empty()) {
        *this = r;
        return;
    }
    x0 = std::min(x0, r.x0);
    y0 = std::min(y0, r.y0);
    x1 = std::max(x1, r.x1);
    y1 = std::max(y1, r.y1);
}

// Rectangles that do not meet would give crossed edges, so the result is reset to zeros.
PixelRect PixelRect::Within(const PixelRect& bounds) const {
    PixelRect r{std::max(x0, bounds.x0), std::max(y0, bounds.y0), std::min(x1, bounds.x1), std::min(y1, bounds.y1)};
    return r.empty() ? PixelRect{} : r;
}

void SceneDamage::Begin(const PixelRect& viewport, uint64_t view, bool keep) {
    ++frame_;
    const bool sameViewport = viewport.x0 == viewport_.x0 && viewport.y0 == viewport_.y0 && viewport.x1 == viewport_.x1 &&
                              viewport.y1 == viewport_.y1;
    // An earlier request for a whole redraw, from Forget or the first frame, survives here until
    // End clears it.
    whole_ = whole_ || !keep || view != view_ || !sameViewport;
    viewport_ = viewport;
    view_ = view;
    damage_ = {};
}

void SceneDamage::Note(uint64_t key, uint64_t state, const PixelRect& rect) {
    auto [it, fresh] = items_.try_emplace(key);
    Entry& entry = it->second;
    if (!fresh && entry.frame == frame_) whole_ = true;  // two items under one key: no telling them apart
    if (fresh || entry.state != state) {
        // A new entry's rectangle is still empty and Join ignores it, so only the new place
        // counts; a changed item adds both its old and new places.
        damage_.Join(entry.rect);
        damage_.Join(rect);
    }
    entry = {state, rect, frame_};
}

PixelRect SceneDamage::End() {
    for (auto it = items_.begin(); it != items_.end();) {
        if (it->second.frame != frame_) {
            damage_.Join(it->second.rect);  // gone: what it covered shows again
            it = items_.erase(it);
        } else {
            ++it;
        }
    }
    const PixelRect due = whole_ ? viewport_ : damage_.Within(viewport_);
    whole_ = false;
    return due;
}

void SceneDamage::Forget() {
    items_.clear();
    whole_ = true;
}

}  // namespace platform::gl
