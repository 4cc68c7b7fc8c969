// What a fold costs the CPU per frame of a scrub: baking a shipped garment part's mesh at new
// blend-shape weights (two neighbouring steps of a bend weighted, as the fold clips key them),
// with its normals and bounds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/object/scene_object.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/runtime/application.h"
#include "platform/scene/assets.h"

using namespace platform;

namespace {

// The shipped cloth mesh with the most vertices.
const Mesh* LargestClothMesh() {
    Application::setAssetsPath(TIDYFOLD_ASSETS_DIR);
    const Mesh* largest = nullptr;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(TIDYFOLD_ASSETS_DIR) / "meshes/cloth")) {
        const Mesh* mesh = Assets::Load<Mesh>("meshes/cloth/" + entry.path().filename().string());
        if (mesh && mesh->blendShapeCount() >= 2 && (!largest || mesh->vertexCount() > largest->vertexCount()))
            largest = mesh;
    }
    return largest;
}

void BM_BakeAScrubStep(benchmark::State& state) {
    const Mesh* mesh = LargestClothMesh();
    if (!mesh) return state.SkipWithError("no shipped cloth mesh with blend shapes");
    auto& renderer = SceneObject::Create("Cloth").AddComponent<SkinnedMeshRenderer>();
    renderer.sharedMesh = const_cast<Mesh*>(mesh);
    renderer.blendShapeWeights.assign(static_cast<size_t>(mesh->blendShapeCount()), 0.0f);
    float t = 0;
    for (auto _ : state) {
        t = t >= 99 ? 1 : t + 1;  // a new weight every frame
        renderer.blendShapeWeights[0] = 100 - t;
        renderer.blendShapeWeights[1] = t;
        benchmark::DoNotOptimize(renderer.blended().bounds);
    }
    state.counters["vertices"] = mesh->vertexCount();
    state.counters["shapes"] = mesh->blendShapeCount();
}
BENCHMARK(BM_BakeAScrubStep)->Unit(benchmark::kMicrosecond);

void BM_UnchangedWeights(benchmark::State& state) {
    const Mesh* mesh = LargestClothMesh();
    if (!mesh) return state.SkipWithError("no shipped cloth mesh with blend shapes");
    auto& renderer = SceneObject::Create("Cloth").AddComponent<SkinnedMeshRenderer>();
    renderer.sharedMesh = const_cast<Mesh*>(mesh);
    renderer.SetBlendShapeWeight(0, 40);
    renderer.SetBlendShapeWeight(1, 60);
    for (auto _ : state) benchmark::DoNotOptimize(renderer.blended().bounds);
}
BENCHMARK(BM_UnchangedWeights);

}  // namespace
