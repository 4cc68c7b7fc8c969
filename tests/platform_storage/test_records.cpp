/*
 * Registers the shared records for reflection and builds the one sample that fills their fields
 * with limits, empty elements and text beyond ASCII. The described member order is what a
 * serializer walks, and the writer tests list the same order.
 */
#include "test_records.h"

#include <limits>

#include "platform/object/reflect.h"

namespace fixtures {

// Member lists are kept by hand beside the struct definitions; a field missing here is not seen by
// reflection.
BOOST_DESCRIBE_ENUM(Mood, Calm, Happy, Angry)
BOOST_DESCRIBE_STRUCT(Inventory, (), (owner, counts))
BOOST_DESCRIBE_STRUCT(Sample, (),
                      (flag, tiny, octet, shortValue, ushortValue, count, ucount, big, ubig, ratio, precise, name, mood,
                       position, tags, weights, inventories, grid, moods))
BOOST_DESCRIBE_STRUCT(BaseRecord, (), (id))
BOOST_DESCRIBE_STRUCT(DerivedRecord, (BaseRecord), (label))
BOOST_DESCRIBE_STRUCT(Node, (), (value, children))

Sample FullSample() {
    Sample s;
    s.flag = true;
    s.tiny = -128;
    s.octet = 255;
    s.shortValue = -32768;
    s.ushortValue = 65535;
    // The lowest int32 is written as a subtraction because 2147483648 does not fit an int before
    // the minus sign applies.
    s.count = -2147483647 - 1;
    s.ucount = 4294967295u;
    s.big = std::numeric_limits<int64_t>::min();
    s.ubig = std::numeric_limits<uint64_t>::max();
    s.ratio = 0.1f;
    s.precise = -1.0 / 3.0;
    s.name =
        "Gr\xC3\xBC\xC3\x9F"
        "e \xE2\x9C\x93 \"quoted\"\n";
    s.mood = Mood::Angry;
    s.position = {1.5f, -2.25f, 3e-7f};
    s.tags = {"a", "", "long tag"};
    s.weights = {0.5f, -0.0f, 1e30f};
    s.inventories = {{"ann", {1, 2, 3}}, {"bob", {}}};
    // The empty middle row checks that an inner list without elements keeps its place.
    s.grid = {{1}, {}, {2, 3}};
    s.moods = {Mood::Happy, Mood::Calm};
    return s;
}

}  // namespace fixtures

TIDYFOLD_REFLECT_ENUM(fixtures::Mood)
TIDYFOLD_REFLECT_RECORD(fixtures::Inventory)
TIDYFOLD_REFLECT_RECORD(fixtures::Sample)
TIDYFOLD_REFLECT_RECORD(fixtures::BaseRecord)
TIDYFOLD_REFLECT_RECORD(fixtures::DerivedRecord)
TIDYFOLD_REFLECT_RECORD(fixtures::Node)
