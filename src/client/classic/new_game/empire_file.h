#pragma once
// Empire files: one empire of a game setup kept between games as a TOML text
// that names every data-set record (traits, cultures, hulls, components,
// mounts, ministers) by its name, never by its place, so that it reads back
// over another data set. The reader is tolerant: a value of the wrong type
// counts as missing and takes its default, names are matched with the data
// set's name rule, and whatever it has to drop or change becomes a warning
// beside the result. Only four things refuse a file: it is no TOML, its
// format is none this version reads, it has no empire name, or no race
// table. Neither function touches the disk but for the reader's listing of
// the installed minister styles.

#include "game/galaxy/game_setup.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

inline constexpr std::string_view kEmpireFileHeader = "# Vastrel empire file";
// The format written; formats 1 up to it are read alike.
inline constexpr std::int64_t kEmpireFileFormat = 4;

// An empire read from an empire file of the engine's own or imported from a
// classic one: the empire, whose computer player is the built-in one, and
// one whole sentence per thing dropped or changed, in the order met.
struct LoadedEmpire {
    game::EmpireSetup setup;
    std::vector<std::string> warnings;

    friend bool operator==(LoadedEmpire const&, LoadedEmpire const&) = default;
};

// The whole file: the header line, the TOML text of the root table and a
// line end. The race is written in full also for an empire that plays a
// preset; designs whose hull is not in the data set, and design entries
// whose component is not, are left out. The password check is never
// written: the key stays, empty.
[[nodiscard]] std::string empireFileText(game::Rules const& rules, game::EmpireSetup const& setup);

// The empire a text holds, checked against the data set of the game being
// set up, or the text of the refusal (the warnings met before it dropped).
// A race equal to one of its preset's tiers comes back as that preset and
// tier; any other as a race of the empire's own.
[[nodiscard]] std::variant<std::string, LoadedEmpire> parseEmpireFile(game::Rules const& rules, std::string_view text);

}  // namespace vastrel::client::classic
