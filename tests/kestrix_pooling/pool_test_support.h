#pragma once
// Shared pieces of the pooling tests: a fresh engine, a template object, and a component that
// runs a function every frame (to drive a pool's shrink step or queue releases mid-frame).
#include <memory>
#include <string>
#include <vector>

#include "support/engine_test.h"
#include "support/every_frame.h"

#include "kestrix/pooling/object_pool.h"
#include "kestrix/pooling/pooling_manager.h"
#include "platform/object/scene_object.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "platform/scene/scene.h"

namespace pool_test {

using tidyfold_test::EveryFrame;

class PoolTest : public tidyfold_test::EngineTest {
protected:
    // A live template with a child, placed away from the origin.
    platform::SceneObject& MakeTemplate(const std::string& name = "Bullet") {
        auto& t = platform::SceneObject::Create(name);
        t.transform().localPosition = {1, 2, 3};
        platform::SceneObject::Create(name + "Trail").transform().SetParent(&t.transform());
        return t;
    }
    // Frames whose delta is an exact binary fraction, so that game time adds up exactly.
    void Advance(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) platform::Engine::RunFrame(dt);
    }
};

// Names of the objects whose events fired, in order.
struct EventLog {
    std::vector<std::string> entries;
    void Watch(Kestrix::PoolableObject& obj, const std::string& label) {
        obj.OnUseEvent.AddListener([this, label] { entries.push_back("use " + label); });
        obj.OnReleasedEvent.AddListener([this, label] { entries.push_back("release " + label); });
    }
};

}  // namespace pool_test
