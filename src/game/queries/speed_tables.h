#pragma once
// Per-design speed figures for the ships of one turn. A ship's speed walks
// every entry of its design for the few kinds of ability a speed reads, and
// a turn asks it of every ship at every reset of the movement points and
// again as they move; the figures of a design with all those parts working
// depend on the design and the data set alone. A turn opens a
// SpeedTableScope and Rules::vehicleSpeed on that thread reads them from a
// table made once per design. Each table keeps the hull and entries it was
// made from and is made again when the design no longer matches them, so
// designs may change while the scope is open; the data set may not. A ship
// with a broken part that gives speed walks the table's parts alone, and
// every speed asked without an open scope is worked out entry by entry, with
// the same results.

#include "game/model/game_state.h"
#include "game/queries/detail/speed_gathering.h"

#include <memory>

namespace vastrel::game {

class Rules;

namespace detail {
struct SpeedTables;
}

// Opens tables for the rules on this thread for the scope's lifetime; inside
// a scope already open for the same rules it uses that scope's tables.
class SpeedTableScope {
public:
    explicit SpeedTableScope(Rules const& rules);
    ~SpeedTableScope();
    SpeedTableScope(SpeedTableScope const&) = delete;
    SpeedTableScope& operator=(SpeedTableScope const&) = delete;

private:
    std::unique_ptr<detail::SpeedTables> own_;  // none when an outer scope serves
    detail::SpeedTables* outer_;
};

namespace detail {

// The figures the walk of a ship's parts would gather, from the open table
// of its design: false, with `figures` untouched, when no tables are open
// for the rules, or the vehicle is mothballed, holds unit stacks or names
// no design of the state.
[[nodiscard]] bool tabledSpeedFigures(Rules const& rules, GameState const& state, Vehicle const& vehicle,
                                      SpeedFigures& figures);

}  // namespace detail
}  // namespace vastrel::game
