#include "platform/storage/file_io.h"

#include <gtest/gtest.h>

#include <string>
#include <system_error>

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
        const std::string gone = folder.File("save.dat.tmp.2147483646.Ab12Cd");    // no such process
        const std::string running = folder.File("save.dat.tmp.1.Ab12Cd");          // a process that lives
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

// The questions the saves and the data folder ask: what lies at a path, removing it, and making
// a folder with the folders above it.
TEST(FileIOTest, AnswersWhatLiesAtAPathAndRemovesAndCreatesFolders) {
    TempDataFolder folder;
    const std::string file = folder.File("save.dat");
    const std::string nested = folder.File("a/b//c/");
    FileIO::WriteAtomically(file, "x");
    FileIO::CreateFolders(nested);
    FileIO::CreateFolders(nested);       // already there: nothing to do
    FileIO::CreateFolders(file + "/d");  // under a file: fails quietly
    struct Case {
        std::string path;
        bool exists, regular;
    };
    for (const Case& c : {Case{file, true, true}, Case{nested, true, false}, Case{folder.File("a/b"), true, false},
                          Case{folder.File("missing"), false, false}, Case{file + "/d", false, false}}) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FileIO::Exists(c.path), c.exists);
        EXPECT_EQ(FileIO::IsRegularFile(c.path), c.regular);
    }
    EXPECT_TRUE(FileIO::Remove(file));
    EXPECT_FALSE(FileIO::Exists(file));
    EXPECT_FALSE(FileIO::Remove(file));
    try {
        FileIO::Remove(folder.File("a"));  // a folder that is not empty
        ADD_FAILURE() << "no error";
    } catch (const std::system_error& e) {
        EXPECT_NE(std::string(e.what()).find("cannot remove " + folder.File("a")), std::string::npos) << e.what();
    }
    EXPECT_TRUE(FileIO::Remove(nested));  // an empty folder
    EXPECT_FALSE(FileIO::Exists(nested));
}

}  // namespace
