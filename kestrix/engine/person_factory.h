#pragma once
// Random people: a male and a female list of names, filled from two text files or from two
// text assets of the build's resources (platform::Resources), and draws of a gender, a name or
// a Person from them with the engine's shared generator. The lists are shared by every caller
// for the whole run; each initialization replaces both. Main thread only.
//
// Line rules differ by source, on purpose:
//   - Initialize reads files as UTF-8 lines: a line ends at "\n", "\r" or "\r\n"; a final line
//     end gives no extra empty line; an empty line inside is an empty name.
//   - InitializeWithResources splits the asset's text at every "\n" and nothing else: empty
//     pieces stay (a text ending in "\n" ends in an empty name) and "\r" stays in the names.
//     Name assets therefore hold one name per line, single line feeds, none after the last.
//
// A missing source is reported as "<path> is Empty. Male name Initialization Failed." (or
// Female) and leaves that list empty; the factory counts as initialized all the same. A draw
// before any initialization writes "Not initialized. Initialization required." and gives
// nothing. A draw for a gender whose list is empty gives nothing, without a message.
#include <optional>
#include <string>
#include <vector>

#include "kestrix/engine/gender.h"
#include "kestrix/engine/person.h"

namespace Kestrix {

class PersonFactory {
public:
    PersonFactory() = delete;

    static void Initialize(const std::string& femaleNamePath, const std::string& maleNamePath);
    static void InitializeWithResources(const std::string& femaleNamePath, const std::string& maleNamePath);

    // A person of a gender drawn from [min, max) (see GetRandomGender) with a name of it.
    static std::optional<Person> GetRandomPerson(int min = 0, int max = 10);
    static std::optional<Person> GetPersonByGender(Gender gender);
    // A name drawn uniformly from the list of the gender (Male: the male list; any other
    // value: the female list).
    static std::optional<std::string> GetNameByGender(Gender gender);
    static std::optional<std::string> GetRandomName(int min = 0, int max = 10);

    // Read-only views for tools and tests.
    static const std::vector<std::string>& maleNames() { return MaleNames; }
    static const std::vector<std::string>& femaleNames() { return FemaleNames; }
    static bool initialized() { return isInitialized; }
    // Back to the state before the first initialization (tests).
    static void Reset();

private:
    // Both bounds raised to 0; an integer drawn in [min, max) (min when max <= min); even is
    // Male, odd Female. The range only biases the draw: (0, 1) is always Male, (1, 2) Female.
    static Gender GetRandomGender(int min, int max);
    static bool CheckInitialized();

    static inline std::vector<std::string> MaleNames;
    static inline std::vector<std::string> FemaleNames;
    static inline bool isInitialized = false;
};

}  // namespace Kestrix
