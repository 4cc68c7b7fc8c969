// The web build's in-memory file store (web_files.h): the data file's index read in place, and
// the errors a file system gives, which FileIO's callers report.
#include "platform/backend/web/web_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

using platform::WebFiles;

// The store is reached through static calls and outlives each test, so it is reset on both sides.
// TearDown runs even after a failed ASSERT has ended the test body.
class WebFilesTest : public ::testing::Test {
protected:
    void SetUp() override { WebFiles::Reset(); }
    void TearDown() override { WebFiles::Reset(); }
};

// The data file as web/pack_assets.mjs writes it.
std::string Packed(const std::vector<std::pair<std::string, std::string>>& files) {
    // The index holds one "path size" line for each file and no offsets: a file starts where the
    // sizes before it add up to. The size follows the last space, so "with space.txt 3" still
    // reads as one path.
    std::string index, bytes;
    for (auto& [path, contents] : files) {
        index += path + " " + std::to_string(contents.size()) + "\n";
        bytes += contents;
    }
    std::string out(4, '\0');
    // The index length leads, lowest byte first: the 9 bytes of "a.json 2\n" give 09 00 00 00.
    for (int i = 0; i < 4; ++i) out[i] = static_cast<char>(index.size() >> (8 * i));
    return out + index + bytes;
}

// Hands the store ownership of a heap buffer of exactly the packed size, with no terminator after
// it. The result is an error text, empty on success.
std::string Mount(const std::string& packed) {
    std::unique_ptr<char[]> bytes(new char[packed.size()]);
    std::memcpy(bytes.get(), packed.data(), packed.size());
    return WebFiles::MountPacked("/assets", std::move(bytes), packed.size());
}

TEST_F(WebFilesTest, TheDataFileIsReadInPlaceThroughItsIndex) {
    // The contents start at 0, 2, 5 and 5: the empty file shares its start with the one after it.
    ASSERT_EQ(Mount(Packed({{"scenes/main.json", "{}"}, {"with space.txt", "a b"}, {"empty", ""}, {"fonts/x.ttf", "ttf"}})),
              "");
    EXPECT_EQ(WebFiles::Read("/assets/scenes/main.json"), "{}");
    EXPECT_EQ(WebFiles::Read("/assets/with space.txt"), "a b");
    EXPECT_EQ(WebFiles::Read("/assets/empty"), "");
    EXPECT_EQ(WebFiles::Read("assets//fonts/./x.ttf"), "ttf");  // read as a file system reads a path
    EXPECT_EQ(WebFiles::Read("/assets/scenes/../fonts/x.ttf"), "ttf");
    EXPECT_EQ(WebFiles::KindOf("/assets/scenes"), WebFiles::Kind::Folder);
    EXPECT_EQ(WebFiles::Read("/assets/missing.json"), std::nullopt);
    EXPECT_EQ(WebFiles::Read("/assets/scenes"), std::nullopt);
}

TEST_F(WebFilesTest, ADamagedDataFileIsRefused) {
    const std::string good = Packed({{"a.json", "{}"}});
    // In turn: too short to hold the index length; the last content byte gone; a size that is no
    // number; an index length of 255 with four bytes behind it. The replace swaps 8 characters for
    // 9, so the old newline stays behind as a byte after the index.
    for (const std::string& damaged :
         {std::string("\x01\0", 2), good.substr(0, good.size() - 1), Packed({{"a.json", ""}}).replace(4, 8, "a.json x\n"),
          std::string("\xff\0\0\0", 4) + "a 1\n"}) {
        WebFiles::Reset();
        EXPECT_NE(Mount(damaged), "") << damaged;
    }
    // Damage after good lines mounts none of them: the refused bytes are gone, and a file
    // read from them would read freed memory.
    WebFiles::Reset();
    std::string pastTheEnd = Packed({{"a.json", "{}"}, {"a.json", "{}"}, {"b.json", "[]"}});
    // b.json starts at byte 4 of the 6 content bytes, so a size of 9 would end at 13. With a.json
    // listed twice, undoing the good lines also has to cope with a repeated path.
    pastTheEnd[4 + std::string("a.json 2\na.json 2\nb.json ").size()] = '9';  // b.json's size runs past the end
    EXPECT_NE(Mount(pastTheEnd), "");
    EXPECT_EQ(WebFiles::KindOf("/assets/a.json"), WebFiles::Kind::Missing);
    EXPECT_EQ(WebFiles::KindOf("/assets/b.json"), WebFiles::Kind::Missing);
}

