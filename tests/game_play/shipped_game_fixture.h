#pragma once
// The gameplay fixture on the game as shipped: its own first scene and level templates, on a
// phone's screen, with the same pointer and helpers as the small scripted room.
#include "gameplay_fixture.h"
#include "support/shipped_game.h"

namespace tidyfold_test {

class ShippedGameTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        UseShippedGame();
    }
    // Builds the level with this template index and runs its first frame.
    void Build(int index) {
        platform::Engine::Reset();
        platform::Preferences::SetInt("Level", index);
        platform::SceneManager::LoadSceneNow(0);
        Frame();
    }
};

}  // namespace tidyfold_test
