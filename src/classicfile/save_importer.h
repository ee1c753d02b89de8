#pragma once
// Opening a classic saved game as a game of the engine. The import is whole
// or nothing: a complete game state that passes the engine's consistency
// check, or one error text and no state. What does not carry over is told
// in the caller's notes, which keep what was added even when the import
// fails.

#include "classicfile/conversion_notes.h"
#include "classicfile/file_records.h"

#include "core/result.h"
#include "game/abilities/ability.h"
#include "game/model/cargo.h"
#include "game/model/construction_queue.h"
#include "game/model/game_state.h"
#include "game/model/message.h"
#include "game/model/orders.h"
#include "game/names/model_names.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::classicfile {

using ImportedGame = core::Result<game::GameState, std::string>;

// Reads the file (at most 1 GiB) for the data set's racial-trait count and
// converts it; every error text begins with the path. The classic file holds
// passwords in clear: each becomes a verifier bound to `gameId`, the id the
// caller writes into the saved game's header (0 refuses a game with a
// password).
[[nodiscard]] ImportedGame importClassicSavedGame(game::Rules const& rules, std::filesystem::path const& path, std::uint64_t gameId,
                                                  ConversionNotes* notes);

// Converts a save already read.
[[nodiscard]] ImportedGame convertSavedGame(game::Rules const& rules, ClassicSave const& save, std::uint64_t gameId,
                                            ConversionNotes* notes);

// An intelligence project whose classic target is resolved once the whole
// game is converted.
struct PendingIntelTarget {
    std::size_t empire = 0;
    std::size_t project = 0;  // its place in the empire's list
    std::int32_t specific_target = 0;

    friend bool operator==(PendingIntelTarget const&, PendingIntelTarget const&) = default;
};

// The working record of one import, made, run and dropped inside one call.
class SaveImporter {
public:
    SaveImporter(game::Rules const& rules, ClassicSave const& save, std::uint64_t gameId, ConversionNotes& notes);

    // The steps in order; the state, or the first error that stopped them.
    [[nodiscard]] ImportedGame run();

    // Adds one to the count of a note text.
    void countNote(std::string const& text);
    // Keeps the text as the first error unless one is kept already.
    void setFirstError(std::string text);
    [[nodiscard]] std::string const& firstError() const noexcept { return firstError_; }

    // A 1-based record number checked against a data-set table: its 0-based
    // index, or none and the first error.
    std::optional<std::size_t> checkRecordReference(std::uint32_t number, std::size_t tableSize, std::string_view fileName,
                                                    std::string_view subject);
    // A classic system number: -1 for 0 or for one beyond the state's systems
    // (that one also sets the first error), else the number minus one.
    std::int32_t checkSystemReference(std::uint32_t number, std::string_view subject);
    // The same for a classic design number against the state's designs.
    std::int32_t checkDesignReference(std::uint32_t number, std::string_view subject);

    // The classic queue, cargo, population and abilities as the engine's.
    // `subject` names the holder in reference messages.
    [[nodiscard]] game::ConstructionQueue convertQueue(ClassicQueue const& queue, std::string_view subject);
    [[nodiscard]] game::Cargo convertCargo(ClassicCargo const& cargo, std::string_view subject);
    [[nodiscard]] game::PopulationGroups convertPopulation(std::vector<ClassicPopulationGroup> const& groups);
    [[nodiscard]] std::vector<game::Ability> convertAbilities(std::vector<ClassicAbility> const& abilities);

    // The empires, then their intelligence projects.
    void importEmpires();
    // The designs at their classic positions, then the empires' queue types.
    void importDesigns();
    void importQueueTypes();

    // Ships, bases and unit groups, then the colonies in their planets'
    // slots.
    void importVehicles();
    void importColonies();
    // The fleets with their members and chosen leaders, then the orders of
    // every vehicle and colony.
    void importFleets();
    void importOrders();

    // One classic order list of a vehicle or a colony of `owner` (either may
    // be null) as the engine's, turned to start at the classic current
    // order; `repeatPosition` receives the holder's repeat position.
    [[nodiscard]] game::OrderList convertOrders(ClassicOrderList const& list, game::EmpireId owner, game::Vehicle const* vehicle,
                                                game::Colony const* colony, std::uint16_t& repeatPosition);
    // Counts the note of an order that is left out.
    void dropOrder(std::string const& text);

    // The empires' logs with the messages they carry (each from its
    // recipient's log), the timed events and the starting points.
    void importLogs();
    void importTimedEvents();
    void importStartingPoints();
    // An item offered or asked for by a classic message; none (and a
    // counted note) for one the engine has no counterpart of.
    [[nodiscard]] std::optional<game::PackageItem> convertTradeItem(ClassicTradeItem const& item);
    // Each empire's knowledge from the classic sets, the intelligence
    // targets and the turn state of a turn-based game.
    void importKnowledge();
    // Racial points, the order of the records and the engine's own
    // recomputation of knowledge, colony detection and economy figures.
    void finishState();

