#pragma once
// What the message commands and the economy borrow from the diplomacy rules:
// what a subject owes, which message an answer answers,
// and whether an outgoing message makes sense in the game. The diplomacy
// code owns these rules; until it exists they live here, in one place, so
// that moving them touches no caller.

#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/message.h"
#include "game/model/resources.h"

#include <cstdint>
#include <span>
#include <string>

namespace vastrel::game {

class Rules;

// Message types by their number.
inline constexpr std::uint8_t kMessageGeneral = 0;
inline constexpr std::uint8_t kMessageProposeTreaty = 1;
inline constexpr std::uint8_t kMessageAcceptTreaty = 2;
inline constexpr std::uint8_t kMessageRefuseTreaty = 3;
inline constexpr std::uint8_t kMessageCounterTreaty = 4;
inline constexpr std::uint8_t kMessageBreakTreaty = 5;
inline constexpr std::uint8_t kMessageDeclareWar = 6;
inline constexpr std::uint8_t kMessageProposeTrade = 7;
inline constexpr std::uint8_t kMessageAcceptTrade = 8;
inline constexpr std::uint8_t kMessageRefuseTrade = 9;
inline constexpr std::uint8_t kMessageCounterTrade = 10;
inline constexpr std::uint8_t kMessageGift = 11;
inline constexpr std::uint8_t kMessageTribute = 12;
inline constexpr std::uint8_t kMessageAcceptGift = 13;
inline constexpr std::uint8_t kMessageRefuseGift = 14;
inline constexpr std::uint8_t kMessageSurrender = 15;
inline constexpr std::uint8_t kMessageDemandGift = 17;
inline constexpr std::uint8_t kMessageDemandTribute = 18;
inline constexpr std::uint8_t kMessageDemandSurrender = 19;
inline constexpr std::uint8_t kMessageRequestStopHostilities = 23;
inline constexpr std::uint8_t kMessageRequestAttackEmpire = 28;
inline constexpr std::uint8_t kMessageDemandStopAttacks = 32;
inline constexpr std::uint8_t kMessageAcceptDemand = 33;
inline constexpr std::uint8_t kMessageRefuseDemand = 34;

// Package item kinds; a kind above the last is no usable item.
inline constexpr std::uint8_t kItemResources = 0;
inline constexpr std::uint8_t kItemTechnology = 1;
inline constexpr std::uint8_t kItemPlanet = 2;
inline constexpr std::uint8_t kItemVehicle = 3;
inline constexpr std::uint8_t kItemStarChart = 4;
inline constexpr std::uint8_t kItemTreaty = 5;
inline constexpr std::uint8_t kItemCommChannel = 6;
inline constexpr std::uint8_t kItemSystem = 7;

// What a subject owes its master of the five figures of its gross income.
// Zeros until the tribute rules exist: no subject pays anything yet.
[[nodiscard]] IncomeFigures tributeShare(Rules const& rules, GameState const& state, EmpireId subject,
                                         IncomeFigures const& amounts);

// What the empire receives from trade with one partner, in the five
// figures. Zeros until the trade rules exist.
[[nodiscard]] IncomeFigures tradeWith(Rules const& rules, GameState const& state, EmpireId empire,
                                      EmpireId partner);

// The last delivered message from `from` to `to` whose dated turn fits the
// rule: 2 the previous turn; 1 the turn before the recent window; any other
// value the recent window. The window reaches one turn further back when the
// game is simultaneous or `from` does not come before `to` in id order.
[[nodiscard]] Message const* findMessage(GameState const& state, EmpireId to, EmpireId from, std::int32_t turn,
                                         int rule = 0) noexcept;

// An item that leaves the choice to the other side: a kind that names no
// usable item, or a kind whose field is none. Resources and treaties never
// are.
[[nodiscard]] bool isAnyItem(PackageItem const& item) noexcept;
[[nodiscard]] bool hasAnyItem(std::span<PackageItem const> items) noexcept;

// Empty when the sender may send the message in this game, else the
// sentence that says why not.
[[nodiscard]] std::string checkDiplomaticMessage(GameState const& state, EmpireId sender, Message const& message);

}  // namespace vastrel::game
