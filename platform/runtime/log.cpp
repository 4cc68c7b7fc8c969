/*
 * Writes each line to the console and the log file, where these are on, and then hands the text as
 * given to the sinks. The shared state sits behind one mutex, held during console and file output
 * but released before the sinks run, so a sink may call Log itself without a deadlock. LogCapture
 * builds on this: it registers a sink and raises a mute count that silences the console, while the
 * file and the other sinks go on receiving lines.
 */
#include "platform/runtime/log.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>

#include "platform/runtime/appending_file.h"

namespace platform {
namespace {

struct LogState {
    std::mutex mutex;  // the persistence worker thread may log too
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
    // A count, not a flag, so that captures can nest: the console returns when the last one ends.
    int consoleMuted = 0;
    bool consoleEnabled = true;
    std::optional<bool> consoleColors;  // unset: decided on the first line
    AppendingFile file;                 // the log file
};

LogState& State() {
    static LogState& state = *new LogState;  // objects may still log during exit
    return state;
}

bool ColorsByDefault() {
    const char* noColor = std::getenv("NO_COLOR");
    const char* term = std::getenv("TERM");
    // An empty NO_COLOR counts as unset, and a missing TERM does not turn colours off.
    return isatty(STDOUT_FILENO) && !(noColor && *noColor) && !(term && std::string_view(term) == "dumb");
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The "#RRGGBB" or "#RRGGBBAA" colour of a tag as a 24-bit terminal colour sequence.
std::optional<std::string> AnsiColor(std::string_view hex) {
    if (hex.size() != 7 && hex.size() != 9) return std::nullopt;
    if (hex[0] != '#') return std::nullopt;
    int rgb[3];
    for (int i = 0; i < 3; ++i) {
        // Digit pairs start at 1, 3 and 5, after the '#': "#FF8000" gives 255, 128, 0.
        int hi = HexDigit(hex[1 + 2 * i]), lo = HexDigit(hex[2 + 2 * i]);
        if (hi < 0 || lo < 0) return std::nullopt;
        rgb[i] = hi * 16 + lo;
    }
    // The alpha digits have no effect on the colour, but bad ones still make the tag malformed, so
    // it stays in the text.
    if (hex.size() == 9 && (HexDigit(hex[7]) < 0 || HexDigit(hex[8]) < 0)) return std::nullopt;
    return "\x1b[38;2;" + std::to_string(rgb[0]) + ";" + std::to_string(rgb[1]) + ";" + std::to_string(rgb[2]) + "m";
}

// Replaces colour tags by terminal colours; a closing tag restores the colour around it.
// Anything that is not a well-formed colour tag stays as it is.
std::string WithTerminalColors(std::string_view text) {
    static constexpr std::string_view open = "<color=", close = "</color>", plain = "\x1b[39m";
    std::string out;
    // The sequences of the tags still open, innermost last.
    std::vector<std::string> stack;
    size_t i = 0;
    while (i < text.size()) {
        if (text.substr(i, open.size()) == open) {
            size_t end = text.find('>', i);
            if (end != std::string_view::npos) {
                // When the colour is malformed, control falls to the plain copy below, which takes
                // only the '<'; the rest of the tag then follows character by character.
                if (auto color = AnsiColor(text.substr(i + open.size(), end - i - open.size()))) {
                    out += *color;
                    stack.push_back(*color);
                    i = end + 1;
                    continue;
                }
            }
        } else if (!stack.empty() && text.substr(i, close.size()) == close) {
            stack.pop_back();
            // The terminal does not remember outer colours, so the enclosing one is sent again:
            // with blue inside red, closing blue sends red, and closing red sends the default
            // foreground.
            out += stack.empty() ? std::string(plain) : stack.back();
            i += close.size();
            continue;
        }
        out += text[i++];
    }
    // A tag left open would otherwise colour the lines that follow.
    if (!stack.empty()) out += plain;
    return out;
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
            // Decided once and then kept, unless SetConsoleColors has set it before or replaces it
            // later.
            if (!s.consoleColors) s.consoleColors = ColorsByDefault();
            // Not printf: the web build links no printf but its own snprintf (integer_snprintf.cpp).
            std::string line = std::string("[") + LogLevelName(level) + "] ";
            if (*s.consoleColors && text.find("<color=") != std::string_view::npos) line += WithTerminalColors(text);
            else line += text;
            // Without a null character, find gives npos and min picks the full size. The newline
            // comes after the cut, so a shortened line still ends properly.
            line.resize(std::min(line.find('\0'), line.size()));  // as far as printf's "%s" would write it
            line += '\n';
            std::fwrite(line.data(), 1, line.size(), stdout);
            std::fflush(stdout);
        }
        if (s.file.isOpen()) {
            std::string line = std::string("[") + LogLevelName(level) + "] ";
            line.append(text);
            line += '\n';
            s.file.Append(line);
        }
        // Copied under the lock and called after it, so a sink removed in between can still
        // receive this line.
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

void Log::SetConsoleColors(bool enabled) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.consoleColors = enabled;
}

bool Log::SetFile(const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // The old file is closed first, even if the new one then fails to open.
    s.file.Close();
    if (path.empty()) return true;
    return s.file.Open(path);
}

LogCapture::LogCapture() {
    {
        // The lock is confined to this block because AddSink takes the same non-recursive mutex.
        auto& s = State();
        std::lock_guard lock(s.mutex);
        ++s.consoleMuted;
    }
    // The sink holds this object's address, which is why a capture cannot be copied and must
    // remove the sink when it ends.
    sink_ = Log::AddSink([this](LogLevel level, std::string_view text) { lines_.push_back({level, std::string(text)}); });
}

LogCapture::~LogCapture() {
    // Called before the lock below is taken, since RemoveSink locks the mutex itself.
    Log::RemoveSink(sink_);
    auto& s = State();
    std::lock_guard lock(s.mutex);
    --s.consoleMuted;
}

// Compares whole lines, not parts of them: "disk" does not match a line "disk full".
bool LogCapture::Contains(LogLevel level, std::string_view text) const { return Count(level, text) > 0; }

int LogCapture::Count(LogLevel level, std::string_view text) const {
    int n = 0;
    for (auto& l : lines_) n += (l.level == level && l.text == text);
    return n;
}

}  // namespace platform
