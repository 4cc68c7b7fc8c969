/*
 * Runs engine frames back to back without waiting; `stop` is asked before `script`, so a stopped
 * frame runs neither.
 */
#include "platform/backend/headless.h"

#include "platform/engine/engine.h"

namespace platform {

int HeadlessBackend::Run(int frames, const Script& script, const std::function<bool()>& stop) {
    int i = 0;
    for (; i < frames; ++i) {
        if (stop && stop()) break;
        if (script) script(i);
        Engine::RunFrame(timeStep_);
    }
    return i;
}

}  // namespace platform
