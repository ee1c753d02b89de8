// What an empire learns as its ships move, and how it names and forgets
// what it learned: explored systems, known warp links, warp point names and
// designs not seen for a long time.

#include "game/model/game_state.h"

#include <cstdint>
#include <string>

namespace vastrel::game {
namespace {

// A design is forgotten once it has not been seen for more than this.
constexpr std::int64_t kDesignMemoryTurns = 50;

}  // namespace

void GameState::markSystemSeen(EmpireId empire, SystemId system) {
    Empire* const seer = findEmpire(empire);
    if (seer == nullptr || findSystem(system) == nullptr) return;
    seer->knowledge.markExplored(system, galaxy.systems.size());
}

void GameState::markWarpLinkKnown(EmpireId empire, ObjectId warpPoint) {
    Empire* const seer = findEmpire(empire);
    Object const* const object = findObject(warpPoint);
    if (seer == nullptr || object == nullptr) return;
    seer->knowledge.markLinkKnown(warpPoint, galaxy.objects.size());
    if (findObject(object->destination) != nullptr)
        seer->knowledge.markLinkKnown(object->destination, galaxy.objects.size());
}

bool GameState::knowsWarpLink(EmpireId empire, ObjectId warpPoint) const {
    if (empire.isNone() || options.omnipresent) return true;
    Empire const* const seer = findEmpire(empire);
    return seer != nullptr && seer->knowledge.knowsLink(warpPoint);
}

std::string GameState::warpPointName(EmpireId empire, ObjectId warpPoint) const {
    std::string const plain = "Warp Point";
    Object const* const object = findObject(warpPoint);
    Object const* const far = object != nullptr ? findObject(object->destination) : nullptr;
    if (far == nullptr) return plain;
    if (!empire.isNone() && !options.omnipresent) {
        Empire const* const seer = findEmpire(empire);
        if (seer == nullptr || !seer->knowledge.hasExplored(far->system)) return plain;
    }
    System const* const system = findSystem(far->system);
    return system != nullptr ? plain + " " + system->name : plain;
}

std::int32_t GameState::forgetOldDesigns(EmpireId empire) {
    Empire* const seer = findEmpire(empire);
    if (seer == nullptr) return 0;
    std::int64_t const now = turn;
    auto const removed = std::erase_if(seer->knowledge.seen_designs, [&](SeenDesign const& seen) {
        return seen.turn < now && now - seen.turn > kDesignMemoryTurns;
    });
    return static_cast<std::int32_t>(removed);
}

}  // namespace vastrel::game
