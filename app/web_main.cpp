// tidyfold in a web browser: the page's canvas, one finger or the mouse, data kept by the browser.
// The page (web/index.html) loads this program; main() returns at once and the browser calls the
// frame loop from then on.
#include <memory>
#include <string>
#include <string_view>

#include "app/tidyfold_identity.h"
#include "app/web_game_probe.h"
#include "platform/backend/web/web_analytics.h"
#include "platform/backend/web/web_audio.h"
#include "platform/backend/web/web_backend.h"
#include "platform/backend/web/web_haptics.h"
#include "platform/runtime/application.h"
#include "platform/runtime/log.h"
#include "platform/scene/load_error.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/analytics_sdk.h"
#include "platform/services/haptics.h"

namespace {

// Runs once the data folder is there: the services, then the first scene.
bool BeginGame() {
    using namespace platform;
    Log::SetFile(Application::persistentDataPath() + "/log.txt");
    Haptics::SetBackend(std::make_shared<WebHaptics>());
    AnalyticsSdk::SetBackend(std::make_shared<WebAnalytics>());
    WebAudio::Start();
    try {
        SceneManager::LoadSceneNow(0);
    } catch (const LoadError& e) {
        Log::Error(std::string("the game cannot start: ") + e.what());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    platform::Application::setIdentity(tidyfold::TidyfoldIdentity());
    platform::Application::setAssetsPath("/assets");  // preloaded by the page
    // The page passes --debug when its address asks for ?debug.
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--debug") platform::Application::setDebugBuild(true);
    platform::WebBackend::SetProbe(tidyfold::WebGameProbe);
    platform::WebBackend::Start({}, BeginGame);
    // Unless the data folder was read already (then the game has started), the first scene's
    // file is read while the browser reads it: the scene and its assets need no data folder,
    // only the game's start does (the level it builds is the one the data names).
    platform::SceneManager::Prepare(0);
    return 0;
}
