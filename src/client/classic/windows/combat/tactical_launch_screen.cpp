// The tactical battle's Launch \ Recover Units window: the selected own
// piece as a carrier with the units it holds, a clicked stack launched
// into the battle and a clicked group it launched through this window
// taken back aboard, on the launch panel the strategic window shares.
// Each opening is one launch window of the battle, numbered from 1: the
// groups it puts out carry its number, and only those come back through
// it. Orders are queued and handed to the battle at the end of the frame;
// the battle judges them and its refusals show in the window's notice.

#include "client/classic/kit/dialog.h"
#include "client/classic/kit/screen_id.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/reports/report_kit.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/session/tactical_handover.h"
#include "client/classic/windows/combat/combat_scene.h"
#include "client/classic/windows/combat/combat_windows.h"
#include "client/classic/windows/combat/tactical_queries.h"
#include "client/classic/windows/combat/tactical_ui_state.h"
#include "client/classic/windows/parts/launch_panel.h"
#include "client/classic/windows/parts/popups.h"
#include "client/textures/texture_cache.h"
#include "core/format.h"
#include "game/battle/tactical_battle.h"
#include "game/model/empire.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

using game::combat::PieceView;
using game::combat::TacticalBattle;
using game::combat::TacticalOrder;

constexpr float kColumnWidth = 190;
constexpr std::uint8_t kUnitGroup = 2;
constexpr ImVec4 kNoticeLineColour(1.0F, 0.72F, 0.45F, 1.0F);

game::Design const* designIn(game::GameState const& state, std::int32_t design) {
    if (design < 0 || static_cast<std::size_t>(design) >= state.designs.size()) return nullptr;
    return &state.designs[static_cast<std::size_t>(design)];
}

// The design's hull miniature in the race pictures of the piece's owner;
// empty when the hull, the set or the installation's picture is missing.
Picture designMiniature(UiContext const& ui, game::GameState const& state, game::Rules const& rules,
                        game::Design const& design, std::int32_t owner) {
    if (ui.textures == nullptr || design.hull < 0) return {};
    game::Hull const* const hull = rules.vehicleSize(static_cast<std::uint32_t>(design.hull));
    game::Empire const* const empire = owner < 0 ? nullptr : state.findEmpire(game::EmpireId{owner});
    std::string const set = empire == nullptr ? std::string() : empire->race.style;
    if (hull == nullptr || !plainRaceSet(set)) return {};
    return ui.textures->vehicleMini(set, *hull, design.picture, true, 0);
}

Picture piecePicture(UiContext const& ui, game::GameState const& state, game::Rules const& rules,
                     PieceView const& piece) {
    if (game::Design const* const design = designIn(state, piece.design)) {
        return designMiniature(ui, state, rules, *design, piece.owner);
    }
    if (piece.planet >= 0) {
        if (game::Object const* const object = state.findObject(game::ObjectId{piece.planet})) {
            return objectPicture(ui, *object);
        }
    }
    return {};
}

class TacticalLaunchScreen final : public Screen {
public:
    bool draw(UiContext& ui) override {
        TacticalBattleHandover* const held = ui.session != nullptr ? ui.session->tacticalBattle.get() : nullptr;
        if (held == nullptr || !held->battle || !ui.session->rules) return false;
        resetTacticalUiState(held);
        TacticalUiState& shared = tacticalUiState();
        takeNumber(shared);
        loadAmount(ui, shared);
        TacticalBattle const& battle = *held->battle;
        std::int32_t const side = battle.sideGivingOrders();
        PieceView const* const carrier = selectedOwnPiece(battle);

        std::string const title = std::string(screenDisplayName(ScreenId::TacticalLaunch)) + "###" +
                                  std::string(screenSlug(ScreenId::TacticalLaunch));
        Dialog dialog(ui, title.c_str(), DialogSize::Standard, kColumnWidth);
        if (!dialog.visible) return dialog.keepOpen;
        ui.coverWindow();

        dialog.content();
        ImVec2 const room = ImGui::GetContentRegionAvail();
        float const height = room.y - 2.4F * ImGui::GetTextLineHeightWithSpacing();
        LaunchPanelClicks const clicks =
            launchPanel(ui, panelOf(ui, battle, carrier), ImVec2(room.x, std::max(height, 4.0F)), "tactical-launch");
        if (!shared.noticeLine.empty()) {
            ImGui::PushStyleColor(ImGuiCol_Text, kNoticeLineColour);
            ImGui::TextWrapped("%s", shared.noticeLine.c_str());
            ImGui::PopStyleColor();
        }

        dialog.buttons();
        if (unitsStepButtons(dialog, shared.launchAmount)) saveAmount(ui, shared.launchAmount);
        dialog.emptySlot();
        bool const closed = dialog.closeButton();
        notice_.draw(ui);

        if (carrier != nullptr) {
            if (clicks.aboard && clicks.aboard->second < shownStacks_.size()) {
                launch(battle, *carrier, side, shownStacks_[clicks.aboard->second], shared.launchAmount);
            }
            if (clicks.group && *clicks.group < shownGroups_.size()) {
                recover(battle, side, shownGroups_[*clicks.group]);
            }
        }
        dispatchTacticalOrders(*held);
        return dialog.keepOpen && !closed;
    }

private:
    // The number is taken once the shared state belongs to the battle: a
    // window made before that would count from another battle's windows.
    void takeNumber(TacticalUiState& shared) {
        if (number_ != 0 && numberOwner_ == shared.owner) return;
        number_ = ++shared.launchSessionCounter;
        numberOwner_ = shared.owner;
    }

