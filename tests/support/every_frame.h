#pragma once
// A component that runs a function in its Update, once per frame: a test's way to act in the
// middle of a frame, where game code would.
#include <functional>

#include "platform/object/behaviour.h"

namespace tidyfold_test {

class EveryFrame : public platform::Behaviour {
public:
    std::function<void()> step;
    void Update() override {
        if (step) step();
    }
};

}  // namespace tidyfold_test
