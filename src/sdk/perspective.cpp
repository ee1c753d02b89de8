#include "sdk/perspective.h"

#include "game/turn/empire_view.h"

namespace vastrel::sdk {

Perspective::Perspective(game::Rules const& rules, game::GameState const& state, std::uint32_t empire,
                         Options options)
    : rules_(&rules), state_(&state), empire_(empire), options_(options) {
    if (options_.whole) return;
    // An id past the signed range names no empire either: the view for nobody.
    view_ = std::make_shared<game::GameState const>(
        game::empireView(rules, state, static_cast<std::int32_t>(empire)));
    state_ = view_.get();
}

game::Empire const* Perspective::ownEmpire() const noexcept {
    if (empire_ >= state_->empires.size()) return nullptr;
    return &state_->empires[empire_];
}

bool Perspective::sharesViewWith(Perspective const& other) const noexcept {
    return view_ != nullptr && view_ == other.view_;
}

}  // namespace vastrel::sdk
