// Finding and adding the records of a game state.

#include "game/model/game_state.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace vastrel::game {
namespace {

// Vehicles and fleets are sorted by id (decoding refuses a list that is
// not), so lookups are binary searches. Ids are handed out one after another
// and only removals leave gaps, so most records stand at their distance from
// the first id: findVehicle and fleet try that place before they come here.
template <typename Record, typename IdType>
Record* findById(std::vector<Record>& records, IdType id) noexcept {
    std::size_t const size = records.size();
    if (size == 0) return nullptr;
    Record* const data = records.data();
    std::int64_t const key = id.value;
    std::int64_t const first = data[0].id.value;
    std::int64_t const last = data[size - 1].id.value;
    if (key < first || last < key) return nullptr;
    // Distinct ids that ascend stand at least one apart: the record sits no
    // further from the front than its id from the first id, and no further
    // from the back than the last id from its own.
    auto const high = static_cast<std::size_t>(std::min<std::int64_t>(key - first, static_cast<std::int64_t>(size) - 1));
    auto const fromBack = static_cast<std::size_t>(last - key);
    std::size_t const low = fromBack >= size - 1 ? 0 : size - 1 - fromBack;
    // The last record of the window whose id is no greater, found without a
    // branch on the comparison: in a long game the gaps are many and the
    // window wide, and which half holds the id is anyone's guess, which a
    // branch would mostly miss. `base` to `base + length - 1` hold it.
    Record* base = data + low;
    std::size_t length = high - low + 1;
    while (length > 1) {
        std::size_t const half = length / 2;
        base = base[half].id.value <= key ? base + half : base;
        length -= half;
    }
    return base->id == id ? base : nullptr;
}

bool isSector(Sector const& sector) noexcept { return sector.x <= kSectorMax && sector.y <= kSectorMax; }

}  // namespace

// The place each vehicle was last found at, for the thread, by the id's low
// bits: the turn asks the same vehicles again and again, of the state and
// of the computer players' copies, whose lists stand alike, where the place
// the id gives misses after the first removals. An entry holds a place only:
// it answers only where the record there holds the id, which is then the
// record the search would find (ids are distinct), and is written again by
// every search that finds one.
constexpr std::size_t kKeptPlaces = std::size_t{1} << 14;
thread_local std::array<std::uint32_t, kKeptPlaces> keptPlaces{};

Vehicle* GameState::searchVehicle(VehicleId id) noexcept {
    std::uint32_t& kept = keptPlaces[static_cast<std::uint32_t>(id.value) & (kKeptPlaces - 1)];
    if (kept < vehicles.size() && vehicles[kept].id == id) return &vehicles[kept];
    Vehicle* const found = findById(vehicles, id);
    if (found != nullptr) kept = static_cast<std::uint32_t>(found - vehicles.data());
    return found;
}

Fleet* GameState::searchFleet(FleetId id) noexcept { return findById(fleets, id); }

std::int32_t GameState::addDesign(Design design) {
    auto const id = static_cast<std::int32_t>(designs.size());
    design.id = id;
    if (Empire* owner = findEmpire(design.owner)) {
        owner->designs.push_back(id);
    }
    designs.edit().push_back(std::move(design));
    return id;
}

ObjectId GameState::addObject(Object object, SystemId systemId) {
    ObjectId const id{static_cast<std::int32_t>(galaxy.objects.size())};
    object.id = id;
    object.system = systemId;
    object.slot = freeSlot();
    if (System* system = atIndex(galaxy.systems.edit(), systemId)) {
        // After every listed object whose slot is not above the new one's.
        auto const slotOf = [this](ObjectId listed) -> std::uint32_t {
            Object const* found = findObject(listed);
            return found != nullptr ? static_cast<std::uint32_t>(found->slot) : 0;
        };
        auto const place = std::upper_bound(
            system->objects.begin(), system->objects.end(), static_cast<std::uint32_t>(object.slot),
            [&slotOf](std::uint32_t slot, ObjectId listed) { return slot < slotOf(listed); });
        system->objects.insert(place, id);
    }
    galaxy.objects.edit().push_back(std::move(object));
    colonies.resize(galaxy.objects.size());
    std::uint8_t const known = options.omnipresent ? 1 : 0;
    for (Empire& empire : empires) {
        empire.knowledge.objects_known.resize(galaxy.objects.size(), known);
    }
    return id;
}

Vehicle& GameState::addVehicle(Vehicle vehicle) {
    vehicle.id = VehicleId{next_vehicle_id};
    ++next_vehicle_id;
    vehicle.slot = freeSlot();
    ++arrival_serial;
    vehicle.arrival_serial = arrival_serial;
    if (Empire const* owner = findEmpire(vehicle.owner); owner != nullptr && owner->new_vehicles_under_minister == 1) {
        vehicle.minister = 1;
    }
    return vehicles.emplace_back(std::move(vehicle));
}

Fleet& GameState::addFleet(Fleet newFleet) {
    newFleet.id = FleetId{next_fleet_id};
    ++next_fleet_id;
    if (newFleet.location.isNowhere() && !newFleet.members.empty()) {
        if (Vehicle const* first = findVehicle(newFleet.members.front())) {
            newFleet.location = first->location;
        }
    }
    return fleets.emplace_back(std::move(newFleet));
}

LogEntry* GameState::addLogMessage(EmpireId empireId, LogCategory category, std::string title, std::string text,
                                   std::optional<Location> location, std::string subject) {
    Empire* empire = findEmpire(empireId);
    if (empire == nullptr) {
        return nullptr;
    }
    LogEntry entry;
    entry.turn = turn;
    entry.category = static_cast<std::uint8_t>(category);
    entry.title = std::move(title);
    entry.text = std::move(text);
    entry.location = location;
    entry.subject = std::move(subject);
    entry.go_to = category == LogCategory::Research ? kGoToResearch : kGoToLocation;
    entry.message = -1;
    return &empire->turn_log.edit().emplace_back(std::move(entry));
}

void GameState::addHistory(EmpireId empireId, EmpireId other, std::string text, std::optional<Location> location) {
    Empire* empire = findEmpire(empireId);
    if (empire == nullptr) {
        return;
    }
    if (location && (findSystem(location->system) == nullptr || !isSector(location->sector))) {
        location.reset();
    }
    HistoryEntry entry;
    entry.turn = turn;
    entry.other_empire = findEmpire(other) != nullptr ? other : EmpireId::none();
    entry.text = std::move(text);
    entry.location = location;
    empire->history.edit().push_back(std::move(entry));
}

}  // namespace vastrel::game
