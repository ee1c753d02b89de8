// Meeting and losing other empires: the contact check in a system, the
// refreshes that run it after something stopped hiding, the lost-contact
// pass of a turn, and the warp reach both stand on.

#include "game/diplomacy/contact.h"

#include "core/format.h"
#include "game/diplomacy/event_texts.h"
#include "game/names/subject_keys.h"
#include "game/rules/rules.h"
#include "game/turn/seams.h"
#include "game/turn/turn_context.h"
#include "game/visibility/system_sight.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::game {
namespace {

bool validEmpire(GameState const& state, EmpireId empire) noexcept { return state.findEmpire(empire) != nullptr; }

std::size_t indexOf(EmpireId empire) noexcept { return static_cast<std::size_t>(empire.value); }

// Null when `from` keeps no record toward `to`.
Relation const* relationToward(GameState const& state, EmpireId from, EmpireId to) noexcept {
    std::vector<Relation> const& relations = state.empires[indexOf(from)].relations;
    return indexOf(to) < relations.size() ? &relations[indexOf(to)] : nullptr;
}

bool hasContact(GameState const& state, EmpireId from, EmpireId to) noexcept {
    Relation const* const relation = relationToward(state, from, to);
    return relation != nullptr && relation->contact != 0;
}

// Every living empire has met every other living one: late in a game the
// common answer, which each cloak drop's contact check asks for first. One
// walk along each living empire's own records, one load a record met; who
// lives is asked only of a record without contact.
bool everyLivingPairMet(GameState const& state) {
    std::vector<Empire> const& empires = state.empires;
    std::size_t const count = empires.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!empires[i].isAlive()) continue;
        std::vector<Relation> const& relations = empires[i].relations;
        std::size_t const known = std::min(relations.size(), count);
        for (std::size_t j = 0; j < known; ++j)
            if (relations[j].contact == 0 && j != i && empires[j].isAlive()) return false;
        for (std::size_t j = known; j < count; ++j)
            if (j != i && empires[j].isAlive()) return false;
    }
    return true;
}

// The system of the space object in colony slot `slot`; none when the object
// is missing.
SystemId colonySystem(GameState const& state, std::size_t slot) noexcept {
    Object const* const object = state.findObject(ObjectId{static_cast<std::int32_t>(slot)});
    return object != nullptr ? object->system : SystemId::none();
}

// Who is in one system and what each of them detects there.
class SystemMeeting {
public:
    SystemMeeting(Rules const& rules, GameState const& state, System const& system)
        : state_(state), sight_(rules, state, system), present_(state.empires.size(), 0) {
        for (Vehicle const* const vehicle : sight_.vehicles()) markPresent(vehicle->owner);
        for (ObjectId const id : system.objects)
            if (Colony const* const colony = state.findColony(id)) markPresent(colony->owner);
    }

    [[nodiscard]] bool present(std::size_t empire) const noexcept { return present_[empire] != 0; }

    // `seer` detects one of `seen`'s vehicles here or, failing that, the
    // space object of one of its colonies here.
    [[nodiscard]] bool detects(EmpireId seer, EmpireId seen) {
        std::span<Vehicle const* const> const vehicles = sight_.vehicles();
        for (std::size_t i = 0; i < vehicles.size(); ++i)
            if (vehicles[i]->owner == seen && sight_.detectsVehicleAt(seer, i)) return true;
        for (ObjectId const id : sight_.system().objects) {
            Colony const* const colony = state_.findColony(id);
            if (colony == nullptr || colony->owner != seen) continue;
            if (Object const* const object = state_.findObject(id); object != nullptr && sight_.detects(seer, *object))
                return true;
        }
        return false;
    }

private:
    void markPresent(EmpireId owner) noexcept {
        Empire const* const empire = state_.findEmpire(owner);
        if (empire != nullptr && empire->isAlive()) present_[indexOf(owner)] = 1;
    }

    GameState const& state_;
    SystemSight sight_;
    std::vector<std::uint8_t> present_;
};

