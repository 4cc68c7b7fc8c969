#pragma once
// Animator: plays the states of an AnimatorController on its scene object and the descendants
// that the clips' track paths name. One layer, layer 0 (-1 also means it).
//
// Frame behaviour: active, enabled animators advance and apply their pose in the frame loop's
// animation step, after the tweens, by the frame's game-time delta. The animator starts in the
// controller's default state at its start.
//
// Play(state, layer, normalizedTime) makes `state` the current state at once (it is what
// GetCurrentAnimatorStateInfo reports from then on) and poses it at that time in the next
// animation step; that step does not advance the time, so code that plays a state at a chosen
// time every frame (a scrub) sees exactly its own time. In later frames the time moves on by
// speed × delta / length, held at 1 (or 0 going backwards) for a clip that does not loop. A
// state with speed 0 stays where it was put. The default time (kFromStart) starts the state
// from 0, also when it is already playing. An explicit time outside 0..1 is clamped for a clip
// that does not loop.
//
// CrossFade blends from the pose of the moment into the new state over the transition: a
// property animated by both states blends between them (the old state keeps playing through
// the transition), one animated by only one of them blends with the value it had when the
// transition began; active flags switch halfway. A cross-fade that interrupts another blends
// from the pose of the moment. Play cancels a transition.
//
// Blend-shape curves (animation_track.h) set the weights of the SkinnedMeshRenderer on the
// track's object at the same clip time as the pose, so a scrub shapes the mesh the same way in
// both directions; in a cross-fade they blend like positions. A shape name the renderer's mesh
// lacks is skipped while playing; CheckBindings reports it (and a track whose object has no
// SkinnedMeshRenderer) when the scene or template is loaded.
//
// An unknown state, a missing controller or another layer writes an error line to the log and
// changes nothing.
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animator_controller.h"
#include "platform/animation/animator_state_info.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace platform {

class Transform;
class Mesh;
struct BlendShape;

class Animator final : public Component {
public:
    TIDYFOLD_CLASS(Animator)

    static constexpr float kFromStart = -std::numeric_limits<float>::infinity();

    Animator() = default;
    Animator(const Animator& other);  // the controller, not what is playing

    Ref<AnimatorController> controller;

    AnimatorController* runtimeAnimatorController() const { return controller.get(); }

    // A stable 32-bit hash of a state name (CRC-32 of its UTF-8 bytes); Play and HasState take it
    // in place of the name.
    static int StringToHash(std::string_view name);
    // Evaluates every active, enabled animator of the live scenes by the game delta, in creation
    // order (the frame loop calls it, after the tweens).
    static void StepAll();

    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kFromStart);
    void Play(int stateNameHash, int layer = -1, float normalizedTime = kFromStart);
    // The transition lasts normalizedTransitionDuration × the length of the state being left;
    // normalizedTransitionTime starts it part of the way through.
    void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = kFromStart, float normalizedTransitionTime = 0);
    void CrossFade(int stateNameHash, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = kFromStart, float normalizedTransitionTime = 0);
    // The same with the transition and the offset into the new state in seconds.
    void CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration, int layer = -1,
                              float fixedTimeOffset = 0, float normalizedTransitionTime = 0);
    void CrossFadeInFixedTime(int stateNameHash, float fixedTransitionDuration, int layer = -1, float fixedTimeOffset = 0,
                              float normalizedTransitionTime = 0);

    // The current state (during a transition, the state being entered). All zero without a
    // controller or states, or on another layer.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    bool HasState(int layer, int stateID) const;
    bool IsInTransition(int layer = 0) const;

    // Advances by deltaTime and applies the pose now. The frame loop calls it once per frame for
    // every active, enabled animator; call it with 0 to pose at once after a Play.
    void Evaluate(float deltaTime);

    void OnCreated() override;
    // "controller: clip \"...\", track 0 'Sleeve', field 'blendShapes.Bend9': ..." for the first
    // blend-shape curve of the controller's clips that names nothing on this object's hierarchy.
    std::string CheckBindings() const override;

private:
    struct Playback {
        int state = -1;
        float normalizedTime = 0;
    };
    enum class Property { Position, Rotation, Scale, Active, BlendShape };
    // One animated property of one object during a transition, with its value at the start.
    struct Channel {
        std::string path;
        Property property;
        Ref<Transform> target;
        Vec3 vector;
        Quat rotation;
        bool active = true;
        std::string shape;  // BlendShape: the blend shape's name
        float weight = 0;
    };
    struct Transition {
        bool running = false;
        Playback source;  // state -1: blend from the pose of the moment only
        float duration = 0;
        float elapsed = 0;
        std::vector<Channel> channels;
    };

    bool CheckLayer(int layer) const;
    // Starts over in the default state when the controller has changed.
    void SyncController();
    // Logs the state's name when given, else its hash.
    int FindStateOrLog(int hash, const std::string_view* name) const;
    void PlayState(int state, float normalizedTime);
    void CrossFadeState(int state, float seconds, float destinationTime, float transitionTime);
    float StateLength(int state) const;
    bool StateLoops(int state) const;
    void Advance(Playback& playback, float deltaTime) const;
    float ClipTime(const Playback& playback) const;
    const AnimationClip* ClipOf(int state) const;
    Transform* Resolve(std::string_view path) const;
    void AddChannels(const AnimationClip* clip, std::vector<Channel>& channels) const;
    void ApplyPose(const Playback& playback);
    void ApplyBlend(float weight);
    void ApplyBlendShapes(const AnimationTrack& track, Transform& target, float time);
    // The blend-shape index on `mesh` of each of the track's curves (-1: none), worked out once
    // per track and mesh: clips key every shape of a mesh, and names compared every frame add up.
    const std::vector<int>& ShapeIndices(const AnimationTrack& track, const Mesh& mesh);

    Ref<AnimatorController> playing_;  // the controller that current_ refers to
    Playback current_;
    Transition transition_;
    bool fresh_ = false;  // a Play or CrossFade since the last step: pose it without advancing
    struct ShapeBinding {
        const BlendShapeCurve* curves = nullptr;  // the track's, with their count
        size_t curveCount = 0;
        const BlendShape* shapes = nullptr;  // the mesh's, with their count
        size_t shapeCount = 0;
        std::vector<int> indices;
    };
    std::vector<ShapeBinding> shapeBindings_;
};

}  // namespace platform
