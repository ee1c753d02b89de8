#pragma once
// The numbers of the diplomatic message types that the engine itself acts
// on (messageTypeName in game/model/message.h names all 35). The message
// commands, their checks and delivery share them.

#include <cstdint>

namespace vastrel::game {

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
inline constexpr std::uint8_t kMessageGrantIndependence = 16;
inline constexpr std::uint8_t kMessageDemandGift = 17;
inline constexpr std::uint8_t kMessageDemandTribute = 18;
inline constexpr std::uint8_t kMessageDemandSurrender = 19;
inline constexpr std::uint8_t kMessageDemandRemoveShips = 20;
inline constexpr std::uint8_t kMessageDemandRemoveColonies = 21;
inline constexpr std::uint8_t kMessageDemandLeavePlanet = 22;
inline constexpr std::uint8_t kMessageRequestStopHostilities = 23;
inline constexpr std::uint8_t kMessageRequestBreakTreaty = 24;
inline constexpr std::uint8_t kMessageRequestDeclareWar = 25;
inline constexpr std::uint8_t kMessageRequestMakePeace = 26;
inline constexpr std::uint8_t kMessageRequestSupport = 27;
inline constexpr std::uint8_t kMessageRequestAttackEmpire = 28;
inline constexpr std::uint8_t kMessageRequestAttackPlanet = 29;
inline constexpr std::uint8_t kMessageDemandStopEspionage = 30;
inline constexpr std::uint8_t kMessageDemandStopSabotage = 31;
inline constexpr std::uint8_t kMessageDemandStopAttacks = 32;
inline constexpr std::uint8_t kMessageAcceptDemand = 33;
inline constexpr std::uint8_t kMessageRefuseDemand = 34;

// Whether delivering a message of the type changes more than the messages
// and the recipients' logs: treaties, packages, surrender and independence
// (TurnContext::deliverMessage acts on these alone, rules hooks aside).
[[nodiscard]] constexpr bool actsOnDelivery(std::uint8_t type) noexcept {
    return type == kMessageAcceptTreaty || type == kMessageBreakTreaty || type == kMessageDeclareWar ||
           type == kMessageAcceptTrade || type == kMessageAcceptGift || type == kMessageSurrender ||
           type == kMessageGrantIndependence;
}

}  // namespace vastrel::game
