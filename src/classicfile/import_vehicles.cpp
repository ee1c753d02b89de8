// The ships, bases and unit groups of a classic save, which the classic
// game keeps in the object table beside stars and planets, and the colonies
// kept inside their planets' records.

#include "classicfile/classic_numbers.h"
#include "classicfile/save_importer.h"

#include "core/format.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <array>
#include <limits>

namespace vastrel::classicfile {

namespace {

// Landed troops with a design number from here up are militia, not designs of the save.
constexpr std::int32_t kFirstMilitiaDesign = 65000;
constexpr std::int32_t kMostAnger = 100;
constexpr std::uint8_t kClassicUnderConstruction = 2;
constexpr std::uint8_t kClassicMothballed = 3;

// The classic heading byte numbers the eight directions in another order.
constexpr std::array<std::uint8_t, 8> kHeadings{0, 2, 4, 6, 1, 7, 3, 5};

// Turns a classic heading into the engine's: 3 becomes 6 and 5 becomes 7. The table holds each of
// 0 to 7 once, so no two headings fall together; a byte of 8 or more gives 0.
std::uint8_t headingOf(std::uint8_t classic) { return classic < kHeadings.size() ? kHeadings[classic] : 0; }

// The unit groups are tested as one range, which relies on their class numbers standing together
// from mine field to drone group.
bool isVehicleClass(std::uint8_t objectClass) {
    return objectClass == kClassShip || (objectClass >= kClassMineField && objectClass <= kClassDroneGroup);
}

}  // namespace

// Classic object numbers start at 1, with 0 for none. The pair holds the engine's object id first
// and its vehicle id second; a number outside the table gives -1 for both.
std::pair<std::int32_t, std::int32_t> SaveImporter::objectIdsOf(std::uint32_t number) const noexcept {
    if (number == 0 || number > objectIds_.size()) return {-1, -1};
    return objectIds_[number - 1];
}

// Walks the object table in order, so ids and arrival serials follow the classic positions. Any
// first error ends the walk. An unknown owner or system is such an error, while a group or ship
// that cannot be converted is skipped and the rest go on.
void SaveImporter::importVehicles() {
    std::size_t const empires = state_.empires.size();
    for (std::size_t j = 0; j < save_.objects.size() && firstError_.empty(); ++j) {
        ClassicObject const& classic = save_.objects[j];
        if (!isVehicleClass(classic.object_class) || classic.isBlank()) continue;
        std::string const label = core::format("object {} ({})", j + 1, objectClassName(classic.object_class));
        // A differing id is only noted, because references are resolved by position in the table.
        if (classic.id != j + 1) countNote("object ids that differ from their positions");

        game::Vehicle vehicle;
        vehicle.id = game::VehicleId{state_.next_vehicle_id++};
        vehicle.slot = static_cast<std::int32_t>(j);
        if (classic.owner == 0 || classic.owner > empires) {
            setFirstError(core::format("{} belongs to player {}; the save has {} empires", label, classic.owner, empires));
            return;
        }
        vehicle.owner = game::EmpireId{classic.owner - 1};
        std::int32_t const system = checkSystemReference(classic.system, label);
        if (system < 0) {
            setFirstError(core::format("{} is in no system", label));
            return;
        }
        vehicle.location = game::Location{game::SystemId{system}, sectorOf(classic.sector)};
        vehicle.minister = classic.minister ? 1 : 0;
        // Id and serial are taken before the vehicle is known to be kept. A group without units
        // gives both back below, which works because they were the last ones taken; a dropped
        // group or ship leaves a gap in the numbers.
        vehicle.arrival_serial = ++state_.arrival_serial;

        if (classic.object_class == kClassShip) {
            if (!importShip(classic, label, vehicle)) continue;
        } else {
            switch (importUnitGroup(classic, label, vehicle)) {
            case GroupOutcome::Kept: break;
            case GroupOutcome::Dropped: continue;
            case GroupOutcome::Empty:
                // Nothing was made of it: its id and serial go to the next one.
                --state_.next_vehicle_id;
                --state_.arrival_serial;
                continue;
            }
        }
        // Recorded only for a vehicle that is kept, so that orders aimed at a skipped one do not
        // find it. It is read before the vehicle is moved into the list.
        objectIds_[j].second = vehicle.id.value;
        state_.vehicles.push_back(std::move(vehicle));
    }
}

// Joins stacks of the same design and adds up the count. A stack whose design cannot be used drops
// the whole group, not just itself; stacks with a count of zero are passed over without looking at
// their design.
SaveImporter::GroupOutcome SaveImporter::importUnitGroup(ClassicObject const& classic, std::string const& label,
                                                         game::Vehicle& vehicle) {
    game::UnitStacks merged;
    std::int64_t total = 0;
    bool held = false;
    for (ClassicUnitStack const& unit : classic.units) {
        if (unit.count == 0) continue;
        std::int32_t const design = checkDesignReference(unit.design, label);
        if (!firstError_.empty()) return GroupOutcome::Dropped;
        if (design < 0) return GroupOutcome::Dropped;
        if (unit.killed != 0) countNote("units marked killed in a battle in progress");
        // A group keeps its count and its stacks' sum equal, so a sum past
        // the largest count takes only what still fits.
        std::int64_t const fits = std::numeric_limits<std::int32_t>::max() - total;
        std::int64_t const taken = std::min<std::int64_t>(unit.count, fits);
        if (taken < unit.count) held = true;
        if (taken <= 0) continue;
        total += taken;
        auto const same = std::find_if(merged.begin(), merged.end(), [&](game::UnitStack const& s) { return s.design == design; });
        if (same == merged.end()) {
            merged.push_back({design, static_cast<std::int32_t>(taken)});
        } else {
            same->count = game::clampTo32(game::saturatingAdd(same->count, taken));
        }
    }
    if (held) countNote("unit counts held to the largest count");
    if (merged.empty()) {
        countNote("unit groups without units (dropped)");
        return GroupOutcome::Empty;
    }
    // The first stack's design stands for the group. The separate stack list is filled only for
    // two or more designs; a group of one design is fully told by its design and count.
    vehicle.design = merged.front().design;
    vehicle.count = static_cast<std::int32_t>(total);
    if (merged.size() >= 2) vehicle.stacks = std::move(merged);
    vehicle.name = classic.object_class == kClassDroneGroup ? classic.name
                                                             : state_.designs[static_cast<std::size_t>(vehicle.design)].name;
    // Only fighter and drone groups take over supply, movement and heading; the other groups keep
    // the defaults.
    if (classic.object_class == kClassFighterGroup || classic.object_class == kClassDroneGroup) {
        vehicle.supply = classic.supply;
        vehicle.movement = classic.movement;
        vehicle.facing = headingOf(classic.heading);
    }
    if (classic.cloaked) vehicle.status = game::kVehicleCloaked;
    return GroupOutcome::Kept;
}

bool SaveImporter::importShip(ClassicObject const& classic, std::string const& label, game::Vehicle& vehicle) {
    std::int32_t const design = checkDesignReference(classic.design, label);
    if (design < 0) return false;
    vehicle.design = design;
    vehicle.name = classic.name;
    vehicle.count = 1;
    game::Design const& built = state_.designs[static_cast<std::size_t>(design)];
    std::size_t const entries = built.entries.size();
    if (classic.destroyed_parts.size() != entries) countNote("ships whose destroyed-part set does not match the design");
    // One slot for each entry of the design, whatever the size of the saved set, so parts marked
    // past the last entry are ignored.
    game::ComponentDamage damage(entries, 0);
    bool damaged = false;
    for (std::size_t i = 0; i < entries && i < classic.destroyed_parts.size(); ++i) {
        if (!classic.destroyed_parts.contains(i)) continue;
        // The engine counts an entry destroyed once its damage reaches the
        // entry's structure; its tonnage may be less (armour).
        damage[i] = std::max(rules_.entryTonnage(built, i), rules_.entryStructure(built.entries[i]));
        damaged = true;
    }
    // An undamaged vehicle keeps the engine's empty list.
    if (damaged) vehicle.component_damage = std::move(damage);
    vehicle.supply = classic.supply;
    vehicle.movement = classic.movement;
    vehicle.facing = headingOf(classic.heading);
    Experience const experience = experienceOf(classic.experience);
    vehicle.experience = experience.whole;
    vehicle.experience_tenths = experience.tenths;
    // The status holds a single value, so a mothballed ship is not marked cloaked even if the save
    // says so.
    if (classic.status == kClassicMothballed) {
        vehicle.status = game::kVehicleMothballed;
    } else {
        if (classic.cloaked) vehicle.status = game::kVehicleCloaked;
        if (classic.status == kClassicUnderConstruction) countNote("ships under construction (now finished)");
    }
    vehicle.cargo = convertCargo(classic.cargo, label);
    // Both must hold: the flag that a queue follows and the queue itself, which is then read
    // through its pointer.
    if (classic.queue_follows && classic.queue.has()) vehicle.queue = convertQueue(*classic.queue.get(), label);
    return true;
}

// Each colony is stored at its planet's index, so the planets must have been imported and the
// colony list sized before this runs. Unlike a vehicle, a colony with an unknown owner is dropped
// with a note and does not stop the import.
void SaveImporter::importColonies() {
    std::size_t const empires = state_.empires.size();
    for (std::size_t j = 0; j < save_.objects.size() && firstError_.empty(); ++j) {
        ClassicObject const& object = save_.objects[j];
        std::int32_t const planet = objectIds_[j].first;
        if (!object.colony_follows || !object.colony.has() || planet < 0) continue;
        ClassicColony const& classic = *object.colony.get();
        std::string const label = core::format("the colony on {}", object.name);
        if (classic.owner == 0 || classic.owner > empires) {
            countNote("colonies of unknown players (dropped)");
            continue;
        }
        game::Colony colony;
        colony.planet = game::ObjectId{planet};
        colony.owner = game::EmpireId{classic.owner - 1};
        colony.colony_type = classic.colony_type;
        colony.population = convertPopulation(classic.population);
        colony.anger = std::min<std::int32_t>(classic.anger, kMostAnger);
        colony.plague_level = classic.plague;
        colony.cloaked = classic.cloaked ? 1 : 0;
        colony.atmosphere_turns = classic.atmosphere_counter;
        colony.cargo = convertCargo(classic.cargo, label);
        for (ClassicFacility const& facility : classic.facilities) {
            auto const index = checkRecordReference(facility.facility, rules_.facilities.size(), "Facility.txt", label);
            if (!index) return;
            auto const kind = static_cast<std::int32_t>(*index);
            // The save counts facilities by kind, while the engine lists each one: a count of 3
            // adds the kind three times. facilityPosition searches this list for the first of each
            // kind.
            colony.facilities.insert(colony.facilities.end(), facility.count, kind);
            if (facility.count > 0 && facility.destroyed > 0) colony.addDestroyedFacility(kind, facility.destroyed);
            if (facility.count == 0 && facility.destroyed > 0) {
                countNote("destroyed facility counts of kinds the colony no longer has (dropped)");
            }
        }
        colony.queue = convertQueue(classic.queue, label);
        game::UnitStacks landed;
        for (ClassicUnitStack const& troops : classic.landed_troops) {
            if (troops.count == 0) continue;
            // Tested before the design lookup, as these numbers would otherwise be checked as
            // references to designs.
            if (troops.design >= kFirstMilitiaDesign) {
                countNote("militia units of a ground battle in progress (dropped)");
                continue;
            }
            std::int32_t const design = checkDesignReference(troops.design, label);
            if (design >= 0) landed.push_back({design, troops.count});
        }
        // Landed troops and militia are kept only with a known invader. Without one the troops
        // gathered above are let go, and the colony shows no ground battle.
        if (classic.invader >= 1 && classic.invader <= empires) {
            colony.invader = game::EmpireId{classic.invader - 1};
            colony.militia = classic.militia;
            colony.landed_troops = std::move(landed);
        }
        colony.homeworld = classic.capital ? 1 : 0;
        colony.minister = classic.minister ? 1 : 0;
        state_.colonies[static_cast<std::size_t>(planet)] = std::move(colony);
    }
}

}  // namespace vastrel::classicfile
