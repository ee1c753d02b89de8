/*
 * Chooses which game state a perspective reads and answers what its empire may know from it. The
 * constructor keeps the given state or swaps in a reduced copy, and the queries then go through
 * state_ alone. Whole perspectives skip the knowledge checks, though a design id must still exist.
 */
#include "sdk/views/perspective.h"

#include "game/queries/unit_stacks.h"
#include "game/turn/empire_view.h"

#include <algorithm>

namespace vastrel::sdk {

Perspective::Perspective(game::Rules const& rules, game::GameState const& state, std::uint32_t empire,
                         Options options)
    : rules_(&rules), state_(&state), empire_(empire), options_(options) {
    if (options_.whole) return;
    // An id past the signed range names no empire either: the view for nobody.
    view_ = std::make_shared<game::GameState const>(
        game::empireView(rules, state, static_cast<std::int32_t>(empire)));
    // The pointer aims at the heap object view_ owns, so it stays right in every copy of the
    // perspective.
    state_ = view_.get();
}

game::Empire const* Perspective::ownEmpire() const noexcept {
    if (empire_ >= state_->empires.size()) return nullptr;
    return &state_->empires[empire_];
}

bool Perspective::knowsDesign(std::uint32_t design) const {
    if (design >= state_->designs.size()) return false;
    if (options_.whole) return true;
    game::Empire const* const own = ownEmpire();
    auto const index = static_cast<std::int32_t>(design);
    if (own != nullptr) {
        if (static_cast<std::uint32_t>(state_->designs[design].owner.value) == empire_) return true;
        if (own->knowledge.hasSeenDesign(index)) return true;
    }
    // A spectator, with no knowledge to consult, comes straight here and knows just the designs
    // found on vehicles in the view.
    return std::any_of(state_->vehicles.begin(), state_->vehicles.end(), [&](game::Vehicle const& vehicle) {
        if (vehicle.design == index) return true;
        if (vehicle.stacks.empty()) return false;  // a single stack of its own design
        game::UnitStacks const stacks = game::unitStacks(vehicle);
        return std::any_of(stacks.begin(), stacks.end(),
                           [&](game::UnitStack const& stack) { return stack.design == index; });
    });
}

bool Perspective::hasExplored(game::SystemId system) const noexcept {
    if (options_.whole) return true;
    game::Empire const* const own = ownEmpire();
    return own != nullptr && own->knowledge.hasExplored(system);
}

bool Perspective::sharesViewWith(Perspective const& other) const noexcept {
    // Without the null test two whole perspectives, which hold no view, would count as sharing
    // one.
    return view_ != nullptr && view_ == other.view_;
}

}  // namespace vastrel::sdk
