#pragma once
// Behaviour: a component with lifecycle hooks and frame routines.
//
// Order of calls: Awake (once, when it first exists in an active object), OnEnable (each time it
// becomes active and enabled), Start (once, before its first Update), Update (every frame),
// OnGUI (every GUI pass), OnPointerPress (the pointer pressed on a collider of its object),
// OnDisable, OnDestroy (only if it was awoken). Update and OnGUI are opt-in: a behaviour that
// does not override them is left out of the frame's steps after its first call.
#include <cstddef>
#include <string>

#include "platform/object/component.h"
#include "platform/runtime/routine.h"

namespace platform {

class Behaviour : public Component {
public:
    TIDYFOLD_CLASS(Behaviour)

    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other) {}
    ~Behaviour() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Behaviours that do not override it are left out of the update step after the first one.
    virtual void Update() { updates_ = false; }
    // Behaviours that do not override it are left out of the GUI passes after the first one.
    virtual void OnGUI() { drawsGUI_ = false; }
    virtual void OnPointerPress() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Runs the routine at once up to its first suspension; it then resumes once per frame (or
    // after its timed wait) until it ends, is stopped, or this behaviour is destroyed or its
    // object deactivated.
    void StartRoutine(std::string name, Routine routine);
    void StartRoutine(Routine routine);
    void StopRoutine(const std::string& name);
    void StopAllRoutines();
    bool IsRoutineRunning(const std::string& name) const;

    bool started() const { return started_; }
    bool updates() const { return updates_; }
    bool drawsGUI() const { return drawsGUI_; }

    void OnEnabledChanged() override;
    Behaviour* AsBehaviour() final { return this; }

private:
    friend class Scene;
    friend class SceneObject;
    // Start, once, when it is active and enabled and has not started yet (inline: the frame asks
    // every behaviour twice).
    void StartIfPending() {
        if (started_ || !isActiveAndEnabled()) return;
        started_ = true;
        Start();
    }
    // The first half of a destroy: OnDisable if it was enabled, and its routines end.
    void WindDown();

    bool started_ = false;
    bool updates_ = true;
    bool drawsGUI_ = true;
    bool enableNotified_ = false;  // OnEnable ran without a matching OnDisable yet
    size_t stepIndex_ = 0;         // its place in its scene's list of behaviours
};

}  // namespace platform
