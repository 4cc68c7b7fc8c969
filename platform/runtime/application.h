#pragma once
// Application settings and paths: target frame rate, editor flag, persistent data folder, assets.
#include <string>

namespace platform {

class Application {
public:
    static int targetFrameRate();  // -1 when none was asked for
    static void setTargetFrameRate(int fps);
    static bool isEditor();
    static void setEditor(bool editor);
    // A developer's run (--debug, or ?debug in the page's address): the scene shows its debug
    // controls. Off in a player's build.
    static bool isDebugBuild();
    static void setDebugBuild(bool debug);
    // Writable folder for preferences, saves, logs; created on first use.
    static const std::string& persistentDataPath();
    static void setPersistentDataPath(const std::string& path);
    // The folder of the shipped assets (scenes, templates, resources). By default the one beside
    // the program (see application.cpp); the --assets option sets another.
    static const std::string& assetsPath();
    static void setAssetsPath(const std::string& path);
};

}  // namespace platform
