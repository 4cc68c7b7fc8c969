/*
 * Decides whether a frame has to be drawn by comparing it with the last one drawn. Due hashes the
 * scene into one 64-bit fingerprint and stores it; Drawn then makes that stored value the one to
 * compare with, so the two belong to the same frame, in that order. The immediate-mode GUI stays
 * out of the hash: its command list is kept and compared whole. Anything drawn that neither covers
 * must be announced through Request, or the old picture stays.
 */
#include "platform/render/redraw.h"

#include <cstring>
#include <string_view>
#include <vector>

#include "platform/gui/gui_draw_command.h"
#include "platform/gui/gui_system.h"
#include "platform/input/input.h"
#include "platform/object/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/time.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace platform {
namespace {

// The looked-at and the drawn fingerprint are kept apart because a frame can be checked without
// being drawn. The initial values make the first Due() true.
struct RedrawState {
    bool requested = true;
    bool drawnOnce = false;
    uint64_t drawnFingerprint = 0;
    uint64_t fingerprint = 0;  // of the frame Due() looked at
    GUIDrawList drawnGui;      // compared whole: the GUI's commands are few
};

RedrawState& State() {
    // Allocated once and never deleted, so no destructor runs at exit and late callers still find
    // it.
    static RedrawState& state = *new RedrawState;  // an engine service
    return state;
}

// A word-at-a-time hash (the data are floats and ids, not text to spread evenly).
class Hasher {
public:
    // Each step depends on the hash so far, so the order of words counts. The multiplication
    // carries differences only towards the high bits; the added shift brings them back down.
    void Word(uint64_t w) { h_ = (h_ ^ w) * 0x100000001b3ull + (h_ >> 29); }
    // Hashes the bit pattern, not the value: 0 and -0 differ, which costs at most an extra draw,
    // while an unchanged NaN stays equal to itself.
    void Float(float f) {
        uint32_t bits;  // this libc++ has no std::bit_cast
        std::memcpy(&bits, &f, sizeof bits);
        Word(bits);
    }
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            uint64_t w;
            std::memcpy(&w, p + i, 8);
            Word(w);
        }
        uint64_t tail = 0;
        if (i < size) std::memcpy(&tail, p + i, size - i);  // an empty text may have no data at all
        // The size is mixed in so that zero padding cannot hide a length: 11 bytes make one full
        // word, then a 3-byte tail combined with 11. An empty block still adds a word, which keeps
        // neighbouring texts apart.
        Word(tail ^ size);
    }
    void Text(std::string_view s) { Bytes(s.data(), s.size()); }
    void Vec(Vec3 v) {
        Float(v.x);
        Float(v.y);
        Float(v.z);
    }
    void Colour(Color c) {
        Float(c.r);
        Float(c.g);
        Float(c.b);
        Float(c.a);
    }
    // The object's pose through its parents (what its world matrix is made of).
    void Pose(const Transform& t) {
        // Walking up the parents makes a moved ancestor change the hash of everything drawn below
        // it, without building a world matrix.
        for (const Transform* p = &t; p; p = p->parent()) {
            Vec(p->localPosition);
            Float(p->localRotation.x);
            Float(p->localRotation.y);
            Float(p->localRotation.z);
            Float(p->localRotation.w);
            Vec(p->localScale);
        }
    }
    uint64_t value() const { return h_; }

private:
    uint64_t h_ = 1469598103934665603ull;
};

void HashMaterial(Hasher& h, const Material* m) {
    // The address goes in before the null test, so gaining, losing or swapping a material shows
    // even when the fields match.
    h.Word(reinterpret_cast<uintptr_t>(m));
    if (!m) return;
    h.Text(m->shader);
    for (const auto& c : m->colors) {
        h.Text(c.name);
        h.Colour(c.value);
    }
    for (const auto& f : m->floats) {
        h.Text(f.name);
        h.Float(f.value);
        // A pulsing material changes with time.
        if (f.name == "_Pulse" && f.value > 0) h.Float(Time::time());
    }
    for (const auto& t : m->textures) {
        h.Text(t.name);
        h.Text(t.texture);
    }
    // The cloth fields.
    h.Word(static_cast<uint64_t>(m->fabric));
    h.Float(m->detailScale);
    h.Float(m->detailStrength);
    h.Word(static_cast<uint64_t>(m->print));
    h.Colour(m->printColor);
    h.Float(m->printScale);
    h.Float(m->printAngle);
    for (const auto& s : m->stitches) {
        h.Float(s.from.x), h.Float(s.from.y);
        h.Float(s.to.x), h.Float(s.to.y);
    }
    h.Colour(m->stitchColor);
}

// A mesh by its change counter: reading its arrays would cost as much as they are long.
void HashMesh(Hasher& h, const Mesh* mesh) {
    h.Word(reinterpret_cast<uintptr_t>(mesh));
    // An edit to the mesh that leaves version() as it was goes unnoticed here.
    if (mesh) h.Word(mesh->version());
}

}  // namespace

void Redraw::Request() { State().requested = true; }

