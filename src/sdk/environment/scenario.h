#pragma once
// A scenario of a mod: a prepared game with its setup, values for the mod's
// own game options and objectives, read from one TOML file in the mod's
// scenarios folder. The reader checks every key and value and yields a
// scenario only from a file without any problem.

#include "core/result.h"
#include "game/galaxy/game_setup.h"
#include "learn/condition.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vastrel::sdk {

struct ScenarioObjective {
    std::string name;  // a declaration name, unique within the scenario
    std::string text;
    std::optional<std::int32_t> empire;  // a position in the setup's empires; none: every empire
    learn::Condition when;
    std::optional<bool> victory;
    std::string action;  // an action a rules mod registers; empty for none
    std::optional<std::int32_t> byTurn;
    std::int32_t line = 0;  // where its table begins

    friend bool operator==(ScenarioObjective const&, ScenarioObjective const&) = default;
};

struct Scenario {
    std::string modId;
    std::string name;   // the file name without the folder and ".toml"
    std::string title;  // the name when the file gives none
    std::string summary;
    // The setup's scenario texts stay empty here; starting a game fills them.
    game::GameSetup setup;
    std::vector<std::pair<std::string, std::int64_t>> options;  // by name in byte order; true is 1
    std::vector<ScenarioObjective> objectives;                  // in file order
    // The line of each setup empire's preset, by position; 0 for one without.
    std::vector<std::int32_t> presetLines;

    friend bool operator==(Scenario const&, Scenario const&) = default;
};

// A scenario, or every problem of its file (never empty).
using ScenarioResult = core::Result<Scenario, std::vector<std::string>>;

// Every problem begins with the label ("mod <id>: scenarios/<name>.toml").
// The text is read whole: its caller bounds its size.
[[nodiscard]] ScenarioResult readScenario(std::string_view text, std::string_view label, std::string_view modId,
                                          std::string_view name);

// The scenario as far as its file reads, beside all its problems, so that
// a check can judge what the reader cannot (the data set's race presets) of
// a file with other problems too, in the same run. A file whose TOML does
// not parse gives an empty scenario and that one problem.
struct ScenarioReading {
    Scenario scenario;
    std::vector<std::string> problems;
};
[[nodiscard]] ScenarioReading readScenarioAsFarAsItGoes(std::string_view text, std::string_view label,
                                                        std::string_view modId, std::string_view name);

}  // namespace vastrel::sdk
