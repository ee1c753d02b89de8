#pragma once
// What moved during one turn, day by day, for the movement replay: the
// vehicles as the log first met them, where they stood when the turn began,
// and for each of the turn's days the moves, arrivals, departures and colony
// owner changes. Recorded from a fresh run of the turn's movement on a copy
// of its starting state, or estimated from where the vehicles stood at the
// end of the previous turn and where they stand now. Once finished a log is
// shared read-only.

#include "game/model/colony.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/location.h"
#include "game/model/vehicle.h"
#include "game/turn/turn_records.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace vastrel::client::classic {

class ClassicSession;

// A finished log holds exactly this many days.
inline constexpr std::int32_t kLoggedDays = 30;
// While recording, the changes of every day after the turn's last land on
// one further entry: the finished log drops it, so nothing beyond it is kept.
inline constexpr std::int32_t kRecordedDayLimit = kLoggedDays + 1;
// The day of an estimated jump to another system.
inline constexpr std::int32_t kEstimatedJumpDay = 15;

struct LoggedMove {
    game::VehicleId vehicle;
    game::Location from;
    game::Location to;

    friend bool operator==(LoggedMove const&, LoggedMove const&) = default;
};

struct LoggedArrival {
    game::VehicleId vehicle;
    game::Location location;

    friend bool operator==(LoggedArrival const&, LoggedArrival const&) = default;
};

struct OwnerChange {
    game::ObjectId object;
    game::EmpireId owner;

    friend bool operator==(OwnerChange const&, OwnerChange const&) = default;
};

// The changes of one day, each list in recording order.
struct MovementDay {
    std::vector<LoggedMove> moves;
    std::vector<LoggedArrival> arrivals;      // vehicles that appeared
    std::vector<game::VehicleId> departures;  // vehicles that left the game
    std::vector<OwnerChange> ownerChanges;
    std::vector<game::ObjectId> lostColonies;  // objects whose colony disappeared

    friend bool operator==(MovementDay const&, MovementDay const&) = default;
};

using ColonyOwnerMap = std::map<game::ObjectId, game::EmpireId>;
using PositionMap = std::map<game::VehicleId, game::Location>;

struct MovementLog {
    // The turn of the state the recorded movement led to; -1 while recording.
    std::int32_t turn = -1;
    // Recorded from a fresh run of the movement, not estimated.
    bool exact = true;
    std::map<game::VehicleId, game::Vehicle> vehicles;  // as first met
    PositionMap startPositions;
    ColonyOwnerMap startOwners;  // object -> owner of its colony
    std::vector<MovementDay> days;
    // Where the recording stands; emptied when the log is finished.
    PositionMap positions;
    ColonyOwnerMap owners;

    friend bool operator==(MovementLog const&, MovementLog const&) = default;
};

using SharedMovementLog = std::shared_ptr<MovementLog const>;

// The object id of each colony slot that holds a colony, with its owner.
[[nodiscard]] ColonyOwnerMap colonyOwners(std::vector<std::optional<game::Colony>> const& colonies);

// --- Recording a run of the turn's movement (movement_log.cpp). ---
// A log ready for recording, from the state at the start of the turn.
[[nodiscard]] MovementLog startMovementLog(game::GameState const& start);
// One step as the movement reports it. Live moves (day 0) and minefield
// passes are no moves of the turn's days and are ignored.
void recordMovementStep(MovementLog& log, game::MovementStep const& step);
// The state at the end of day `day` (from 1): what no step reported, the
// vehicles that appeared or left and the colonies that changed hands.
void recordDayEnd(MovementLog& log, std::int32_t day, game::GameState const& state);
// The log with the given turn and exactly kLoggedDays days, to be shared.
[[nodiscard]] SharedMovementLog finishMovementLog(MovementLog&& log, std::int32_t turn);

// The log of the last turn processed here, recorded from the session's run
// of it again on the copy of its starting state and finished with the
// state's turn; none when the session keeps no such copy or the run failed
// (movement_log_session.cpp).
[[nodiscard]] SharedMovementLog recordLastTurn(ClassicSession& session);

// --- Estimating a turn without a run of it (movement_log_estimate.cpp). ---
// From where the vehicles stood at the end of the previous turn (with their
// facings where known) and where those the viewer sees stand now: moves
// inside a system spread one sector at a time over the turn, a jump to
// another system on kEstimatedJumpDay, the rest arriving or leaving on the
// last day. No colony owner changes are estimated.
[[nodiscard]] SharedMovementLog estimateMovementLog(PositionMap const& previousPositions,
                                                    game::GameState const& state,
                                                    std::set<game::VehicleId> const& seenVehicles,
                                                    std::int32_t turn,
                                                    std::map<game::VehicleId, std::int32_t> const& previousFacings);

// The viewer's vehicles that change place during the log, in the order of
// their first move.
[[nodiscard]] std::vector<game::VehicleId> shipsThatMoved(MovementLog const& log, game::EmpireId viewer);

// The larger of the two coordinate distances of the sectors.
[[nodiscard]] std::int32_t sectorDistance(game::Sector from, game::Sector to) noexcept;

}  // namespace vastrel::client::classic
