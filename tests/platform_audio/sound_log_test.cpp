// SoundLog, the backend of headless runs: one JSON line per sound started, in order, in the data
// folder of the moment.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/sound_log.h"
#include "platform/runtime/application.h"
#include "support/engine_test.h"

using namespace platform;

namespace {

// Plays sounds through the Audio service, then reads the log file back and compares it with what
// was played. The fixture resets the service before and after each test and registers two silent
// clips; its engine base supplies the frames and the root folder. Parsing throws on a malformed
// line, so reading the file also checks its syntax.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

class SoundLogTest : public tidyfold_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Audio::Reset();  // the default backend: a SoundLog
        SoundClip clip;
        clip.samples.assign(2205, 0);
        Audio::AddSound("pick", clip);
        Audio::AddSound("swish \"x\"", clip);
    }
    void TearDown() override {
        Audio::Reset();
        EngineTest::TearDown();
    }
};

TEST_F(SoundLogTest, WritesEachSoundStartedAsOneLineInOrder) {
    Frame(3);
    Audio::Play("pick", 0.5f, 1.25f);
    Frame();
    Audio::PlayLoop("swish \"x\"", 0.25f);
    // The first line is also read as raw text, because parsing sorts the keys and drops the number
    // format. The comparison stops before the time, which is checked with a tolerance instead.
    std::ifstream in(root_ / "data" / "sounds.jsonl");
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first.substr(0, first.find(",\"time\":")), R"({"sound":"pick","volume":0.5,"pitch":1.25,"frame":3)");
    const auto lines = ReadLines(root_ / "data" / "sounds.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    // Frame 3 at 0.05 s works out at 60 frames a second.
    EXPECT_NEAR(lines[0]["time"].get<double>(), 0.05, 1e-6);
    EXPECT_EQ(lines[1]["sound"], "swish _x_") << "a name cannot break the line";
    EXPECT_EQ(lines[1]["loop"], true);
    EXPECT_EQ(lines[1]["frame"], 4);
    EXPECT_FALSE(lines[0].contains("loop"));
}

TEST_F(SoundLogTest, FollowsTheDataFolderAndNothingIsWrittenWhileMuted) {
    Audio::Play("pick");
    Audio::SetMuted(true);
    Audio::Play("pick");
    Audio::SetMuted(false);
    const auto other = root_ / "other";
    std::filesystem::create_directories(other);
    Application::setPersistentDataPath(other.string());
    Audio::Play("pick");
    // Of the two plays before the folder changed, the muted one left no line.
    EXPECT_EQ(ReadLines(root_ / "data" / "sounds.jsonl").size(), 1u);
    EXPECT_EQ(ReadLines(other / "sounds.jsonl").size(), 1u);
}

}  // namespace
