#include "platform/runtime/log.h"

#include <cstdio>
#include <fstream>
#include <mutex>

namespace platform {
namespace {

struct LogState {
    std::mutex mutex;  // the persistence worker thread may log too
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
    int consoleMuted = 0;
    bool consoleEnabled = true;
    std::ofstream file;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        if (s.consoleEnabled && s.consoleMuted == 0) {
            std::printf("[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
            std::fflush(stdout);
        }
        if (s.file.is_open()) {
            s.file << '[' << LogLevelName(level) << "] " << text << '\n';
            s.file.flush();
        }
        for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
    }
    for (auto& sink : sinks) sink(level, text);
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.emplace_back(s.nextId, std::move(sink));
    return s.nextId++;
}

void Log::RemoveSink(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](auto& p) { return p.first == id; });
}

void Log::SetConsole(bool enabled) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.consoleEnabled = enabled;
}

void Log::SetFile(const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) s.file.close();
    if (!path.empty()) s.file.open(path, std::ios::app);
}

LogCapture::LogCapture() {
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        ++s.consoleMuted;
    }
    sink_ = Log::AddSink([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sink_);
    auto& s = State();
    std::lock_guard lock(s.mutex);
    --s.consoleMuted;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const { return Count(level, text) > 0; }

int LogCapture::Count(LogLevel level, std::string_view text) const {
    int n = 0;
    for (auto& l : lines_) n += (l.level == level && l.text == text);
    return n;
}

}  // namespace platform
