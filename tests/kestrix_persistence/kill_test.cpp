// Kills a process at random moments while it saves, again and again, and checks what it leaves:
// the save file holds the old record or the new one whole (never a torn or empty file), and the
// temporary files of the killed saves are gone after the next save.
//
// A short run is part of the tests; TIDYFOLD_KILL_TRIALS=N runs N trials per store instead.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "kestrix/persistence/binary_saver.h"
#include "kestrix/persistence/json_saver.h"
#include "platform/object/reflect.h"
#include "platform/runtime/application.h"
#include "platform/runtime/log.h"
#include "platform/storage/preferences.h"
#include "support/temp_data_folder.h"

namespace kill_test {

struct KillRecord : Kestrix::IData {
    int32_t round = 0;
    std::vector<int32_t> scores;
    void Init() override {}
};
BOOST_DESCRIBE_STRUCT(KillRecord, (Kestrix::IData), (round, scores))

}  // namespace kill_test
TIDYFOLD_REFLECT_RECORD(kill_test::KillRecord)

namespace {

using kill_test::KillRecord;
namespace fs = std::filesystem;

// What one store does in the child, round after round, and how the parent reads it back.
struct Store {
    const char* name;
    const char* fileName;
    std::function<void(int round)> save;
    std::function<bool()> loadsWhole;  // false when the file is torn
};

KillRecord RecordOfRound(int round) {
    KillRecord record;
    record.round = round;
    record.scores.assign(round % 2 ? 3 : 3000, round);  // long and short saves in turn (tails)
    return record;
}

template <typename Saver>
Store SaverStore(const char* name, const char* fileName) {
    return {name, fileName, [](int round) { Saver().Save(RecordOfRound(round)); },
            [] {
                try {
                    KillRecord record = Saver().Load();
                    return record.scores.size() == static_cast<size_t>(record.round % 2 ? 3 : 3000);
                } catch (const std::exception&) {
                    return false;
                }
            }};
}

Store PreferencesStore() {
    return {"prefs.json", "prefs.json", [](int round) { platform::Preferences::SetInt("Level", round); },
            [] {
                std::string text = ReadBytes(platform::Preferences::FilePath());
                auto document = nlohmann::json::parse(text, nullptr, false);
                return !document.is_discarded() && document.is_object() && document.contains("Level");
            }};
}

int Leftovers(const std::string& folder, const std::string& fileName) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with(fileName + ".tmp")) ++count;
    return count;
}

struct KillCounts {
    int trials = 0;
    int torn = 0;                // the file is there but does not load
    int leftovers = 0;           // trials that left temporary files behind
    int leftoversAfterSave = 0;  // ... still there after the next save
};

KillCounts RunTrials(const Store& store, int trials, std::mt19937& random) {
    KillCounts counts;
    TempDataFolder root;
    for (int trial = 0; trial < trials; ++trial) {
        std::string folder = root.File(std::to_string(trial));
        fs::create_directories(folder);
        platform::Application::setPersistentDataPath(folder);
        platform::Preferences::Reload();
        bool firstSave = trial % 2 == 0;  // every other trial kills the very first save
        if (!firstSave) store.save(1);
        std::fflush(nullptr);
        pid_t child = ::fork();
        if (child == 0) {
            for (int round = 2;; ++round) store.save(round);
        }
        ::usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(random));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);

        ++counts.trials;
        std::string path = folder + "/" + store.fileName;
        if (fs::exists(path) && !store.loadsWhole()) ++counts.torn;
        if (Leftovers(folder, store.fileName) > 0) ++counts.leftovers;
        platform::Preferences::Reload();  // the start of the next run
        store.save(trial);
        if (Leftovers(folder, store.fileName) > 0) ++counts.leftoversAfterSave;
    }
    platform::Preferences::Reload();
    return counts;
}

TEST(KillDuringSave, LeavesTheOldRecordOrTheNewAndNoTemporaryFiles) {
    const char* asked = std::getenv("TIDYFOLD_KILL_TRIALS");
    int trials = asked ? std::atoi(asked) : 16;
    platform::LogCapture log;  // the loads of torn files log their failure
    std::mt19937 random(21);
    for (const Store& store : {SaverStore<Kestrix::BinarySaver<KillRecord>>("data.bin", "data.bin"),
                               SaverStore<Kestrix::JsonSaver<KillRecord>>("data.json", "data.json"), PreferencesStore()}) {
        KillCounts counts = RunTrials(store, trials, random);
        std::printf("%s: %d kills, %d torn files, %d left temporary files, %d still after the next save\n", store.name,
                    counts.trials, counts.torn, counts.leftovers, counts.leftoversAfterSave);
        EXPECT_EQ(counts.torn, 0) << store.name;
        EXPECT_EQ(counts.leftoversAfterSave, 0) << store.name;
    }
}

}  // namespace
