// Cost of one Easing::Interpolate call: over all thirty-one curves in turn, and per curve.
#include <benchmark/benchmark.h>

#include <array>

#include "kestrix/math/easing.h"

namespace {

using Kestrix::Easing;

constexpr int kCurveCount = 31;

// Progress values spread over 0..1 (both ends and every branch of the piecewise curves).
std::array<float, 64> ProgressSamples() {
    std::array<float, 64> samples{};
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(i) / 63.0f;
    return samples;
}

void BM_InterpolateAllCurves(benchmark::State& state) {
    const auto samples = ProgressSamples();
    size_t sample = 0;
    for (auto _ : state) {
        float p = samples[sample++ & 63];
        for (int type = 0; type < kCurveCount; ++type) {
            benchmark::DoNotOptimize(p);
            benchmark::DoNotOptimize(Easing::Interpolate(p, static_cast<Easing::EaseType>(type)));
        }
    }
    const double calls = static_cast<double>(state.iterations()) * kCurveCount;
    state.SetItemsProcessed(static_cast<int64_t>(calls));
    // Time per call (printed with an SI prefix, e.g. "9.8ns").
    state.counters["per_call"] = benchmark::Counter(calls, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_InterpolateAllCurves);

void BM_InterpolateOneCurve(benchmark::State& state) {
    const auto type = static_cast<Easing::EaseType>(state.range(0));
    const auto samples = ProgressSamples();
    size_t sample = 0;
    for (auto _ : state) {
        float p = samples[sample++ & 63];
        benchmark::DoNotOptimize(p);
        benchmark::DoNotOptimize(Easing::Interpolate(p, type));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InterpolateOneCurve)->DenseRange(0, kCurveCount - 1);

}  // namespace
