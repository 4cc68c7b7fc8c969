// Prints random people drawn by the PersonFactory from the name lists in the build's resources.
//
//     example_random_people [count] [seed]
//
// count defaults to 10; a seed makes the output repeatable.
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "kestrix/engine/person_factory.h"
#include "platform/runtime/random.h"

int main(int argc, char** argv) {
    int count = 10;
    if (argc > 1) {
        char* end = nullptr;
        long n = std::strtol(argv[1], &end, 10);
        if (*end != '\0' || n < 0 || n > 100000) {
            std::fprintf(stderr, "usage: %s [count] [seed]\n", argv[0]);
            return 2;
        }
        count = static_cast<int>(n);
    }
    if (argc > 2) platform::Random::InitState(static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10)));
    else platform::Random::InitState(static_cast<uint32_t>(std::random_device{}()));

    Kestrix::PersonFactory::InitializeWithResources("FemaleNames", "MaleNames");
    if (Kestrix::PersonFactory::maleNames().empty() && Kestrix::PersonFactory::femaleNames().empty()) return 1;
    for (int i = 0; i < count; ++i) {
        std::optional<Kestrix::Person> person = Kestrix::PersonFactory::GetRandomPerson();
        std::printf("%s\n", person ? person->ToString().c_str() : "(no name for that gender)");
    }
    return 0;
}
