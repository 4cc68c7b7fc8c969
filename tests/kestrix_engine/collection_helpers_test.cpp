/*
 * Checks small helpers for lists, components and colours. The list tests rest on a seeded random
 * generator: they replay the expected draws from a seed, seed again, run the helper and compare
 * both the list and the generator's next number, which reveals how many draws were used. The seed
 * has to be set afresh before each run, because the generator is shared state that every draw
 * moves on. The component and colour tests need scene objects and therefore run on the engine
 * fixture.
 */
#include "support/engine_test.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "kestrix/engine/color_extensions.h"
#include "kestrix/engine/component_extensions.h"
#include "kestrix/engine/list_extensions.h"
#include "platform/object/reflect.h"
#include "platform/object/transform.h"
#include "platform/runtime/random.h"

using namespace platform;
using Kestrix::ListExtensions;

namespace {

// An empty component that exists to be added and counted.
class Counter : public Component {
public:
    TIDYFOLD_CLASS(Counter)
};
BOOST_DESCRIBE_STRUCT(Counter, (Component), ())

// The draws a Fisher-Yates shuffle of n elements makes, replayed from the same seed.
std::vector<int> Draws(uint32_t seed, int n) {
    Random::InitState(seed);
    std::vector<int> out;
    // The upper bound of Range is excluded, so position i picks from i to n - 1. The last position
    // has no choice left and makes no draw: seven elements give six draws.
    for (int i = 0; i <= n - 2; ++i) out.push_back(Random::Range(i, n));
    return out;
}

// The number the generator gives after that many draws from the seed. It seeds the generator
// again, so a caller must take its own next number first.
uint32_t NextAfter(uint32_t seed, int draws) {
    Random::InitState(seed);
    for (int i = 0; i < draws; ++i) Random::NextUInt();
    return Random::NextUInt();
}

}  // namespace

TIDYFOLD_REFLECT_CLASS(Counter)

TEST(ListHelpers, ShuffleDrawsOncePerPositionInOrder) {
    const uint32_t seed = 1234;
    std::vector<int> list{0, 1, 2, 3, 4, 5, 6};
    std::vector<int> expected = list;
    std::vector<int> draws = Draws(seed, 7);
    // The swaps are applied in the order of the draws; each works on the list as the earlier ones
    // left it.
    for (size_t i = 0; i < draws.size(); ++i) std::swap(expected[i], expected[static_cast<size_t>(draws[i])]);

    Random::InitState(seed);
    ListExtensions::Shuffle(list);
    EXPECT_EQ(list, expected);
    // Taken before NextAfter is called, as that call resets the generator.
    uint32_t next = Random::NextUInt();
    EXPECT_EQ(next, NextAfter(seed, 6)) << "exactly n - 1 draws";

    std::vector<std::string> one{"only"};
    Random::InitState(seed);
    ListExtensions::Shuffle(one);
    EXPECT_EQ(one, std::vector<std::string>{"only"});
    next = Random::NextUInt();
    EXPECT_EQ(next, NextAfter(seed, 0)) << "no draw for one element";
    std::vector<int> none;
    ListExtensions::Shuffle(none);
}

TEST(ListHelpers, ShuffleOfTwoSwapsExactlyWhenTheDrawIsOne) {
    bool sawSwap = false, sawKeep = false;
    // Many seeds are tried so that both outcomes turn up; the flags checked at the end make sure
    // that neither branch went untested.
    for (uint32_t seed = 1; seed < 40; ++seed) {
        int draw = Draws(seed, 2).front();
        ASSERT_TRUE(draw == 0 || draw == 1);
        std::vector<char> pair{'a', 'b'};
        Random::InitState(seed);
        ListExtensions::Shuffle(pair);
        EXPECT_EQ(pair, (draw == 1 ? std::vector<char>{'b', 'a'} : std::vector<char>{'a', 'b'}));
        (draw == 1 ? sawSwap : sawKeep) = true;
    }
    EXPECT_TRUE(sawSwap && sawKeep);
}

