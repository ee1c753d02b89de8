/*
 * Holds the data side of two cargo dialogs: choosing cargo to jettison and listing resources to
 * convert. For jettison, cargoItems fills the first of two lists, moveCargoItem shifts amounts
 * between them, and jettisonCommand turns the chosen list into a command. For conversion,
 * ConversionList gathers amounts by pair of resources and conversionOrders turns them into orders.
 * Lines that fall to zero are removed at once, so an empty list means nothing was chosen. The two
 * permission checks read the game state and change nothing.
 */
#include "client/classic/windows/parts/cargo_lists.h"

#include "client/classic/windows/parts/ship_rows.h"
#include "game/economy/conversion.h"
#include "game/names/model_names.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <iterator>

namespace vastrel::client::classic {
namespace {

// Both fields are needed: population lines all have design -1 and differ by race, while unit lines
// all have race -1 and differ by design.
bool sameKind(CargoItem const& a, CargoItem const& b) noexcept { return a.design == b.design && a.race == b.race; }

}  // namespace

// Never gives more than there is: a step of ten on 7 moves 7. The guard at the top ensures at
// least 1, so the step of one needs no limit. An unknown step moves nothing.
std::int64_t stepAmount(int step, std::int64_t amount) noexcept {
    if (amount <= 0) return 0;
    switch (step) {
    case kStepOne: return 1;
    case kStepFive: return std::min<std::int64_t>(amount, 5);
    case kStepTen: return std::min<std::int64_t>(amount, 10);
    case kStepHundred: return std::min<std::int64_t>(amount, 100);
    case kStepAll: return amount;
    default: return 0;
    }
}

std::string_view stepName(int step) noexcept {
    switch (step) {
    case kStepOne: return "Move One";
    case kStepFive: return "Move Five";
    case kStepTen: return "Move Ten";
    case kStepHundred: return "Move Hundred";
    case kStepAll: return "Move All";
    default: return {};
    }
}

// A design of -1 marks population and a race of -1 marks units; jettisonCommand relies on the
// first mark to tell them apart. Empty groups and stacks are skipped, and `chosen` starts empty.
JettisonLists cargoItems(game::Cargo const& cargo) {
    JettisonLists lists;
    for (game::PopulationGroup const& group : cargo.population) {
        if (group.amount > 0) lists.present.push_back(CargoItem{-1, group.race.value, group.amount});
    }
    for (game::UnitStack const& stack : cargo.units) {
        if (stack.count > 0) lists.present.push_back(CargoItem{stack.design, -1, stack.count});
    }
    return lists;
}

// What leaves one list enters the other. With 12 present, a step of ten leaves 2 and adds 10 to
// the chosen line; a second one moves the remaining 2 and removes the line. A stale index or an
// unknown step changes nothing.
void moveCargoItem(JettisonLists& lists, bool fromPresent, std::size_t index, int step) {
    std::vector<CargoItem>& source = fromPresent ? lists.present : lists.chosen;
    std::vector<CargoItem>& target = fromPresent ? lists.chosen : lists.present;
    if (index >= source.size()) return;
    // A copy and not a reference, because the erase below may remove the line while `moved` is
    // still needed.
    CargoItem moved = source[index];
    moved.amount = stepAmount(step, moved.amount);
    if (moved.amount <= 0) return;
    source[index].amount -= moved.amount;
    if (source[index].amount <= 0) source.erase(source.begin() + static_cast<std::ptrdiff_t>(index));
    auto const same =
        std::find_if(target.begin(), target.end(), [&](CargoItem const& line) { return sameKind(line, moved); });
    if (same != target.end()) {
        same->amount = game::saturatingAdd(same->amount, moved.amount);
    } else {
        target.push_back(moved);
    }
}

// An empty choice gives no command at all, not an empty one.
std::optional<game::cmd::JettisonCargo> jettisonCommand(std::span<CargoItem const> chosen, game::VehicleId vehicle,
                                                        game::ObjectId planet) {
    if (chosen.empty()) return std::nullopt;
    game::cmd::JettisonCargo command;
    command.vehicle = vehicle;
    // A command names one place: when a vehicle is given, the planet is dropped.
    command.planet = vehicle.isNone() ? planet : game::ObjectId::none();
    for (CargoItem const& line : chosen) {
        if (line.design == -1) {
            command.population.push_back(game::PopulationGroup{game::EmpireId{line.race}, line.amount});
        } else {
            // List amounts have 64 bits and stacks 32, so a larger amount is clamped instead of
            // wrapping round.
            command.units.push_back(game::UnitStack{line.design, game::clampTo32(line.amount)});
        }
    }
    return command;
}

bool canJettisonFrom(game::Rules const& rules, game::GameState const& state, game::EmpireId empire,
                     game::VehicleId vehicle, game::ObjectId planet) {
    if (vehicle.isNone()) {
        game::Colony const* const colony = state.findColony(planet);
        return colony != nullptr && colony->owner == empire;
    }
    game::Vehicle const* const found = state.findVehicle(vehicle);
    // The null test must come first, as the rest reads the vehicle. Unit vehicles, mothballed ones
    // and empty stacks are refused even to their owner.
    return found != nullptr && found->owner == empire && found->count >= 1 && !isUnitVehicle(rules, state, *found) &&
           found->status != game::kVehicleMothballed;
}

// There is one line for each pair of `from` and `into`: adding the same pair twice with a step of
// 1000 gives one line of 2000, while another `into` starts a new line.
void ConversionList::add(std::uint8_t from) {
    auto const line = std::find_if(lines.begin(), lines.end(), [&](ConversionLine const& each) {
        return each.from == from && each.into == into;
    });
    if (line != lines.end()) {
        line->amount = game::saturatingAdd(line->amount, step);
    } else {
        lines.push_back(ConversionLine{from, into, step});
    }
}

// Takes off the current step, which need not be the one the line was added with. At a step of
// 1000, a line of 1500 falls to 500, and the next call removes it.
void ConversionList::takeStep(std::size_t index) {
    if (index >= lines.size()) return;
    lines[index].amount = game::saturatingSubtract(lines[index].amount, step);
    if (lines[index].amount <= 0) lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(index));
}

// Choosing the active step again returns to 1000: with 100, the first call sets 100 and the second
// sets 1000. Choosing 1000 itself always leaves 1000.
void ConversionList::toggleStep(std::int64_t value) noexcept { step = step == value ? 1000 : value; }

game::OrderList conversionOrders(ConversionList const& list) {
    game::OrderList orders;
    for (ConversionLine const& line : list.lines) {
        // No store holds more than kAmountCap, which 32 bits carry.
        game::OrderList const made = game::convertResourcesOrders(
            static_cast<game::Resource>(line.from), static_cast<game::Resource>(line.into),
            game::clampTo32(std::min(line.amount, game::kAmountCap)));
        // Appended in line order, so the orders follow the list from top to bottom.
        orders.insert(orders.end(), made.begin(), made.end());
    }
    return orders;
}

// Ownership is tested before the rules are asked, and an unknown planet gives false.
bool colonyCanConvert(game::Rules const& rules, game::GameState const& state, game::EmpireId empire,
                      game::ObjectId planet) {
    game::Colony const* const colony = state.findColony(planet);
    return colony != nullptr && colony->owner == empire && rules.canConvertResources(state, *colony);
}

}  // namespace vastrel::client::classic