void loseContact(GameState& state, EmpireId self, EmpireId other) {
    Empire& empire = state.empires[indexOf(self)];
    Relation& relation = empire.relations[indexOf(other)];
    relation.contact = 0;
    relation.treaty = static_cast<std::uint8_t>(Treaty::None);
    relation.dominant = 0;
    relation.treaty_turn = state.turn;
    std::erase_if(empire.intelligence.queue, [&](IntelItem const& item) { return item.target_empire == other.value; });
    LogEntry* const entry = state.addLogMessage(self, LogCategory::Politics, "Contact Lost",
                                                lostRouteText(state, other), std::nullopt, raceSubject(other));
    if (entry != nullptr) entry->go_to = kGoToEmpires;
    state.addHistory(self, other, core::format("Lost contact with the {}", empireTitle(state, other)), std::nullopt);
}

// The systems flagged from the seeds (visited in their order) and every
// system reached from them along warp links.
template <typename Seeds>
WarpReach reachFrom(Galaxy const& galaxy, Seeds&& seeds) {
    WarpReach reach(galaxy.systems.size(), 0);
    std::vector<SystemId> stack;
    auto const visit = [&](SystemId system) {
        auto const index = static_cast<std::size_t>(system.value);
        if (system.value < 0 || index >= reach.size() || reach[index] != 0) return;
        reach[index] = 1;
        stack.push_back(system);
    };
    seeds(visit);
    while (!stack.empty()) {
        SystemId const from = stack.back();
        stack.pop_back();
        galaxy.forEachLinkedSystem(from, visit);
    }
    return reach;
}

}  // namespace

WarpReach warpReach(GameState const& state, EmpireId empire) {
    if (!validEmpire(state, empire)) return WarpReach(state.galaxy.systems.size(), 0);
    return reachFrom(state.galaxy, [&](auto const& visit) {
        for (std::size_t slot = 0; slot < state.colonies.size(); ++slot) {
            std::optional<Colony> const& colony = state.colonies[slot];
            if (colony && colony->owner == empire) visit(colonySystem(state, slot));
        }
    });
}

bool WarpReaches::hasColonies(EmpireId empire) {
    if (!listed_) listColonies();
    return holdsColonies_[indexOf(empire)] != 0;
}

bool WarpReaches::reachColonyOf(EmpireId from, EmpireId owner) {
    // No colony, no route: the reach need not be worked out.
    if (!hasColonies(owner)) return false;
    Word const* const reach = reachOf(indexOf(from));
    Word const* const targets = colonies_.data() + indexOf(owner) * words_;
    for (std::size_t w = 0; w < words_; ++w)
        if ((reach[w] & targets[w]) != 0) return true;
    return false;
}

WarpReaches::Word const* WarpReaches::reachOf(std::size_t empire) {
    Word* const reach = reaches_.data() + empire * words_;
    if (reached_[empire] != 0) return reach;
    reached_[empire] = 1;
    ++computed_;
    // As warpReach, from the colonies already listed: each colony's system
    // is a seed, and every system a link leads to from a reached one is
    // reached.
    Word const* const seeds = colonies_.data() + empire * words_;
    stack_.clear();
    for (std::size_t w = 0; w < words_; ++w) {
        reach[w] = seeds[w];
        for (Word bits = seeds[w]; bits != 0; bits &= bits - 1)
            stack_.push_back(static_cast<std::int32_t>(w * 64 + static_cast<std::size_t>(std::countr_zero(bits))));
    }
    if (linkStarts_.empty()) listLinks();
    while (!stack_.empty()) {
        auto const at = static_cast<std::size_t>(stack_.back());
        stack_.pop_back();
        for (std::uint32_t i = linkStarts_[at]; i < linkStarts_[at + 1]; ++i) {
            std::uint32_t const index = links_[i];
            Word& word = reach[index / 64];
            Word const bit = Word{1} << (index % 64);
            if ((word & bit) != 0) continue;
            word |= bit;
            stack_.push_back(static_cast<std::int32_t>(index));
        }
    }
    return reach;
}

