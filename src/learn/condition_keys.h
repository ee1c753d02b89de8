#pragma once
// The keys of a condition ("colonies = 5", "window = \"planets\""): their
// codes, the kind of value each takes, the vocabularies of the text keys and
// the progress labels of the number keys.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace vastrel::learn {

// The code is the key's row in the key table and what a condition stores.
enum class ConditionKey : std::uint8_t {
    Window = 0,
    Selected = 1,
    Command = 2,
    Order = 3,
    Tab = 4,
    Picking = 5,
    MovementLines = 6,
    Route = 7,
    DesignComponents = 8,
    DesignHullChosen = 9,
    DesignTypeChosen = 10,
    DesignNamed = 11,
    DesignVehicle = 12,
    SimulatorOwners = 13,
    SimulatorItems = 14,
    SimulatorOwner = 15,
    DraftMessageType = 16,
    DraftTreaty = 17,
    BattleBegun = 18,
    BattleOrder = 19,
    BattleTurn = 20,
    Turn = 21,
    TurnsPassed = 22,
    Colonies = 23,
    Population = 24,
    Ships = 25,
    Bases = 26,
    Units = 27,
    Fleets = 28,
    FleetShips = 29,
    Designs = 30,
    ResearchQueued = 31,
    ConstructionQueued = 32,
    TechsResearched = 33,
    SystemsExplored = 34,
    EmpiresMet = 35,
    Treaties = 36,
    Treaty = 37,
    EnemyShipsDestroyed = 38,
    PlanetsCaptured = 39,
    Score = 40,
    Minerals = 41,
    Organics = 42,
    Radioactives = 43,
    Option = 44,
};

inline constexpr std::size_t kConditionKeyCount = 45;

enum class ConditionValueKind : std::uint8_t {
    Number = 0,  // at least this many; at least 1, but `turn` takes 0
    Text = 1,    // a name from the key's vocabulary
    Flag = 2,
};

struct ConditionKeyInfo {
    ConditionKey key = ConditionKey::Turn;
    std::string_view name;
    ConditionValueKind valueKind = ConditionValueKind::Number;
    // What a lesson's progress shows for a number key; empty for the others.
    std::string_view label;
};

// The 45 rows in code order.
[[nodiscard]] std::span<ConditionKeyInfo const> conditionKeys() noexcept;
// Exact and case-sensitive.
[[nodiscard]] ConditionKeyInfo const* findConditionKey(std::string_view name) noexcept;
// The caller passes a key of the table.
[[nodiscard]] ConditionKeyInfo const& conditionKeyInfo(ConditionKey key) noexcept;

// What the refusal of a text calls the values of a text key ("window id",
// "order kind"); empty for a number or flag key.
[[nodiscard]] std::string_view conditionValueNoun(ConditionKey key) noexcept;
// Whether a text key takes the text; false for a number or flag key.
[[nodiscard]] bool isConditionKeyText(ConditionKey key, std::string_view text);

// What the `picking` key takes: the orders whose place the main window waits
// for ("move-to" ... "location").
[[nodiscard]] std::span<std::string_view const> orderPicks() noexcept;

// A design type name of the computer players or "Colony", matched as the data
// set matches names (case and surrounding blanks ignored).
[[nodiscard]] bool isConditionDesignType(std::string_view text) noexcept;

// The slugs of the diplomatic message types, as the Communicate window's
// tags name them ("general-message", "propose-treaty", "gift", ...).
[[nodiscard]] std::vector<std::string_view> messageTypeIds();
// The treaty ids followed by "none": what a message being written may name.
[[nodiscard]] std::vector<std::string_view> draftTreatyIds();

}  // namespace vastrel::learn