    [[nodiscard]] std::vector<PendingIntelTarget> const& pendingIntelTargets() const noexcept { return pendingIntelTargets_; }

    // The engine object and vehicle that each classic object became.
    [[nodiscard]] std::vector<std::pair<std::int32_t, std::int32_t>> const& objectIds() const noexcept { return objectIds_; }
    // The ids a 1-based classic object number became; both -1 for 0 and for
    // a number beyond the save's objects.
    [[nodiscard]] std::pair<std::int32_t, std::int32_t> objectIdsOf(std::uint32_t number) const noexcept;
    // From (engine empire, classic fleet number) to the fleet made of it.
    [[nodiscard]] std::map<std::pair<std::int32_t, std::uint16_t>, game::FleetId> const& fleetIds() const noexcept { return fleetIds_; }

    // The counted notes as details, the explanations their texts call for
    // and the two closing sentences.
    void addClosingNotes();

    [[nodiscard]] std::map<std::string, std::int32_t> const& countedNotes() const noexcept { return countedNotes_; }
    [[nodiscard]] game::GameState const& state() const noexcept { return state_; }
    // The state being built, for the steps and their tests.
    [[nodiscard]] game::GameState& state() noexcept { return state_; }

private:
    // Turn, seed and random state, the mods, the tech-area check and the
    // data checksums.
    void importDateAndChecks();
    // Game options and victory conditions.
    void importOptions();
    void importAllowedTechAreas();
    // The systems, then the stellar objects with their warp links and the
    // colony slots.
    void importSystems();
    void importObjects();
    void linkWarpPoints();
    // Scenario flags and name.
    void importScenario();

    // One classic empire record; false when its research areas stop the
    // import (the empire is then not appended).
    bool importEmpire(std::size_t position, ClassicEmpireRecord const& record);
    void importIntelligence();

    enum class GroupOutcome { Kept, Dropped, Empty };
    // A unit group's units, name and movement; Empty gives its id back.
    GroupOutcome importUnitGroup(ClassicObject const& classic, std::string const& label, game::Vehicle& vehicle);
    // False when the ship is dropped.
    bool importShip(ClassicObject const& classic, std::string const& label, game::Vehicle& vehicle);

    // What holds an order list being converted.
    struct OrderOwner {
        game::EmpireId owner;
        game::Vehicle const* vehicle = nullptr;
        game::Colony const* colony = nullptr;
    };
    // A converted order, or none where a classic order was left out.
    using OrderStep = std::optional<game::Order>;
    void convertOrder(ClassicOrder const& classic, OrderOwner const& holder, std::vector<OrderStep>& steps);
    // The cargo kinds a launch of every kind acts on: fighters, satellites,
    // mines and drones that the holder's cargo holds.
    [[nodiscard]] std::vector<std::uint8_t> launchedKinds(OrderOwner const& holder) const;
    [[nodiscard]] std::optional<game::VehicleType> unitTypeOf(std::int32_t design) const noexcept;
    // Use Facility's position of the k-th distinct facility kind of a colony.
    [[nodiscard]] std::int32_t facilityPosition(game::Colony const* colony, std::int32_t k) const;

    // The subject key of a log entry by its classic kind and picture key.
    [[nodiscard]] std::string logSubject(ClassicLogEntry const& entry) const;
    // The message of a recipient's log entry; its id.
    std::int32_t importMessage(ClassicMessage const& message, ClassicLogEntry const& entry, std::size_t recipient, std::int32_t turn);
    void resolveIntelTargets();
    void importTurnState();

    game::Rules const& rules_;
    ClassicSave const& save_;
    std::uint64_t gameId_;
    ConversionNotes& notes_;
    game::GameState state_;
    std::string firstError_;
    // Per object of the save: the engine object and vehicle it became, -1
    // for none (filled by the galaxy and vehicle steps).
    std::vector<std::pair<std::int32_t, std::int32_t>> objectIds_;
    std::map<std::string, std::int32_t> countedNotes_;
    std::vector<PendingIntelTarget> pendingIntelTargets_;
    std::map<std::pair<std::int32_t, std::uint16_t>, game::FleetId> fleetIds_;
};

// A classic 1-based choice byte as an engine level 0 to highest: 0 for 0,
// else the byte less one, held to highest.
[[nodiscard]] constexpr std::int32_t classicLevel(std::uint8_t choice, std::int32_t highest) noexcept {
    if (choice == 0) return 0;
    return choice - 1 < highest ? choice - 1 : highest;
}

}  // namespace vastrel::classicfile
