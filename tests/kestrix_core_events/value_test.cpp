/*
 * Checks an observable value that keeps its current and previous contents. A set passes through
 * the optional filter, compares the result with the current value, stores it and then tells the
 * listeners if it differed. The tests cover what counts as a change, above all around null, and
 * what remains stored when a filter or a listener throws.
 */
#include "kestrix/core/value.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/object/object.h"
#include "platform/object/ref.h"

namespace {

// Pairs a value with a list of what its listener was told. The listener holds this, so a Recorded
// must stay where it was built.
template <class T>
struct Recorded {
    Value<T> value;
    std::vector<T> heard;
    explicit Recorded(T initial = T{}) : value(initial) {
        value.AddChangeListener([this](T v) { heard.push_back(v); });
    }
};

TEST(ValueTest, ConstructorsSetBothValues) {
    const Value<int> plain;
    EXPECT_EQ(plain.Get(), 0);
    EXPECT_EQ(plain.GetPreviousValue(), 0);
    const Value<std::string> named("start");
    EXPECT_EQ(named.CurrentValue(), "start");
    EXPECT_EQ(named.PreviousValue(), "start");
}

TEST(ValueTest, SetTellsOnlyChangesButAlwaysMovesTheValues) {
    Recorded<int> r(3);
    r.value.Set(3);
    EXPECT_TRUE(r.heard.empty());
    EXPECT_EQ(r.value.PreviousValue(), 3);

    // The negated entry marks the second listener, so 7 before -7 proves the order of the calls.
    r.value.AddChangeListener([&](int v) { r.heard.push_back(-v); });
    r.value.Set(7);
    EXPECT_EQ(r.heard, (std::vector<int>{7, -7}));
    EXPECT_EQ(r.value.PreviousValue(), 3);
    EXPECT_EQ(r.value.CurrentValue(), 7);

    // An equal set stays silent but still moves the current value into the previous one, which
    // goes from 3 to 7.
    r.value.Set(7);
    EXPECT_EQ(r.value.PreviousValue(), 7);
    EXPECT_EQ(r.heard.size(), 2u);
}

TEST(ValueTest, ForcedAndSilentSets) {
    Recorded<int> r(1);
    r.value.SetAndForceUpdate(1);
    EXPECT_EQ(r.heard, (std::vector<int>{1}));
    // The silent set stores 9 and moves 1 to the previous value like a normal set; it just skips
    // the listeners.
    r.value.SetAndDontUpdate(9);
    EXPECT_EQ(r.heard.size(), 1u);
    EXPECT_EQ(r.value.PreviousValue(), 1);
    EXPECT_EQ(r.value.CurrentValue(), 9);
}

TEST(ValueTest, NullableValuesCompareNullness) {
    const auto five = std::make_shared<int>(5);
    const auto otherFive = std::make_shared<int>(5);
    struct Case {
        const char* what;
        std::shared_ptr<int> from, to;
        bool told;
    };
    const std::vector<Case> cases = {
        {"null to null", nullptr, nullptr, false},
        {"null to value", nullptr, five, true},
        {"value to null", five, nullptr, true},
        {"same object", five, five, false},
        {"other object, equal content", five, otherFive, true},  // handles compare by identity
    };
    for (const Case& c : cases) {
        Recorded<std::shared_ptr<int>> r(c.from);
        r.value.Set(c.to);
        EXPECT_EQ(!r.heard.empty(), c.told) << c.what;
    }

    // Starts out empty, so the first nullopt is no change, and neither is the second 4. Two of the
    // four sets are heard.
    Recorded<std::optional<int>> optional;
    optional.value.Set(std::nullopt);
    optional.value.Set(4);
    optional.value.Set(4);
    optional.value.Set(std::nullopt);
    EXPECT_EQ(optional.heard, (std::vector<std::optional<int>>{4, std::nullopt}));
}

TEST(ValueTest, IsIsFalseWhileTheCurrentValueIsNull) {
    Value<const int*> pointer;
    // Is cannot serve as a null test: it answers false for a null current value even when asked
    // about null.
    EXPECT_FALSE(pointer.Is(nullptr));
    const int number = 2;
    pointer.Set(&number);
    EXPECT_TRUE(pointer.Is(&number));
    EXPECT_FALSE(pointer.Is(nullptr));

    Value<int> zero;
    EXPECT_TRUE(zero.Is(0));  // values that cannot be null are compared as they are
    EXPECT_FALSE(zero.Is(1));
}

TEST(ValueTest, DestroyedEngineObjectCountsAsNull) {
    auto object = std::make_unique<platform::Object>();
    Recorded<platform::Ref<platform::Object>> r;
    r.value.Set(object.get());
    EXPECT_EQ(r.heard.size(), 1u);
    object.reset();
    // The handle is compared with itself and still does not match, because its object is gone and
    // it counts as null.
    EXPECT_FALSE(r.value.Is(r.value.Get()));
    r.value.Set(nullptr);  // from a destroyed object to null: no change
    EXPECT_EQ(r.heard.size(), 1u);
}

TEST(ValueTest, FilterDecidesWhatIsStoredAndCompared) {
    Recorded<int> r(10);
    std::vector<int> filterSaw;
    // The filter gets the value held before this set and the requested one. Returning the former
    // makes the comparison find no change, so no listener runs.
    r.value.SetFilter([&](int previous, int next) {
        filterSaw.push_back(previous);
        filterSaw.push_back(next);
        return previous;  // refuses every change
    });
    r.value.Set(20);
    EXPECT_EQ(filterSaw, (std::vector<int>{10, 20}));
    EXPECT_EQ(r.value.Get(), 10);
    EXPECT_TRUE(r.heard.empty());

    // Both members get the raw 4: the first result, 400, is dropped and 4 * 2 = 8 is stored.
    // Feeding one into the next would give 800.
    r.value.SetFilter({[](int, int next) { return next * 100; }, [](int, int next) { return next * 2; }});
    r.value.Set(4);  // every member runs, the last one's result is stored
    EXPECT_EQ(r.value.Get(), 8);
    EXPECT_EQ(r.heard, (std::vector<int>{8}));

    r.value.SetFilter(nullptr);
    r.value.Set(5);
    EXPECT_EQ(r.value.Get(), 5);
}

TEST(ValueTest, FailingFilterStoresNothingFailingListenerAfterStoring) {
    Value<int> value(1);
    // The filter runs before anything is stored, so its exception leaves both the current and the
    // previous value at 1.
    value.SetFilter([](int, int next) -> int {
        if (next < 0) throw std::invalid_argument("negative");
        return next;
    });
    EXPECT_THROW(value.Set(-5), std::invalid_argument);
    EXPECT_EQ(value.Get(), 1);
    EXPECT_EQ(value.GetPreviousValue(), 1);

    int later = 0;
    // Listeners run after the store: the throw reaches the caller and cuts off the later listener,
    // but 2 stays current and 1 previous.
    value.AddChangeListener([](int) { throw std::runtime_error("listener"); });
    value.AddChangeListener([&](int) { ++later; });
    EXPECT_THROW(value.Set(2), std::runtime_error);
    EXPECT_EQ(value.Get(), 2);
    EXPECT_EQ(value.GetPreviousValue(), 1);
    EXPECT_EQ(later, 0);
}

TEST(ValueTest, ListenerAddedTwiceRunsTwiceUntilRemovedOnce) {
    Value<int> value;
    int calls = 0;
    const Callback<void(int)> count = [&](int) { ++calls; };
    value.AddChangeListener(count);
    value.AddChangeListener(count);
    value.Set(1);
    value.RemoveChangeListener(count);
    value.Set(2);
    // Two calls from the first set and one after the removal.
    EXPECT_EQ(calls, 3);
}

}  // namespace
