/*
 * Plays the states of a controller and writes the sampled poses to the animator's object and its
 * descendants. StepAll calls Evaluate on the enabled animators; the play and cross-fade calls
 * merely set current_, transition_ and fresh_, and the pose follows at the next step. State
 * indices are valid for one controller, remembered in playing_, so those calls and Evaluate run
 * SyncController before using current_. During a transition ApplyBlend mixes two clips over a list
 * of channels; otherwise ApplyPose writes one clip directly.
 */
#include "platform/animation/animator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/object/reflect.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "platform/scene/assets.h"

namespace platform {
// Just the controller is described; the playback state is left out of the reflected data.
BOOST_DESCRIBE_STRUCT(Animator, (Component), (controller))
}  // namespace platform

TIDYFOLD_REFLECT_CLASS(platform::Animator)

namespace platform {
namespace {

// The animators of the live scenes, stepped once per frame after the tweens.
struct Animators {
    std::vector<Ref<Animator>> list;
};

Animators& A() {
    static Animators& animators = *new Animators;  // never destroyed, like the other engine services
    return animators;
}

// Builds the byte-wise lookup table of the common reflected CRC-32: each entry is the remainder
// after shifting the eight bits of its index through the polynomial.
std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

// Common start of the log lines, so that each error names the object concerned.
std::string Owner(const Animator& a) { return "Animator on '" + a.GetName() + "'"; }

SkinnedMeshRenderer* SkinnedRendererOf(Transform& target) {
    return target.sceneObject().GetComponent<SkinnedMeshRenderer>();
}

std::string ShapeNames(const Mesh& mesh) {
    std::string names;
    for (int i = 0; i < mesh.blendShapeCount(); ++i) names += (i ? ", " : "") + mesh.GetBlendShapeName(i);
    return names.empty() ? "none" : names;
}

}  // namespace

// Accepts both the bare state name and the name with its layer in front, matching the two hashes
// filled in by GetCurrentAnimatorStateInfo.
bool AnimatorStateInfo::IsName(std::string_view name) const {
    int hash = Animator::StringToHash(name);
    return hash == shortNameHash || hash == fullPathHash;
}

int Animator::StringToHash(std::string_view name) {
    static const std::array<uint32_t, 256> table = MakeCrcTable();
    uint32_t crc = 0xFFFFFFFFu;
    // The cast to uint8_t matters: where char is signed, bytes above 127 would otherwise widen to
    // negative values and change the hash of non-ASCII names.
    for (char ch : name) crc = table[(crc ^ static_cast<uint8_t>(ch)) & 0xFFu] ^ (crc >> 8);
    return static_cast<int>(crc ^ 0xFFFFFFFFu);
}

void Animator::StepAll() {
    auto& list = A().list;
    // Destroyed animators are dropped here, before the loop, so nothing needs to unregister
    // itself.
    std::erase_if(list, [](const Ref<Animator>& a) { return !a; });
    const float dt = Time::deltaTime();
    const size_t count = list.size();  // animators created meanwhile start next frame
    // The loop goes by index and fetches each Ref anew because Evaluate can switch objects on or
    // off; the list may grow or an animator may vanish meanwhile, which iterators would not
    // survive.
    for (size_t i = 0; i < count; ++i)
        if (Animator* a = list[i].get(); a && a->isActiveAndEnabled()) a->Evaluate(dt);
}

// A copy shares the controller but not the playback, so it starts in the default state at its
// first step.
Animator::Animator(const Animator& other) : Component(other), controller(other.controller) {}

void Animator::OnCreated() {
    auto& a = A();
    a.list.push_back(Ref<Animator>(this));
}

// Returns the first problem as text, or an empty string when there is none. Only blend-shape
// tracks are checked: an unresolved path in a track without them is no error here and is skipped
// during playback.
std::string Animator::CheckBindings() const {
    const AnimatorController* c = controller.get();
    if (!c) return {};
    for (const AnimatorState& state : c->states) {
        const AnimationClip* clip = state.clip.get();
        if (!clip) continue;
        for (size_t t = 0; t < clip->tracks.size(); ++t) {
            const AnimationTrack& track = clip->tracks[t];
            if (!track.animatesBlendShapes()) continue;
            // The quote before blendShapes stays open on purpose; each message below closes it,
            // either directly or after adding the name of the curve.
            const std::string where = "controller: clip \"" + Assets::PathOf(*clip) + "\", track " + std::to_string(t) +
                                      " '" + track.path + "', field 'blendShapes";
            Transform* target = Resolve(track.path);
            if (!target) return where + "': no object at that path under '" + GetName() + "'";
            const SkinnedMeshRenderer* renderer = SkinnedRendererOf(*target);
            if (!renderer) return where + "': '" + target->sceneObject().GetName() + "' has no SkinnedMeshRenderer";
            const Mesh* mesh = renderer->sharedMesh.get();
            if (!mesh) return where + "': the SkinnedMeshRenderer of '" + target->sceneObject().GetName() + "' has no mesh";
            for (const BlendShapeCurve& curve : track.blendShapes)
                if (mesh->GetBlendShapeIndex(curve.name) < 0)
                    return where + "." + curve.name + "': mesh '" + mesh->GetName() + "' has no blend shape '" + curve.name +
                           "' (it has " + ShapeNames(*mesh) + ")";
        }
    }
    return {};
}

// --- playing ---------------------------------------------------------------------------------

bool Animator::CheckLayer(int layer) const {
    if (layer == -1 || layer == 0) return true;
    Log::Error(Owner(*this) + ": no layer " + std::to_string(layer));
    return false;
}

// Restarts playback when the controller has been exchanged since the last call. Old state indices
// mean nothing in the new controller, so the running transition is dropped too.
void Animator::SyncController() {
    if (playing_ == controller) return;
    playing_ = controller;
    transition_ = {};
    current_ = {};
    if (AnimatorController* c = controller.get()) {
        current_.state = c->DefaultStateIndex();
        if (!c->defaultState.empty() && c->FindState(StringToHash(c->defaultState)) < 0)
            Log::Error(Owner(*this) + ": default state \"" + c->defaultState + "\" is not a state of its controller");
    }
    fresh_ = true;
}

// The name is passed purely for the message, as a hash can not be turned back into text. On -1 the
// callers return and leave the current playback as it was.
int Animator::FindStateOrLog(int hash, const std::string_view* name) const {
    AnimatorController* c = controller.get();
    if (!c) {
        Log::Error(Owner(*this) + ": no controller");
        return -1;
    }
    int state = c->FindState(hash);
    if (state < 0) {
        if (name) Log::Error(Owner(*this) + ": no state named \"" + std::string(*name) + "\"");
        else Log::Error(Owner(*this) + ": no state with hash " + std::to_string(hash));
    }
    return state;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (!CheckLayer(layer)) return;
    int state = FindStateOrLog(StringToHash(stateName), &stateName);
    if (state >= 0) PlayState(state, normalizedTime);
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    if (!CheckLayer(layer)) return;
    int state = FindStateOrLog(stateNameHash, nullptr);
    if (state >= 0) PlayState(state, normalizedTime);
}

void Animator::PlayState(int state, float normalizedTime) {
    // Must come before current_ is set; otherwise the next Evaluate would notice the new
    // controller and replace the requested state with the default one.
    SyncController();
    if (!std::isfinite(normalizedTime)) normalizedTime = 0;
    // A state that does not loop starts at most at its end, so 1.7 becomes 1. A looping one keeps
    // 1.7, and ClipTime wraps it to 0.7.
    if (!StateLoops(state)) normalizedTime = std::clamp(normalizedTime, 0.0f, 1.0f);
    current_ = {state, normalizedTime};
    transition_ = {};
    // Makes the next Evaluate show exactly this start time instead of first moving on by a frame.
    fresh_ = true;
}

void Animator::CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset, float normalizedTransitionTime) {
    if (!CheckLayer(layer)) return;
    int state = FindStateOrLog(StringToHash(stateName), &stateName);
    if (state < 0) return;
    SyncController();
    // The duration is a fraction of the state being left: 0.25 of a 2 second state is half a
    // second. Without a current state it becomes 0, and CrossFadeState then switches at once.
    float seconds = normalizedTransitionDuration * (current_.state >= 0 ? StateLength(current_.state) : 0.0f);
    CrossFadeState(state, seconds, normalizedTimeOffset, normalizedTransitionTime);
}