TEST_F(WebFilesTest, WritesNeedTheirFolderAndReplaceWholeFiles) {
    // Nothing has made /data yet, and a write doesn't make it.
    EXPECT_EQ(WebFiles::Write("/data/prefs.json", "{}"), ENOENT);
    ASSERT_TRUE(WebFiles::CreateFolders("/data/saves"));
    EXPECT_EQ(WebFiles::Write("/data/prefs.json", "{\"a\":1}"), 0);
    EXPECT_EQ(WebFiles::Write("/data/prefs.json", "{}"), 0);
    EXPECT_EQ(WebFiles::Read("/data/prefs.json"), "{}");
    EXPECT_EQ(WebFiles::Write("/data/prefs.json/x", ""), ENOTDIR);
    EXPECT_EQ(WebFiles::Write("/data/saves", ""), EISDIR);
    EXPECT_FALSE(WebFiles::CreateFolders("/data/prefs.json/inner"));

    EXPECT_EQ(WebFiles::Append("/data/log.txt", "one\n"), 0);
    EXPECT_EQ(WebFiles::Append("/data/log.txt", "two\n"), 0);
    EXPECT_EQ(WebFiles::Read("/data/log.txt"), "one\ntwo\n");
    EXPECT_EQ(WebFiles::Append("/data/saves", "x"), EISDIR);

    // Leftovers of an older build's saves go; the file and its neighbours stay.
    for (const char* name : {"prefs.json.tmp.42.abcdef", "prefs.json.tmp.x", "prefs.jsonx"})
        WebFiles::Write(std::string("/data/") + name, "");
    // The argument is a text prefix, not a folder: both ".tmp." files match it, while prefs.json
    // is shorter than it and prefs.jsonx parts from it at the x.
    WebFiles::RemoveFilesStartingWith("/data/prefs.json.tmp.");
    EXPECT_EQ(WebFiles::KindOf("/data/prefs.json.tmp.42.abcdef"), WebFiles::Kind::Missing);
    EXPECT_EQ(WebFiles::KindOf("/data/prefs.json.tmp.x"), WebFiles::Kind::Missing);
    EXPECT_EQ(WebFiles::KindOf("/data/prefs.jsonx"), WebFiles::Kind::File);
    EXPECT_EQ(WebFiles::KindOf("/data/prefs.json"), WebFiles::Kind::File);
}

TEST_F(WebFilesTest, RemoveAndRenameAsAFileSystemDoes) {
    ASSERT_TRUE(WebFiles::CreateFolders("/data/saves"));
    WebFiles::Write("/data/saves.bak", "");  // sorts between the folder and what it holds
    WebFiles::Write("/data/saves/a", "A");
    // '.' sorts before '/', so the order is /data/saves, /data/saves.bak, /data/saves/a. A check
    // of just the next entry would take the folder for empty.
    EXPECT_EQ(WebFiles::Remove("/data/saves"), ENOTEMPTY);
    EXPECT_EQ(WebFiles::Rename("/data/saves/a", "/data/b"), 0);
    EXPECT_EQ(WebFiles::Read("/data/saves/a"), std::nullopt);
    EXPECT_EQ(WebFiles::Read("/data/b"), "A");
    EXPECT_EQ(WebFiles::Rename("/data/missing", "/data/c"), ENOENT);
    // The refused rename must leave /data/b in place, as the next one moves it.
    EXPECT_EQ(WebFiles::Rename("/data/b", "/data/saves"), EISDIR);
    EXPECT_EQ(WebFiles::Rename("/data/b", "/data/saves.bak"), 0);  // replaces the file there
    EXPECT_EQ(WebFiles::Read("/data/saves.bak"), "A");
    EXPECT_EQ(WebFiles::Remove("/data/saves"), 0);
    EXPECT_EQ(WebFiles::Remove("/data/saves"), ENOENT);
    EXPECT_EQ(WebFiles::KindOf("/data/saves"), WebFiles::Kind::Missing);
}

