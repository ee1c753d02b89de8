// Keeping the per-object lists of a state as long as its object list.

#include "game/model/game_state.h"

namespace vastrel::game {

// Exactly the number of objects, also when a mod's replacement galaxy has
// fewer objects than the one it replaced: slot i must belong to object i.
void GameState::growObjectLists() {
    std::size_t const count = galaxy.objects.size();
    colonies.resize(count);
    std::uint8_t const seen = options.all_systems_seen ? 1 : 0;
    for (Empire& empire : empires) {
        empire.knowledge.objects_known.resize(count, seen);
    }
}

}  // namespace vastrel::game
