// Streams written by .NET's BinaryFormatter and by other programs, read by the record-level
// parser (their whole known contents) and by the typed reader.
#include <gtest/gtest.h>

#include <cmath>

#include "nrbf_vector_records.h"
#include "platform/storage/nrbf_graph.h"
#include "platform/storage/nrbf_reader.h"

namespace {

using namespace platform::nrbf;
using platform::NrbfReader;
using platform::SerializationError;

// Turns a failed lookup into an exception naming the id, so a wrong id or an object of another
// kind fails the test with a message instead of dereferencing null. The result refers to the
// object that was looked up, not to a copy.
template <typename T>
const T& Found(const T* object, int32_t id) {
    if (!object) throw std::runtime_error("no object " + std::to_string(id) + " of that kind");
    return *object;
}
const ClassObject& ClassAt(const Graph& g, int32_t id) { return Found(g.FindClass(id), id); }
const ArrayObject& ArrayAt(const Graph& g, int32_t id) { return Found(g.FindArray(id), id); }
// The value is decoded through the graph, so it must come from that same graph. Nulls and
// references are rejected first.
Primitive Prim(const Graph& g, const Value& v) {
    if (!v.IsPrimitive()) throw std::runtime_error("not a primitive");
    return g.PrimitiveOf(v);
}
// Primitives of all widths arrive in a few variant alternatives: signed integers and TimeSpan as
// int64_t, unsigned ones and DateTime as uint64_t, both floating types as double, Decimal as text.
// std::get throws on the wrong alternative, so each accessor also checks the signedness or kind.
int64_t Signed(const Graph& g, const Value& v) { return std::get<int64_t>(Prim(g, v).value); }
uint64_t Unsigned(const Graph& g, const Value& v) { return std::get<uint64_t>(Prim(g, v).value); }
double Floating(const Graph& g, const Value& v) { return std::get<double>(Prim(g, v).value); }
std::string_view Text(const Graph& g, const Value& v) { return std::get<std::string_view>(Prim(g, v).value); }
// Gives the id without looking up the object. Strings stored inline in an array pass through here
// as well, since the graph presents them as references to their own ids.
int32_t Ref(const Value& v) {
    if (!v.IsReference()) throw std::runtime_error("not a reference");
    return v.id();
}
// A missing member throws with its name, which keeps a misspelt or unparsed member from becoming a
// null dereference.
const Value& Member(const ClassObject& c, std::string_view name) {
    const Value* v = c.Member(name);
    if (!v) throw std::runtime_error("no member " + std::string(name));
    return *v;
}
// Copies the bounds into a vector so that they can be compared with, and printed beside, an
// expected list.
std::vector<int32_t> Bounds(const ArrayObject& a) { return {a.lowerBounds.begin(), a.lowerBounds.end()}; }
std::string_view StringAt(const Graph& g, const Value& v) { return Found(g.FindString(Ref(v)), Ref(v)).value; }

constexpr const char* kProgramLibrary = "Program, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
// A DateTime keeps its kind in the top two bits and its ticks in the other 62; kind 2 is local
// time, giving 0x8000000000000000. The uint64_t operand matters, because shifting an int by 62 is
// undefined.
constexpr uint64_t kLocalKind = uint64_t{2} << 62;

// The stale bytes that some files carry after MessageEnd are not read.
TEST(NrbfVectorsTest, StopsAtMessageEndAndIgnoresTheTail) {
    for (const char* name :
         {"tvarney_primitives", "tvarney_primitive_arrays", "tvarney_binary_arrays", "tvarney_empty_string"}) {
        SCOPED_TRACE(name);
        std::string full = VectorFile(std::string(name) + ".dat");
        std::string trimmed = VectorFile(std::string(name) + ".trimmed.dat");
        // Makes sure the full file really has a tail; with equal sizes the next check would prove
        // nothing.
        ASSERT_GT(full.size(), trimmed.size());
        // endOffset is the position just after MessageEnd, so it matches the trimmed size whether
        // or not more bytes follow.
        EXPECT_EQ(Parse(full).endOffset, trimmed.size());
        EXPECT_EQ(Parse(trimmed).endOffset, trimmed.size());
    }
}

TEST(NrbfVectorsTest, ParsesEveryPrimitiveType) {
    Graph g = Parse(VectorFile("tvarney_primitives.dat"));
    EXPECT_EQ(g.rootId, 1);
    EXPECT_EQ(g.libraries.at(2), kProgramLibrary);
    const ClassObject& c = ClassAt(g, 1);
    EXPECT_EQ(c.Name(), "TestData.Primitives");
    EXPECT_EQ(c.metadata->libraryId, 2);
    ASSERT_EQ(c.values().size(), 14u);
    EXPECT_TRUE(std::get<bool>(Prim(g, Member(c, "bool_v")).value));
    EXPECT_EQ(Unsigned(g, Member(c, "byte_v")), 75u);
    EXPECT_EQ(Signed(g, Member(c, "sbyte_v")), -39);
    EXPECT_EQ(Signed(g, Member(c, "short_v")), -30754);
    EXPECT_EQ(Unsigned(g, Member(c, "ushort_v")), 61937u);
    EXPECT_EQ(Signed(g, Member(c, "int_v")), -2019964829);
    EXPECT_EQ(Unsigned(g, Member(c, "uint_v")), 4082738291u);
    EXPECT_EQ(Signed(g, Member(c, "long_v")), -9122372936854775843);
    EXPECT_EQ(Unsigned(g, Member(c, "ulong_v")), 17446744973709521615u);
    // The stream holds a 32-bit float that is widened afterwards, so the expected value is
    // 745.010009765625 and not the double nearest to 745.01.
    EXPECT_EQ(Floating(g, Member(c, "float_v")), double{745.01f});
    EXPECT_EQ(Floating(g, Member(c, "double_v")), 829.0192);
    // Compared as text because its 28 digits are more than a double can hold.
    EXPECT_EQ(Text(g, Member(c, "decimal_v")), "4310865659943.575646355933126");
    EXPECT_EQ(Prim(g, Member(c, "datetime_v")).type, PrimitiveType::DateTime);
    // This check and the next state the same value twice: the raw bits, then the ticks with the
    // kind added. 0x3C34EB12 is 1010101010.
    EXPECT_EQ(Unsigned(g, Member(c, "datetime_v")), 0x800000003C34EB12u);
    EXPECT_EQ(Unsigned(g, Member(c, "datetime_v")), 1010101010u | kLocalKind);
    EXPECT_EQ(Prim(g, Member(c, "timespan_v")).type, PrimitiveType::TimeSpan);
    EXPECT_EQ(Signed(g, Member(c, "timespan_v")), 324161010);
}

TEST(NrbfVectorsTest, ParsesPrimitiveArrays) {
    Graph g = Parse(VectorFile("tvarney_primitive_arrays.dat"));
    const ClassObject& c = ClassAt(g, 1);
    EXPECT_EQ(c.Name(), "TestData.PrimitiveArrays");
    // One more than the fields of the C++ record, which has no counterpart for "bools".
    ASSERT_EQ(c.metadata->memberTypes.size(), 14u);
    EXPECT_EQ(c.metadata->memberTypes[0].binaryType, BinaryType::PrimitiveArray);
    EXPECT_EQ(c.metadata->memberTypes[0].primitive, PrimitiveType::Boolean);
    // The class description lists the decimals as a system class array, yet the array record
    // itself carries primitive elements, as the last check of this test shows.
    EXPECT_EQ(c.metadata->memberTypes[11].binaryType, BinaryType::SystemClass);
    EXPECT_EQ(c.metadata->memberTypes[11].className, "System.Decimal[]");
    // The explicit return type is needed: plain auto would drop the reference and copy the whole
    // array on each call.
    auto array = [&](const char* member) -> const ArrayObject& { return ArrayAt(g, Ref(Member(c, member))); };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::get<bool>(Prim(g, array("bools").items[i]).value), i % 2 == 0);
        EXPECT_EQ(Unsigned(g, array("bytes").items[i]), uint64_t(i));
        EXPECT_EQ(Signed(g, array("sbytes").items[i]), i);
        EXPECT_EQ(Signed(g, array("longs").items[i]), i);
        EXPECT_EQ(Unsigned(g, array("ulongs").items[i]), uint64_t(i));
        // The sum is rounded to float before being widened, in the order the stored value went
        // through. Comparing with 10.827 + i directly would fail on the lost digits.
        EXPECT_EQ(Floating(g, array("floats").items[i]), double{static_cast<float>(10.827 + i)});
        EXPECT_EQ(Floating(g, array("doubles").items[i]), 8.29 - i);
        EXPECT_EQ(Text(g, array("decimals").items[i]), std::to_string(100 + i) + ".10101010101");
        // For i = 1 the ticks are 1000020, with the local kind in the top bits.
        EXPECT_EQ(Unsigned(g, array("datetimes").items[i]), uint64_t(1000010 + 10 * i) | kLocalKind);
        EXPECT_EQ(Signed(g, array("timespans").items[i]), 10 * i);
    }
    EXPECT_EQ(array("decimals").element.primitive, PrimitiveType::Decimal);
}

