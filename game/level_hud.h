#pragma once
// LevelHud: the small labels at the top of the playing screen: "Level N", the same N that
// analytics reports (the stored "Level" + 1, or the level replayed), and how many items are still to be put away,
// counted from the game manager's items as they are stored.
#include <cstddef>
#include <string>

#include "platform/object/behaviour.h"
#include "platform/object/ref.h"
#include "platform/ui/text.h"

class LevelHud : public platform::Behaviour {
public:
    TIDYFOLD_CLASS(LevelHud)

    LevelHud() = default;
    LevelHud(const LevelHud& other) = default;

    platform::Ref<platform::Text> levelText;
    platform::Ref<platform::Text> itemsLeftText;

    // The level is read once, on the first frame: a win stores the next level's count, while
    // the label keeps naming the level just played.
    void Start() override;
    void Update() override;

    // "3 items left", "1 item left", "All tidy!".
    static std::string ItemsLeft(size_t count);

private:
    size_t shownCount_ = static_cast<size_t>(-1);
};
