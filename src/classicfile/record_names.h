#pragma once
// An empire record's names as one line: the empire with its type and the
// leader with his title, as the summaries and the saved game's header show
// them. A name that already carries its type or title keeps it once, so an
// empire named for its type reads "Dominion", never "Dominion Dominion".

#include "classicfile/empire_record.h"

#include <string>

namespace vastrel::classicfile {

[[nodiscard]] std::string empireFullName(ClassicEmpireRecord const& r);
[[nodiscard]] std::string leaderFullName(ClassicEmpireRecord const& r);

}  // namespace vastrel::classicfile
