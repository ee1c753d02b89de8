#include "client/classic/windows/combat/tactical_queries.h"

#include "client/classic/session/tactical_handover.h"
#include "core/format.h"
#include "game/names/model_names.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::client::classic {
namespace {

using game::combat::PieceView;
using game::combat::TacticalBattle;
using game::combat::TacticalOrder;
using game::combat::WeaponView;

constexpr std::uint8_t kVehicle = 0;
constexpr std::uint8_t kPlanet = 1;
constexpr std::uint8_t kUnitGroup = 2;
constexpr std::uint8_t kSeeker = 3;
constexpr std::uint8_t kObstacle = 4;

bool isType(PieceView const& piece, game::VehicleType type) { return piece.type == static_cast<std::uint8_t>(type); }

bool fighterGroup(PieceView const& piece) { return piece.kind == kUnitGroup && isType(piece, game::VehicleType::Fighter); }

template <typename List>
bool validIndex(List const& list, std::int32_t at) {
    return at >= 0 && static_cast<std::size_t>(at) < list.size();
}

WeaponView const* weaponOf(PieceView const& piece, WeaponSlot slot) {
    return validIndex(piece.weapons, slot.weapon) ? &piece.weapons[static_cast<std::size_t>(slot.weapon)] : nullptr;
}

// Whether the side giving orders may order the selected piece now.
bool mayOrderSelected(TacticalBattle const& battle) { return selectedOwnPiece(battle) != nullptr; }

}  // namespace

bool takesOrdersFrom(PieceView const& piece, std::int32_t empire) {
    if (!piece.alive || empire == -1 || piece.owner != empire) return false;
    if (piece.kind == kSeeker || piece.kind == kObstacle) return false;
    if (piece.kind == kUnitGroup && isType(piece, game::VehicleType::Drone)) return false;
    return !piece.mothballed;
}

bool canMoveFor(PieceView const& piece, std::int32_t empire) {
    return takesOrdersFrom(piece, empire) && (piece.kind == kVehicle || piece.kind == kUnitGroup) && piece.movement > 0;
}

bool canFireFor(PieceView const& piece, std::int32_t empire) {
    if (!takesOrdersFrom(piece, empire) || !piece.has_supply) return false;
    return std::any_of(piece.weapons.begin(), piece.weapons.end(), [](WeaponView const& weapon) {
        std::size_t const usable = std::min(static_cast<std::size_t>(std::max(weapon.instances, 0)), weapon.reload.size());
        for (std::size_t i = 0; i < usable; ++i) {
            if (weapon.reload[i] == 0) return true;
        }
        return false;
    });
}

PieceView const* selectedOwnPiece(TacticalBattle const& battle) {
    std::int32_t const side = battle.sideGivingOrders();
    if (side == -1 || !battle.ordersWanted() || battle.paused()) return nullptr;
    std::int32_t const selected = tacticalUiState().selectedPiece;
    if (!validIndex(battle.views(), selected)) return nullptr;
    PieceView const& piece = battle.views()[static_cast<std::size_t>(selected)];
    return takesOrdersFrom(piece, side) ? &piece : nullptr;
}

std::int32_t nextPieceToAct(std::vector<PieceView> const& pieces, std::int32_t empire, std::int32_t current,
                            bool fireMode, bool forward) {
    auto const n = static_cast<std::int32_t>(pieces.size());
    if (n == 0) return -1;
    std::int32_t const start = current >= 0 && current < n ? current : (forward ? -1 : n);
    std::int32_t const step = forward ? 1 : -1;
    auto const scan = [&](auto const& passes) {
        for (std::int32_t k = 1; k <= n; ++k) {
            std::int32_t const at = (((start + k * step) % n) + n) % n;
            if (passes(pieces[static_cast<std::size_t>(at)])) return at;
        }
        return -1;
    };
    auto const acts = [&](PieceView const& piece) {
        return fireMode ? canFireFor(piece, empire) : canMoveFor(piece, empire);
    };
    if (empire == -1) return -1;
    std::int32_t found = scan([&](PieceView const& p) { return p.is_leader && p.alive && p.owner == empire && acts(p); });
    if (found >= 0) return found;
    found = scan([&](PieceView const& p) { return p.alive && p.owner == empire && acts(p); });
    if (found >= 0 || fireMode) return found;
    return scan([&](PieceView const& p) {
        return p.kind == kPlanet && p.alive && p.owner == empire && !p.mothballed;
    });
}

std::vector<WeaponSlot> weaponSlots(PieceView const& piece) {
    std::vector<WeaponSlot> slots;
    for (std::size_t i = 0; i < piece.weapons.size(); ++i) {
        WeaponView const& weapon = piece.weapons[i];
        auto const index = static_cast<std::int32_t>(i);
        if (fighterGroup(piece)) {
            slots.insert(slots.end(), static_cast<std::size_t>(std::max(1, weapon.together)), WeaponSlot{index, -1});
        } else if (piece.kind == kPlanet || piece.kind == kUnitGroup) {
            for (std::int32_t k = 0; k < std::max(1, weapon.instances); ++k) slots.push_back(WeaponSlot{index, k});
        } else {
            slots.push_back(WeaponSlot{index, -1});
        }
    }
    return slots;
}

