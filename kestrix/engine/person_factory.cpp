/*
 * Keeps two shared lists of names and draws random names and people from them. Both initializers
 * clear the lists, fill each from its own source and set the flag last. Every public draw checks
 * that flag first, and all of them end in GetNameByGender, which picks the list and draws the
 * name.
 */
#include "kestrix/engine/person_factory.h"

#include <algorithm>
#include <exception>

#include "platform/runtime/log.h"
#include "platform/runtime/random.h"
#include "platform/storage/file_io.h"
#include "platform/storage/resources.h"

namespace Kestrix {
namespace {

const char* const kNotInitialized = "Not initialized. Initialization required.";

// The file's text, or nothing when there is no readable file at the path.
std::optional<std::string> ReadFile(const std::string& path) {
    if (path.empty() || !platform::FileIO::IsRegularFile(path)) return std::nullopt;
    std::optional<std::string> text;
    try {
        text = platform::FileIO::Read(path);
    } catch (const std::exception&) {
        // A failed read counts as a missing file: the caller reports it and still goes on to the
        // other list.
        return std::nullopt;
    }
    if (!text) return std::nullopt;
    std::string s = std::move(*text);
    // Without this a UTF-8 byte order mark would become part of the first name.
    if (s.starts_with("\xEF\xBB\xBF")) s.erase(0, 3);
    return s;
}

// Lines end at "\n", "\r" or "\r\n"; a final line end opens no further line.
void AppendLines(const std::string& text, std::vector<std::string>& out) {
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        out.push_back(text.substr(start, i - start));
        // Steps over the second half of a "\r\n" pair, which would otherwise add an empty name:
        // "Anna\r\nEva" gives two names, not three.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // Adds a last line that has no line end. After "Anna\n" start equals the size, so nothing more
    // is added.
    if (start < text.size()) out.push_back(text.substr(start));
}

// Every piece between line feeds, empty ones included.
void AppendPieces(const std::string& text, std::vector<std::string>& out) {
    size_t start = 0;
    for (;;) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            // Runs even when nothing follows the last line feed, so "Anna\n" gives "Anna" and an
            // empty name, and an empty text gives one empty name.
            out.push_back(text.substr(start));
            return;
        }
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

void ReportMissing(const std::string& path, const char* which) {
    platform::Log::Error(path + " is Empty. " + which + " name Initialization Failed.");
}

}  // namespace

void PersonFactory::Reset() {
    isInitialized = false;
    MaleNames.clear();
    FemaleNames.clear();
}

void PersonFactory::Initialize(const std::string& femaleNamePath, const std::string& maleNamePath) {
    // The append helpers only add to a list, so without the reset a second initialization would
    // mix old and new names.
    Reset();
    if (auto text = ReadFile(maleNamePath)) AppendLines(*text, MaleNames);
    else ReportMissing(maleNamePath, "Male");
    if (auto text = ReadFile(femaleNamePath)) AppendLines(*text, FemaleNames);
    else ReportMissing(femaleNamePath, "Female");
    isInitialized = true;
}

void PersonFactory::InitializeWithResources(const std::string& femaleNamePath, const std::string& maleNamePath) {
    Reset();
    std::optional<std::string> female = platform::Resources::LoadText(femaleNamePath);
    std::optional<std::string> male = platform::Resources::LoadText(maleNamePath);
    if (male) AppendPieces(*male, MaleNames);
    else ReportMissing(maleNamePath, "Male");
    if (female) AppendPieces(*female, FemaleNames);
    else ReportMissing(femaleNamePath, "Female");
    isInitialized = true;
}

bool PersonFactory::CheckInitialized() {
    if (!isInitialized) platform::Log::Info(kNotInitialized);
    return isInitialized;
}

Gender PersonFactory::GetRandomGender(int min, int max) {
    // For example (-5, 3) becomes (0, 3); of the possible draws 0, 1 and 2 two are even, so Male
    // is twice as likely as Female.
    min = std::max(min, 0);
    max = std::max(max, 0);
    int drawn = platform::Random::Range(min, max);
    return drawn % 2 == 0 ? Gender::Male : Gender::Female;
}

std::optional<std::string> PersonFactory::GetNameByGender(Gender gender) {
    if (!CheckInitialized()) return std::nullopt;
    const std::vector<std::string>& names = gender == Gender::Male ? MaleNames : FemaleNames;
    if (names.empty()) return std::nullopt;
    // The upper bound is exclusive, which keeps the index inside the list; the test for an empty
    // list has to come before this draw.
    return names[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(names.size())))];
}

std::optional<Person> PersonFactory::GetPersonByGender(Gender gender) {
    if (!CheckInitialized()) return std::nullopt;
    Person person;
    person.Gender = gender;
    std::optional<std::string> name = GetNameByGender(gender);
    if (!name) return std::nullopt;
    person.Name = std::move(*name);
    return person;
}

std::optional<Person> PersonFactory::GetRandomPerson(int min, int max) {
    // Checked before the gender is drawn, so an uninitialized factory takes no number from the
    // shared generator and logs its message once.
    if (!CheckInitialized()) return std::nullopt;
    return GetPersonByGender(GetRandomGender(min, max));
}

std::optional<std::string> PersonFactory::GetRandomName(int min, int max) {
    if (!CheckInitialized()) return std::nullopt;
    return GetNameByGender(GetRandomGender(min, max));
}

}  // namespace Kestrix
