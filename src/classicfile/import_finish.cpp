// The last steps of a classic import: each empire's view of the galaxy from
// the classic exploration and claim sets, the targets of intelligence
// projects, the turn state of a turn-based game, and then what the engine
// derives itself, as it does for a new game.

#include "classicfile/save_importer.h"
#include "classicfile/target_kinds.h"

#include "core/format.h"
#include "game/abilities/ability.h"
#include "game/rules/rules.h"
#include "game/turn/seams.h"

#include <algorithm>

namespace vastrel::classicfile {

namespace {

// A classic intelligence target of 0, a negative one and 60,000 mean none.
constexpr std::int32_t kNoClassicTarget = 60000;

// An empty result makes importTurnState drop the launch, so a unit kind without a case here, such
// as 6, never reaches the turn's launch list.
std::optional<game::AbilityType> launchAbilityOf(std::uint8_t unitKind) {
    switch (unitKind) {
    case 3: return game::AbilityType::LaunchRecoverFighters;
    case 4: return game::AbilityType::LaunchRecoverSatellites;
    case 5: return game::AbilityType::LayMines;
    case 7: return game::AbilityType::LaunchDrones;
    default: return std::nullopt;
    }
}

}  // namespace

// Runs once the galaxy, the empires and their intelligence queues are in place, because the flag
// lists are sized from the first and the closing calls write into the others. Running it twice
// would append the claimed systems a second time, since they are pushed onto the list while the
// flag lists are assigned afresh.
void SaveImporter::importKnowledge() {
    // Page 0 becomes 1, and larger pages are capped before the narrowing cast: 40,000 gives
    // 32,767, where a bare cast to 16 signed bits would turn negative.
    std::int16_t const page = save_.globals.scenario_page == 0 ? 1 : static_cast<std::int16_t>(std::min<int>(save_.globals.scenario_page, 32767));
    std::size_t const systems = state_.galaxy.systems.size();
    std::size_t const objects = state_.galaxy.objects.size();
    bool const allSeen = state_.options.all_systems_seen != 0;
    for (std::size_t e = 0; e < state_.empires.size(); ++e) {
        game::Empire& empire = state_.empires[e];
        empire.interface_settings.scenario_page = page;
        game::EmpireKnowledge& knowledge = empire.knowledge;
        knowledge.systems_explored.assign(systems, 0);
        knowledge.systems_present.assign(systems, 0);
        knowledge.last_seen.assign(systems, 0);
        std::vector<std::string>& notes = knowledge.notes.edit();
        notes.assign(systems, std::string());
        knowledge.objects_known.assign(objects, 0);
        // Both bounds are needed: the flag lists have the length of the galaxy, the classic
        // records that of the save. A system without a record keeps the zeros assigned above, even
        // when the option to see all systems is on.
        for (std::size_t s = 0; s < systems && s < save_.systems.size(); ++s) {
            ClassicSystem const& classic = save_.systems[s];
            bool const explored = classic.explored.contains(e) || allSeen;
            knowledge.systems_explored[s] = explored ? 1 : 0;
            knowledge.last_seen[s] = explored ? state_.turn : 0;
            if (e < classic.notes.size()) notes[s] = classic.notes[e];
            if (classic.claimed.contains(e)) empire.claimed_systems.push_back(game::SystemId{static_cast<std::int32_t>(s)});
        }
        // Has to follow the loop above, since it reads the explored flags just set. Of all objects
        // only warp points in explored systems are marked known here. A negative system id turns
        // into a huge unsigned number in the cast and so fails the bound before it can be used as
        // an index.
        for (game::Object const& object : state_.galaxy.objects) {
            auto const system = static_cast<std::size_t>(object.system.value);
            if (object.kind == game::kObjectWarpPoint && system < systems && knowledge.systems_explored[system] != 0) {
                knowledge.objects_known[static_cast<std::size_t>(object.id.value)] = 1;
            }
        }
        // Puts the seen designs in ascending order of design, whatever order they were added in.
        std::sort(knowledge.seen_designs.begin(), knowledge.seen_designs.end(),
                  [](game::SeenDesign const& a, game::SeenDesign const& b) { return a.design < b.design; });
    }
    // Stands outside the loop because it walks the pending targets of all empires at once.
    resolveIntelTargets();
    importTurnState();
}

// Each pending entry holds the position of an empire, the position of a project in that empire's
// queue and the raw classic number. What the number means depends on the project's kind, so it can
// be turned into an id only when the queue entry and the id tables exist.
void SaveImporter::resolveIntelTargets() {
    std::size_t const empires = state_.empires.size();
    for (PendingIntelTarget const& pending : pendingIntelTargets_) {
        std::int32_t const t = pending.specific_target;
        if (t <= 0 || t == kNoClassicTarget) continue;
        if (pending.empire >= empires) continue;
        std::vector<game::IntelItem>& queue = state_.empires[pending.empire].intelligence.queue;
        if (pending.project >= queue.size()) continue;
        game::IntelItem& item = queue[pending.project];
        auto const number = static_cast<std::uint32_t>(t);
        // Classic numbers start at 1, so technology area 3 becomes target_tech 2. Numbers out of
        // range are treated differently: a technology area beyond the rules leaves the item's
        // target as it was, while a third empire beyond the count is set to -1. A system target is
        // only counted in the notes.
        switch (intelTargetKind(rules_, static_cast<std::size_t>(item.project))) {
        case IntelTarget::Vehicle: item.target_vehicle = objectIdsOf(number).second; break;
        case IntelTarget::Planet: item.target_planet = objectIdsOf(number).first; break;
        case IntelTarget::TechArea:
            if (number <= rules_.techAreas.size()) item.target_tech = t - 1;
            break;
        case IntelTarget::ThirdEmpire: item.third_empire = number <= empires ? t - 1 : -1; break;
        case IntelTarget::System: countNote("intelligence projects aimed at a specific system (now any)"); break;
        case IntelTarget::None: break;
        }
    }
}

// With simultaneous turns there is no single player whose turn is under way, so neither the
// current player nor the launches are taken over.
void SaveImporter::importTurnState() {
    if (state_.options.simultaneous != 0) return;
    std::uint8_t const current = save_.globals.current_player;
    // The classic player number starts at 1: player 3 becomes empire 2, with the turn already
    // started. For 0 or a number above the empire count, player_turn keeps its empire and started
    // values, but the launches are still read.
    if (current >= 1 && current <= state_.empires.size()) {
        state_.player_turn.empire = game::EmpireId{current - 1};
        state_.player_turn.started = 1;
    }
    for (ClassicLaunch const& classic : save_.launches) {
        std::optional<game::AbilityType> const ability = launchAbilityOf(classic.unit_kind);
        auto const [object, vehicle] = objectIdsOf(classic.launcher);
        // A launch needs a known unit kind and a launcher that resolved to at least one id, be it
        // a vehicle or a space object.
        if (!ability || (object < 0 && vehicle < 0)) continue;
        game::Launch launch;
        launch.launcher = vehicle;
        // Exactly one of the two launcher fields is filled. A vehicle takes precedence and sets
        // the planet to -1; otherwise the vehicle is already negative and the object id stands as
        // the planet.
        launch.planet = vehicle >= 0 ? -1 : object;
        launch.ability = static_cast<std::uint16_t>(*ability);
        launch.count = classic.count;
        state_.player_turn.launches.push_back(launch);
    }
}

// The sorts move whole vehicles and fleets about, so pointers or positions taken earlier in these
// lists no longer mean the same element afterwards; ids still do. They come before the derived
// steps, which therefore see both lists in id order.
void SaveImporter::finishState() {
    for (game::Empire& empire : state_.empires) empire.further_value = rules_.racialPoints(empire.race);
    std::sort(state_.vehicles.begin(), state_.vehicles.end(), [](game::Vehicle const& a, game::Vehicle const& b) { return a.id < b.id; });
    std::sort(state_.fleets.begin(), state_.fleets.end(), [](game::Fleet const& a, game::Fleet const& b) { return a.id < b.id; });
    game::TurnSeams& seams = game::turnSeams();
    seams.updateKnowledge(rules_, state_);
    rules_.refreshColonyDetection(state_);
    seams.updateEconomySummaries(rules_, state_);
}

}  // namespace vastrel::classicfile
