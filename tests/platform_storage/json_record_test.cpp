/*
 * Checks ToJson and FromJson against the fixture records: exact text for the writer, and for the
 * reader the resulting field values or the error thrown. The writer's floats and strings are also
 * compared with what nlohmann::json produces for the same values. Reader tests usually start from
 * a record that is already filled, so that a field wrongly touched, or wrongly left alone, shows
 * up. A refusal has to arrive as a SerializationError, and a refused text must leave the record as
 * it was.
 */
#include "platform/storage/json_record.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "test_records.h"

namespace {

using fixtures::DerivedRecord;
using fixtures::Inventory;
using fixtures::Mood;
using fixtures::Node;
using fixtures::Sample;
using platform::FromJson;
using platform::SerializationError;
using platform::ToJson;

TEST(JsonRecordTest, WritesFieldsInDeclaredOrderCompactly) {
    EXPECT_EQ(ToJson(Inventory{"ann", {1, 2}}), R"({"owner":"ann","counts":[1,2]})");
    DerivedRecord derived;
    derived.id = 4;
    derived.label = "x";
    EXPECT_EQ(ToJson(derived), R"({"id":4,"label":"x"})");  // base fields first

    // These checks look at pieces of the text, so a new field in Sample breaks them only if it
    // falls among the pieces listed.
    std::string text = ToJson(fixtures::FullSample());
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // rfind with position 0 can match only at the start, so a result of 0 means the text has this
    // prefix.
    EXPECT_EQ(text.rfind("{\"flag\":true,\"tiny\":-128,\"octet\":255,", 0), 0u) << text;
    // The closing comma or brace in a piece pins the end of the value as well. A float widened to
    // double before printing would give 0.10000000149011612 and miss "ratio":0.1, for instance.
    for (const char* part : {R"("ratio":0.1,)", R"("mood":7,)", R"("position":{"x":1.5,"y":-2.25,"z":3e-07})",
                             R"("ubig":18446744073709551615,)", R"("big":-9223372036854775808,)",
                             R"("inventories":[{"owner":"ann","counts":[1,2,3]},{"owner":"bob","counts":[]}])",
                             R"("grid":[[1],[],[2,3]],"moods":[1,0]})"})
        EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
}

// A float is written as the JSON library writes the double nearest its shortest decimal, with the
// float's shortest digits: the same bytes, except where the library's own digits for that double
// are not the shortest (its method gives a few more, now and then), which are shorter now and read
// back as the same float. Texts are escaped as the library escapes them.
TEST(JsonRecordTest, SpellsFloatsAndTextsAsTheJsonLibraryDoes) {
    // Goes from the float to its shortest decimal, then to the nearest double, and lets the
    // library print that. For 0.1f the steps are "0.1", the double 0.1 and "0.1"; handing the
    // float straight to the library would print the digits of the widened value instead.
    auto libraryText = [](float f) {
        char shortest[32];
        const auto end = std::to_chars(shortest, shortest + sizeof shortest, f).ptr;
        double d = 0;
        std::from_chars(shortest, end, d);
        return nlohmann::json(d).dump();
    };
    Sample s;
    // Chosen edge values: both zeros, the ends of the float range, the smallest denormal, and
    // magnitudes around the change between positional and exponent notation, where 1e-4 prints as
    // 0.0001 but 1e-5 as 1e-05.
    s.weights = {0.0f,
                 -0.0f,
                 1.0f,
                 -1.0f,
                 0.1f,
                 0.25f,
                 100.0f,
                 1e-4f,
                 1.5e-4f,
                 1e-5f,
                 123456.7f,
                 1e15f,
                 1e16f,
                 1.2345678e15f,
                 9.999999e15f,
                 3e-7f,
                 1e20f,
                 -2.5e-20f,
                 std::numeric_limits<float>::max(),
                 std::numeric_limits<float>::min(),
                 std::numeric_limits<float>::denorm_min(),
                 16777216.0f,
                 0.3f,
                 2.0f / 3.0f};
    // The fixed seed gives the same floats on every run, so a weight index in a failure message
    // can be looked up again.
    std::mt19937 random(7);
    while (s.weights.size() < 200000) {
        uint32_t bits = random();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        // Random bits also form NaNs and infinities, which JSON has no number for. They are
        // skipped, and the loop runs on until the full count is reached.
        if (std::isfinite(f)) s.weights.push_back(f);
    }
    const std::string text = ToJson(s);
    // 11 is the length of "weights":[ with its quotes, so at points to the first digit or sign.
    // Numbers contain no bracket, so the next ] ends the list.
    const size_t at = text.find("\"weights\":[") + 11;
    const std::string written = text.substr(at, text.find(']', at) - at);
    size_t start = 0, shorter = 0;
    for (size_t i = 0; i < s.weights.size(); ++i) {
        // After the last number find returns npos, and min turns that into the end of the text.
        const size_t end = std::min(written.find(',', start), written.size());
        const std::string mine = written.substr(start, end - start), library = libraryText(s.weights[i]);
        start = end + 1;
        if (mine == library) continue;
        SCOPED_TRACE("weight " + std::to_string(i) + ": " + mine + " against " + library);
        ++shorter;
        ASSERT_LT(mine.size(), library.size());
        // strtof rounds the decimal straight to float. Going through a double first could round
        // twice and land on a neighbouring float.
        EXPECT_EQ(std::strtof(mine.c_str(), nullptr), s.weights[i]);
        const size_t e = mine.find('e');  // laid out alike: the same exponent, or none
        ASSERT_EQ(e == std::string::npos, library.find('e') == std::string::npos);
        if (e != std::string::npos) {
            EXPECT_EQ(mine.substr(e), library.substr(library.find('e')));
        }
    }
    // The last item ends at written.size() and start is set one past it. A smaller value would
    // mean that the text holds more numbers than there are weights.
    EXPECT_EQ(start, written.size() + 1);
    // Caps the exceptions at 1 %, 2000 of the 200000 weights, so that the branch for shorter
    // spellings cannot quietly become the normal case.
    EXPECT_LT(shorter, s.weights.size() / 100);  // 0.7 % of random bit patterns
    for (const char* name :
         {"plain", "", "quote \" and \\ back", "tab\tnew\nline\x01\x1f\x7f", "caf\xc3\xa9 \xe2\x9c\x93"}) {
        SCOPED_TRACE(name);
        Sample named;
        named.name = name;
        EXPECT_NE(ToJson(named).find("\"name\":" + nlohmann::json(named.name).dump() + ","), std::string::npos);
    }
}

// Strings are spelled as the JSON library spells them in a document, on either side of the
// writer's shortcut for printable ASCII: quotes, backslashes, control characters, DEL, UTF-8.
TEST(JsonRecordTest, WritesStringsAsADocumentSpellsThem) {
    // The text with a NUL inside needs its explicit length 5; built from the bare literal it would
    // end after "nul".
    for (const std::string& text :
         {std::string(), std::string("plain words"), std::string("quote \" inside"), std::string("back\\slash"),
          std::string("tab\there"), std::string("nul\0x", 5), std::string("\x1f"), std::string("del\x7f"),
          std::string("caf\xc3\xa9"), std::string("\xe2\x82\xac 5"), std::string("ends with \\")}) {
        EXPECT_EQ(ToJson(Inventory{text, {}}), "{\"owner\":" + nlohmann::json(text).dump() + ",\"counts\":[]}") << text;
        Inventory read;
        FromJson(ToJson(Inventory{text, {}}), read);
        EXPECT_EQ(read.owner, text);
    }
    // The byte 0xFF occurs in no valid UTF-8 sequence, so the text has no JSON spelling and the
    // writer must throw rather than pass the byte on.
    EXPECT_THROW(ToJson(Inventory{"bad \xff byte", {}}), SerializationError);
}

TEST(JsonRecordTest, ReadsBackWhatItWrote) {
    Sample original = fixtures::FullSample();
    Sample read;
    FromJson(ToJson(original), read);
    EXPECT_EQ(read, original);
}

TEST(JsonRecordTest, MissingMembersKeepTheFieldAndUnknownOnesAreIgnored) {
    Sample s;
    s.name = "kept";
    s.count = 5;
    s.tags = {"old", "older"};
    // The unknown member holds an object with an array inside, so skipping it means skipping a
    // whole nested value. The list is replaced and not appended to: two old tags become the single
    // new one.
    FromJson(R"({"count":9,"extra":{"deep":[1]},"tags":["new"]})", s);
    EXPECT_EQ(s.name, "kept");
    EXPECT_EQ(s.count, 9);
    EXPECT_EQ(s.tags, std::vector<std::string>{"new"});

    // List elements start fresh: a member missing in an element does not keep an old element's value.
    s.inventories = {{"old owner", {7}}};
    // The element gives only counts, so owner must come back empty; "old owner" would show that
    // the existing element had been reused.
    FromJson(R"({"inventories":[{"counts":[1]}]})", s);
    EXPECT_EQ(s.inventories, (std::vector<Inventory>{{"", {1}}}));
}

TEST(JsonRecordTest, AcceptsNumbersThatFitTheField) {
    Sample s;
    // Crosses the number kinds: 3.0 goes into an integer field, 2 into a float field and 1 into an
    // enum, while 1e300 needs a real double and ubig takes the largest 64-bit value.
    FromJson(R"({"count":3.0,"ratio":2,"precise":1e300,"ubig":18446744073709551615,"mood":1})", s);
    EXPECT_EQ(s.count, 3);
    EXPECT_EQ(s.ratio, 2.0f);
    EXPECT_EQ(s.precise, 1e300);
    EXPECT_EQ(s.ubig, std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(s.mood, Mood::Happy);
}

// Every integer width: both ends fit (as integers and as whole numbers written with a fraction
// or an exponent), one beyond either end does not, and a value lands in its own field only.
TEST(JsonRecordTest, IntegerFieldsTakeExactlyTheirRange) {
    // The values are kept as JSON text and not as C++ numbers, because the spelling, such as 127.0
    // against 127, is part of what is tested.
    struct Case {
        const char* field;
        const char* lowest;
        const char* highest;
        const char* below;
        const char* above;
    };
    // Some limits are written as floating-point numbers: 2.56e2 is 256, one above a byte, and
    // 1.8446744073709552e19 is 2^64. For big the low value is -9.3e18, since -9223372036854775809
    // read as a double would round to -2^63, which fits.
    const Case cases[] = {
        {"tiny", "-128", "127.0", "-129", "128"},
        {"octet", "0", "255", "-1", "2.56e2"},
        {"shortValue", "-32768", "32767", "-32769", "32768"},
        {"ushortValue", "0", "65535", "-1.0", "65536"},
        {"count", "-2147483648", "2147483647", "-2147483649", "2.147483648e9"},
        {"ucount", "0", "4294967295", "-1", "4294967296"},
        {"big", "-9223372036854775808", "9223372036854775807", "-9.3e18", "9223372036854775808"},
        {"ubig", "-0.0", "18446744073709551615", "-1", "1.8446744073709552e19"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // Only acceptance is checked here; the stored values are compared in the two combined
        // documents further down.
        for (const char* value : {c.lowest, c.highest}) {
            Sample s;
            EXPECT_NO_THROW(FromJson(std::string("{\"") + c.field + "\":" + value + "}", s)) << value;
        }
        for (const char* value : {c.below, c.above}) {
            // Starts from a filled record, so the comparison after the throw would notice a field
            // that was cleared or clamped.
            Sample s = fixtures::FullSample();
            EXPECT_THROW(FromJson(std::string("{\"") + c.field + "\":" + value + "}", s), SerializationError) << value;
            EXPECT_EQ(s, fixtures::FullSample());
        }
    }
    // The values themselves, each in its own field (a store of the wrong width would spill over).
    Sample low;
    FromJson(R"({"tiny":-128,"octet":0,"shortValue":-32768,"ushortValue":0,"count":-2147483648,"ucount":0,)"
             R"("big":-9223372036854775808,"ubig":0,"flag":true})",
             low);
    EXPECT_EQ(low.tiny, -128);
    EXPECT_EQ(low.shortValue, -32768);
    EXPECT_EQ(low.count, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(low.big, std::numeric_limits<int64_t>::min());
    EXPECT_EQ(low.octet + low.ushortValue + low.ucount + low.ubig, 0u);
    EXPECT_TRUE(low.flag);
    Sample high;
    FromJson(R"({"tiny":127,"octet":255.0,"shortValue":32767,"ushortValue":65535,"count":2147483647,)"
             R"("ucount":4294967295,"big":9223372036854775807,"ubig":1.8446744073709550e19})",
             high);
    EXPECT_EQ(high.tiny, 127);
    EXPECT_EQ(high.octet, 255);
    EXPECT_EQ(high.shortValue, 32767);
    EXPECT_EQ(high.ushortValue, 65535);
    EXPECT_EQ(high.count, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(high.ucount, std::numeric_limits<uint32_t>::max());
    EXPECT_EQ(high.big, std::numeric_limits<int64_t>::max());
    // Doubles just below 2^64 are 2048 apart, so the text lands on 2^64 - 2048.
    EXPECT_EQ(high.ubig, 18446744073709549568u);  // the double nearest 1.8446744073709550e19
    // flag and ratio are absent from the text and must keep their defaults. In the declared order
    // they stand right before tiny and right after ubig, where a store that is too wide would
    // show.
    EXPECT_FALSE(high.flag);
    EXPECT_EQ(high.ratio, 0.0f);
}

TEST(JsonRecordTest, RefusesBadInputNamingTheFieldAndChangesNothing) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Messages are matched as substrings and may carry more text. Paths count from zero: in
    // inventories[1].counts[1] the first inventory is an empty object, which is accepted, and the
    // fault is in the second element of the second one. 1e39 is a valid double but exceeds the
    // float maximum of about 3.4e38.
    const Case cases[] = {
        {R"({"count":)", "malformed JSON"},
        {"", "malformed JSON"},
        {"[1,2]", "expected a JSON object for record 'Sample', found array"},
        {R"({"count":"7"})", "field 'count': expected an integer, found string"},
        {R"({"count":1.5})", "field 'count': expected an integer, found 1.5"},
        {R"({"tiny":300})", "field 'tiny': 300 is out of range for sbyte"},
        {R"({"octet":-1})", "field 'octet': -1 is out of range for byte"},
        {R"({"ratio":1e39})", "field 'ratio': 1e+39 is out of range for float"},
        {R"({"flag":1})", "field 'flag': expected true or false, found number"},
        {R"({"name":null})", "field 'name': expected a string, found null"},
        {R"({"mood":3})", "field 'mood': 3 is not a value of 'Mood'"},
        {R"({"position":[1,2,3]})", "field 'position': expected an object for 'Vec3', found array"},
        {R"({"tags":"a"})", "field 'tags': expected an array, found string"},
        {R"({"inventories":[{},{"counts":[1,"x"]}]})", "field 'inventories[1].counts[1]': expected an integer"},
        {R"({"grid":[[1],[true]]})", "field 'grid[1][0]': expected an integer, found boolean"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Sample s = fixtures::FullSample();
        try {
            // A valid member before the bad one must not be applied either.
            FromJson(c.text, s);
            // ADD_FAILURE does not leave the test, so the comparison of the record below still
            // runs for this case.
            ADD_FAILURE() << "no error";
        } catch (const SerializationError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        EXPECT_EQ(s, fixtures::FullSample());
    }
    Sample s = fixtures::FullSample();
    // count is valid and comes before the member that fails, so this shows that nothing is applied
    // until the whole text has been accepted. It says something only as long as FullSample's count
    // is not 1.
    EXPECT_THROW(FromJson(R"({"count":1,"tiny":999})", s), SerializationError);
    EXPECT_EQ(s.count, fixtures::FullSample().count);
}

TEST(JsonRecordTest, RefusesValuesJsonCannotHold) {
    Sample s;
    s.weights = {1.0f, std::numeric_limits<float>::quiet_NaN()};
    // The inner handler checks the message and then rethrows, so that EXPECT_THROW can still check
    // the type. The NaN is the second weight, hence index 1.
    EXPECT_THROW(
        {
            try {
                ToJson(s);
            } catch (const SerializationError& e) {
                EXPECT_NE(std::string(e.what()).find("field 'weights[1]'"), std::string::npos) << e.what();
                throw;
            }
        },
        SerializationError);
    // Each bad value is taken out before the next is set; otherwise the earlier one would go on
    // causing the throw and hide the later check.
    s.weights.clear();
    s.precise = std::numeric_limits<double>::infinity();
    EXPECT_THROW(ToJson(s), SerializationError);
    s.precise = 0;
    s.name = "\xFF\xFE";  // not UTF-8
    EXPECT_THROW(ToJson(s), SerializationError);
}

TEST(JsonRecordTest, BoundsTheNestingOfSelfContainingRecords) {
    std::string deep;
    // Opens 100000 levels, closed again in equal number below, so the text is well-formed and only
    // its depth can be the reason for refusal. A reader that recursed without a bound could run
    // out of stack here.
    for (int i = 0; i < 100000; ++i) deep += R"({"children":[)";
    deep += "{}";
    for (int i = 0; i < 100000; ++i) deep += "]}";
    Node node;
    EXPECT_THROW(FromJson(deep, node), SerializationError);

    // The counterpart: three levels are ordinary data and must be read in full, down to the
    // innermost value.
    Node shallow;
    FromJson(R"({"value":1,"children":[{"value":2,"children":[{"value":3}]}]})", shallow);
    ASSERT_EQ(shallow.children.size(), 1u);
    ASSERT_EQ(shallow.children[0].children.size(), 1u);
    EXPECT_EQ(shallow.children[0].children[0].value, 3);
}

}  // namespace
