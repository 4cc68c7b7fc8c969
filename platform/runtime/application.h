#pragma once
// Application settings and paths: target frame rate, editor flag, persistent data folder, assets.
#include <string>

#include "platform/runtime/application_identity.h"

namespace platform {

class Application {
public:
    // The game's name and the names of its folders and save library (application_identity.h).
    // Setting it forgets the data and assets folders found from the last one (not those set).
    static const ApplicationIdentity& identity();
    static void setIdentity(const ApplicationIdentity& identity);
    static int targetFrameRate();  // -1 when none was asked for
    static void setTargetFrameRate(int fps);
    static bool isEditor();
    static void setEditor(bool editor);
    // A developer's run (--debug, or ?debug in the page's address): the scene shows its debug
    // controls. Off in a player's build.
    static bool isDebugBuild();
    static void setDebugBuild(bool debug);
    // Writable folder for preferences, saves, logs; created on first use. By default the
    // identity's data folder under $XDG_DATA_HOME, else ~/.local/share, else the temporary folder.
    static const std::string& persistentDataPath();
    static void setPersistentDataPath(const std::string& path);
    // The folder of the shipped assets (scenes, templates, resources). By default the one beside
    // the program: <prefix>/share/<identity's assets folder> of an installed one, else an
    // "assets" folder or link beside it (see application.cpp); the --assets option sets another.
    static const std::string& assetsPath();
    static void setAssetsPath(const std::string& path);
};

}  // namespace platform
