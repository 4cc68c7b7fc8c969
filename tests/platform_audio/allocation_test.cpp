// Playing allocates nothing: the counted global allocation functions of this test program see no
// allocation while sounds are started, changed, stepped and stopped.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "platform/audio/audio.h"
#include "platform/audio/audio_backend.h"
#include "platform/engine/engine.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// The replacements below pair malloc with free, as they must; GCC sees only the new and the free.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

// Clang's ThreadSanitizer links its own global allocation functions into the program (GCC's
// comes as a shared library that the program's replace): there, nothing is counted and the test
// is skipped.
#if defined(__clang__) && defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define TIDYFOLD_COUNTS_ALLOCATIONS 0
#endif
#endif
#ifndef TIDYFOLD_COUNTS_ALLOCATIONS
#define TIDYFOLD_COUNTS_ALLOCATIONS 1
#endif

#if TIDYFOLD_COUNTS_ALLOCATIONS
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif

using namespace platform;

TEST(AudioAllocation, PlayingChangingSteppingAndStoppingAllocateNothing) {
    if (!TIDYFOLD_COUNTS_ALLOCATIONS) GTEST_SKIP() << "this sanitizer's runtime owns operator new";
    Audio::Reset();
    Audio::SetBackend(std::make_shared<SilentAudio>());
    SoundClip clip;
    clip.samples.assign(2000, 0);
    const SoundId id = Audio::AddSound("pick", clip);
    Audio::AddSound("drop", clip);
    Engine::RunFrame(1.0f / 60.0f);  // anything made on first use is made now

    const long before = allocations.load();
    for (int frame = 0; frame < 200; ++frame) {
        const Voice a = Audio::Play("drop", 0.5f, 1.1f);
        const Voice b = Audio::PlayLoop(id, 0.3f);
        Audio::SetVolume(b, 0.2f);
        Audio::SetPitch(a, 0.9f);
        Audio::Step();
        Audio::Stop(b);
    }
    EXPECT_EQ(allocations.load() - before, 0);
    Audio::Reset();
}
