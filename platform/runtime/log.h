#pragma once
// The engine log: info, warning and error lines, sent to every registered sink.
// Default sink: standard output as "[info] text", "[warning] text", "[error] text".
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);  // "info", "warning", "error"

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // Standard output on or off (tests turn it off while they capture).
    static void SetConsole(bool enabled);
    // Colour tags "<color=#RRGGBB>text</color>" (also #RRGGBBAA) shown as terminal colours on
    // standard output. By default on when standard output is a terminal (and NO_COLOR is unset);
    // the log file and the sinks always get the line as written.
    static void SetConsoleColors(bool enabled);
    // Also append every line to this file ("" closes it). False when the file cannot be opened
    // (errno tells why); the lines then go to the other sinks only.
    static bool SetFile(const std::string& path);
};

struct LogLine {
    LogLevel level;
    std::string text;
    bool operator==(const LogLine&) const = default;
};

// Collects the lines written while it lives; silences the console meanwhile.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(LogLevel level, std::string_view text) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    int sink_;
};

}  // namespace platform