void Animator::CrossFade(int stateNameHash, float normalizedTransitionDuration, int layer, float normalizedTimeOffset,
                         float normalizedTransitionTime) {
    if (!CheckLayer(layer)) return;
    int state = FindStateOrLog(stateNameHash, nullptr);
    if (state < 0) return;
    SyncController();
    float seconds = normalizedTransitionDuration * (current_.state >= 0 ? StateLength(current_.state) : 0.0f);
    CrossFadeState(state, seconds, normalizedTimeOffset, normalizedTransitionTime);
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration, int layer,
                                    float fixedTimeOffset, float normalizedTransitionTime) {
    if (!CheckLayer(layer)) return;
    int state = FindStateOrLog(StringToHash(stateName), &stateName);
    if (state < 0) return;
    SyncController();
    // The offset comes in seconds and is turned into a share of the target state: 0.5 seconds into
    // a 2 second state is 0.25. StateLength is above zero, so the division holds.
    CrossFadeState(state, fixedTransitionDuration, fixedTimeOffset / StateLength(state), normalizedTransitionTime);
}

void Animator::CrossFadeInFixedTime(int stateNameHash, float fixedTransitionDuration, int layer, float fixedTimeOffset,
                                    float normalizedTransitionTime) {
    if (!CheckLayer(layer)) return;
    int state = FindStateOrLog(stateNameHash, nullptr);
    if (state < 0) return;
    SyncController();
    CrossFadeState(state, fixedTransitionDuration, fixedTimeOffset / StateLength(state), normalizedTransitionTime);
}