    // The step a refused interface options command left for this computer,
    // else the empire's own.
    static void loadAmount(UiContext const& ui, TacticalUiState& shared) {
        if (shared.launchAmountSet) return;
        if (pendingUnitsStep().pending) {
            shared.launchAmount = std::min(pendingUnitsStep().step, kLastUnitsStep);
        } else if (game::Empire const* const empire = ui.session->state.findEmpire(ui.session->empire)) {
            shared.launchAmount = std::min(empire->interface_settings.units_step, kLastUnitsStep);
        }
        shared.launchAmountSet = true;
    }

    static void saveAmount(UiContext& ui, std::uint8_t step) {
        PendingUnitsStep& pending = pendingUnitsStep();
        game::Empire const* const empire = ui.session->state.findEmpire(ui.session->empire);
        if (empire == nullptr) {
            pending = PendingUnitsStep{step, true};
            return;
        }
        game::InterfaceOptions options = empire->interface_settings;
        options.units_step = step;
        if (ui.setInterfaceOptions(options)) {
            pending.pending = false;
        } else {
            pending = PendingUnitsStep{step, true};
        }
    }

    // The rows remember where each came from: a shown stack its index in
    // the carrier's cargo (stacks of unknown designs are not shown), a
    // shown group its piece.
    LaunchPanel panelOf(UiContext const& ui, TacticalBattle const& battle, PieceView const* carrier) {
        game::GameState const& state = battle.state();
        game::Rules const& rules = *ui.session->rules;
        LaunchPanel panel;
        panel.aboardTitle = "Units Aboard";
        panel.inSpaceTitle = "Launched";
        panel.noCarriersText = "Select one of your ships or planets first.";
        panel.noGroupsText = "None launched yet.";
        shownStacks_.clear();
        shownGroups_.clear();
        if (carrier == nullptr) return panel;

        LaunchCarrierRow row;
        row.name = carrier->name;
        row.picture = piecePicture(ui, state, rules, *carrier);
        game::combat::LaunchLeft const& left = carrier->launch_left;
        std::array<std::int32_t, 4> const counts{left.fighters, left.satellites, left.mines, left.drones};
        std::array<char const*, 4> const kinds{"Fighters", "Satellites", "Mines", "Drones"};
        for (std::size_t kind = 0; kind < row.rates.size(); ++kind) {
            row.rates[kind] = core::format("{} {}", counts[kind], kinds[kind]);
        }
        for (std::size_t i = 0; i < carrier->cargo.size(); ++i) {
            game::UnitStack const& stack = carrier->cargo[i];
            game::Design const* const design = designIn(state, stack.design);
            // A stack launched to the last unit stays in the cargo, empty.
            if (design == nullptr || stack.count <= 0) continue;
            Picture picture = designMiniature(ui, state, rules, *design, carrier->owner);
            row.aboard.push_back(LaunchStackRow{stack.design, design->name, std::move(picture), stack.count});
            shownStacks_.push_back(i);
        }
        row.chosen = true;
        panel.carriers.push_back(std::move(row));

        std::int32_t const self = tacticalUiState().selectedPiece;
        for (std::size_t i = 0; i < battle.views().size(); ++i) {
            PieceView const& group = battle.views()[i];
            if (!group.alive || group.kind != kUnitGroup || group.carrier != self || group.launch_window != number_) {
                continue;
            }
            panel.groups.push_back(LaunchGroupRow{group.name, piecePicture(ui, state, rules, group),
                                                  core::format("{} unit{}", group.count, group.count == 1 ? "" : "s"),
                                                  {}});
            shownGroups_.push_back(static_cast<std::int32_t>(i));
        }
        return panel;
    }

    void launch(TacticalBattle const& battle, PieceView const& carrier, std::int32_t side, std::size_t stack,
                std::uint8_t step) {
        if (stack >= carrier.cargo.size()) return;
        game::UnitStack const& chosen = carrier.cargo[stack];
        TacticalOrder order = defaultTacticalOrder(TacticalOrder::Launch, side);
        order.piece = tacticalUiState().selectedPiece;
        order.design = chosen.design;
        order.count = static_cast<std::int32_t>(unitsStepAmount(step, chosen.count));
        order.group = number_;
        give(battle, order, "Launch Warning");
    }

    void recover(TacticalBattle const& battle, std::int32_t side, std::int32_t group) {
        TacticalOrder order = defaultTacticalOrder(TacticalOrder::Recover, side);
        order.piece = tacticalUiState().selectedPiece;
        order.target = group;
        order.group = number_;
        give(battle, order, "Recover Warning");
    }

    void give(TacticalBattle const& battle, TacticalOrder const& order, char const* warning) {
        std::string const refusal = battle.checkOrder(order);
        if (refusal.empty()) {
            queueTacticalOrder(order);
        } else {
            notice_.open(refusal, warning);
        }
    }

    std::int32_t number_ = 0;
    std::uint64_t numberOwner_ = 0;
    Notice notice_;
    std::vector<std::size_t> shownStacks_;
    std::vector<std::int32_t> shownGroups_;
};

}  // namespace

std::unique_ptr<Screen> makeTacticalLaunchScreen(ScreenId, ScreenArgs) {
    return std::make_unique<TacticalLaunchScreen>();
}

}  // namespace vastrel::client::classic