void WarpReaches::listLinks() {
    // The links of forEachLinkedSystem, listed once for every reach of the
    // check: each system's, in its own run of the list, those that lead
    // outside the galaxy left out.
    Galaxy const& galaxy = state_->galaxy;
    auto const systems = static_cast<std::uint32_t>(galaxy.systems.size());
    linkStarts_.assign(std::size_t{systems} + 1, 0);
    links_.clear();
    for (std::uint32_t system = 0; system < systems; ++system) {
        galaxy.forEachLinkedSystem(SystemId{static_cast<std::int32_t>(system)}, [&](SystemId to) {
            if (static_cast<std::uint32_t>(to.value) < systems) links_.push_back(static_cast<std::uint32_t>(to.value));
        });
        linkStarts_[system + 1] = static_cast<std::uint32_t>(links_.size());
    }
}

void WarpReaches::listColonies() {
    // Every contact check that finds a pair still to meet starts with this
    // pass over the colony slots, so the tests of validEmpire, colonySystem
    // and findSystem are written out here on the indexes themselves.
    listed_ = true;
    auto const& objects = state_->galaxy.objects;
    auto const systems = static_cast<std::uint32_t>(state_->galaxy.systems.size());
    std::size_t const empires = state_->empires.size();
    words_ = (std::size_t{systems} + 63) / 64;
    colonies_.assign(empires * words_, 0);
    holdsColonies_.assign(empires, 0);
    reaches_.assign(empires * words_, 0);
    reached_.assign(empires, 0);
    // A slot past the objects has no system.
    std::size_t const slots = std::min(state_->colonies.size(), objects.size());
    for (std::size_t slot = 0; slot < slots; ++slot) {
        std::optional<Colony> const& colony = state_->colonies[slot];
        if (!colony) continue;
        auto const owner = static_cast<std::uint32_t>(colony->owner.value);
        auto const system = static_cast<std::uint32_t>(objects[slot].system.value);
        if (owner >= empires || system >= systems) continue;
        colonies_[owner * words_ + system / 64] |= Word{1} << (system % 64);
        holdsColonies_[owner] = 1;
    }
}

ContactCheck::ContactCheck(TurnContext& context, SystemId system)
    : context_(&context), system_(system), reaches_(*context.state) {}

void ContactCheck::run(EmpireId limit) {
    GameState& state = *context_->state;
    System const* const where = state.findSystem(system_);
    if (where == nullptr) return;
    // The pairs that may still meet anywhere, e outer and h inner in id
    // order: both alive, the limit one of them, not met both ways, and both
    // with a colony (without one no route can link them). Settled first,
    // since most checks find none and need not look into the system at all.
    if (everyLivingPairMet(state)) return;
    std::vector<std::pair<EmpireId, EmpireId>> pairs;
    std::size_t const count = state.empires.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!state.empires[i].isAlive()) continue;
        EmpireId const e{static_cast<std::int32_t>(i)};
        for (std::size_t j = i + 1; j < count; ++j) {
            EmpireId const h{static_cast<std::int32_t>(j)};
            if (!state.empires[j].isAlive() || (limit.isSome() && e != limit && h != limit)) continue;
            if (hasContact(state, e, h) && hasContact(state, h, e)) continue;
            if (reaches_.hasColonies(e) && reaches_.hasColonies(h)) pairs.emplace_back(e, h);
        }
    }
    if (pairs.empty()) return;
    // Three questions settle a pair here: are both here, does a route link
    // their colonies, and does each see the other. Sight needs every sensor
    // and cloak here, so it comes last. Presence needs a pass over every
    // vehicle of the state, the routes one over the galaxy's objects (then
    // a walk from each empire's colonies): the cheaper of the two is asked
    // first, so that a game of many vehicles, where the pairs that have not
    // met are mostly pairs that no route links, does not look into the
    // system for them. Every test is a plain question, and meeting changes
    // none of their answers, so their order changes no answer.
    bool const routesFirst = state.vehicles.size() > state.galaxy.objects.size();
    std::optional<SystemMeeting> meeting;
    auto const present = [&](EmpireId e, EmpireId h) {
        if (!meeting) meeting.emplace(*context_->rules, state, *where);
        return meeting->present(indexOf(e)) && meeting->present(indexOf(h));
    };
    auto const linked = [&](EmpireId e, EmpireId h) {
        return reaches_.reachColonyOf(e, h) && reaches_.reachColonyOf(h, e);
    };
    for (auto const& [e, h] : pairs) {
        if (routesFirst ? (!linked(e, h) || !present(e, h)) : (!present(e, h) || !linked(e, h))) continue;
        if (!meeting->detects(e, h) || !meeting->detects(h, e)) continue;
        if (limit.isNone()) {
            context_->firstContact(e, h);
            context_->firstContact(h, e);
        } else {
            context_->firstContact(limit, limit == e ? h : e);
        }
    }
}

