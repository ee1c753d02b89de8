#pragma once
// Writing the running game as a classic saved game. The export works on the
// game as it is (or on a copy whose current player's turn it has started),
// never changes the caller's state, and either gives a whole classic save or
// one error text. What the classic format cannot hold is dropped or changed
// by fixed rules and counted under fixed texts for the user.

#include "classicfile/conversion_notes.h"
#include "classicfile/file_records.h"

#include "core/result.h"
#include "game/abilities/ability.h"
#include "game/model/cargo.h"
#include "game/model/colony.h"
#include "game/model/construction_queue.h"
#include "game/model/empire_log.h"
#include "game/model/game_state.h"
#include "game/model/message.h"
#include "game/model/orders.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::classicfile {

struct SaveExportOptions {
    std::uint64_t seed = 0;  // of the file's key header
    // Written into a simultaneous game's settings; empty: the target file's
    // name without its last extension.
    std::string gameName;
    // Installed mods that carry computer players or rules scripts.
    std::vector<std::string> scriptedModIds;
    // Whether the installed game holds a picture of that name; none: no
    // design may show a picture of its own.
    std::function<bool(std::string const&)> pictureExists;
};

// The classic number of every object, vehicle and fleet the file holds.
struct ExportNumbering {
    std::vector<std::uint16_t> objectNumbers;            // by object id; 0 for none
    std::map<std::int32_t, std::uint16_t> vehicleNumbers;  // by vehicle id
    std::map<std::int32_t, std::uint16_t> fleetNumbers;    // by fleet id, from 1 among the owner's
    std::vector<std::vector<game::FleetId>> empireFleets;  // per empire, in the engine's fleet order

    [[nodiscard]] std::uint16_t objectNumber(std::int32_t object) const noexcept;
    [[nodiscard]] std::uint16_t vehicleNumber(std::int32_t vehicle) const noexcept;
    [[nodiscard]] std::uint16_t fleetNumber(std::int32_t fleet) const noexcept;
};

using BuiltSave = core::Result<ClassicSave, std::string>;
using ExportOutcome = core::Result<std::monostate, std::string>;

// Builds the classic save and replaces the target with it in one step;
// nothing is written on any failure. The caller's state is never changed.
[[nodiscard]] ExportOutcome exportClassicSavedGame(game::Rules const& rules, game::GameState const& state,
                                                   std::filesystem::path const& target, ConversionNotes* notes,
                                                   SaveExportOptions options);
// The mods check, the start of the current player's turn on a copy when it
// has not started, and the conversion.
[[nodiscard]] BuiltSave buildClassicSave(game::Rules const& rules, game::GameState const& state, ConversionNotes* notes,
                                         SaveExportOptions const& options);
// Why the classic game could not hold this game's mods or pictures; none
// when it can.
[[nodiscard]] std::optional<std::string> checkModsForExport(game::Rules const& rules, game::GameState const& state,
                                                            SaveExportOptions const& options);
// The empire whose turn the export looks at: the player-turn empire when it
// names one, else the first living human, else empire 0.
[[nodiscard]] std::size_t chosenExportEmpire(game::GameState const& state) noexcept;

// The working record of one export, made, run and dropped inside one call.
class SaveExporter {
public:
    SaveExporter(game::Rules const& rules, game::GameState const& state, ConversionNotes& notes, SaveExportOptions options);

    // Every step in order; the save, or the first error.
    [[nodiscard]] BuiltSave run();
    // What the driver did before the conversion: it started the current
    // player's turn, fighting that many battles.
    void setTurnStart(bool started, std::int64_t battles) noexcept {
        turnStarted_ = started;
        battlesAtTurnStart_ = battles;
    }

    // Keeps the text as the first error unless one is kept already.
    void recordError(std::string text);
    [[nodiscard]] std::string const& firstError() const noexcept { return firstError_; }
    // Adds one to the count of a note text (ordered by the texts' bytes).
    void countNote(std::string const& text, std::int32_t times = 1);
    [[nodiscard]] std::map<std::string, std::int32_t> const& countedNotes() const noexcept { return countedNotes_; }
    // The text as the classic files show it; characters written as "?" are
    // counted.
    [[nodiscard]] std::string text(std::string_view utf8);
    [[nodiscard]] std::uint64_t unshownCharacters() const noexcept { return unshownCharacters_; }
    [[nodiscard]] std::uint64_t* unshownCounter() noexcept { return &unshownCharacters_; }

    // The lists every record shares.
    [[nodiscard]] std::vector<ClassicAbility> exportAbilities(std::span<game::Ability const> abilities);
    [[nodiscard]] ClassicQueue exportQueue(game::ConstructionQueue const& queue);
    [[nodiscard]] ClassicCargo exportCargo(game::Cargo const& cargo);
    // An order list in the sequence the player gave it; `colony` is the
    // holder when it is a colony.
    [[nodiscard]] ClassicOrderList exportOrders(game::OrderList const& orders, bool repeat, std::uint16_t position,
                                                game::Colony const* colony);

