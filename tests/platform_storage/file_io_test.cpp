#include "platform/storage/file_io.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_data_folder.h"

namespace {

using platform::FileIO;

// Leftovers of a killed writer lie beside the file, whichever way its path is spelt: in a
// folder, with doubled or dotted separators, or as a bare name in the working folder.
TEST(FileIOTest, RemoveLeftoversFindsTheFolderOfEverySpellingOfThePath) {
    TempDataFolder folder;
    folder.EnterAsWorkingFolder();
    const std::string dir = folder.Path();
    for (const std::string& path : {dir + "/save.dat", dir + "//save.dat", dir + "/./save.dat", std::string("save.dat")}) {
        SCOPED_TRACE(path);
        const std::string gone = folder.File("save.dat.tmp.2147483646.Ab12Cd");  // no such process
        const std::string running = folder.File("save.dat.tmp.1.Ab12Cd");        // a process that lives
        const std::string other = folder.File("save.datx.tmp.2147483646.Ab12Cd");  // another file's
        for (const std::string& p : {gone, running, other}) FileIO::WriteAtomically(p, "x");
        FileIO::RemoveLeftovers(path);
        EXPECT_FALSE(FileExists(gone));
        EXPECT_TRUE(FileExists(running));
        EXPECT_TRUE(FileExists(other));
        FileIO::WriteAtomically(path, "saved");
        EXPECT_EQ(ReadBytes(folder.File("save.dat")), "saved");
    }
}

}  // namespace
