#pragma once
// The `settings` table of an empire file: the standing choices of a running
// empire (its ministers, what orders do on an encounter, what routes avoid)
// and, in its `interface` table, the window options of the classic screens.
// Every value is written by its name or as a plain number, and read back
// through the same key tables, so a key can never be written by one mapping
// and read by another. The window state the file does not carry (the log's
// position and scroll, the tabs and steps of later windows) keeps the
// defaults of a new record.

#include "game/galaxy/game_setup.h"

#include <toml++/toml.h>

#include <string>
#include <vector>

namespace vastrel::client::classic {

[[nodiscard]] toml::table empireSettingsTable(game::EmpireSettings const& settings);

// The settings a table gives, starting from a new record: each key that is
// missing or cannot be taken keeps its default, numbers are held to their
// fields' ranges, and a minister name that is none adds "Unknown minister {}
// ignored." to the warnings.
[[nodiscard]] game::EmpireSettings readEmpireSettings(toml::table const& table, std::vector<std::string>& warnings);

}  // namespace vastrel::client::classic
