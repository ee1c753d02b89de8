/*
 * Answers whether the viewer could settle a planet by asking the rules, with the colony modules
 * kept from the first answer.
 */
#include "client/classic/main_window/colonizable_check.h"

#include "game/model/empire.h"
#include "game/rules/rules.h"

namespace vastrel::client::classic {

bool ColonizableCheck::allows(game::ObjectId planet) {
    game::Empire const* const viewer = state_->findEmpire(viewer_);
    if (viewer == nullptr) return false;
    // Filled only once the viewer is found.
    if (!modules_) modules_ = rules_->colonyModulesOf(*viewer);
    return rules_->canColonize(*state_, viewer_, planet, *modules_);
}

}  // namespace vastrel::client::classic
