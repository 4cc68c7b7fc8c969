#pragma once
// The one controller of a record type T: chooses the save format once (Initialize), then saves,
// loads and deletes the record through its saver. Every operation first initializes with Json
// when nothing was initialized yet. The concurrent forms do the same work on a new worker thread
// and wait for it; a failure there ends in the worker (logged) and never reaches the caller:
// SaveConcurrent returns normally, LoadConcurrent returns a default-constructed record.
//
// Meant to be driven from one thread at a time; no locks are taken.
#include <memory>
#include <optional>
#include <thread>
#include <utility>

#include "kestrix/persistence/binary_saver.h"
#include "kestrix/persistence/i_data.h"
#include "kestrix/persistence/i_saver.h"
#include "kestrix/persistence/json_saver.h"
#include "kestrix/persistence/save_failure.h"
#include "kestrix/persistence/save_type.h"
#include "platform/runtime/log.h"

namespace Kestrix {

template <DataRecord T>
class DataController {
public:
    // The controller of T, made on first use.
    static DataController& Instance() {
        if (!instance) instance.reset(new DataController());
        return *instance;
    }

    // Installs the saver of that type, once.
    void Initialize(SaveType saveType) {
        if (isInitialized) {
            platform::Log::Info("DataController is already initialized.");
            return;
        }
        isInitialized = true;
        InitSaver(saveType);
    }

    // Installs the saver of that type whether or not the controller was initialized; leaves the
    // initialized state as it was.
    void ForceInitialize(SaveType saveType) { InitSaver(saveType); }

    void Save(const T& data) { Save(&data); }
    void Save(const T* data) {
        InitializationCheck();
        Saver().Save(data);
    }

    T Load() {
        InitializationCheck();
        return Saver().Load();
    }

    void Delete() {
        InitializationCheck();
        Saver().Delete();
    }

    void SaveConcurrent(const T& data) { SaveConcurrent(&data); }
    void SaveConcurrent(const T* data) {
        ThreadState state{this, data ? std::optional<T>(*data) : std::nullopt};
        InitializationCheck();  // on this thread, so that a saver is made here
        RunJoined(&DataController::SaveThreadStart, state);
    }

    T LoadConcurrent() {
        ThreadState state{this, std::nullopt};
        InitializationCheck();
        state.data = T();  // the placeholder; Init() is not called on it
        RunJoined(&DataController::LoadThreadStart, state);
        return std::move(*state.data);
    }

private:
    struct ThreadState;

    // The worker thread, joined at once. A build without threads (the browser) runs the work in
    // place, which is what the caller observes either way.
    static void RunJoined(void (*work)(ThreadState&), ThreadState& state) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
        work(state);
#else
        std::thread worker(work, std::ref(state));
        worker.join();
#endif
    }

    // Shared by a concurrent call and its worker; the join orders the worker's writes before the
    // caller's reads.
    struct ThreadState {
        DataController* controller;
        std::optional<T> data;
    };

    DataController() = default;

    void InitSaver(SaveType saveType) {
        switch (saveType) {
            case SaveType::Json: dataSaver = std::make_unique<JsonSaver<T>>(); return;
            case SaveType::Binary: dataSaver = std::make_unique<BinarySaver<T>>(); return;
        }
    }

    void InitializationCheck() {
        if (isInitialized) return;
        platform::Log::Info("DataController is not initialized, initializing with Json save type");
        Initialize(SaveType::Json);
    }

    // An unknown SaveType leaves the controller without a saver; its operations then fail.
    ISaver<T>& Saver() {
        if (!dataSaver) detail::LogAndThrow("DataController has no saver: it was initialized with an unknown save type");
        return *dataSaver;
    }

    static void SaveThreadStart(ThreadState& state) {
        try {
            state.controller->Saver().Save(state.data ? &*state.data : nullptr);
        } catch (...) {
            detail::EndWorkerFailure("SaveConcurrent");
        }
    }

    static void LoadThreadStart(ThreadState& state) {
        try {
            state.data = state.controller->Saver().Load();
        } catch (...) {
            detail::EndWorkerFailure("LoadConcurrent");
        }
    }

    inline static std::unique_ptr<DataController> instance;
    std::unique_ptr<ISaver<T>> dataSaver;
    bool isInitialized = false;
};

}  // namespace Kestrix
