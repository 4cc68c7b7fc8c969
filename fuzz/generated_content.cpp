// libFuzzer target: the assets generated from a description when they load (ShapeMesh,
// ClothMesh, FoldClip) and the clips and meshes with blend shapes. The input is written as an
// asset file and loaded as the game loads it; what loads is then used as a frame would use it: a
// mesh's blend-shape offsets made (a cloth makes them after its load) and blended at full weight,
// a clip's tracks sampled through its length. Every failure must be a LoadError, and a
// description that asks for more memory than scripts/fuzz's -rss_limit_mb is a crash.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/render/mesh.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/runtime/application.h"
#include "platform/runtime/log.h"
#include "platform/scene/assets.h"
#include "platform/scene/load_error.h"

namespace {

std::string& Folder() {
    static std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "tidyfold-fuzz-generated-XXXXXX").string();
        std::string made = ::mkdtemp(pattern.data());
        std::filesystem::create_directories(made + "/generated");
        platform::Application::setAssetsPath(made);
        platform::Log::SetConsole(false);
        return made;
    }();
    return folder;
}

void UseMesh(const platform::Mesh& mesh) {
    mesh.MakeBlendShapeOffsets();
    if (!mesh.Validate().empty()) return;
    std::vector<float> weights(mesh.blendShapes.size(), 100.0f);
    platform::BlendedMesh blended;
    platform::SkinnedMeshRenderer::Blend(mesh, weights, blended);
}

void UseClip(const platform::AnimationClip& clip) {
    for (const platform::AnimationTrack& track : clip.tracks)
        for (float share : {0.0f, 0.3f, 1.0f}) {
            const float time = clip.length * share;
            (void)track.SamplePosition(time);
            (void)track.SampleRotation(time);
            (void)track.SampleScale(time);
            (void)track.SampleActive(time);
            for (size_t curve = 0; curve < track.blendShapes.size(); ++curve) (void)track.SampleBlendShape(curve, time);
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& folder = Folder();
    std::ofstream(folder + "/generated/fuzz.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    try {
        platform::Object& loaded = platform::Assets::Load("generated/fuzz.json");
        if (auto* mesh = platform::ObjectCast<platform::Mesh>(&loaded)) UseMesh(*mesh);
        if (auto* clip = platform::ObjectCast<platform::AnimationClip>(&loaded)) UseClip(*clip);
    } catch (const platform::LoadError&) {}
    platform::Assets::Clear();
    return 0;
}