std::string madeContactText(GameState const& state, EmpireId empire) {
    return core::format("We have made contact with the {}.", empireTitle(state, empire));
}

std::string lostRouteText(GameState const& state, EmpireId empire) {
    return core::format("No warp route links our colonies to the {} any more: we have lost contact with it.",
                        empireTitle(state, empire));
}

void TurnContext::firstContact(EmpireId a, EmpireId b) {
    if (!validEmpire(*state, a) || !validEmpire(*state, b) || a == b || hasContact(*state, a, b)) return;
    std::vector<Relation>& relations = state->empires[indexOf(a)].relations;
    if (relations.size() <= indexOf(b)) relations.resize(state->empires.size());
    relations[indexOf(b)].contact = 1;
    // The log's own go-to stands: unlike treaty news, this does not open the
    // empires window.
    postMessage(a, static_cast<std::int32_t>(LogCategory::Politics), "First Contact", madeContactText(*state, b),
                std::nullopt, raceSubject(b));
    state->addHistory(a, b, core::format("First contact with the {}", empireTitle(*state, b)), std::nullopt);
}

void TurnContext::checkContacts(SystemId system, EmpireId limit) { ContactCheck(*this, system).run(limit); }

void TurnContext::refreshAfterCloakChange(SystemId system, EmpireId limit) {
    turnSeams().updateKnowledge(*rules, *state);
    checkContacts(system, limit);
}

void TurnContext::refreshColonyAfterChange(Colony& colony, EmpireId limit) {
    if (!rules->updateColonyDetection(colony)) return;
    turnSeams().updateKnowledge(*rules, *state);
    Object const* const object = state->findObject(colony.planet);
    checkContacts(object != nullptr ? object->system : SystemId::none(), limit);
}

void TurnContext::loseContacts() {
    WarpReaches reaches(*state);
    for (std::size_t i = 0; i < state->empires.size(); ++i) {
        if (!state->empires[i].isAlive()) continue;
        EmpireId const self{static_cast<std::int32_t>(i)};
        std::size_t const known = std::min(state->empires[i].relations.size(), state->empires.size());
        for (std::size_t j = 0; j < known; ++j) {
            EmpireId const other{static_cast<std::int32_t>(j)};
            if (j == i || !hasContact(*state, self, other) || reaches.reachColonyOf(self, other)) continue;
            loseContact(*state, self, other);
        }
    }
}

void Rules::refreshColonyDetection(GameState& state) const {
    std::vector<SystemId> systems;
    for (std::size_t slot = 0; slot < state.colonies.size(); ++slot) {
        std::optional<Colony>& colony = state.colonies[slot];
        if (!colony || !updateColonyDetection(*colony)) continue;
        SystemId const system = colonySystem(state, slot);
        if (std::find(systems.begin(), systems.end(), system) == systems.end()) systems.push_back(system);
    }
    if (systems.empty()) return;
    turnSeams().updateKnowledge(*this, state);
    // A context of its own: what the checks post stays in the state.
    TurnContext context(*this, state);
    for (SystemId const system : systems) context.checkContacts(system, EmpireId::none());
}

}  // namespace vastrel::game