// Sets up a blend from the present pose to the given state. Callers must have synced the
// controller, because current_ is read here before PlayState syncs again.
void Animator::CrossFadeState(int state, float seconds, float destinationTime, float transitionTime) {
    // Written as a negated comparison so that a NaN duration also ends in a plain switch. Past
    // this line the duration is above zero, which Evaluate relies on when dividing by it.
    if (current_.state < 0 || !(seconds > 0)) return PlayState(state, destinationTime);
    Transition next;
    next.running = true;
    next.duration = seconds;
    // A transition time of 0.5 on a 2 second blend starts with 1 second elapsed, so the first step
    // already mixes half and half.
    next.elapsed = std::clamp(std::isfinite(transitionTime) ? transitionTime : 0.0f, 0.0f, 1.0f) * seconds;
    // Interrupting a transition blends from the pose of the moment; otherwise the state being
    // left keeps playing underneath.
    if (transition_.running) {
        // The old channels are kept so that properties driven just by the interrupted clips stay
        // in the blend; AddChannels below then adds what the new clip brings.
        next.channels = std::move(transition_.channels);
    } else {
        next.source = current_;
        AddChannels(ClipOf(current_.state), next.channels);
    }
    AddChannels(ClipOf(state), next.channels);
    for (auto& ch : next.channels) {
        Transform& t = *ch.target;
        ch.vector = ch.property == Property::Position ? t.localPosition : t.localScale;
        ch.rotation = t.localRotation;
        ch.active = t.sceneObject().activeSelf();
        if (ch.property == Property::BlendShape) {
            const SkinnedMeshRenderer* r = SkinnedRendererOf(t);
            const Mesh* mesh = r ? r->sharedMesh.get() : nullptr;
            ch.weight = mesh ? r->GetBlendShapeWeight(mesh->GetBlendShapeIndex(ch.shape)) : 0.0f;
        }
    }
    PlayState(state, destinationTime);  // clears transition_
    // Stored after PlayState, which would otherwise wipe it; the local copy keeps the channels
    // intact until then.
    transition_ = std::move(next);
}

