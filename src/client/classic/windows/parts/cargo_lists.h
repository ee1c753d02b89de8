#pragma once
// The cargo windows' lists: the step one click moves, the cargo lines made
// from a hold and moved between a window's two lists, the jettison command
// they become and who may jettison, and the Convert Resources window's
// pending conversions with the orders made of them.

#include "game/commands/records/vehicle_commands.h"
#include "game/model/cargo.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/orders.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

// The steps of the interface option cargo_step.
inline constexpr int kStepOne = 0;
inline constexpr int kStepFive = 1;
inline constexpr int kStepTen = 2;
inline constexpr int kStepHundred = 3;
inline constexpr int kStepAll = 4;

// How much one click of the step moves of `amount`: 1, at most 5, 10 or 100,
// or all; nothing of an amount of 0 or less, or for another step.
[[nodiscard]] std::int64_t stepAmount(int step, std::int64_t amount) noexcept;

// "Move One" ... "Move All"; empty for another step.
[[nodiscard]] std::string_view stepName(int step) noexcept;

// Population (design -1, its race) or units (their design, race -1); two
// lines of the same design and race are one kind.
struct CargoItem {
    std::int32_t design = -1;
    std::int32_t race = -1;
    std::int64_t amount = 0;  // units, or millions of people

    friend bool operator==(CargoItem const&, CargoItem const&) = default;
};

// A window's two lists: what is aboard and what the player chose.
struct JettisonLists {
    std::vector<CargoItem> present;
    std::vector<CargoItem> chosen;

    friend bool operator==(JettisonLists const&, JettisonLists const&) = default;
};

// The hold's population groups, then its unit stacks, each above 0; nothing
// chosen.
[[nodiscard]] JettisonLists cargoItems(game::Cargo const& cargo);

// One click on the line at `index` of the present list (or, with
// `fromPresent` false, of the chosen one): the step's amount leaves it (and
// the line goes when it is empty) and joins the first line of its kind in
// the other list, or a new one at its end.
void moveCargoItem(JettisonLists& lists, bool fromPresent, std::size_t index, int step);

// Nothing when no line is chosen; the planet is named only for a colony's
// jettison (vehicle none).
[[nodiscard]] std::optional<game::cmd::JettisonCargo> jettisonCommand(std::span<CargoItem const> chosen,
                                                                      game::VehicleId vehicle,
                                                                      game::ObjectId planet);

// The refusals of the jettison command before its amounts: a colony of the
// empire, or a living vehicle of the empire that is neither a unit group nor
// mothballed.
[[nodiscard]] bool canJettisonFrom(game::Rules const& rules, game::GameState const& state, game::EmpireId empire,
                                   game::VehicleId vehicle, game::ObjectId planet);

struct ConversionLine {
    std::uint8_t from = 0;  // Resource
    std::uint8_t into = 0;
    std::int64_t amount = 0;

    friend bool operator==(ConversionLine const&, ConversionLine const&) = default;
};

// The conversions the window collects before it orders them.
struct ConversionList {
    std::uint8_t into = 0;  // the resource chosen to convert into
    std::int64_t step = 1000;
    std::vector<ConversionLine> lines;  // in the order made

    // One step more of `from` into the chosen resource.
    void add(std::uint8_t from);
    // One step less of the line; it goes at 0 or less.
    void takeStep(std::size_t index);
    // The step becomes `value`, or 1000 again when it already was.
    void toggleStep(std::int64_t value) noexcept;

    friend bool operator==(ConversionList const&, ConversionList const&) = default;
};

// The Convert Resources orders of every line, in line order.
[[nodiscard]] game::OrderList conversionOrders(ConversionList const& list);

// The slot holds a colony of the empire that can convert resources.
[[nodiscard]] bool colonyCanConvert(game::Rules const& rules, game::GameState const& state, game::EmpireId empire,
                                    game::ObjectId planet);

}  // namespace vastrel::client::classic
