#pragma once
// Scene loading by build index. The build's scenes are listed in order; index 0 is the first
// scene ("scenes/main.json" unless set otherwise).
#include <string>
#include <vector>

namespace platform {

class SceneManager {
public:
    static void SetBuildScenes(std::vector<std::string> paths);
    static const std::vector<std::string>& buildScenes();

    // Replaces the loaded scene at the end of the current frame.
    static void LoadScene(int buildIndex);
    // Replaces it now. Throws LoadError; the old scene stays when the new one fails to load.
    static void LoadSceneNow(int buildIndex);
    static void LoadSceneNow(const std::string& path);
    // Reads the scene's file and what it names now, as LoadSceneNow would, without loading it:
    // the load then only copies it (the web page reads it while the browser reads the data
    // folder). False when it does not load; nothing is logged, the load itself says why.
    static bool Prepare(int buildIndex);
    // Frame step 8: carries out a requested load (a failure is logged and the scene stays).
    static void ProcessRequest();
};

}  // namespace platform
