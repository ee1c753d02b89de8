#pragma once
// Classic records with every field away from its default, for round trips,
// and the same records as a file of an older version reads them back.

#include "classicfile/file_records.h"

#include <cstdint>
#include <string>

namespace vastrel::classicfile::test {

inline constexpr std::uint64_t kSampleTraits = 3;

[[nodiscard]] ClassicEmpireRecord sampleEmpireRecord(std::uint64_t traits = kSampleTraits);
[[nodiscard]] ClassicDesign sampleDesign();
// One object of each class 1 to 10, a planet with its colony and a ship with
// its queue among them.
[[nodiscard]] std::vector<ClassicObject> sampleObjects();
[[nodiscard]] ClassicSystem sampleSystem(std::uint8_t number);

[[nodiscard]] ClassicSave sampleSave(std::string const& version = "1.95", std::uint64_t traits = kSampleTraits);
[[nodiscard]] ClassicEmpire sampleEmpire(std::string const& version = "1.95", std::uint64_t traits = kSampleTraits);
[[nodiscard]] ClassicMap sampleMap(std::string const& version = "1.95");

// The fields a file of `version` does not carry put back to their defaults,
// and experience cut to the whole byte that files before "1.46" hold.
void dropFieldsBefore(ClassicSave& save, std::string const& version);
void dropFieldsBefore(ClassicEmpire& empire, std::string const& version);
void dropFieldsBefore(ClassicMap& map, std::string const& version);

}  // namespace vastrel::classicfile::test
