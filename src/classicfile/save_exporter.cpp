/*
 * Turns engine values into the narrower fields of the classic save: number lookups, texts,
 * abilities, queues and cargo. Engine indexes count from 0 with negatives for none, while classic
 * numbers count from 1 with 0 for none, so most conversions here add one and guard the range.
 * Amounts too large for a field are clamped. Losses are tallied in countedNotes_ and
 * unshownCharacters_, which the export methods share.
 */
#include "classicfile/save_exporter.h"

#include "classicfile/classic_numbers.h"
#include "classicfile/classic_tables.h"
#include "classicfile/classic_text.h"

#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::classicfile {

// An id that is negative or past the table gives 0, the classic "none", so callers can pass an
// unset reference without a check.
std::uint16_t ExportNumbering::objectNumber(std::int32_t object) const noexcept {
    if (object < 0 || static_cast<std::size_t>(object) >= objectNumbers.size()) return 0;
    return objectNumbers[static_cast<std::size_t>(object)];
}

std::uint16_t ExportNumbering::vehicleNumber(std::int32_t vehicle) const noexcept {
    auto const found = vehicleNumbers.find(vehicle);
    return found == vehicleNumbers.end() ? 0 : found->second;
}

// The number counts among one owner's fleets, so two empires can both have a fleet 1; it names a
// fleet only together with its owner.
std::uint16_t ExportNumbering::fleetNumber(std::int32_t fleet) const noexcept {
    auto const found = fleetNumbers.find(fleet);
    return found == fleetNumbers.end() ? 0 : found->second;
}

// Rules, state and notes are held by reference and must outlive the exporter; the options are its
// own.
SaveExporter::SaveExporter(game::Rules const& rules, game::GameState const& state, ConversionNotes& notes, SaveExportOptions options)
    : rules_(rules), state_(state), notes_(notes), options_(std::move(options)) {}

void SaveExporter::recordError(std::string text) {
    if (firstError_.empty()) firstError_ = std::move(text);
}

void SaveExporter::countNote(std::string const& text, std::int32_t times) { countedNotes_[text] += times; }

std::string SaveExporter::text(std::string_view utf8) { return classicText(utf8, &unshownCharacters_); }

bool SaveExporter::isEmpire(game::EmpireId empire) const noexcept {
    return empire.value >= 0 && static_cast<std::size_t>(empire.value) < state_.empires.size();
}

std::vector<ClassicAbility> SaveExporter::exportAbilities(std::span<game::Ability const> abilities) {
    return abilitiesToClassic(countedNotes_, &unshownCharacters_, abilities);
}

ClassicQueue SaveExporter::exportQueue(game::ConstructionQueue const& queue) {
    ClassicQueue out;
    out.on_hold = queue.on_hold != 0;
    out.emergency = queue.emergency != 0;
    out.repeat = queue.repeat != 0;
    // Waypoints 0 to 9 become 1 to 10, and anything else becomes 0 for none: waypoint 3 is written
    // as 4, -1 as 0.
    out.rally_waypoint = queue.auto_waypoint >= 0 && queue.auto_waypoint <= 9 ? static_cast<std::uint8_t>(queue.auto_waypoint + 1) : 0;
    // One classic field serves both counters, so the emergency flag tells which of them it holds.
    out.turns_counter = clampToField<std::uint8_t>(queue.emergency != 0 ? queue.emergency_turns : queue.slow_turns);
    for (std::size_t i = 0; i < queue.items.size(); ++i) {
        game::QueueItem const& item = queue.items[i];
        // The classic queue has a single spent figure, taken from the first item. An empty queue
        // leaves it at its default.
        if (i == 0) {
            out.spent = {clampToField<std::int32_t>(item.spent.minerals), clampToField<std::int32_t>(item.spent.organics),
                         clampToField<std::int32_t>(item.spent.radioactives)};
        } else if (item.spent != game::Resources{}) {
            countNote("construction spent on items below the top of a queue (only the top item's is kept)");
        }
        ClassicQueueItem classic;
        switch (item.kind) {
        case game::kQueueItemVehicle:
            classic.kind = 2;
            classic.item = wordNumber(item.design);
            break;
        case game::kQueueItemFacility:
            classic.kind = 1;
            classic.item = wordOfIndex(item.facility);
            break;
        case game::kQueueItemUpgrade:
            classic.kind = 3;
            classic.item = wordOfIndex(item.facility);
            break;
        default:
            // An unknown kind still gets an entry, as a vehicle with no design, so the items after
            // it keep their positions.
            classic.kind = 2;
            classic.item = 0;
            break;
        }
        classic.count = clampToField<std::uint16_t>(item.count);
        out.items.push_back(classic);
    }
    return out;
}

ClassicCargo SaveExporter::exportCargo(game::Cargo const& cargo) {
    ClassicCargo out;
    for (game::PopulationGroup const& group : cargo.population) {
        if (group.amount <= 0) continue;
        // Player numbers count from 1: race 0 becomes player 1, and a race that is no empire of
        // this game becomes 0.
        std::uint8_t const player = isEmpire(group.race) ? static_cast<std::uint8_t>(group.race.value + 1) : 0;
        out.population.push_back({player, clampToField<std::int32_t>(group.amount)});
    }
    for (game::UnitStack const& stack : cargo.units) {
        if (stack.count <= 0) continue;
        out.units.push_back({wordNumber(stack.design), clampToField<std::uint16_t>(stack.count), 0});
    }
    // Set from the list just built, not from the engine's stacks: stacks with counts 0 and 5 give
    // one entry and a set flag, a lone stack of 0 gives a clear one.
    out.units_follow = !out.units.empty();
    return out;
}

}  // namespace vastrel::classicfile
