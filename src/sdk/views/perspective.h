#pragma once
// Whose view of a game scripts and bots read: an empire's (or nobody's) and
// whether the whole state is read as it is. An empire's perspective builds
// its reduced copy of the state once (game::empireView) and shares it among
// its copies; the last copy frees it. The rules, and a whole perspective's
// state, are borrowed: the caller keeps them alive as long as the
// perspective and anything made from it.

#include "game/model/empire.h"
#include "game/model/game_state.h"

#include <cstdint>
#include <memory>

namespace vastrel::game {
class Rules;
}

namespace vastrel::sdk {

class Perspective {
public:
    struct Options {
        bool whole = false;              // read the given state itself; build no view
        bool skipEmptyVehicles = false;  // leave out vehicles whose count is 0 or less
    };

    // `empire` is an unsigned 32-bit id; all bits set (or any id that names
    // no empire) makes a spectator.
    Perspective(game::Rules const& rules, game::GameState const& state, std::uint32_t empire, Options options);

    [[nodiscard]] game::Rules const& rules() const noexcept { return *rules_; }
    // The view when one was built, else the given state.
    [[nodiscard]] game::GameState const& state() const noexcept { return *state_; }
    [[nodiscard]] std::uint32_t empire() const noexcept { return empire_; }
    [[nodiscard]] Options options() const noexcept { return options_; }
    // The state's empire of the perspective's id, or null when the id is
    // none or beyond the empires.
    [[nodiscard]] game::Empire const* ownEmpire() const noexcept;
    // Whether the perspective may read the design: a design of the state
    // that is its empire's own, seen by it, or of (or carried by) a vehicle
    // in its view; every design of the state for a whole perspective.
    [[nodiscard]] bool knowsDesign(std::uint32_t design) const;
    // Whether its empire has explored the system; every system for a whole
    // perspective, none without an empire.
    [[nodiscard]] bool hasExplored(game::SystemId system) const noexcept;
    // Whether the view is shared with `other` (copies share one).
    [[nodiscard]] bool sharesViewWith(Perspective const& other) const noexcept;

private:
    game::Rules const* rules_;
    std::shared_ptr<game::GameState const> view_;
    game::GameState const* state_;
    std::uint32_t empire_;
    Options options_;
};

}  // namespace vastrel::sdk
