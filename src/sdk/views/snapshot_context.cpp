/*
 * Holds what the section and record writers share during one call, with two mark vectors that have
 * one entry per design of the state. Known marks are filled here from the own empire's seen
 * designs; listed marks arrive as records are written, so whatever reads them has to run after
 * those writers. The vehicles by system are built at the first request and then reused.
 */
#include "sdk/views/snapshot_context.h"

namespace vastrel::sdk {
namespace {

// Valid ids run from 0 to size - 1: with 3 designs, 2 is inside, while 3 and -1 are not.
bool inside(std::vector<bool> const& marks, std::int64_t design) noexcept {
    return design >= 0 && static_cast<std::uint64_t>(design) < marks.size();
}

}  // namespace

// Members initialise in declaration order, so `state` must stay declared before the two vectors
// sized from it.
SnapshotContext::SnapshotContext(Perspective const& perspective)
    : rules(&perspective.rules()),
      state(&perspective.state()),
      empire(perspective.empire()),
      ownEmpire(perspective.ownEmpire()),
      whole(perspective.options().whole),
      skipEmptyVehicles(perspective.options().skipEmptyVehicles),
      listedDesigns(state->designs.size(), false),
      knownDesigns(state->designs.size(), false) {
    if (ownEmpire == nullptr) return;
    for (game::SeenDesign const& seen : ownEmpire->knowledge.seen_designs) markKnown(seen.design);
}

void SnapshotContext::markListed(std::int64_t design) noexcept {
    if (inside(listedDesigns, design)) listedDesigns[static_cast<std::size_t>(design)] = true;
}

void SnapshotContext::markKnown(std::int64_t design) noexcept {
    if (inside(knownDesigns, design)) knownDesigns[static_cast<std::size_t>(design)] = true;
}

bool SnapshotContext::isListed(std::int64_t design) const noexcept {
    return inside(listedDesigns, design) && listedDesigns[static_cast<std::size_t>(design)];
}

bool SnapshotContext::isKnown(std::int64_t design) const noexcept {
    return inside(knownDesigns, design) && knownDesigns[static_cast<std::size_t>(design)];
}

// The null test keeps an empire number without an empire behind it from matching an owner.
bool SnapshotContext::owns(game::EmpireId owner) const noexcept {
    return whole || (ownEmpire != nullptr && static_cast<std::uint32_t>(owner.value) == empire);
}

game::SystemVehicles const& SnapshotContext::systemVehicles() {
    if (!systemVehicles_) systemVehicles_.emplace(*state);
    return *systemVehicles_;
}

}  // namespace vastrel::sdk
