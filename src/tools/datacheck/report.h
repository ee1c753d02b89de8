#pragma once
// What vastrel-datacheck prints about a loaded data set.

#include "ruleset/load.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace vastrel::datacheck {

struct AbilityUse {
    // Ability type name as written -> uses; differently spelled names count
    // apart, so a modder sees a misspelling as a name of its own.
    std::map<std::string, std::int32_t> abilities;
    std::set<std::string> damageTypes; // of the weapons
};

// The abilities of every component, facility, vehicle size and system type,
// the entries of every stellar ability type, and the damage types of the
// weapons.
[[nodiscard]] AbilityUse summarizeAbilities(ruleset::Ruleset const& ruleset);

// The report on standard output from the "Data set:" line on: counts and the
// ability summary when the data set could be read, then every problem.
[[nodiscard]] std::string formatReport(std::string_view folder, ruleset::LoadResult const& result, bool verbose);

}  // namespace vastrel::datacheck
