#pragma once
// Questions the tactical windows ask of the live battle and the orders they
// build for it: which piece takes orders and acts next, the weapon boxes of
// a piece and which are ready, the orders of firing, dropping troops,
// grouping and launching fighters, and the popups of a refused ram or
// capture and of a boarding. The battle judges every order; what these
// remember lives in the TacticalUiState.

#include "client/classic/windows/combat/tactical_ui_state.h"
#include "game/battle/piece_view.h"
#include "game/battle/tactical_battle.h"
#include "game/model/battle_record.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vastrel::client::classic {

// One box of the weapon grid: a weapon of the piece and an instance, -1 every one.
struct WeaponSlot {
    std::int32_t weapon = 0;
    std::int32_t instance = -1;

    friend bool operator==(WeaponSlot const&, WeaponSlot const&) = default;
};

inline constexpr std::string_view kWithoutMessage = "(refused without a message)";
inline constexpr std::string_view kSelectOwnShip = "Select one of your ships first.";

// --- Piece tests ---
[[nodiscard]] bool takesOrdersFrom(game::combat::PieceView const& piece, std::int32_t empire);
[[nodiscard]] bool canMoveFor(game::combat::PieceView const& piece, std::int32_t empire);
[[nodiscard]] bool canFireFor(game::combat::PieceView const& piece, std::int32_t empire);

// --- Battle-wide ---
// The selected piece when the side giving orders may order it now; else null.
[[nodiscard]] game::combat::PieceView const* selectedOwnPiece(game::combat::TacticalBattle const& battle);
// The next piece to act from current, leaders first; -1 when none.
[[nodiscard]] std::int32_t nextPieceToAct(std::vector<game::combat::PieceView> const& pieces, std::int32_t empire,
                                          std::int32_t current, bool fireMode, bool forward);

// --- Weapon slots ---
[[nodiscard]] std::vector<WeaponSlot> weaponSlots(game::combat::PieceView const& piece);
[[nodiscard]] bool hasSlot(game::combat::PieceView const& piece, WeaponSlot slot);
[[nodiscard]] std::int32_t slotReload(game::combat::PieceView const& piece, WeaponSlot slot);
// 0 to 5, as the grid draws it.
[[nodiscard]] std::int32_t slotReloadShown(game::combat::PieceView const& piece, WeaponSlot slot);
[[nodiscard]] std::vector<std::uint8_t> readySlots(game::combat::PieceView const& piece);
// Keeps the ticks the selected piece's: re-ticked when another piece owned
// them, else resized to its slots (new ones unticked).
void syncWeaponTicks(game::combat::TacticalBattle const& battle);

// The target kept after a click on the map.
[[nodiscard]] std::int32_t clickTarget(std::vector<game::combat::PieceView> const& pieces, std::int32_t acting,
                                       std::int32_t clicked, bool apply, bool clear, std::int32_t current);

// --- Order builders ---
// The fire orders of the ticked boxes, each with its tick; one per weapon of
// a fighter group. Queue nothing.
[[nodiscard]] std::vector<std::pair<game::combat::TacticalOrder, std::int32_t>> fireOrdersForTicks(
    game::combat::TacticalBattle const& battle, std::int32_t target);
[[nodiscard]] std::vector<game::combat::TacticalOrder> fireOrders(game::combat::TacticalBattle const& battle,
                                                                  std::int32_t target);
[[nodiscard]] std::int32_t dropTroopsTarget(game::combat::TacticalBattle const& battle, std::int32_t piece);
[[nodiscard]] game::combat::TacticalOrder makeDropTroopsOrder(game::combat::TacticalBattle const& battle,
                                                              std::int32_t piece);
// Of the held battle: queue the order when the battle would take it.
void dropTroops(TacticalBattleHandover const& held);
void clearGroupOfSelected(TacticalBattleHandover const& held);
// Whether the battle would take the piece as leader of the group; queues nothing.
[[nodiscard]] bool groupOrderAccepted(TacticalUiState const& ui, game::combat::TacticalBattle const& battle,
                                      std::int32_t piece, std::int32_t group);
void launchFightersInGroups(TacticalUiState& ui, TacticalBattleHandover const& held, std::int32_t groupSize);

// --- Notices ---
// quiet: the battle's Auto switch.
[[nodiscard]] std::optional<TacticalNotice> ramCaptureNotice(std::uint8_t kind, std::string_view refusal, bool quiet);
[[nodiscard]] std::vector<TacticalNotice> boardingNotices(game::BattleRecord::Event const& event,
                                                          std::string_view boarderName, std::string_view boardedName,
                                                          std::int32_t boarderOwner,
                                                          std::function<bool(std::int32_t)> const& tell);

}  // namespace vastrel::client::classic
