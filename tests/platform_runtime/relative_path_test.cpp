/*
 * Runs a table of path spellings through StaysInside, PathStem and JoinPath and compares each
 * answer with one worked out from std::filesystem::path, so no expected values are written down.
 */
#include "platform/runtime/relative_path.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using platform::JoinPath;
using platform::PathStem;
using platform::StaysInside;

// The plain-string forms give what std::filesystem gives (the desktop's answer) for the paths
// asset and resource names take, and for the awkward ones.
TEST(RelativePathTest, AgreesWithStdFilesystem) {
    const char* paths[] = {"",           "a",
                           "a/b.json",   "a//b",
                           "a/",         "/abs/x.json",
                           "..",         "../x",
                           "a/../b",     "a/..",
                           "a/..b/c",    "..a/b",
                           ".",          "./x.json",
                           ".hidden",    "dir/.hidden",
                           "a.b.c",      "templates/level_1.json",
                           "x/y/z.tar",  "name.",
                           "dir.d/name", "scenes/main.json"};
    for (const char* text : paths) {
        SCOPED_TRACE(text);
        std::filesystem::path p(text);
        bool inside = !p.empty() && !p.is_absolute();
        // Whole parts are compared, and nothing is resolved: "a/../b" counts as leading out
        // although it ends up inside, while "a/..b/c" stays in.
        for (const auto& part : p) inside = inside && part != "..";
        EXPECT_EQ(StaysInside(text), inside);
        EXPECT_EQ(PathStem(text), p.stem().string());
        // An absolute second path replaces the folder: "assets" joined with "/abs/x.json" gives
        // "/abs/x.json".
        for (const char* folder : {"", "assets", "/srv/assets/", "/"})
            EXPECT_EQ(JoinPath(folder, text), (std::filesystem::path(folder) / p).string()) << folder;
    }
}

}  // namespace
