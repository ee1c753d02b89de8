#pragma once
// The [setup] table of a lesson: how the lesson's new game differs from a
// quick start. The client builds the game setup from the race, the seed and
// the number of computer empires, then lets the record write the rest.

#include "game/galaxy/game_setup.h"
#include "learn/file_problems.h"

#include <toml++/toml.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::learn {

// A field the file did not give leaves the game setup as it is. The indexes
// keep the game options' own orders.
struct LessonSetup {
    std::optional<std::int64_t> seed;
    std::string race;  // a race preset of the data set
    std::int32_t computerPlayers = 0;
    std::optional<std::int32_t> systems;
    std::string quadrant;                      // handed on as written
    std::optional<std::uint32_t> quadrantSize;  // 0 small, 1 medium, 2 large
    bool turnBased = true;
    std::optional<std::uint32_t> techLevel;  // 0 low, 1 medium, 2 high
    std::optional<std::uint32_t> techCost;
    std::optional<std::int64_t> startingResources;
    std::optional<std::int32_t> startingPlanets;  // 1, 3, 5 or 10
    std::optional<std::uint32_t> events;          // 0 none to 3 high
    std::optional<std::uint32_t> aiDifficulty;    // 0 low, 1 medium, 2 high
    std::optional<bool> noTacticalCombat;
    std::optional<bool> completeTechTree;
    std::optional<bool> allSystemsSeen;
    std::optional<bool> omnipresent;
    std::optional<bool> noRuins;
    std::vector<std::string> startingShips;  // design types of the player's ships, as written

    // Writes every given field but the seed, race and computer players into
    // the setup, and the player's starting ships into the extras. A lesson
    // plays turn by turn unless its file says otherwise.
    void applyTo(game::GameSetup& setup, game::NewGameExtras& extras) const;

    friend bool operator==(LessonSetup const&, LessonSetup const&) = default;
};

// The value of a lesson's "setup" key into the record, its problems through
// the lesson's collector; the record keeps what was read either way.
void readLessonSetup(FileProblems& problems, toml::node const& value, LessonSetup& setup);

}  // namespace vastrel::learn
