// A scene object with a behaviour whose frame routine waits, counts and stops itself; the
// engine runs headless for a second of game time and prints what happens.
#include <cstdio>

#include "platform/backend/headless.h"
#include "platform/object/behaviour.h"
#include "platform/runtime/time.h"
#include "platform/scene/scene.h"

using namespace platform;

class Countdown : public Behaviour {
public:
    void Start() override { StartRoutine("Countdown", Run()); }

private:
    Routine Run() {
        for (int n = 3; n > 0; --n) {
            std::printf("%.2fs: %d\n", Time::time(), n);
            co_await WaitForSeconds{0.25f};
        }
        std::printf("%.2fs: lift-off\n", Time::time());
        Destroy(&sceneObject());
    }
};

int main() {
    SceneObject::Create("Rocket").AddComponent<Countdown>();
    HeadlessBackend backend;
    backend.Run(60);
    std::printf("objects left in the scene: %zu\n", Scene::Active().objectCount());
}
