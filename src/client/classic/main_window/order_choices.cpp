// The short lists orders end in: which cargo to load, drop, launch or
// recover, and which formation, then which strategy, a fleet takes. Each row
// carries what its order needs, taken when the list was made, because the
// list is gone by the time the row's action runs.

#include "client/classic/kit/ui_context.h"
#include "client/classic/main_window/main_window.h"
#include "client/classic/main_window/order_lists.h"
#include "client/classic/session/classic_session.h"
#include "game/actions/order_kind.h"
#include "game/commands/records/command.h"
#include "game/model/cargo_kinds.h"
#include "game/model/empire.h"
#include "game/model/galaxy.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>

namespace vastrel::client::classic {
namespace {

using Pick = MainWindow::Pick;

// The rows appear in the order of these arrays. Mines can be launched but are not in kRecovered,
// so the list for recovering never shows them.
constexpr std::array<std::uint8_t, 7> kAllCargo{game::kCargoPopulation, game::kCargoTroops,     game::kCargoFighters,
                                                game::kCargoMines,      game::kCargoSatellites, game::kCargoDrones,
                                                game::kCargoWeaponPlatforms};
constexpr std::array<std::uint8_t, 4> kLaunched{game::kCargoFighters, game::kCargoSatellites, game::kCargoMines,
                                                game::kCargoDrones};
constexpr std::array<std::uint8_t, 3> kRecovered{game::kCargoFighters, game::kCargoSatellites, game::kCargoDrones};

// The views point at string literals and at the constant arrays above, so a CargoPick may be
// copied and returned without owning anything.
struct CargoPick {
    std::string_view title;
    std::string_view prompt;      // of the list
    std::string_view pickPrompt;  // of the sector pick
    std::span<std::uint8_t const> kinds;
    game::OrderKind order;
};

// Picks that have nothing to do with cargo give nullopt, on which chooseCargo does nothing.
std::optional<CargoPick> cargoPick(Pick pick) {
    switch (pick) {
    case Pick::LoadCargo:
        return CargoPick{"Load Cargo", "What should be loaded?", "Load Cargo: pick where", kAllCargo,
                         game::OrderKind::LoadCargo};
    case Pick::DropCargo:
        return CargoPick{"Drop Cargo", "What should be dropped?", "Drop Cargo: pick where", kAllCargo,
                         game::OrderKind::DropCargo};
    case Pick::LaunchUnits:
        return CargoPick{"Launch Units Remotely", "What should be launched?", "Launch Units: pick where", kLaunched,
                         game::OrderKind::LaunchUnits};
    case Pick::RecoverUnits:
        return CargoPick{"Recover Units Remotely", "What should be recovered?", "Recover Units: pick where",
                         kRecovered, game::OrderKind::RecoverUnits};
    default: return std::nullopt;
    }
}


// The command carries formation and strategy together, so a caller that changes one must also pass
// the present value of the other.
game::cmd::SetFleetOptions fleetOptions(game::FleetId fleet, std::size_t formation, std::size_t strategy) {
    return game::cmd::SetFleetOptions{fleet, static_cast<std::uint32_t>(formation),
                                      static_cast<std::uint32_t>(strategy)};
}

}  // namespace

// With a location the list of cargo kinds opens at once. Without one, either the selected colony
// supplies its own place or a sector pick starts and no list is made.
void MainWindow::chooseCargo(UiContext& ui, Pick kind, std::optional<game::Location> location) {
    std::optional<CargoPick> const chosen = cargoPick(kind);
    if (!chosen || ui.session == nullptr) return;
    if (!location) {
        // A colony alone launches and recovers where it stands.
        game::Colony const* const colony = selectedColony(ui);
        // `object` is read only once a colony is known to be selected.
        game::Object const* const planet = colony != nullptr ? ui.session->state.findObject(*object) : nullptr;
        bool const remote = kind == Pick::LaunchUnits || kind == Pick::RecoverUnits;
        // The colony's own place serves only for launching and recovering, with no vehicle
        // selected and no tags. Loading and dropping ask for a sector even when a colony is
        // selected.
        if (planet == nullptr || selectedVehicle(ui) != nullptr || !remote || !tags.empty()) {
            beginPick(kind, std::string(chosen->pickPrompt));
            return;
        }
        location = planet->location();
    }
    // The rows capture this copy by value, as the parameter is gone when they run. They capture
    // `ui` by reference, so it must outlive the list.
    game::Location const at = *location;
    ChoiceList list;
    list.title = chosen->title;
    list.prompt = chosen->prompt;
    for (std::uint8_t const cargo : chosen->kinds) {
        std::function<void()> action;
        if (kind == Pick::DropCargo) {
            // A drop goes through dropCargoAt with the kind joined to kCargoWordGiven; the other
            // three give an order built in full beforehand.
            action = [this, &ui, at, cargo] { dropCargoAt(ui, at, kCargoWordGiven | cargo); };
        } else {
            game::Order order = blankOrder(game::orderKindValue(chosen->order));
            order.location = at;
            order.amount = -1;
            order.cargo = cargo;
            action = [this, &ui, order] { giveOrder(ui, order); };
        }
        list.choices.push_back(choiceRow(std::string(game::cargoKindName(cargo)), std::move(action)));
    }
    // Cancelling the list for a drop still calls dropCargoAt, with a plain 0 and no
    // kCargoWordGiven. For the other kinds no cancel action is set.
    if (kind == Pick::DropCargo) list.onCancel = [this, &ui, at] { dropCargoAt(ui, at, 0); };
    choiceList = std::move(list);
}

void MainWindow::chooseFormation(UiContext& ui) {
    if (ui.session == nullptr || ui.session->rules == nullptr || !fleet) return;
    game::Fleet const* const chosen = ui.session->state.fleet(*fleet);
    if (chosen == nullptr) return;
    // The rows keep the id and not the pointer, because the fleet may be gone from the state when
    // a row is clicked.
    game::FleetId const id = chosen->id;
    auto const strategy = static_cast<std::size_t>(chosen->strategy);
    ChoiceList list;
    list.title = "Select Formation";
    list.prompt = chosen->name;
    std::vector<game::Formation> const& formations = ui.session->rules->formations;
    for (std::size_t i = 0; i < formations.size(); ++i) {
        // Each row sends its own formation with the strategy the fleet had when the list was made.
        // For a fleet with formation 2 and strategy 1, row 0 submits formation 0 and strategy 1.
        // The row equal to the present formation is flagged.
        list.choices.push_back(choiceRow(formations[i].name,
                                [this, &ui, id, i, strategy] {
                                    submitShown(*this, ui, fleetOptions(id, i, strategy));
                                    // This must follow the submission: chooseStrategy reads the
                                    // formation from the state. Called first, it would store the
                                    // old formation in its rows, and choosing a strategy would
                                    // send that one back.
                                    chooseStrategy(ui, id);
                                },
                                static_cast<std::int32_t>(i) == chosen->formation));
    }
    choiceList = std::move(list);
}

// Looks the fleet up afresh, so a fleet that has vanished since the formation was chosen ends the
// sequence without a second list.
void MainWindow::chooseStrategy(UiContext& ui, game::FleetId id) {
    if (ui.session == nullptr) return;
    game::GameState const& state = ui.session->state;
    game::Fleet const* const chosen = state.fleet(id);
    if (chosen == nullptr) return;
    auto const formation = static_cast<std::size_t>(chosen->formation);
    ChoiceList list;
    list.title = "Select Strategy";
    list.prompt = chosen->name;
    // Strategies belong to the empire, while formations come from the rules. If the empire is not
    // found, the list still opens, with no rows.
    if (game::Empire const* const empire = state.findEmpire(ui.session->empire)) {
        for (std::size_t i = 0; i < empire->strategies.size(); ++i) {
            list.choices.push_back(choiceRow(empire->strategies[i].name,
                                    [this, &ui, id, formation, i] {
                                        submitShown(*this, ui, fleetOptions(id, formation, i));
                                    },
                                    static_cast<std::int32_t>(i) == chosen->strategy));
        }
    }
    choiceList = std::move(list);
}

}  // namespace vastrel::client::classic