TEST(NrbfVectorsTest, ParsesBinaryArraysOfEveryShape) {
    Graph g = Parse(VectorFile("tvarney_binary_arrays.dat"));
    const ClassObject& c = ClassAt(g, 1);
    EXPECT_EQ(c.Name(), "TestData.BinaryArrays");
    EXPECT_EQ(c.metadata->memberTypes[0].className, "System.Int32[,]");
    EXPECT_EQ(c.metadata->memberTypes[2].className, "System.Int32[][]");
    std::vector<int32_t> ids;
    // Each member is a reference, in declaration order: rect is 3, rectOffset 4, jagged 5 and
    // singleOffset 6. The checks below use these ids directly.
    for (auto& v : c.values()) ids.push_back(Ref(v));
    EXPECT_EQ(ids, (std::vector<int32_t>{3, 4, 5, 6}));

    for (const char* member : {"rect", "rectOffset"}) {
        SCOPED_TRACE(member);
        const ArrayObject& a = ArrayAt(g, Ref(Member(c, member)));
        EXPECT_EQ(std::vector<int32_t>(a.lengths.begin(), a.lengths.end()), (std::vector<int32_t>{5, 5}));
        ASSERT_EQ(a.items.size(), 25u);
        // Items of a rectangular array lie in one flat list, row by row with the last index moving
        // fastest. Row 2, column 3 is items[13] and holds 23.
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 5; ++j) EXPECT_EQ(Signed(g, a.items[i * 5 + j]), i * 10 + j);
    }
    EXPECT_EQ(ArrayAt(g, 3).shape, BinaryArrayType::Rectangular);
    EXPECT_EQ(Bounds(ArrayAt(g, 3)), (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(ArrayAt(g, 4).shape, BinaryArrayType::RectangularOffset);
    // Lower bounds of 1 are only recorded; they do not shift the items, which the loop above reads
    // from index 0 for both arrays.
    EXPECT_EQ(Bounds(ArrayAt(g, 4)), (std::vector<int32_t>{1, 1}));

    const ArrayObject& jagged = ArrayAt(g, 5);
    EXPECT_EQ(jagged.shape, BinaryArrayType::Jagged);
    EXPECT_EQ(jagged.element.binaryType, BinaryType::PrimitiveArray);
    ASSERT_EQ(jagged.items.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        // A jagged array holds references to separate arrays, so each row is looked up on its own
        // and may differ in length. Row i has i + 2 items counting up from 0: row 3 is 0, 1, 2, 3,
        // 4.
        const ArrayObject& row = ArrayAt(g, Ref(jagged.items[i]));
        ASSERT_EQ(row.items.size(), size_t(i + 2));
        for (int k = 0; k <= i + 1; ++k) EXPECT_EQ(Signed(g, row.items[k]), k);
    }

    const ArrayObject& single = ArrayAt(g, 6);
    EXPECT_EQ(single.shape, BinaryArrayType::SingleOffset);
    EXPECT_EQ(Bounds(single), std::vector<int32_t>{1});
    ASSERT_EQ(single.items.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Signed(g, single.items[i]), i);
}

TEST(NrbfVectorsTest, ParsesAStringArrayWithNullRunsAndSharedStrings) {
    Graph g = Parse(VectorFile("tvarney_string_array.dat"));
    const ArrayObject& a = ArrayAt(g, g.rootId);
    EXPECT_EQ(a.element.binaryType, BinaryType::String);
    // A nullptr here stands for a null element. A run of nulls is expanded to one item per null,
    // so the three at indexes 4 to 6 each take a place and the later strings keep their positions.
    const char* expected[] = {"Hello World", "This is a test string", nullptr, "", nullptr, nullptr,
                              nullptr,       "Hello World",           ""};
    ASSERT_EQ(a.items.size(), 9u);
    for (size_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        if (!expected[i]) EXPECT_TRUE(a.items[i].IsNull());
        else EXPECT_EQ(StringAt(g, a.items[i]), expected[i]);
    }
    // Equal ids show that both elements lead to one string object; equal text alone would not.
    EXPECT_EQ(Ref(a.items[7]), Ref(a.items[0]));  // a MemberReference to the first string
}

TEST(NrbfVectorsTest, ParsesSystemClassesAndARootString) {
    Graph boxed = Parse(VectorFile("nrbfrs_int32_boxed.bin"));
    const ClassObject& c = ClassAt(boxed, boxed.rootId);
    EXPECT_EQ(c.Name(), "System.Int32");
    EXPECT_TRUE(c.metadata->system);
    // A boxed Int32 is parsed as an ordinary class with one member, not as a bare primitive.
    EXPECT_EQ(Signed(boxed, Member(c, "m_value")), -1);

    Graph text = Parse(VectorFile("nrbfrs_string.bin"));
    EXPECT_EQ(Found(text.FindString(text.rootId), text.rootId).value, "This is a string.");

    Graph list = Parse(VectorFile("nrbfrs_list_of_string.bin"));
    const ClassObject& l = ClassAt(list, list.rootId);
    // 127 is the greatest length that fits in a one-byte length prefix.
    EXPECT_EQ(l.Name().size(), 127u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(l.Name().rfind("System.Collections.Generic.List`1[[System.String, mscorlib", 0), 0u);
    EXPECT_EQ(Signed(list, Member(l, "_size")), 2);
    EXPECT_EQ(Signed(list, Member(l, "_version")), 2);
    const ArrayObject& items = ArrayAt(list, Ref(Member(l, "_items")));
    // The backing array is longer than the list: _size is 2 while _items has 4 slots, and the
    // unused ones are null.
    ASSERT_EQ(items.items.size(), 4u);
    EXPECT_EQ(StringAt(list, items.items[0]), "Bob");
    EXPECT_EQ(StringAt(list, items.items[1]), "Rob");
    EXPECT_TRUE(items.items[2].IsNull());
    EXPECT_TRUE(items.items[3].IsNull());
}

TEST(NrbfVectorsTest, RefusesAMethodCall) {
    try {
        Parse(VectorFile("msnrbf_sec3_methodcall.bin"));
        // Reached only if parsing succeeds. FAIL records the failure and returns instead of
        // throwing, so the handler below does not swallow it.
        FAIL() << "parsed";
    } catch (const SerializationError& e) {
        EXPECT_NE(std::string(e.what()).find("MethodCall (21)"), std::string::npos) << e.what();
    }
}

// ---- the typed reader ----

TEST(NrbfVectorsTest, ReadsDotNetRecordsIntoMatchingTypes) {
    // Both forms must give the same record, so the typed reader also stops at MessageEnd. The
    // stream's values differ from the defaults "unset", -1 and 0, so a field left unwritten would
    // show.
    for (const char* file : {"tvarney_empty_string.dat", "tvarney_empty_string.trimmed.dat"}) {
        TestData::Entity e;
        NrbfReader::Read(VectorFile(file), &e, platform::TypeOf<TestData::Entity>(), DotNetTestNames());
        EXPECT_EQ(e.entityName, "");
        EXPECT_EQ(e.level, 1);
        EXPECT_EQ(e.xp, 2u);
    }

    TestData::Primitives p;
    NrbfReader::Read(VectorFile("tvarney_primitives.dat"), &p, platform::TypeOf<TestData::Primitives>(), DotNetTestNames());
    EXPECT_TRUE(p.bool_v);
    EXPECT_EQ(p.byte_v, 75);
    EXPECT_EQ(p.sbyte_v, -39);
    EXPECT_EQ(p.short_v, -30754);
    EXPECT_EQ(p.ushort_v, 61937);
    EXPECT_EQ(p.int_v, -2019964829);
    EXPECT_EQ(p.uint_v, 4082738291u);
    EXPECT_EQ(p.long_v, -9122372936854775843);
    EXPECT_EQ(p.ulong_v, 17446744973709521615u);
    EXPECT_EQ(p.float_v, 745.01f);
    EXPECT_EQ(p.double_v, 829.0192);
    EXPECT_EQ(p.decimal_v, "4310865659943.575646355933126");
    EXPECT_EQ(p.datetime_v, 1010101010u | kLocalKind);
    EXPECT_EQ(p.timespan_v, 324161010);

    TestData::PrimitiveArrays a;
    // The stream's "bools" member has no field to go into, and the read still succeeds with the
    // others filled in.
    NrbfReader::Read(VectorFile("tvarney_primitive_arrays.dat"), &a, platform::TypeOf<TestData::PrimitiveArrays>(),
                     DotNetTestNames());
    EXPECT_EQ(a.ushorts, (std::vector<uint16_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(a.ints, (std::vector<int32_t>{0, 1, 2, 3, 4}));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(a.floats.at(i), static_cast<float>(10.827 + i));
    EXPECT_EQ(a.doubles, (std::vector<double>{8.29, 8.29 - 1, 8.29 - 2, 8.29 - 3, 8.29 - 4}));
    EXPECT_EQ(a.decimals.at(4), "104.10101010101");
    EXPECT_EQ(a.datetimes.at(1), 1000020u | kLocalKind);
    EXPECT_EQ(a.timespans, (std::vector<int64_t>{0, 10, 20, 30, 40}));

    TestData::BinaryArrays b;
    // The stream's two rectangular members have no field in this record, so they do not hinder the
    // read. A record that does declare rect is refused, as the last test shows.
    NrbfReader::Read(VectorFile("tvarney_binary_arrays.dat"), &b, platform::TypeOf<TestData::BinaryArrays>(),
                     DotNetTestNames());
    ASSERT_EQ(b.jagged.size(), 5u);
    EXPECT_EQ(b.jagged[3], (std::vector<int32_t>{0, 1, 2, 3, 4}));
    // The lower bound of 1 is dropped: the first element lands at index 0 of the vector.
    EXPECT_EQ(b.singleOffset, (std::vector<int32_t>{0, 1, 2, 3, 4}));
}

TEST(NrbfVectorsTest, RefusesStreamsOfOtherTypesWithAClearError) {
    struct Case {
        const char* file;
        const char* message;
    };
    // The messages are substrings of the error. They cover each kind of root: another class, an
    // array, a string, system classes, and a stream that the parser itself refuses.
    const Case cases[] = {
        {"tvarney_primitives.dat", "the stream holds class 'TestData.Primitives', expected class 'TestData.Entity'"},
        {"tvarney_string_array.dat", "the stream holds an array, expected class 'TestData.Entity'"},
        {"nrbfrs_string.bin", "the stream holds a string, expected class 'TestData.Entity'"},
        {"nrbfrs_int32_boxed.bin", "the stream holds class 'System.Int32'"},
        {"nrbfrs_list_of_string.bin", "the stream holds class 'System.Collections.Generic.List`1"},
        {"msnrbf_sec3_methodcall.bin", "MethodCall"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TestData::Entity e;
        try {
            NrbfReader::Read(VectorFile(c.file), &e, platform::TypeOf<TestData::Entity>(), DotNetTestNames());
            // ADD_FAILURE lets the function continue, so the field checks below and the remaining
            // cases still run; FAIL would return from the test.
            ADD_FAILURE() << "read";
        } catch (const SerializationError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
        // A refused read must leave the caller's record as it was, here with its default values.
        EXPECT_EQ(e.level, -1);
        EXPECT_EQ(e.entityName, "unset");
    }
    // Without the writer's namespace the class names differ.
    TestData::Entity e;
    EXPECT_THROW(NrbfReader::Read(VectorFile("tvarney_empty_string.dat"), &e, platform::TypeOf<TestData::Entity>()),
                 SerializationError);
}

TEST(NrbfVectorsTest, RefusesMembersThatDoNotFitTheirFields) {
    // Returns the error text so that whole messages can be compared. decltype of the auto&
    // parameter is a reference type, so the reference is stripped before TypeOf is asked for the
    // record's type.
    auto message = [](const std::string& file, auto& record) {
        try {
            NrbfReader::Read(VectorFile(file), &record, platform::TypeOf<std::remove_reference_t<decltype(record)>>(),
                             DotNetTestNames());
        } catch (const SerializationError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    TestData::Mistyped::Entity entity;
    // The class name matches, so the read gets as far as the member: the stream has an Int32 where
    // the record declares a string. The message names the field, the expected type and the type
    // found.
    EXPECT_EQ(message("tvarney_empty_string.dat", entity),
              "MS-NRBF: field 'level': expected a string, found a value of type Int32");
    TestData::Mistyped::BinaryArrays arrays;
    // A flat list could hold the 25 numbers but would lose the 5 by 5 shape, so rank 2 is refused
    // instead of being flattened.
    EXPECT_EQ(message("tvarney_binary_arrays.dat", arrays),
              "MS-NRBF: field 'rect': an array of rank 2 cannot be read into a list");
}

}  // namespace
