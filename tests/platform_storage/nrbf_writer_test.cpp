/*
 * Checks ToNrbf at three levels: raw bytes against a stored .NET stream or a hand-built one, the
 * graph that Parse makes of the output, and a round trip through FromNrbf. The byte tests fix the
 * order of records and the numbering of objects, while the graph tests look at names, member types
 * and shared metadata. When no names are passed, the library name comes from the process-wide
 * application identity, so tests that change it put the old one back.
 */
#include "platform/storage/nrbf_writer.h"

#include <gtest/gtest.h>

#include "app/tidyfold_identity.h"
#include "nrbf_vector_records.h"
#include "platform/math/vec2i.h"
#include "platform/object/ref.h"
#include "platform/object/reflect.h"
#include "platform/runtime/application.h"
#include "platform/storage/json_record.h"
#include "platform/storage/nrbf_graph.h"
#include "platform/storage/nrbf_reader.h"
#include "test_records.h"

namespace writer_fixtures {
// Holds two fields of the same record type, so the second can refer to the metadata of the first,
// plus a list and an enum, which are stored in different ways.
struct Pair {
    platform::Vec2i a;
    platform::Vec2i b;
    std::vector<int32_t> ids;
    fixtures::Mood mood = fixtures::Mood::Calm;
};
// A list of object references, which neither ToNrbf nor ToJson accepts as a field.
struct WithRef {
    int32_t n = 0;
    std::vector<platform::Ref<platform::Object>> targets;
};
// The describe macros must stand in the namespace of the structs. The order of the member list is
// the order in which the fields are written.
BOOST_DESCRIBE_STRUCT(Pair, (), (a, b, ids, mood))
BOOST_DESCRIBE_STRUCT(WithRef, (), (n, targets))
}  // namespace writer_fixtures
// Placed at global scope with the qualified name, after the descriptions above.
TIDYFOLD_REFLECT_RECORD(writer_fixtures::Pair)
TIDYFOLD_REFLECT_RECORD(writer_fixtures::WithRef)

