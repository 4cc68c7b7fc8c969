// Saves a small game record, loads it back and prints it, in both save formats.
//
//     example_save_game [data-folder]
//
// The data folder defaults to a folder in the system's temporary directory. Each run loads the
// previous run's save (or starts from a fresh record), advances it and saves it again.
//
// A save that cannot be read (damaged, written by something else, unreadable) is not lost: the
// saver has logged why and thrown; the example keeps the file under another name, says so, and
// goes on from a fresh record, which is what a game should do rather than end or overwrite it.
// A save that cannot be written (a full disk) leaves the last one whole, and the example says so
// and ends with status 1.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "kestrix/persistence/binary_saver.h"
#include "kestrix/persistence/data_controller.h"
#include "kestrix/persistence/json_saver.h"
#include "platform/math/vec3.h"
#include "platform/object/reflect.h"
#include "platform/runtime/application.h"
#include "platform/storage/file_io.h"
#include "platform/storage/json_record.h"

struct GameSave : Kestrix::IData {
    int32_t levelsWon = 0;
    std::string playerName;
    std::vector<float> bestTimes;
    platform::Vec3 lastPosition;

    // Only for a record made because there was no save yet.
    void Init() override { playerName = "Player One"; }
};
BOOST_DESCRIBE_STRUCT(GameSave, (Kestrix::IData), (levelsWon, playerName, bestTimes, lastPosition))
TIDYFOLD_REFLECT_RECORD(GameSave)

namespace {

void Advance(GameSave& save) {
    ++save.levelsWon;
    save.bestTimes.push_back(30.0f - static_cast<float>(save.levelsWon) * 1.5f);
    save.lastPosition = {0.5f * static_cast<float>(save.levelsWon), 0, 2};
}

// The saved record; a fresh one (its Init() run) when there is no save yet or the save cannot
// be read, in which case the unreadable file is kept beside it as "<file>.damaged".
GameSave LoadOrStartAfresh(Kestrix::DataController<GameSave>& controller, const std::string& path) {
    try {
        return controller.Load();        // creates data.json from a fresh record on the first run
    } catch (const std::exception& e) {  // already logged by the saver
        std::string kept = path + ".damaged";
        std::error_code error;
        bool exists = std::filesystem::exists(path, error);
        if (exists) std::filesystem::rename(path, kept, error);
        std::printf("could not load %s (%s); %s starting from a fresh record\n", path.c_str(), e.what(),
                    !exists ? ""
                    : error ? "left it where it is, "
                            : ("kept it as " + kept + ", ").c_str());
        GameSave fresh;
        fresh.Init();
        return fresh;
    }
}

void Print(const char* what, const GameSave& save) { std::printf("%s: %s\n", what, platform::ToJson(save).c_str()); }

}  // namespace

int main(int argc, char** argv) {
    std::string folder = argc > 1 ? argv[1] : (std::filesystem::temp_directory_path() / "tidyfold-save-game").string();
    platform::Application::setPersistentDataPath(folder);
    std::printf("data folder: %s\n", platform::Application::persistentDataPath().c_str());

    // The controller of GameSave, kept in data.json.
    auto& controller = Kestrix::DataController<GameSave>::Instance();
    controller.Initialize(Kestrix::SaveType::Json);
    GameSave save = LoadOrStartAfresh(controller, Kestrix::JsonSaver<GameSave>().GetPath());
    Print("loaded from data.json", save);
    Advance(save);
    try {
        controller.Save(save);
    } catch (const std::exception& e) {  // a full disk, a folder that is read-only: the last save stays whole
        std::fprintf(stderr, "could not save data.json (%s); the last save is kept as it was\n", e.what());
        return 1;
    }
    Print("saved to data.json   ", save);

    // The same record in data.bin, through a saver of its own (a controller keeps one format).
    Kestrix::BinarySaver<GameSave> binary;
    GameSave fromBinary;
    try {
        binary.Save(save);
        fromBinary = binary.Load();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "data.bin: %s\n", e.what());
        return 1;
    }
    Print("read from data.bin   ", fromBinary);
    std::string bytes = platform::FileIO::Read(binary.GetPath()).value_or("");
    std::printf("data.bin holds %zu bytes (MS-NRBF); its first 48:\n", bytes.size());
    for (size_t i = 0; i < bytes.size() && i < 48; ++i)
        std::printf("%02x%s", static_cast<unsigned char>(bytes[i]), i % 16 == 15 ? "\n" : " ");
    return platform::ToJson(fromBinary) == platform::ToJson(save) ? 0 : 1;
}