    // One log entry of the empire (player number, index); the messages it
    // attaches join `attached`.
    [[nodiscard]] ClassicLogEntry exportLogEntry(std::uint8_t playerNumber, std::size_t empire, std::set<std::int32_t>& attached,
                                                 game::LogEntry const& entry);
    // Appends nothing, one item, or up to three for resources.
    void exportPackageItem(game::PackageItem const& item, std::vector<ClassicTradeItem>& out);
    // One classic empire record per empire, appended to the save.
    void exportEmpires();

    ExportNumbering numbering;
    [[nodiscard]] ClassicSave& save() noexcept { return save_; }
    [[nodiscard]] game::GameState const& state() const noexcept { return state_; }

private:
    // Limits, numbering, turn state and the parts that do not depend on the
    // game's content.
    void checkLimits();
    void numberObjects();
    void numberFleets();
    void exportTurnState();
    void exportFixedParts();
    // Settings, victory, current player, seed, scenario and timed events;
    // the date and summary after the vehicles.
    void exportSettings();
    void exportTimedEvents();
    void exportDateAndSummary();
    // Systems, starting points, designs, space objects with their colonies,
    // vehicles and launches.
    void exportSystems();
    void exportStartingPoints();
    void exportDesigns();
    void exportObjects();
    [[nodiscard]] ClassicColony exportColony(game::Colony const& colony);
    void exportVehicles();
    void exportLaunches();
    // The counted notes as details, the explanations and closing sentences.
    void addClosingNotes();

    ClassicEmpireRecord exportEmpire(game::Empire const& empire);
    void exportResearch(game::Empire const& empire, ClassicEmpireRecord& record);
    void exportPolitics(game::Empire const& empire, ClassicEmpireRecord& record);
    void exportLog(game::Empire const& empire, ClassicEmpireRecord& record);
    void exportFleets(game::Empire const& empire, ClassicEmpireRecord& record);
    [[nodiscard]] std::int32_t specificTarget(game::IntelItem const& item) const;
    [[nodiscard]] ClassicMessage exportMessage(game::Message const& message);
    // The cargo kind of a load, drop, launch or recover order.
    [[nodiscard]] std::uint8_t cargoKindOf(game::Order const& order, std::string const& note);
    // The classic order of an engine order; none when it is not written.
    [[nodiscard]] std::optional<ClassicOrder> exportOrder(game::Order const& order, game::Colony const* colony);
    void objectTarget(std::int32_t object, ClassicOrder& out);
    void vehicleTarget(std::int32_t vehicle, ClassicOrder& out);
    [[nodiscard]] std::optional<ClassicOrder> exportManipulation(game::Order const& order);
    // Use Facility's target: the distinct kind of the colony's facility at
    // the order's position, counted from 1.
    [[nodiscard]] std::uint16_t facilityTarget(std::int32_t amount, game::Colony const* colony) const;
    void place(game::Location const& location, ClassicOrder& out) const;
    [[nodiscard]] bool isEmpire(game::EmpireId empire) const noexcept;

    game::Rules const& rules_;
    game::GameState const& state_;
    ConversionNotes& notes_;
    SaveExportOptions options_;
    ClassicSave save_;
    std::string firstError_;
    std::map<std::string, std::int32_t> countedNotes_;
    std::uint64_t unshownCharacters_ = 0;
    bool turnStarted_ = false;
    std::int64_t battlesAtTurnStart_ = 0;
    std::map<std::int32_t, std::int32_t> startMovement_;  // by vehicle id
};

// An empire's interface options and encounter switches as the options
// block of a classic empire record; the turn-end place stays 0.
[[nodiscard]] ClassicEmpireOptions interfaceOptionsToClassic(game::InterfaceSettings const& interface, std::uint8_t clearOrdersOnEncounter,
                                                             std::uint8_t avoidTaggedMinefields, std::uint8_t avoidRestrictedSystems,
                                                             std::uint8_t chooseColonyType);

// One combat strategy at its position (from 0) as a classic strategy, its
// settings as combat reads them; `unshown` counts the name's characters
// written as "?".
[[nodiscard]] ClassicStrategy exportStrategy(game::Strategy const& strategy, std::int64_t position, std::uint64_t* unshown);

// Speed, costs and type code of a classic design from the engine design;
// the record keeps what it has when the hull is not one of the data set.
void designFigures(game::Rules const& rules, game::Design const& design, ClassicDesign& classic);

}  // namespace vastrel::classicfile