bool hasSlot(PieceView const& piece, WeaponSlot slot) {
    WeaponView const* const weapon = weaponOf(piece, slot);
    return weapon != nullptr && std::max(slot.instance, 0) < weapon->instances;
}

std::int32_t slotReload(PieceView const& piece, WeaponSlot slot) {
    WeaponView const* const weapon = weaponOf(piece, slot);
    std::int32_t const instance = std::max(slot.instance, 0);
    if (weapon == nullptr || !validIndex(weapon->reload, instance)) return 0;
    return weapon->reload[static_cast<std::size_t>(instance)];
}

std::int32_t slotReloadShown(PieceView const& piece, WeaponSlot slot) {
    WeaponView const* const weapon = weaponOf(piece, slot);
    if (!hasSlot(piece, slot) || !validIndex(weapon->reload, std::max(slot.instance, 0))) return 0;
    return std::clamp(slotReload(piece, slot), 0, 5);
}

std::vector<std::uint8_t> readySlots(PieceView const& piece) {
    std::vector<WeaponSlot> const slots = weaponSlots(piece);
    std::vector<std::uint8_t> ready(slots.size(), 0);
    for (std::size_t t = 0; t < slots.size(); ++t) {
        WeaponView const* const weapon = weaponOf(piece, slots[t]);
        std::int32_t const instance = std::max(slots[t].instance, 0);
        if (weapon == nullptr || instance >= weapon->instances) continue;
        bool const beyond = !validIndex(weapon->reload, instance);
        ready[t] = beyond || weapon->reload[static_cast<std::size_t>(instance)] == 0 ? 1 : 0;
    }
    return ready;
}

void syncWeaponTicks(TacticalBattle const& battle) {
    TacticalUiState& ui = tacticalUiState();
    if (ui.ticksOwner != ui.selectedPiece) selectPiece(battle, ui.selectedPiece);
    if (!validIndex(battle.views(), ui.selectedPiece)) return;
    ui.weaponTicks.resize(weaponSlots(battle.views()[static_cast<std::size_t>(ui.selectedPiece)]).size(), 0);
}

std::int32_t clickTarget(std::vector<PieceView> const& pieces, std::int32_t acting, std::int32_t clicked, bool apply,
                         bool clear, std::int32_t current) {
    if (clear) return -1;
    if (!apply) return current;
    if (!validIndex(pieces, clicked)) return -1;
    PieceView const& target = pieces[static_cast<std::size_t>(clicked)];
    if (!target.alive || target.owner == -1) return -1;
    if (!validIndex(pieces, acting)) return current;
    PieceView const& actor = pieces[static_cast<std::size_t>(acting)];
    if (!actor.alive || actor.owner == target.owner) return current;
    return clicked;
}

std::vector<std::pair<TacticalOrder, std::int32_t>> fireOrdersForTicks(TacticalBattle const& battle,
                                                                         std::int32_t target) {
    std::vector<std::pair<TacticalOrder, std::int32_t>> orders;
    TacticalUiState const& ui = tacticalUiState();
    if (ui.ticksOwner != ui.selectedPiece || !validIndex(battle.views(), ui.selectedPiece)) return orders;
    PieceView const& piece = battle.views()[static_cast<std::size_t>(ui.selectedPiece)];
    std::vector<WeaponSlot> const slots = weaponSlots(piece);
    std::vector<std::int32_t> used;
    for (std::size_t t = 0; t < ui.weaponTicks.size() && t < slots.size(); ++t) {
        if (ui.weaponTicks[t] == 0) continue;
        if (fighterGroup(piece)) {
            if (std::find(used.begin(), used.end(), slots[t].weapon) != used.end()) continue;
            used.push_back(slots[t].weapon);
        }
        TacticalOrder order = defaultTacticalOrder(TacticalOrder::Fire, battle.sideGivingOrders());
        order.piece = ui.selectedPiece;
        order.target = target;
        order.weapon = slots[t].weapon;
        order.instance = slots[t].instance;
        orders.emplace_back(std::move(order), static_cast<std::int32_t>(t));
    }
    return orders;
}

std::vector<TacticalOrder> fireOrders(TacticalBattle const& battle, std::int32_t target) {
    std::vector<TacticalOrder> orders;
    for (auto& [order, tick] : fireOrdersForTicks(battle, target)) orders.push_back(std::move(order));
    return orders;
}

std::int32_t dropTroopsTarget(TacticalBattle const& battle, std::int32_t piece) {
    std::vector<PieceView> const& pieces = battle.views();
    if (!validIndex(pieces, piece)) return -1;
    std::int32_t const owner = pieces[static_cast<std::size_t>(piece)].owner;
    std::int32_t found = -1;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        PieceView const& planet = pieces[i];
        auto const index = static_cast<std::int32_t>(i);
        if (planet.alive && planet.kind == kPlanet && planet.owner != -1 && planet.owner != owner &&
            battle.distance(piece, index) < 2) {
            found = index;
        }
    }
    return found;
}