// --- queries ---------------------------------------------------------------------------------

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    AnimatorController* c = controller.get();
    if (!c || (layer != 0 && layer != -1)) return info;
    Playback p = current_;
    // Before the first step, or right after a change of controller, current_ is out of date, so
    // the default state at time 0 is reported, which is where playback will begin.
    if (playing_ != controller || p.state < 0) p = {c->DefaultStateIndex(), 0};
    if (p.state < 0) return info;
    const AnimatorState& s = c->states[static_cast<size_t>(p.state)];
    info.shortNameHash = StringToHash(s.name);
    info.fullPathHash = StringToHash("Base Layer." + s.name);
    info.normalizedTime = p.normalizedTime;
    info.length = StateLength(p.state);
    info.speed = s.speed;
    info.loop = StateLoops(p.state);
    return info;
}

bool Animator::HasState(int layer, int stateID) const {
    AnimatorController* c = controller.get();
    return c && (layer == 0 || layer == -1) && c->FindState(stateID) >= 0;
}

bool Animator::IsInTransition(int layer) const {
    // A transition left over from a previous controller does not count, although SyncController
    // has not cleared it yet.
    return (layer == 0 || layer == -1) && transition_.running && playing_ == controller;
}

// --- stepping --------------------------------------------------------------------------------

const AnimationClip* Animator::ClipOf(int state) const {
    AnimatorController* c = controller.get();
    // The range check lets callers pass -1 for no state, and a state without a clip gives null as
    // well.
    if (!c || state < 0 || state >= static_cast<int>(c->states.size())) return nullptr;
    return c->states[static_cast<size_t>(state)].clip.get();
}

float Animator::StateLength(int state) const {
    const AnimationClip* clip = ClipOf(state);
    // Falls back to 1 second for a missing clip or one of length 0, so normalized time can still
    // advance and divisions by the length stay finite.
    return clip && clip->length > 0 ? clip->length : 1.0f;
}

bool Animator::StateLoops(int state) const {
    const AnimationClip* clip = ClipOf(state);
    return clip && clip->loop;
}

void Animator::Advance(Playback& playback, float deltaTime) const {
    if (playback.state < 0) return;
    const AnimatorState& s = controller->states[static_cast<size_t>(playback.state)];
    // At speed 1, a frame of 0.1 seconds in a 0.5 second clip adds 0.2. Looping states run on past
    // 1, so the whole part counts the rounds.
    playback.normalizedTime += s.speed * deltaTime / StateLength(playback.state);
    if (!StateLoops(playback.state)) playback.normalizedTime = std::clamp(playback.normalizedTime, 0.0f, 1.0f);
}

float Animator::ClipTime(const Playback& playback) const {
    const AnimationClip* clip = ClipOf(playback.state);
    if (!clip) return 0;
    float t = playback.normalizedTime;
    // Subtracting the floor also wraps times below zero from a negative speed: -0.25 becomes 0.75.
    t = clip->loop ? t - std::floor(t) : std::clamp(t, 0.0f, 1.0f);
    return t * clip->length;
}

Transform* Animator::Resolve(std::string_view path) const { return path.empty() ? &transform() : transform().Find(path); }

