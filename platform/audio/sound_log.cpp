#include "platform/audio/sound_log.h"

#include <charconv>
#include <cstring>
#include <filesystem>

#include "platform/audio/audio.h"
#include "platform/runtime/application.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"

namespace platform {
namespace {

constexpr const char* kFileName = "sounds.jsonl";

// Appends text to a fixed buffer, cutting it at the end of the buffer.
struct Line {
    char text[256];
    size_t size = 0;

    void Add(std::string_view s) {
        const size_t n = std::min(s.size(), sizeof text - size);
        std::memcpy(text + size, s.data(), n);
        size += n;
    }
    // A JSON string; the sound names are the program's own, but a quote or a control character
    // must not break the line all the same.
    void AddString(std::string_view s) {
        s = s.substr(0, 64);
        Add("\"");
        for (char c : s) {
            if (c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20) c = '_';
            Add(std::string_view(&c, 1));
        }
        Add("\"");
    }
    template <typename T>
    void AddNumber(T value) {  // to_chars: the shortest exact form, whatever the locale
        auto [end, ec] = std::to_chars(text + size, text + sizeof text, value);
        if (ec == std::errc()) size = static_cast<size_t>(end - text);
    }
};

}  // namespace

SoundLog::~SoundLog() {
    if (file_) std::fclose(file_);
}

int SoundLog::voiceCount() const { return Audio::kVoices; }

std::FILE* SoundLog::OpenFile() {
    const std::string& folder = Application::persistentDataPath();
    if (file_ && folder == folder_) return file_;
    if (file_) std::fclose(file_);
    folder_ = folder;
    file_ = std::fopen((std::filesystem::path(folder) / kFileName).string().c_str(), "ab");
    return file_;
}

void SoundLog::Start(int, int, std::string_view name, float gain, float pitch, bool loop) {
    Line line;
    line.Add("{\"sound\":");
    line.AddString(name);
    line.Add(",\"volume\":");
    line.AddNumber(gain);
    line.Add(",\"pitch\":");
    line.AddNumber(pitch);
    if (loop) line.Add(",\"loop\":true");
    line.Add(",\"frame\":");
    line.AddNumber(Time::frameCount());
    line.Add(",\"time\":");
    line.AddNumber(Time::time());
    line.Add("}\n");
    std::FILE* file = OpenFile();
    if (file && std::fwrite(line.text, 1, line.size, file) == line.size && std::fflush(file) == 0) return;
    if (reportedFailure_) return;
    reportedFailure_ = true;
    Log::Error(std::string("audio: cannot write ") + kFileName + " in the data directory");
}

}  // namespace platform