namespace {

using namespace platform::nrbf;
using platform::SerializationError;

// Little-endian pieces of a stream, written out by hand.
struct Bytes {
    std::string s;
    // Keeps the low eight bits and returns the object, so that a whole record can be written as
    // one chain of calls.
    Bytes& u8(int v) {
        s.push_back(static_cast<char>(v));
        return *this;
    }
    Bytes& i32(int32_t v) {
        // The conversion to unsigned makes shifting a negative number plain bit work: 5 gives 05
        // 00 00 00 and -1 gives FF FF FF FF.
        for (int i = 0; i < 4; ++i) u8((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
        return *this;
    }
    // The format stores a length in groups of seven bits, so a longer text would need more than
    // the single byte written here.
    Bytes& lps(const std::string& text) {  // shorter than 128 bytes: one length byte
        u8(static_cast<int>(text.size()));
        s += text;
        return *this;
    }
};

TEST(NrbfWriterTest, WritesARecordByteForByteAsDotNetDoes) {
    // Every field is assigned, as the defaults ("unset", -1, 0) differ from the content of the
    // stored stream.
    TestData::Entity entity;
    entity.entityName = "";
    entity.level = 1;
    entity.xp = 2;
    EXPECT_EQ(platform::ToNrbf(entity, DotNetTestNames()), VectorFile("tvarney_empty_string.trimmed.dat"));
}

// The default names are the game's: Tidyfold's saves name its library as they always have.
TEST(NrbfWriterTest, WritesNestedRecordsEnumsAndListsInTheDotNetLayout) {
    // The identity is static state that other tests read too, so it is kept here and restored at
    // the end.
    const platform::ApplicationIdentity before = platform::Application::identity();
    platform::Application::setIdentity(tidyfold::TidyfoldIdentity());
    writer_fixtures::Pair pair{{1, 2}, {3, 4}, {5}, fixtures::Mood::Happy};
    const std::string library = "Tidyfold, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
    // Object numbers used below: 1 is the Pair, 2 the library, 3 and 4 the two vectors, 5 the ids
    // array and 6 the Mood. Nested records stand inline where their field comes, but the array
    // follows after the root and is only referred to from it.
    Bytes expected;
    expected.u8(0).i32(1).i32(-1).i32(1).i32(0);  // header: root 1
    expected.u8(12).i32(2).lps(library);          // BinaryLibrary 2
    // Record type 5 carries its full metadata: object number, class name, member count and member
    // names, followed by the member types.
    expected.u8(5).i32(1).lps("Pair").i32(4).lps("a").lps("b").lps("ids").lps("mood");
    expected.u8(4).u8(4).u8(7).u8(4);  // Class, Class, PrimitiveArray, Class
    // Extra type information for each of the four members in turn: class name and library for a, b
    // and mood, and the element type 8, Int32, for ids.
    expected.lps("Vec2i").i32(2).lps("Vec2i").i32(2).u8(8).lps("Mood").i32(2);
    expected.i32(2);  // library of Pair
    // Field a as object 3, again with full metadata since Vec2i appears for the first time: two
    // primitive members of type Int32, library 2, then the values 1 and 2.
    expected.u8(5).i32(3).lps("Vec2i").i32(2).lps("x").lps("y").u8(0).u8(0).u8(8).u8(8).i32(2).i32(1).i32(2);
    // Only the new object number 4, the object whose metadata applies, and the values 3 and 4.
    expected.u8(1).i32(4).i32(3).i32(3).i32(4);  // b: ClassWithId, metadata of object 3
    expected.u8(9).i32(5);                       // ids: MemberReference to array 5
    // An enum is written as a class with the single Int32 member value__, here 1 for Happy. It
    // gets number 6 because 5 was already given to the array when its reference was written.
    expected.u8(5).i32(6).lps("Mood").i32(1).lps("value__").u8(0).u8(8).i32(2).i32(1);
    expected.u8(15).i32(5).i32(1).u8(8).i32(5);  // ArraySinglePrimitive 5: Int32 [5]
    expected.u8(11);                             // MessageEnd
    EXPECT_EQ(platform::ToNrbf(pair), expected.s);
    // EXPECT_EQ carries on after a mismatch, so this line is reached; an ASSERT above it would
    // return and leave the identity changed.
    platform::Application::setIdentity(before);
}

TEST(NrbfWriterTest, NamesTheLibraryAfterTheGame) {
    const platform::ApplicationIdentity before = platform::Application::identity();
    platform::ApplicationIdentity other;
    other.saveLibraryName = "Other, Version=2.0.0.0, Culture=neutral, PublicKeyToken=null";
    platform::Application::setIdentity(other);
    // The name is taken while ToNrbf runs and is part of the bytes from then on, so the identity
    // can be restored before the check.
    Graph g = Parse(platform::ToNrbf(writer_fixtures::Pair{}));
    platform::Application::setIdentity(before);
    EXPECT_EQ(g.libraries.at(2), other.saveLibraryName);
}

TEST(NrbfWriterTest, NamesClassesMembersAndTypesAsItDocuments) {
    platform::NrbfNames names{"Game, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null", "Tidyfold.Saves"};
    Graph g = Parse(platform::ToNrbf(fixtures::FullSample(), names));
    EXPECT_EQ(g.libraries.at(2), names.library);
    const ClassObject& root = *g.FindClass(g.rootId);
    EXPECT_EQ(root.Name(), "Tidyfold.Saves.Sample");
    EXPECT_EQ(root.metadata->libraryId, 2);
    std::vector<std::string> expectedNames = {
        "flag",    "tiny", "octet", "shortValue", "ushortValue", "count",   "ucount",      "big",  "ubig", "ratio",
        "precise", "name", "mood",  "position",   "tags",        "weights", "inventories", "grid", "moods"};
    EXPECT_EQ(std::vector<std::string>(root.metadata->memberNames.begin(), root.metadata->memberNames.end()), expectedNames);

    // What the metadata must say about one member. primitive stays Null and className empty where
    // the kind of member carries no such information.
    struct Expected {
        BinaryType binaryType;
        PrimitiveType primitive;
        const char* className;
    };
    // The rows follow the order of expectedNames, so index i means the same field in both.
    const Expected types[] = {
        {BinaryType::Primitive, PrimitiveType::Boolean, ""},
        {BinaryType::Primitive, PrimitiveType::SByte, ""},
        {BinaryType::Primitive, PrimitiveType::Byte, ""},
        {BinaryType::Primitive, PrimitiveType::Int16, ""},
        {BinaryType::Primitive, PrimitiveType::UInt16, ""},
        {BinaryType::Primitive, PrimitiveType::Int32, ""},
        {BinaryType::Primitive, PrimitiveType::UInt32, ""},
        {BinaryType::Primitive, PrimitiveType::Int64, ""},
        {BinaryType::Primitive, PrimitiveType::UInt64, ""},
        {BinaryType::Primitive, PrimitiveType::Single, ""},
        {BinaryType::Primitive, PrimitiveType::Double, ""},
        {BinaryType::String, PrimitiveType::Null, ""},
        {BinaryType::Class, PrimitiveType::Null, "Tidyfold.Saves.Mood"},
        {BinaryType::Class, PrimitiveType::Null, "Tidyfold.Saves.Vec3"},
        {BinaryType::StringArray, PrimitiveType::Null, ""},
        {BinaryType::PrimitiveArray, PrimitiveType::Single, ""},
        {BinaryType::Class, PrimitiveType::Null, "Tidyfold.Saves.Inventory[]"},
        {BinaryType::SystemClass, PrimitiveType::Null, "System.Int32[][]"},
        {BinaryType::Class, PrimitiveType::Null, "Tidyfold.Saves.Mood[]"},
    };
    // Has to be an ASSERT, because the loop below indexes memberTypes by the length of this table.
    ASSERT_EQ(root.metadata->memberTypes.size(), std::size(types));
    for (size_t i = 0; i < std::size(types); ++i) {
        SCOPED_TRACE(expectedNames[i]);
        const MemberType& t = root.metadata->memberTypes[i];
        EXPECT_EQ(t.binaryType, types[i].binaryType);
        EXPECT_EQ(t.primitive, types[i].primitive);
        EXPECT_EQ(t.className, types[i].className);
        // Only classes from a named library carry a library number. The nested integer list is a
        // SystemClass and has none to check.
        if (t.binaryType == BinaryType::Class) {
            EXPECT_EQ(t.libraryId, 2);
        }
    }

    // Lists of records are single-dimensional BinaryArrays; the second record reuses the
    // first one's metadata, as ClassWithId does.
    const auto& inventories = *g.FindArray(root.Member("inventories")->id());
    EXPECT_EQ(inventories.shape, BinaryArrayType::Single);
    EXPECT_EQ(inventories.element.binaryType, BinaryType::Class);
    EXPECT_EQ(inventories.element.className, "Tidyfold.Saves.Inventory");
    ASSERT_EQ(inventories.items.size(), 2u);
    const auto& first = *g.FindClass(inventories.items[0].id());
    const auto& second = *g.FindClass(inventories.items[1].id());
    // Compares the metadata handles and not their content: both records must share one
    // description.
    EXPECT_EQ(first.metadata, second.metadata);
    EXPECT_EQ(g.FindString(second.Member("owner")->id())->value, "bob");

    const auto& grid = *g.FindArray(root.Member("grid")->id());
    // A list of lists is an array whose elements are arrays themselves, so its element type is a
    // primitive array and not Int32.
    EXPECT_EQ(grid.shape, BinaryArrayType::Jagged);
    EXPECT_EQ(grid.element.binaryType, BinaryType::PrimitiveArray);
    EXPECT_EQ(grid.element.primitive, PrimitiveType::Int32);

    const auto& mood = *g.FindClass(root.Member("mood")->id());
    EXPECT_EQ(mood.Name(), "Tidyfold.Saves.Mood");
    // The graph hands the Int32 value out as int64_t, so std::get has to ask for that type.
    EXPECT_EQ(std::get<int64_t>(g.PrimitiveOf(*mood.Member("value__")).value), 7);
}

TEST(NrbfWriterTest, ReadsBackWhatItWrote) {
    fixtures::Sample original = fixtures::FullSample();
    original.weights.push_back(std::numeric_limits<float>::infinity());  // IEEE values travel as they are
    fixtures::Sample read;
    platform::FromNrbf(platform::ToNrbf(original), read);
    EXPECT_EQ(read, original);

    fixtures::DerivedRecord derived;
    derived.id = 9;
    // 300 is 2 * 128 + 44, so the prefix is AC 02: 44 with the continuation bit set, then 2.
    derived.label = std::string(300, 'x');  // a two-byte length prefix
    fixtures::DerivedRecord derivedRead;
    platform::FromNrbf(platform::ToNrbf(derived), derivedRead);
    EXPECT_EQ(derivedRead.id, 9);
    EXPECT_EQ(derivedRead.label, derived.label);

    // Node 1 has the children 2 and 4, and 2 has the child 3, so both depth and sibling order must
    // survive.
    fixtures::Node tree{1, {{2, {{3, {}}}}, {4, {}}}};
    fixtures::Node treeRead;
    platform::FromNrbf(platform::ToNrbf(tree), treeRead);
    ASSERT_EQ(treeRead.children.size(), 2u);
    EXPECT_EQ(treeRead.children[0].children.at(0).value, 3);
    EXPECT_EQ(treeRead.children[1].value, 4);
}

TEST(NrbfWriterTest, RefusesFieldsThatAreNotPlainValues) {
    writer_fixtures::WithRef record;
    // The unary plus turns each lambda into a function pointer. Without it the two would have
    // different types and the list could not be deduced.
    for (auto write : {+[](const writer_fixtures::WithRef& r) { return platform::ToNrbf(r); },
                       +[](const writer_fixtures::WithRef& r) { return platform::ToJson(r); }}) {
        try {
            write(record);  // fails on the type, whether or not the list holds anything
            ADD_FAILURE() << "written";
        } catch (const SerializationError& e) {
            // The closing quote is left out of the pattern, so it matches whether or not the
            // message adds an element index to the field name.
            EXPECT_NE(std::string(e.what()).find("field 'targets"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