TEST_F(WebFilesTest, AFullStoreRefusesTheWriteAndKeepsTheOldFile) {
    WebFiles::SetCapacity(1000);
    ASSERT_TRUE(WebFiles::CreateFolders("/data"));
    WebFiles::Write("/data/big", std::string(990, 'x'));
    WebFiles::Write("/data/small", "old");
    // 990 + 20 is 1010 bytes, over the limit of 1000 even with the 3 old bytes given back; the
    // append would need 1013. Both must be refused before the old contents are touched.
    EXPECT_EQ(WebFiles::Write("/data/small", std::string(20, 'y')), ENOSPC);
    EXPECT_EQ(WebFiles::Append("/data/small", std::string(20, 'y')), ENOSPC);
    EXPECT_EQ(WebFiles::Read("/data/small"), "old");
    EXPECT_EQ(WebFiles::Write("/data/big", ""), 0);  // replacing a file frees its bytes
    EXPECT_EQ(WebFiles::Write("/data/small", std::string(20, 'y')), 0);
}

// At namespace scope, so that the watcher's lambda reaches it without a capture. It outlives the
// test, which therefore clears it before watching.
std::vector<std::string> changes;

TEST_F(WebFilesTest, TheWatcherHearsOfEachChangeInItsFolderOnly) {
    ASSERT_TRUE(WebFiles::CreateFolders("/data"));
    ASSERT_TRUE(WebFiles::CreateFolders("/other"));
    ASSERT_NE(WebFiles::LoadFile("/data/kept", 4), nullptr);  // read back: no change to tell
    changes.clear();
    WebFiles::Watch("/data", [](const std::string& path) { changes.push_back(path); });
    WebFiles::CreateFolders("/data/saves");
    WebFiles::Write("/data/prefs.json", "{}");
    WebFiles::Append("/data/log.txt", "line\n");
    // A rename tells of the old path and then the new one, so five calls inside the folder make
    // six entries.
    WebFiles::Rename("/data/prefs.json", "/data/prefs.json.corrupt");
    WebFiles::Remove("/data/log.txt");
    WebFiles::Write("/other/x", "");
    // "/database" begins with the text "/data", so a bare prefix comparison would report it.
    WebFiles::Write("/database", "");  // beside the folder, not in it
    EXPECT_EQ(changes, (std::vector<std::string>{"/data/saves", "/data/prefs.json", "/data/log.txt", "/data/prefs.json",
                                                 "/data/prefs.json.corrupt", "/data/log.txt"}));
}

// The keys read back from IndexedDB: only what lies in the data folder as written, never what
// would normalise into another folder.
TEST_F(WebFilesTest, OnlyAPlainPathLiesInTheDataFolder) {
    // The explicit length of 9 keeps the zero byte in the last path; without it the view would end
    // at "/data/a", which is plain. None of these paths is in the store: the check goes by the
    // text alone.
    const struct {
        std::string_view path;
        bool inside;
    } cases[] = {
        {"/data", true},
        {"/data/prefs.json", true},
        {"/data/saves/slot 1/data.bin", true},
        {"/data/prefs.json..tmp", true},  // dots within a name are a name
        {"/data/../assets/templates/level_1.json", false},
        {"/data/x/../../assets/scenes/main.json", false},
        {"/data/./prefs.json", false},
        {"/data//prefs.json", false},
        {"/data/prefs.json/", false},
        {"/data/prefs.json/..", false},
        {"/assets/templates/level_1.json", false},
        {"/database/prefs.json", false},
        {"data/prefs.json", false},
        {"", false},
        {std::string_view("/data/a\0b", 9), false},
    };
    for (const auto& c : cases) EXPECT_EQ(WebFiles::IsPlainPathIn("/data", c.path), c.inside) << c.path;
    // "/data/" is 6 bytes, so this path is exactly at the limit and the next one is a byte over.
    EXPECT_TRUE(WebFiles::IsPlainPathIn("/data", "/data/" + std::string(WebFiles::kMaxPlainPathBytes - 6, 'a')));
    EXPECT_FALSE(WebFiles::IsPlainPathIn("/data", "/data/" + std::string(WebFiles::kMaxPlainPathBytes - 5, 'a')));
}

}  // namespace