// Adds one channel for each property that the clip drives and the list lacks. Calling it for both
// clips of a transition gives their union, so a property driven by both is blended once.
void Animator::AddChannels(const AnimationClip* clip, std::vector<Channel>& channels) const {
    if (!clip) return;
    for (auto& track : clip->tracks) {
        Transform* target = Resolve(track.path);
        if (!target) continue;
        auto add = [&](Property p) {
            // This return leaves the lambda, not AddChannels, so the remaining properties of the
            // track are still considered.
            for (auto& ch : channels)
                if (ch.property == p && ch.target == target) return;
            Channel ch;
            ch.path = track.path;
            ch.property = p;
            ch.target = target;
            channels.push_back(std::move(ch));
        };
        if (track.animatesPosition()) add(Property::Position);
        if (track.animatesRotation()) add(Property::Rotation);
        if (track.animatesScale()) add(Property::Scale);
        if (track.animatesActive()) add(Property::Active);
        for (const BlendShapeCurve& curve : track.blendShapes) {
            bool known = false;
            // Blend shapes need their own test since one target can have many of them, told apart
            // by name.
            for (auto& ch : channels)
                known |= ch.property == Property::BlendShape && ch.target == target && ch.shape == curve.name;
            if (known) continue;
            Channel ch;
            ch.path = track.path;
            ch.property = Property::BlendShape;
            ch.target = target;
            ch.shape = curve.name;
            channels.push_back(std::move(ch));
        }
    }
}

void Animator::Evaluate(float deltaTime) {
    SyncController();
    if (current_.state < 0) return;
    // The first step after a start shows the start pose without advancing, and a new transition
    // does not age either.
    if (fresh_) {
        fresh_ = false;
    } else {
        Advance(current_, deltaTime);
        if (transition_.running) {
            // The state being left keeps moving under the blend, so its motion does not freeze
            // when the fade begins.
            Advance(transition_.source, deltaTime);
            transition_.elapsed += deltaTime;
        }
    }
    if (transition_.running) {
        float weight = std::min(transition_.elapsed / transition_.duration, 1.0f);
        ApplyBlend(weight);
        // The last blend is written at full weight before the transition ends, and the next step
        // continues with ApplyPose.
        if (weight >= 1) transition_ = {};
    } else {
        ApplyPose(current_);
    }
}

void Animator::ApplyPose(const Playback& playback) {
    const AnimationClip* clip = ClipOf(playback.state);
    if (!clip) return;
    const float time = ClipTime(playback);
    for (auto& track : clip->tracks) {
        Transform* target = Resolve(track.path);
        if (!target) continue;
        // Each empty sample leaves its property as it is, so values set by other code survive
        // where the clip has no keys.
        if (auto p = track.SamplePosition(time)) target->localPosition = *p;
        if (auto r = track.SampleRotation(time)) target->localRotation = *r;
        if (auto s = track.SampleScale(time)) target->localScale = *s;
        // SetActive is called on a change only, not each frame. It comes after the pose, so an
        // object switched on here already has its sampled position, rotation and scale.
        if (auto a = track.SampleActive(time); a && target->sceneObject().activeSelf() != *a)
            target->sceneObject().SetActive(*a);
        if (track.animatesBlendShapes()) ApplyBlendShapes(track, *target, time);
    }
}

// Allocates nothing once the renderer's weight list and the bindings have their size: this runs
// every frame.
void Animator::ApplyBlendShapes(const AnimationTrack& track, Transform& target, float time) {
    SkinnedMeshRenderer* renderer = SkinnedRendererOf(target);
    const Mesh* mesh = renderer ? renderer->sharedMesh.get() : nullptr;
    if (!mesh) return;
    const std::vector<int>& indices = ShapeIndices(track, *mesh);
    // The index list runs parallel to the track's curves; -1 marks a name the mesh does not have,
    // and that curve is skipped.
    for (size_t i = 0; i < indices.size(); ++i)
        if (indices[i] >= 0) renderer->SetBlendShapeWeight(indices[i], track.SampleBlendShape(i, time));
}

