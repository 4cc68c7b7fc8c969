// Damaged and hostile MS-NRBF input: every failure is a SerializationError, nothing allocates
// what the stream does not hold, and neither the parser nor the typed reader recurses without
// bound.
#include <gtest/gtest.h>

#include <random>

#include "nrbf_vector_records.h"
#include "platform/storage/nrbf_graph.h"
#include "platform/storage/nrbf_reader.h"
#include "platform/storage/nrbf_writer.h"
#include "test_records.h"

namespace {

using platform::SerializationError;
using platform::nrbf::Parse;

// Builds a stream record by record. Each method appends to s and returns the builder, so a test
// case reads as one chain ending in .s. Nothing is validated, which lets a case write lengths, ids
// and record types that no proper writer would produce.
struct Bytes {
    std::string s;
    Bytes& u8(int v) {
        s.push_back(static_cast<char>(v));
        return *this;
    }
    // Appends the low 32 bits, least significant byte first. Going through uint64_t keeps the
    // shifts defined for negative values: 1 becomes 01 00 00 00 and -1 becomes FF FF FF FF.
    Bytes& i32(int64_t v) {
        for (int i = 0; i < 4; ++i) u8(static_cast<int>((static_cast<uint64_t>(v) >> (8 * i)) & 0xFF));
        return *this;
    }
    // The length goes out as a single byte. The format stores lengths in 7-bit groups with the
    // high bit meaning "more follows", so text must stay under 128 bytes; longer or broken
    // prefixes are spelled out with u8.
    Bytes& lps(const std::string& text) {
        u8(static_cast<int>(text.size()));
        s += text;
        return *this;
    }
    // Record type 0, then the root id, a header id of -1 and format version 1.0. The root need not
    // exist, which the "root missing" case uses.
    Bytes& header(int32_t root = 1) { return u8(0).i32(root).i32(-1).i32(1).i32(0); }
    // Declares library id 2, the id that node() and the hand-written class records refer to, so it
    // has to come before them.
    Bytes& library() { return u8(12).i32(2).lps("L"); }
    // ClassWithMembersAndTypes "Node" with members value (Int32) and children (Class "Node[]").
    Bytes& node(int32_t id, bool describe, int32_t value, int32_t childrenRef) {
        if (describe) {
            u8(5).i32(id).lps("Node").i32(2).lps("value").lps("children").u8(0).u8(4).u8(8).lps("Node[]").i32(2).i32(2);
        } else {
            // A ClassWithId record takes its layout from object 1, so the node with id 1 must
            // already have been written with describe set.
            u8(1).i32(id).i32(1);
        }
        i32(value);
        // A childrenRef of 0 writes a null record, so 0 cannot be used as an array id here. Any
        // other id may belong to an array that appears later in the stream.
        return childrenRef ? u8(9).i32(childrenRef) : u8(10);
    }
};

// Only SerializationError is turned into text; any other exception escapes and fails the test. "no
// error" contains none of the expected messages, so input that is wrongly accepted fails the
// comparison too.
std::string ErrorOf(const std::string& bytes) {
    try {
        Parse(bytes);
    } catch (const SerializationError& e) {
        return e.what();
    }
    return "no error";
}

TEST(NrbfHostileInputTest, EveryTruncationFails) {
    for (const char* file : {"tvarney_primitives.trimmed.dat", "tvarney_binary_arrays.trimmed.dat",
                             "tvarney_primitive_arrays.trimmed.dat", "tvarney_string_array.dat"}) {
        std::string whole = VectorFile(file);
        // Runs over every proper prefix, from the empty one to the one lacking just the last byte.
        // The files must end at MessageEnd for this to hold: a cut inside a tail after it would
        // still parse.
        for (size_t n = 0; n < whole.size(); ++n) {
            SCOPED_TRACE(std::string(file) + " cut at " + std::to_string(n));
            EXPECT_THROW(Parse(whole.substr(0, n)), SerializationError);
        }
    }
}

TEST(NrbfHostileInputTest, RefusesMalformedRecordsWithAReason) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
    };
    // Messages are matched as substrings. The two string lengths differ in their fifth byte: 0x07
    // completes 0x7FFFFFFF, a legal length the stream cannot hold, while 0x0F sets bit 31 as well.
    // The rank-2 case needs a wide product, since 0x7FFFFFFF squared wraps to 1 in 32 bits. Cases
    // without a closing 11 must be refused before the parser gets that far.
    const Case cases[] = {
        {"not a stream", "{\"json\":1}", "no serialization header"},
        {"version 2", Bytes().u8(0).i32(1).i32(-1).i32(2).i32(0).u8(11).s, "unsupported format version 2.0"},
        {"root missing", Bytes().header(5).u8(6).i32(1).lps("x").u8(11).s, "root object 5 is not in the stream"},
        {"unknown record", Bytes().header().u8(99).s, "unexpected record type 99"},
        {"string length beyond the stream", Bytes().header().u8(6).i32(1).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0x07).s,
         "ends early"},
        {"string length over 31 bits", Bytes().header().u8(6).i32(1).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0x0F).s,
         "length prefix out of range"},
        {"two billion Int32s", Bytes().header().u8(15).i32(1).i32(0x7FFFFFFF).u8(8).u8(11).s, "more than"},
        {"negative array length", Bytes().header().u8(17).i32(1).i32(-1).s, "negative array length"},
        {"billions of nulls", Bytes().header().u8(16).i32(1).i32(0x7FFFFFFF).u8(14).i32(0x7FFFFFFF).u8(11).s, "more than"},
        {"a null run past the end", Bytes().header().u8(16).i32(1).i32(2).u8(13).u8(3).u8(11).s, "longer than the rest"},
        {"rank-2 giant", Bytes().header().u8(7).i32(1).u8(2).i32(2).i32(0x7FFFFFFF).i32(0x7FFFFFFF).u8(0).u8(8).s,
         "more than"},
        {"rank 0", Bytes().header().u8(7).i32(1).u8(2).i32(0).u8(0).u8(8).u8(11).s, "invalid rank 0"},
        {"bad primitive type", Bytes().header().u8(15).i32(1).i32(1).u8(18).s, "invalid primitive type 18"},
        {"huge member count", Bytes().header().library().u8(5).i32(1).lps("C").i32(0x7FFFFFFF).s, "exceeds the stream"},
        {"unknown library", Bytes().header().u8(5).i32(1).lps("C").i32(0).i32(7).u8(11).s, "unknown library id 7"},
        {"duplicate id", Bytes().header().u8(17).i32(1).i32(2).u8(6).i32(1).lps("a").u8(10).u8(11).s,
         "object id 1 defined twice"},
        {"dangling reference", Bytes().header().u8(17).i32(1).i32(1).u8(9).i32(42).u8(11).s, "reference to object 42"},
        {"unknown metadata", Bytes().header().u8(1).i32(1).i32(9).u8(11).s, "unknown class metadata 9"},
        {"null run as a member",
         Bytes().header().library().u8(5).i32(1).lps("C").i32(1).lps("m").u8(2).i32(2).u8(13).u8(1).s,
         "a run of nulls outside an array"},
        {"method call at the top", Bytes().header().u8(21).s, "MethodCall (21)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error = ErrorOf(c.bytes);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

// Ids are whatever the stream says: negative, the largest, out of order, referred to before
// they are defined, and a ClassWithId may name a class record that is still being read.
TEST(NrbfHostileInputTest, FindsObjectsWhateverTheirIds) {
    // The largest int32, so a table indexed directly by id would need about two billion slots for
    // this tiny stream.
    constexpr int32_t kRoot = 2147483647;
    auto stream = [](const Bytes& extra) {
        Bytes b;
        b.header(kRoot).library();
        b.u8(5).i32(kRoot).lps("R").i32(3).lps("a").lps("b").lps("c").u8(2).u8(2).u8(2).i32(2);
        b.u8(6).i32(-7).lps("neg");     // a: a string, inline
        b.u8(9).i32(5);                 // b: the string defined after the root
        b.u8(1).i32(9).i32(kRoot);      // c: the root's class, named while the root is read
        b.u8(10).u8(9).i32(-7).u8(10);  //    its a, b and c
        b.u8(6).i32(5).lps("fwd");
        // The extra records go before MessageEnd, because whatever follows it is not read. They
        // come after all other objects, so the ids they reuse are already taken.
        b.s += extra.s;
        return b.u8(11).s;
    };
    auto g = Parse(stream({}));
    const auto* root = g.FindClass(kRoot);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "R");
    ASSERT_NE(g.FindString(-7), nullptr);
    EXPECT_EQ(g.FindString(-7)->value, "neg");
    EXPECT_EQ(g.FindClass(-7), nullptr);  // an object of another kind
    EXPECT_EQ(g.FindString(root->Member("b")->id())->value, "fwd");
    // An object written inline is still reached through its id: member c holds 9, as if it had
    // been a reference record.
    const auto* inner = g.FindClass(root->Member("c")->id());
    ASSERT_NE(inner, nullptr);
    // Compares pointers: the ClassWithId object shares the root's metadata instead of holding its
    // own description.
    EXPECT_EQ(inner->metadata, root->metadata);
    EXPECT_EQ(inner->Member("b")->id(), -7);
    EXPECT_TRUE(inner->Member("a")->IsNull());

    struct Case {
        const char* name;
        Bytes extra;
        const char* error;
    };
    const Case cases[] = {
        {"negative id twice", Bytes().u8(6).i32(-7).lps("x"), "object id -7 defined twice"},
        {"largest id twice", Bytes().u8(6).i32(kRoot).lps("x"), "object id 2147483647 defined twice"},
        {"small id twice", Bytes().u8(6).i32(9).lps("x"), "object id 9 defined twice"},
        {"metadata of a string", Bytes().u8(1).i32(20).i32(-7), "unknown class metadata -7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error = ErrorOf(stream(c.extra));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(NrbfHostileInputTest, BoundsTheNestingOfInlineObjects) {
    // A class whose one Object member holds the next class inline, 100000 deep.
    Bytes deep;
    deep.header().library();
    // The stream stops after the last class header and supplies no member values, so the depth
    // limit has to trigger long before the data runs out; otherwise the error would be about an
    // early end.
    for (int i = 1; i <= 100000; ++i) deep.u8(5).i32(i).lps("C").i32(1).lps("m").u8(2).i32(2);
    std::string error = ErrorOf(deep.s);
    EXPECT_NE(error.find("nested deeper than 64"), std::string::npos) << error;
}

// The typed reader follows references, which may form cycles or share one object many times.
TEST(NrbfHostileInputTest, BoundsWhatTheTypedReaderBuilds) {
    platform::NrbfNames names{"L", ""};
    fixtures::Node node;

    // Root node 1 whose children array (2) holds the root itself.
    Bytes cycle;
    cycle.header().library().node(1, true, 7, 2);
    cycle.u8(7).i32(2).u8(0).i32(1).i32(1).u8(4).lps("Node").i32(2).u8(9).i32(1).u8(11);
    // At record level a cycle is only a reference by id, so parsing succeeds. It becomes endless
    // only when the typed reader below follows it.
    ASSERT_NO_THROW(Parse(cycle.s));
    try {
        platform::FromNrbf(cycle.s, node, names);
        FAIL() << "read a cycle";
    } catch (const SerializationError& e) {
        EXPECT_NE(std::string(e.what()).find("nested deeper than"), std::string::npos) << e.what();
    }

    // 30 levels of nodes whose children arrays hold the next node twice: 2^30 nodes to build.
    Bytes shared;
    shared.header().library();
    const int levels = 30;
    for (int level = 0; level < levels; ++level) {
        // Nodes take the odd ids and arrays the even ones: level 0 uses 1 and 2, level 1 uses 3
        // and 4, level 29 uses 59 and 60. The next node is therefore always nodeId + 2.
        int32_t nodeId = 1 + 2 * level, arrayId = 2 + 2 * level;
        shared.node(nodeId, level == 0, level, arrayId);
        // The last level gets an empty array, which ends the chain. The stream holds just 60
        // objects, but level k would be built 2^k times, 2^30 - 1 nodes in total. Thirty levels
        // stay within the nesting limit, so the size limit is what must stop the read.
        shared.u8(7).i32(arrayId).u8(0).i32(1).i32(level + 1 < levels ? 2 : 0).u8(4).lps("Node").i32(2);
        if (level + 1 < levels) shared.u8(9).i32(nodeId + 2).u8(9).i32(nodeId + 2);
    }
    shared.u8(11);
    ASSERT_NO_THROW(Parse(shared.s));
    try {
        platform::FromNrbf(shared.s, node, names);
        FAIL() << "built 2^30 nodes";
    } catch (const SerializationError& e) {
        EXPECT_NE(std::string(e.what()).find("size limits"), std::string::npos) << e.what();
    }
    EXPECT_EQ(node.value, 0);  // untouched
}

TEST(NrbfHostileInputTest, RandomDamageFailsCleanly) {
    const std::string good = platform::ToNrbf(fixtures::FullSample());
    // A fixed seed makes the rounds repeat, so a failure can be reproduced.
    std::mt19937 random(12345);
    int refused = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string damaged = good;
        int flips = 1 + static_cast<int>(random() % 4);
        for (int f = 0; f < flips; ++f) damaged[random() % damaged.size()] = static_cast<char>(random() & 0xFF);
        fixtures::Sample read;
        try {
            // A read that succeeds is acceptable, as a changed byte may land inside a value or
            // equal the old one. Any exception other than SerializationError leaves the loop and
            // fails the test.
            platform::FromNrbf(damaged, read);
        } catch (const SerializationError&) {
            ++refused;
        }
    }
    // Guards against a vacuous pass in which no damage was ever noticed.
    EXPECT_GT(refused, 0);
}

}  // namespace
