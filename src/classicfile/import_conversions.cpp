/*
 * Converts the pieces that several classic records share, namely queues, cargo, population and
 * abilities, into game values. Classic references count from 1 and the game's indexes from 0. A
 * queue item, unit stack or population group that cannot be matched is dropped and the rest is
 * kept. convertCargo passes its people to convertPopulation, which checks players against
 * state_.empires, so the empires have to be imported first.
 */
#include "classicfile/classic_tables.h"
#include "classicfile/save_importer.h"

#include "core/format.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <limits>
#include <string>

namespace vastrel::classicfile {

namespace {

constexpr std::uint8_t kClassicFacility = 1;
constexpr std::uint8_t kClassicVehicle = 2;
constexpr std::uint8_t kClassicUpgrade = 3;
constexpr std::int32_t kFirstMilitiaDesign = 65000;
// Held in 64 bits so that std::min in convertPopulation compares two values of one type.
constexpr std::int64_t kMostMillionsMerged = 60000;

}  // namespace

game::ConstructionQueue SaveImporter::convertQueue(ClassicQueue const& queue, std::string_view subject) {
    game::ConstructionQueue out;
    out.on_hold = queue.on_hold ? 1 : 0;
    out.repeat = queue.repeat ? 1 : 0;
    out.emergency = queue.emergency ? 1 : 0;
    (queue.emergency ? out.emergency_turns : out.slow_turns) = queue.turns_counter;
    // Waypoints 1 to 10 become 0 to 9; 0, 11 and above become -1, which means none.
    out.auto_waypoint = queue.rally_waypoint >= 1 && queue.rally_waypoint <= 10 ? queue.rally_waypoint - 1 : -1;
    std::string const holder = std::string(subject) + " queue";
    for (ClassicQueueItem const& item : queue.items) {
        game::QueueItem converted;
        converted.count = item.count;
        if (item.kind == kClassicFacility || item.kind == kClassicUpgrade) {
            auto const facility = checkRecordReference(item.item, rules_.facilities.size(), "Facility.txt", holder);
            if (!facility) continue;
            converted.kind = item.kind == kClassicFacility ? game::kQueueItemFacility : game::kQueueItemUpgrade;
            converted.facility = static_cast<std::int32_t>(*facility);
            converted.design = -1;
        } else if (item.kind == kClassicVehicle) {
            std::int32_t const design = checkDesignReference(item.item, holder);
            if (design < 0) continue;
            converted.kind = game::kQueueItemVehicle;
            converted.design = design;
            converted.facility = 0;
        } else {
            countNote("queue items of an unknown kind (dropped)");
            continue;
        }
        out.items.push_back(converted);
    }
    // The classic queue stores one spent amount for the whole queue, and the game stores it per
    // item, so it goes on the first item kept. With no item left there is no front to put it on.
    if (!out.items.empty()) out.items.front().spent = game::Resources{queue.spent[0], queue.spent[1], queue.spent[2]};
    return out;
}

game::Cargo SaveImporter::convertCargo(ClassicCargo const& cargo, std::string_view subject) {
    game::Cargo out;
    out.population = convertPopulation(cargo.population);
    for (ClassicUnitStack const& stack : cargo.units) {
        if (stack.count == 0) continue;
        // Tested before the design reference, since these numbers name no design of the save:
        // 64999 is still looked up, 65000 is militia.
        if (stack.design >= kFirstMilitiaDesign) {
            countNote("militia units in cargo (dropped)");
            continue;
        }
        std::int32_t const design = checkDesignReference(stack.design, subject);
        if (design < 0) continue;
        // The game's cargo keeps one stack per design, so stacks of 5 and 7 of one design become a
        // single stack of 12.
        auto const same = std::find_if(out.units.begin(), out.units.end(), [&](game::UnitStack const& s) { return s.design == design; });
        if (same == out.units.end()) {
            out.units.push_back({design, stack.count});
            continue;
        }
        // Many stacks of one design could pass the largest count.
        std::int64_t const sum = game::saturatingAdd(same->count, stack.count);
        // The note has to be decided before the clamp, after which the sum can no longer exceed
        // the limit.
        if (sum > std::numeric_limits<std::int32_t>::max()) countNote("unit counts held to the largest count");
        same->count = game::clampTo32(sum);
    }
    return out;
}

game::PopulationGroups SaveImporter::convertPopulation(std::vector<ClassicPopulationGroup> const& groups) {
    game::PopulationGroups out;
    for (ClassicPopulationGroup const& group : groups) {
        if (group.millions <= 0) continue;
        // With 4 empires, players 1 to 4 become races 0 to 3, and 0 or 5 is dropped. Empty groups
        // were skipped above, so they add no note.
        if (group.race_player == 0 || group.race_player > state_.empires.size()) {
            countNote("population of unknown players (dropped)");
            continue;
        }
        game::EmpireId const race{static_cast<std::int32_t>(group.race_player - 1)};
        auto const same = std::find_if(out.begin(), out.end(), [&](game::PopulationGroup const& g) { return g.race == race; });
        if (same == out.end()) {
            out.push_back({race, group.millions});
        } else {
            // The cap works on merging: 40000 and 30000 of one race give 60000.
            same->amount = std::min(same->amount + group.millions, kMostMillionsMerged);
        }
    }
    return out;
}

std::vector<game::Ability> SaveImporter::convertAbilities(std::vector<ClassicAbility> const& abilities) {
    return abilitiesFromClassic(countedNotes_, abilities);
}

}  // namespace vastrel::classicfile
