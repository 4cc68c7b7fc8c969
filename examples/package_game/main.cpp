// package_game: a second game on Tidyfold's engine and toolkit, built from the installed package.
// It names its own files (its identity), loads its scene (a spinner that throws pooled sparks,
// the toolkit's debug menu), plays 2.1 seconds headless, and keeps a record of its runs in
// data.bin. Prints what happened; exits 0 when everything worked.
//
//     package_game [data folder]
#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>

#include "kestrix/diagnostics/debug_manager.h"
#include "kestrix/persistence/binary_saver.h"
#include "kestrix/persistence/data_controller.h"
#include "kestrix/pooling/pooling_manager.h"
#include "platform/engine/engine.h"
#include "platform/object/reflect.h"
#include "platform/runtime/application.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/file_io.h"
#include "platform/ui/text.h"
#include "spinner.h"

// What the game keeps between runs.
struct RunRecord : Kestrix::IData {
    int32_t runs = 0;
    int32_t mostSparks = 0;

    void Init() override {}  // a first run starts from nothing
};
BOOST_DESCRIBE_STRUCT(RunRecord, (Kestrix::IData), (runs, mostSparks))
TIDYFOLD_REFLECT_RECORD(RunRecord)

namespace {

const platform::ApplicationIdentity kIdentity{
    .name = "package_game",
    .dataFolder = "package_game",
    .assetsFolder = "package_game/assets",
    .saveLibraryName = "PackageGame, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null",
};

int Play() {
    using namespace platform;
    SceneManager::LoadSceneNow("scenes/main.json");
    auto* menu = FindObjectOfType<DebugManager>();
    auto* spinner = FindObjectOfType<Spinner>();
    if (!menu || !spinner) {
        std::fprintf(stderr, "package_game: scenes/main.json has no %s\n", menu ? "Spinner" : "DebugManager");
        return 1;
    }
    menu->OpenDebugMenu();
    for (int frame = 0; frame < 126; ++frame) Engine::RunFrame(1.0f / 60);  // 2.1 s

    const auto* pool = Kestrix::PoolingManager::Instance().FindPool(Kestrix::PoolingManager::PoolIdOf(*spinner->spark));
    std::printf("spinner: turned %.0f degrees, threw %d sparks from a pool of %d (at most %d)\n", spinner->turned,
                spinner->sparks, pool ? pool->CurrentSize() : 0, pool ? pool->MaxSize() : 0);
    for (auto& object : Scene::Active().objects())
        if (object->GetName() == "LastAction") std::printf("debug menu: %s\n", object->GetComponent<Text>()->text.c_str());
    menu->CloseDebugMenu();

    auto& records = Kestrix::DataController<RunRecord>::Instance();
    records.Initialize(Kestrix::SaveType::Binary);
    RunRecord record = records.Load();  // a fresh one on the first run
    ++record.runs;
    record.mostSparks = std::max(record.mostSparks, static_cast<int32_t>(spinner->sparks));
    records.Save(record);
    const std::string path = Kestrix::BinarySaver<RunRecord>().GetPath();
    const std::string bytes = FileIO::Read(path).value_or("");
    const bool named = bytes.find(kIdentity.saveLibraryName) != std::string::npos;
    std::printf("saved run %d (most sparks %d) in %s, %zu bytes, library %s\n", record.runs, record.mostSparks, path.c_str(),
                bytes.size(), named ? "PackageGame" : "missing");
    return named ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    using platform::Application;
    Application::setIdentity(kIdentity);
    if (argc > 1) Application::setPersistentDataPath(argv[1]);
    Application::setAssetsPath(PACKAGE_GAME_ASSETS);
    platform::Engine::Reset();
    try {
        const int status = Play();
        platform::Engine::Reset();
        return status;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "package_game: %s\n", e.what());
        return 1;
    }
}
