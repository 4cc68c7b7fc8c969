/*
 * Stamps out record structs from one macro, alike in fields, fresh values and comparison but
 * distinct as types. A class template instantiated for two of them gives two separate classes, so
 * static state kept per record type is not shared between tests. The structs are only defined
 * here; save_records.cpp describes and registers each of them for reflection.
 */
#pragma once
// Record types for the persistence tests. Every controller lives as long as the program and is
// initialized once, so each test that needs a fresh controller has its own record type.
#include <cstdint>
#include <string>
#include <vector>

#include "kestrix/persistence/i_data.h"

// Init changes only coins and player, so a record that went through it (100 and "new") can be told
// from a default-constructed one (0 and empty). Equality compares all four fields exactly, ratio
// included, so a record whose ratio is NaN does not even equal itself.
#define TIDYFOLD_TEST_SAVE_RECORD(Name)                                                              \
    struct Name : Kestrix::IData {                                                                   \
        int32_t coins = 0;                                                                           \
        std::string player;                                                                          \
        std::vector<int32_t> scores;                                                                 \
        float ratio = 0;                                                                             \
        void Init() override {                                                                       \
            coins = 100;                                                                             \
            player = "new";                                                                          \
        }                                                                                            \
        bool operator==(const Name& o) const {                                                       \
            return coins == o.coins && player == o.player && scores == o.scores && ratio == o.ratio; \
        }                                                                                            \
    };

namespace save_records {
TIDYFOLD_TEST_SAVE_RECORD(InstanceA)
TIDYFOLD_TEST_SAVE_RECORD(InstanceB)
TIDYFOLD_TEST_SAVE_RECORD(SavedBeforeInitialize)
TIDYFOLD_TEST_SAVE_RECORD(BinaryRoundTrip)
TIDYFOLD_TEST_SAVE_RECORD(FreshJson)
TIDYFOLD_TEST_SAVE_RECORD(FreshBinary)
TIDYFOLD_TEST_SAVE_RECORD(Deleted)
TIDYFOLD_TEST_SAVE_RECORD(Forced)
TIDYFOLD_TEST_SAVE_RECORD(ForcedAfterInitialize)
TIDYFOLD_TEST_SAVE_RECORD(SharedJsonA)
TIDYFOLD_TEST_SAVE_RECORD(SharedJsonB)
TIDYFOLD_TEST_SAVE_RECORD(SharedBinaryA)
TIDYFOLD_TEST_SAVE_RECORD(SharedBinaryB)
TIDYFOLD_TEST_SAVE_RECORD(Concurrent)
TIDYFOLD_TEST_SAVE_RECORD(ConcurrentFailure)
TIDYFOLD_TEST_SAVE_RECORD(UnknownSaveType)
TIDYFOLD_TEST_SAVE_RECORD(SaverRecord)
}  // namespace save_records