// Objects that draw nothing are skipped and add no words, so enabling or disabling one changes the
// result by itself. The order in which objects are found counts too; a different order merely
// causes a draw.
uint64_t Redraw::Fingerprint() {
    Hasher h;
    // Width fills the upper 32 bits and height the lower. The height goes through uint32_t so that
    // sign extension can never reach the width's half.
    h.Word(static_cast<uint64_t>(Screen::width()) << 32 | static_cast<uint32_t>(Screen::height()));
    for (Camera* c : FindObjectsOfType<Camera>()) {
        if (!c->enabled()) continue;
        h.Word(static_cast<uint64_t>(c->GetInstanceID()));
        h.Pose(c->transform());
        h.Float(c->fieldOfView);
        h.Float(c->nearClipPlane);
        h.Float(c->farClipPlane);
        h.Word(c->orthographic);
        h.Float(c->orthographicSize);
        h.Colour(c->backgroundColor);
        h.Float(c->depth);
    }
    for (MeshRenderer* r : FindObjectsOfType<MeshRenderer>()) {
        if (!r->enabled()) continue;
        MeshFilter* filter = r->meshFilter();
        if (!filter || !filter->sharedMesh) continue;
        h.Word(static_cast<uint64_t>(r->GetInstanceID()));
        h.Pose(r->transform());
        h.Word(r->drawInFront);
        HashMesh(h, filter->sharedMesh.get());
        HashMaterial(h, r->sharedMaterial().get());
    }
    for (SkinnedMeshRenderer* r : FindObjectsOfType<SkinnedMeshRenderer>()) {
        if (!r->enabled() || !r->sharedMesh) continue;
        h.Word(static_cast<uint64_t>(r->GetInstanceID()));
        h.Pose(r->transform());
        h.Word(r->drawInFront);
        HashMesh(h, r->sharedMesh.get());
        // Weights are hashed by content, as the mesh's change counter need not move when a blend
        // shape is animated.
        h.Bytes(r->blendShapeWeights.data(), r->blendShapeWeights.size() * sizeof(float));
        HashMaterial(h, r->sharedMaterial().get());
    }
    for (SpriteRenderer* r : FindObjectsOfType<SpriteRenderer>()) {
        if (!r->enabled() || r->sprite.empty()) continue;
        h.Word(static_cast<uint64_t>(r->GetInstanceID()));
        h.Pose(r->transform());
        h.Word(r->drawInFront);
        h.Text(r->sprite);
        h.Colour(r->color);
        // One bit each, so flipping x (1), y (2) or both (3) gives different words.
        h.Word(static_cast<uint64_t>(r->flipX) | static_cast<uint64_t>(r->flipY) << 1);
        h.Word(static_cast<uint64_t>(r->sortingOrder));
        HashMaterial(h, r->sharedMaterial().get());
    }
    for (ParticleSystem* system : ParticleSystem::ActiveSystems()) {
        // An emitter with no living particles adds nothing, so an idle one does not keep the
        // screen redrawing.
        if (system->particles().empty()) continue;
        h.Text(system->sprite);
        h.Float(system->startAspect);
        for (const Particle& p : system->particles()) {
            // Positions are already in world space, so the system's own pose is not needed.
            h.Vec(p.position);
            h.Float(p.size);
            h.Colour(p.color);
            h.Float(p.angle);
        }
    }
    for (Graphic* graphic : Canvas::GraphicsInDrawOrder()) {
        h.Word(static_cast<uint64_t>(graphic->GetInstanceID()));
        // The resolved screen rectangle stands in for the pose, so layout changes count however
        // they came about.
        const Rect r = graphic->screenRect();
        h.Float(r.x);
        h.Float(r.y);
        h.Float(r.width);
        h.Float(r.height);
        h.Colour(graphic->color);
        const Canvas* canvas = graphic->canvas();
        h.Float(canvas ? canvas->scaleFactor() : 1.0f);
        if (auto* image = ObjectCast<Image>(graphic)) {
            h.Text(image->sprite);
            h.Word(image->preserveAspect);
        } else if (auto* label = ObjectCast<Text>(graphic)) {
            h.Text(label->text);
            h.Text(label->font);
            h.Word(static_cast<uint64_t>(label->fontSize));
            h.Word(static_cast<uint64_t>(label->alignment));
            h.Word(label->richText);
        }
    }
    return h.value();
}

bool Redraw::Due() {
    auto& s = State();
    // Computed even when a draw is already certain, because Drawn takes over this stored value.
    s.fingerprint = Fingerprint();
    return s.requested || !s.drawnOnce || s.fingerprint != s.drawnFingerprint || GUISystem::drawCommands() != s.drawnGui;
}

void Redraw::Drawn() {
    auto& s = State();
    s.requested = false;
    s.drawnOnce = true;
    // Copies what Due stored instead of hashing again. If a due frame is not drawn, this never
    // runs, and the request stays pending for the next Due.
    s.drawnFingerprint = s.fingerprint;
    s.drawnGui = GUISystem::drawCommands();
}

void Redraw::Reset() {
    auto& s = State();
    // Assigning a fresh state also drops the saved GUI list and sets requested again.
    s = RedrawState{};
}

}  // namespace platform
