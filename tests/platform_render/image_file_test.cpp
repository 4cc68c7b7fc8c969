// Image::WritePng reports a file it could not write in full: a full disk (here the process' file
// size limit, which fails writes the same way) gives false and no partial PNG at the path.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "platform/render/gl/image.h"

namespace tidyfold_test {
namespace {

TEST(ImageFileTest, AWriteCutShortIsAFailureAndLeavesNoFile) {
    platform::gl::Image image;
    image.width = image.height = 64;
    image.rgba.resize(64 * 64 * 4);
    uint32_t noise = 12345;  // nothing for the compression to pack: the file is over 10 KB
    for (auto& byte : image.rgba) byte = static_cast<uint8_t>((noise = noise * 1664525u + 1013904223u) >> 24);
    const auto path = std::filesystem::temp_directory_path() / "tidyfold-image-file-test.png";
    std::filesystem::remove(path);

    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    auto* const previous = std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead
    rlimit small = before;
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = image.WritePng(path.string());
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(written);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(image.WritePng(path.string())) << "with room, the same picture is written";
    EXPECT_GT(std::filesystem::file_size(path), 1024u);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace tidyfold_test