TacticalOrder makeDropTroopsOrder(TacticalBattle const& battle, std::int32_t piece) {
    TacticalOrder order = defaultTacticalOrder(TacticalOrder::DropTroops, battle.sideGivingOrders());
    order.piece = piece;
    order.target = dropTroopsTarget(battle, piece);
    return order;
}

void dropTroops(TacticalBattleHandover const& held) {
    TacticalUiState& ui = tacticalUiState();
    if (!held.battle || !mayOrderSelected(*held.battle)) {
        ui.noticeLine = kSelectOwnShip;
        return;
    }
    TacticalOrder order = makeDropTroopsOrder(*held.battle, ui.selectedPiece);
    std::string const refusal = held.battle->checkOrder(order);
    if (refusal.empty()) {
        queueTacticalOrder(std::move(order));
    } else if (refusal != kWithoutMessage) {
        ui.notices.push_back(TacticalNotice{"Drop Troops", refusal});
    }
}

void clearGroupOfSelected(TacticalBattleHandover const& held) {
    if (!held.battle || !mayOrderSelected(*held.battle)) return;
    TacticalOrder order = defaultTacticalOrder(TacticalOrder::ClearGroup, held.battle->sideGivingOrders());
    order.piece = tacticalUiState().selectedPiece;
    queueTacticalOrder(std::move(order));
}

bool groupOrderAccepted(TacticalUiState const&, TacticalBattle const& battle, std::int32_t piece, std::int32_t group) {
    TacticalOrder order = defaultTacticalOrder(TacticalOrder::SetLeader, battle.sideGivingOrders());
    order.piece = piece;
    order.group = group;
    order.formation = battle.rules().formations.empty() ? -1 : 0;
    return battle.checkOrder(order).empty();
}

void launchFightersInGroups(TacticalUiState& ui, TacticalBattleHandover const& held, std::int32_t groupSize) {
    if (!held.battle) return;
    TacticalBattle const& battle = *held.battle;
    PieceView const* const carrier = selectedOwnPiece(battle);
    if (carrier == nullptr) return;
    auto const& designs = battle.state().designs;
    for (game::UnitStack const& stack : carrier->cargo) {
        if (!validIndex(designs, stack.design)) continue;
        auto const* const hull =
            battle.rules().vehicleSize(static_cast<std::uint32_t>(designs[static_cast<std::size_t>(stack.design)].hull));
        if (hull == nullptr || hull->vehicleType != game::VehicleType::Fighter) continue;
        TacticalOrder order = defaultTacticalOrder(TacticalOrder::LaunchFighters, battle.sideGivingOrders());
        order.piece = ui.selectedPiece;
        order.design = stack.design;
        order.count = stack.count;
        order.group = groupSize;
        if (battle.checkOrder(order).empty()) queueTacticalOrder(std::move(order));
    }
}

std::optional<TacticalNotice> ramCaptureNotice(std::uint8_t kind, std::string_view refusal, bool quiet) {
    if ((kind != TacticalOrder::Ram && kind != TacticalOrder::Capture) || refusal.empty()) return std::nullopt;
    if (kind == TacticalOrder::Capture &&
        refusal == "That ship belongs to a friendly empire: it cannot be boarded.") {
        return TacticalNotice{"Capture Ship", std::string(refusal)};
    }
    if (quiet) return std::nullopt;
    return TacticalNotice{kind == TacticalOrder::Ram ? "Ram Ship" : "Capture Ship", std::string(refusal)};
}

std::vector<TacticalNotice> boardingNotices(game::BattleRecord::Event const& event, std::string_view boarderName,
                                            std::string_view boardedName, std::int32_t boarderOwner,
                                            std::function<bool(std::int32_t)> const& tell) {
    std::vector<TacticalNotice> notices;
    if (event.kind != game::BattleRecord::EventKind::Board) return notices;
    std::int32_t const boardedOwner = event.component;
    bool const toldBoarder = boarderOwner != -1 && tell(boarderOwner);
    bool const toldBoarded = boardedOwner != -1 && boardedOwner != boarderOwner && tell(boardedOwner);
    TacticalNotice notice;
    if (event.amount == 1) {
        if (toldBoarder) {
            notices.push_back({"Ship Boarded", core::format("{} boarded {} and took it over.", boarderName, boardedName)});
        } else if (toldBoarded) {
            notices.push_back(
                {"Ship Boarded", core::format("{} was boarded and taken over by {}.", boardedName, boarderName)});
        }
        return notices;
    }
    if (event.amount == 2) {
        notice = {"Self-Destruct",
                  core::format("{} blew itself up as {} boarded it. Both ships are lost.", boardedName, boarderName)};
    } else {
        notice = {"Boarding Failed", core::format("{} failed to board {}.", boarderName, boardedName)};
    }
    if (toldBoarder) notices.push_back(notice);
    if (toldBoarded) notices.push_back(notice);
    return notices;
}

}  // namespace vastrel::client::classic
