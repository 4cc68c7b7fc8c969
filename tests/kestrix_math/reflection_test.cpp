/*
 * Checks what the platform's type information reports for the math types: names, fields in order,
 * field addresses and enumerators. One template covers the four range types, while the enumeration
 * and the easer have tests of their own.
 */
#include <gtest/gtest.h>

#include "kestrix/math/easer.h"
#include "kestrix/math/easing.h"
#include "kestrix/math/float_range.h"
#include "kestrix/math/int_range.h"
#include "kestrix/math/vector2_range.h"
#include "kestrix/math/vector3_range.h"
#include "platform/object/type_info.h"

namespace {

using platform::TypeOf;

template <typename Range, typename T>
void ExpectBoundFields(const char* name) {
    SCOPED_TRACE(name);
    const platform::TypeInfo& type = TypeOf<Range>();
    EXPECT_EQ(type.name, name);
    auto fields = type.AllFields();
    // An assertion that stops the function, since the lines below index both entries.
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0]->name, "min");
    EXPECT_EQ(fields[1]->name, "max");
    EXPECT_EQ(fields[0]->type.id(), platform::KeyOf<T>());

    Range range;
    // Looks the field up by name and applies it to a real object: a name bound to the wrong member
    // would give the other address.
    EXPECT_EQ(type.FindField("min")->at(&range), &range.min);
    EXPECT_EQ(type.FindField("max")->at(&range), &range.max);
}

TEST(MathReflectionTest, RangesAreRecordsWithMinAndMax) {
    ExpectBoundFields<Kestrix::FloatRange, float>("FloatRange");
    ExpectBoundFields<Kestrix::IntRange, int>("IntRange");
    ExpectBoundFields<Kestrix::Vector2Range, platform::Vec2>("Vector2Range");
    ExpectBoundFields<Kestrix::Vector3Range, platform::Vec3>("Vector3Range");
}

TEST(MathReflectionTest, EaseTypeIsKnownByItsNames) {
    const platform::TypeInfo& type = TypeOf<Kestrix::Easing::EaseType>();
    ASSERT_EQ(type.enumerators.size(), 31u);
    // An entry pairs a name with its numeric value. The samples at 0, 22 and 30 sit at the index
    // equal to their value, so an enumerator inserted or moved before them shows up.
    EXPECT_EQ(type.enumerators[0], (std::pair<std::string, int64_t>{"Linear", 0}));
    EXPECT_EQ(type.enumerators[22], (std::pair<std::string, int64_t>{"ElasticEaseIn", 22}));
    EXPECT_EQ(type.enumerators[30], (std::pair<std::string, int64_t>{"BounceEaseInOut", 30}));
}

}  // namespace

TEST(MathReflectionTest, EaserKeepsItsPrivateStateAsFields) {
    const platform::TypeInfo& type = TypeOf<Kestrix::Easer>();
    auto fields = type.AllFields();
    // Names are compared by position, so reordering the fields fails as surely as renaming them.
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0]->name, "time");
    EXPECT_EQ(fields[1]->name, "duration");
    EXPECT_EQ(fields[2]->name, "easeType");
}