// Looks up each curve's shape index once and remembers the result, recognizing the pair of lists
// by address and size instead of comparing names. The returned reference holds until a later call
// adds or evicts an entry.
const std::vector<int>& Animator::ShapeIndices(const AnimationTrack& track, const Mesh& mesh) {
    for (const ShapeBinding& b : shapeBindings_)
        if (b.curves == track.blendShapes.data() && b.curveCount == track.blendShapes.size() &&
            b.shapes == mesh.blendShapes.data() && b.shapeCount == mesh.blendShapes.size())
            return b.indices;
    ShapeBinding b{track.blendShapes.data(), track.blendShapes.size(), mesh.blendShapes.data(), mesh.blendShapes.size(), {}};
    for (const BlendShapeCurve& curve : track.blendShapes) b.indices.push_back(mesh.GetBlendShapeIndex(curve.name));
    if (shapeBindings_.size() >= 16) shapeBindings_.erase(shapeBindings_.begin());  // bounded: the oldest goes
    shapeBindings_.push_back(std::move(b));
    return shapeBindings_.back().indices;
}

void Animator::ApplyBlend(float weight) {
    const AnimationClip* sourceClip = ClipOf(transition_.source.state);
    const AnimationClip* destClip = ClipOf(current_.state);
    const float sourceTime = ClipTime(transition_.source);
    const float destTime = ClipTime(current_);
    // The paths are looked up again in both clips, so each channel may find a track on one side,
    // on both or on neither. Targets destroyed during the fade are skipped.
    for (auto& ch : transition_.channels) {
        Transform* target = ch.target.get();
        if (!target) continue;
        const AnimationTrack* from = sourceClip ? sourceClip->FindTrack(ch.path) : nullptr;
        const AnimationTrack* to = destClip ? destClip->FindTrack(ch.path) : nullptr;
        switch (ch.property) {
            case Property::Position:
            case Property::Scale: {
                auto sample = [&](const AnimationTrack* t, float time) {
                    std::optional<Vec3> v;
                    if (t) v = ch.property == Property::Position ? t->SamplePosition(time) : t->SampleScale(time);
                    // A side without keys contributes the value recorded at the start of the fade.
                    // If just the old clip moves the object, it therefore glides back to that
                    // recorded value.
                    return v.value_or(ch.vector);
                };
                Vec3 v = Vec3::Lerp(sample(from, sourceTime), sample(to, destTime), weight);
                (ch.property == Property::Position ? target->localPosition : target->localScale) = v;
                break;
            }
            case Property::Rotation: {
                Quat a = from ? from->SampleRotation(sourceTime).value_or(ch.rotation) : ch.rotation;
                Quat b = to ? to->SampleRotation(destTime).value_or(ch.rotation) : ch.rotation;
                target->localRotation = Quat::Slerp(a, b, weight);
                break;
            }
            case Property::Active: {
                // A flag can not be mixed, so it switches halfway: below 0.5 the old clip decides,
                // from 0.5 on the new one.
                const AnimationTrack* side = weight < 0.5f ? from : to;
                float time = weight < 0.5f ? sourceTime : destTime;
                bool active = side ? side->SampleActive(time).value_or(ch.active) : ch.active;
                if (target->sceneObject().activeSelf() != active) target->sceneObject().SetActive(active);
                break;
            }
            case Property::BlendShape: {
                SkinnedMeshRenderer* renderer = SkinnedRendererOf(*target);
                const Mesh* mesh = renderer ? renderer->sharedMesh.get() : nullptr;
                const int index = mesh ? mesh->GetBlendShapeIndex(ch.shape) : -1;
                if (index < 0) break;
                auto sample = [&](const AnimationTrack* t, float time) {
                    const BlendShapeCurve* curve = t ? t->FindBlendShape(ch.shape) : nullptr;
                    // SampleBlendShape takes an index, which is recovered here from the curve's
                    // place in the track's list.
                    return curve ? t->SampleBlendShape(static_cast<size_t>(curve - t->blendShapes.data()), time) : ch.weight;
                };
                const float a = sample(from, sourceTime), b = sample(to, destTime);
                // Going from 20 to 80 at weight 0.25 gives 35.
                renderer->SetBlendShapeWeight(index, a + (b - a) * weight);
                break;
            }
        }
    }
}

}  // namespace platform
