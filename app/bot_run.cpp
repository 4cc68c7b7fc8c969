/*
 * Runs one step of a bot before each game frame: the script moves on, then the pointer it left
 * behind goes to the input. A script that throws and a level past its limit both end in Fail,
 * which lets go of the pointer before it is sent.
 */
#include "app/bot_run.h"

#include <exception>

#include "platform/input/input.h"
#include "platform/runtime/time.h"

namespace tidyfold {

void BotRun::BeforeFrame() {
    if (done) return;
    // With a limit of 6000 and a start at frame 10, frame 6010 still passes and 6011 fails.
    if (inLevel && platform::Time::frameCount() - levelStartFrame > frameLimit) {
        Fail("level " + std::to_string(current.level) + " was not won within " + std::to_string(frameLimit) + " frames");
    } else {
        try {
            if (!runner.Step()) done = true;
        } catch (const std::exception& e) {
            Fail(e.what());
        }
    }
    platform::Input::SetPointer(held, pointer);
}

void BotRun::Fail(const std::string& why) {
    failed = true;
    done = true;
    failure = why;
    held = false;
    if (inLevel) {
        current.won = false;
        EndLevel();
    }
}

void BotRun::EndLevel() {
    inLevel = false;
    current.frames = platform::Time::frameCount() - levelStartFrame;
    played.push_back(current);
    if (onLevelEnd_) onLevelEnd_(current);
}

}  // namespace tidyfold
