/*
 * Collects lifecycle calls as strings in one list shared by the whole test program, so that tests
 * can compare the exact order of calls across several behaviours. An entry starts with the call's
 * name and the object's label, and the list keeps growing until a test clears it.
 */
#pragma once
// Behaviours that record their lifecycle calls, shared by the engine tests.
#include <string>
#include <vector>

#include "platform/object/behaviour.h"
#include "platform/scene/asset_ref.h"

namespace tidyfold_test {

std::vector<std::string>& Calls();

class Recorder : public platform::Behaviour {
public:
    TIDYFOLD_CLASS(Recorder)

    std::string label = "R";
    platform::Ref<Recorder> buddy;
    std::vector<platform::Ref<platform::Transform>> targets;
    std::vector<platform::AssetRef<Recorder>> later;  // templates, loaded when asked for
    int hits = 0;

    void Awake() override;
    void OnEnable() override { Calls().push_back("OnEnable " + label); }
    void Start() override { Calls().push_back("Start " + label); }
    void Update() override { Calls().push_back("Update " + label); }
    void OnDisable() override { Calls().push_back("OnDisable " + label); }
    void OnDestroy() override { Calls().push_back("OnDestroy " + label); }
    void Hit() {
        ++hits;
        Calls().push_back("Hit " + label);
    }
};

}  // namespace tidyfold_test
