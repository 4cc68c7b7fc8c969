/*
 * Turns changes of activity into paired OnEnable and OnDisable calls, and hands routines to
 * RoutineRunner with the behaviour's address as their owner. enableNotified_ carries the pairing
 * across both paths that can end an enabled period, OnEnabledChanged and WindDown.
 */
#include "platform/object/behaviour.h"

#include "platform/object/scene_object.h"

namespace platform {

Behaviour::~Behaviour() { RoutineRunner::StopAll(this); }

void Behaviour::OnEnabledChanged() {
    bool on = isActiveAndEnabled() && awoken() && !destroyed();  // a destroyed one is never enabled again
    if (on && !enableNotified_) {
        // Set before the hook runs: if OnEnable disables the behaviour, the nested call finds the
        // flag set and delivers the matching OnDisable.
        enableNotified_ = true;
        OnEnable();
    } else if (!on && enableNotified_) {
        enableNotified_ = false;
        OnDisable();
    }
}

void Behaviour::WindDown() {
    if (enableNotified_) {
        enableNotified_ = false;
        OnDisable();
    }
    StopAllRoutines();
}

void Behaviour::StartRoutine(std::string name, Routine routine) {
    RoutineRunner::Start(
        this, [this] { return GetName(); }, std::move(name), std::move(routine));
}
void Behaviour::StartRoutine(Routine routine) { StartRoutine("", std::move(routine)); }
void Behaviour::StopRoutine(const std::string& name) { RoutineRunner::Stop(this, name); }
void Behaviour::StopAllRoutines() { RoutineRunner::StopAll(this); }
bool Behaviour::IsRoutineRunning(const std::string& name) const { return RoutineRunner::IsRunning(this, name); }

}  // namespace platform