TEST(ListHelpers, GetRandomIsNullOrEmptyAndForEach) {
    // An empty list, or none at all, gives the default of the element type: 0 for a number, null
    // for references and pointers.
    EXPECT_EQ(ListExtensions::GetRandom(std::vector<int>{}), 0);
    EXPECT_EQ(ListExtensions::GetRandom(std::vector<Ref<Object>>{}), nullptr);
    EXPECT_EQ(ListExtensions::GetRandom(std::vector<Object*>{}), nullptr);
    EXPECT_EQ(ListExtensions::GetRandom(static_cast<const std::vector<int>*>(nullptr)), 0);
    EXPECT_TRUE(ListExtensions::IsNullOrEmpty(static_cast<const std::vector<int>*>(nullptr)));
    EXPECT_TRUE(ListExtensions::IsNullOrEmpty(std::vector<int>{}));
    // One element that is itself zero still makes the list non-empty.
    EXPECT_FALSE(ListExtensions::IsNullOrEmpty(std::vector<int>{0}));

    // One draw for the index: the same seed picks the same element.
    std::vector<std::string> names{"a", "b", "c", "d"};
    Random::InitState(7);
    int index = Random::Range(0, 4);
    Random::InitState(7);
    EXPECT_EQ(ListExtensions::GetRandom(names), names[static_cast<size_t>(index)]);
    uint32_t next = Random::NextUInt();
    EXPECT_EQ(next, NextAfter(7, 1));

    std::string seen;
    ListExtensions::ForEach(names, [&](const std::string& s) { seen += s; });
    EXPECT_EQ(seen, "abcd");
    seen.clear();
    // The exception passes through ForEach to the caller and ends the walk: a and b were seen, c
    // threw and d is not reached.
    EXPECT_THROW(ListExtensions::ForEach(names,
                                         [&](const std::string& s) {
                                             if (s == "c") throw std::runtime_error("stop");
                                             seen += s;
                                         }),
                 std::runtime_error);
    EXPECT_EQ(seen, "ab");
}

class ComponentHelpers : public tidyfold_test::EngineTest {};

TEST_F(ComponentHelpers, AddIfNotExistsAddsOnceAndReturnsTheSameComponent) {
    SceneObject& o = SceneObject::Create("Box");
    Counter& first = Kestrix::ComponentExtensions::AddIfNotExists<Counter>(o);
    // The second call goes through the transform instead of the object and must find the component
    // already there.
    Counter& second = Kestrix::ComponentExtensions::AddIfNotExists<Counter>(o.transform());
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(o.GetComponents<Counter>().size(), 1u);
}

TEST_F(ComponentHelpers, TryGetColorParsesHtmlColours) {
    struct Case {
        const char* text;
        bool ok;
        Color color;
    };
    // Short forms double each digit: 8 becomes 88, which is 136. A fourth or eighth digit pair is
    // alpha, so #FF80 reads as FF, FF, 88 and alpha 00. Names ignore case but must match in full.
    const Case cases[] = {
        {"#FF8000", true, {1, 128 / 255.0f, 0, 1}},
        {"#ff800080", true, {1, 128 / 255.0f, 0, 128 / 255.0f}},
        {"#F80", true, {1, 136 / 255.0f, 0, 1}},
        {"#F808", true, {1, 136 / 255.0f, 0, 136 / 255.0f}},
        {"red", true, {1, 0, 0, 1}},
        {"DarkBlue", true, {0, 0, 160 / 255.0f, 1}},
        {"grey", true, {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
        {"#FF80", true, {1, 1, 136 / 255.0f, 0}},
        {"FF8000", false, Color::Clear()},
        {"#FF800", false, Color::Clear()},
        {"#GG0000", false, Color::Clear()},
        {"#", false, Color::Clear()},
        {"", false, Color::Clear()},
        {" red", false, Color::Clear()},
        {"reddish", false, Color::Clear()},
    };
    SceneObject& o = SceneObject::Create("Label");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts as white, so a failed parse has to overwrite it with the clear colour to pass.
        Color color = Color::White();
        EXPECT_EQ(Kestrix::ColorExtensions::TryGetColor(o.transform(), c.text, color), c.ok);
        EXPECT_EQ(color, c.color);
    }
}
