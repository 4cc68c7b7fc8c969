/*
 * Describes the fuzz records to the reflection their serializers use, and builds the sample whose
 * stream can seed the MS-NRBF target.
 */
#include "fuzz/fuzz_records.h"

#include "platform/object/reflect.h"

namespace fuzz_records {
BOOST_DESCRIBE_ENUM(Mood, Calm, Happy, Angry)
BOOST_DESCRIBE_ENUM(Wide, Low, High)
BOOST_DESCRIBE_STRUCT(Item, (), (name, count, moods))
BOOST_DESCRIBE_STRUCT(Save, (),
                      (flag, tiny, octet, shortValue, ushortValue, count, ucount, big, ubig, ratio, precise, name, mood,
                       wide, position, tags, weights, items, grid, children))

Save Sample() {
    Save s;
    s.flag = true;
    s.tiny = -5;
    s.octet = 200;
    s.shortValue = -30000;
    // Above 32767, so it needs the unsigned type: read as int16_t it would be -5536.
    s.ushortValue = 60000;
    s.count = -123456;
    s.ucount = 4000000000u;
    s.big = -9000000000000000000;
    s.ubig = 18000000000000000000u;
    s.ratio = 0.1f;
    s.precise = 1e-300;
    s.name = "Ünïcode ✓";
    s.mood = Mood::Angry;
    s.wide = Wide::High;
    s.position = {1.5f, -2, 3};
    s.tags = {"a", "", "c"};
    s.weights = {0.5f, -1};
    // The second item has an empty name and no moods, so empty values inside a list are covered
    // too.
    s.items = {{"shirt", 2, {Mood::Happy}}, {"", 0, {}}};
    s.grid = {{1, 2}, {}, {3}};
    // The child's own children stay empty, which ends the nesting after one level.
    s.children.resize(1);
    s.children[0].name = "child";
    return s;
}
}  // namespace fuzz_records

TIDYFOLD_REFLECT_ENUM(fuzz_records::Mood)
TIDYFOLD_REFLECT_ENUM(fuzz_records::Wide)
TIDYFOLD_REFLECT_RECORD(fuzz_records::Item)
TIDYFOLD_REFLECT_RECORD(fuzz_records::Save)
