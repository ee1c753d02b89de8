#pragma once
// The records of a race's temper and conduct: the Anger, Politics and
// Settings sections of its computer-player data. Each member starts at its
// built-in value.

#include "game/names/model_names.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vastrel::game::ai {

// One entry per diplomatic message type (0 to 34), then the answers to a
// tribute: accepted (35) and refused (36).
inline constexpr std::size_t kAngerReceiveCount = 37;
inline constexpr std::size_t kReceiveAcceptTribute = 35;
inline constexpr std::size_t kReceiveRefuseTribute = 36;

struct AngerRules {
    std::int32_t perAttackLocation = 1;
    std::int32_t perNoTreatyShip = 1;
    std::int32_t perAllyShip = 0;
    std::int32_t perEnemyShip = 2;
    std::int32_t minimumAnger = 0;
    std::int32_t regularDecrease = -2;
    std::int32_t megaEvilEmpire = 5;
    std::int32_t combatAttackingWon = 2;
    std::int32_t combatAttackingLost = 8;
    std::int32_t combatAttackingStalemate = 1;
    std::int32_t combatDefendingWon = 2;
    std::int32_t combatDefendingLost = 12;
    std::int32_t combatDefendingStalemate = 1;
    std::int32_t intelligenceAgainstUs = 4;
    std::array<std::int32_t, kAngerReceiveCount> receive{
        0, 0, -4, 6, 0, 12, 25,   //
        0, -2, 3, 0, -5, -5, -1,  //
        4, 0, -3, 6, 8, 25, 4,    //
        6, 6, 3, 3, 1, 0, 0,      //
        0, 0, 2, 2, 2, -4, 4,     //
        -1, 4,
    };

    friend bool operator==(AngerRules const&, AngerRules const&) = default;
};

// The anger threshold and modifiers of one kind of treaty decision.
struct AngerModifiers {
    std::int32_t baseAngerLevel = 0;
    std::int32_t perOtherWar = 0;
    std::int32_t first50Turns = 0;
    std::int32_t strongerPlayerPercent = 0;
    std::int32_t strongerPlayerAmount = 0;
    std::int32_t weakerPlayerPercent = 0;
    std::int32_t weakerPlayerAmount = 0;

    friend bool operator==(AngerModifiers const&, AngerModifiers const&) = default;
};

struct TreatyProposal {
    Treaty treaty = Treaty::None;
    std::int32_t angerLevelBelowComputed = 0;

    friend bool operator==(TreatyProposal const&, TreatyProposal const&) = default;
};

// How a race sends and answers one type of diplomatic message.
struct MessageRules {
    bool willSendToFriend = false;
    bool willSendToEnemy = false;
    std::int32_t scorePercentToAccept = 1000;
    bool willAcceptFromFriend = false;
    bool willAcceptFromEnemy = false;

    friend bool operator==(MessageRules const&, MessageRules const&) = default;
};

inline constexpr std::size_t kMessageRuleCount = 35;
[[nodiscard]] std::array<MessageRules, kMessageRuleCount> builtInMessageRules() noexcept;

struct PoliticsRules {
    // [0] demanding, [1] pleading.
    std::array<std::int32_t, 2> toneScorePercent{75, 130};
    Treaty highestAllowedTreaty = Treaty::Partnership;
    std::int32_t turnsSinceWarBeforeFriendlyTreaty = 12;
    AngerModifiers acceptTreaty{55, -10, 5, 150, 10, 70, -10};
    std::int32_t acceptTreatyAngerPerHigherLevel = -5;
    std::int32_t acceptTreatyMinimumAngerChance = 5;
    std::int32_t acceptTreatyMinimumTurnsFromLast = 8;
    std::int32_t subjugationScorePercent = 700;
    std::int32_t protectorateScorePercent = 500;
    std::int32_t proposeTreatyPercentPerTurn = 10;
    AngerModifiers proposeTreaty{45, -10, 5, 150, 10, 70, -10};
    std::vector<TreatyProposal> proposeTreatyTypes{
        {Treaty::Partnership, 30},  {Treaty::MilitaryAlliance, 20}, {Treaty::TradeAndResearchAlliance, 12},
        {Treaty::TradeAlliance, 6}, {Treaty::NonAggression, 0},
    };
    AngerModifiers breakTreaty{85, 5, 0, 150, 10, 70, -10};
    AngerModifiers declareWar{95, 5, 0, 150, 10, 70, -10};
    // [0] gift, [1] tribute.
    std::array<std::int32_t, 2> maxAngerToAccept{85, 85};
    std::array<MessageRules, kMessageRuleCount> messages = builtInMessageRules();
    // [kind][side]: kind [0] gift, [1] tribute; side [0] friend, [1] enemy.
    std::array<std::array<std::int32_t, 2>, 2> valueBase{{{5, 5}, {5, 5}}};
    std::array<std::array<std::int32_t, 2>, 2> valuePerGreaterScore{{{1, 1}, {1, 1}}};
    std::array<std::array<std::int32_t, 2>, 2> maxAnger{{{60, 40}, {60, 40}}};
    // [0] friend, [1] enemy.
    std::array<std::int32_t, 2> acceptTradePercent{95, 120};

    friend bool operator==(PoliticsRules const&, PoliticsRules const&) = default;
};

// Early in the game no design is larger than `amount` kT while the turn is
// below `turns` (a step with an amount of 0 or less limits nothing).
struct ShipSizeStep {
    std::int32_t amount = 0;
    std::int32_t turns = 0;

    friend bool operator==(ShipSizeStep const&, ShipSizeStep const&) = default;
};

// The reader writes every member: these defaults are both the built-in
// values and what an absent key gives.
struct AiSettings {
    std::array<ShipSizeStep, 3> maxShipSize{};
    std::int32_t turnsBetweenAttacks = 0;
    std::int32_t maxMaintenancePercent = 80;
    std::int64_t maxResearchPoints = 300000;
    std::int64_t maxIntelligencePoints = 300000;
    std::int32_t maxSystemsToDefend = 3;
    bool angryOverAlliedColonizable = true;
    bool angryOverEnemyColonizable = false;
    // [0] allied, [1] enemy.
    std::array<std::int32_t, 2> attackLocationPercent{5, 5};
    std::int32_t personalityGroup = 0;
    bool avoidMinefields = false;
    bool avoidRestrictedSystems = false;
    bool clearOrdersOnEnemy = false;
    bool clearOrdersOnAll = false;
    std::int32_t satelliteCargoPercent = 40;
    std::int32_t droneCargoPercent = 40;
    std::int32_t antiShipDronesPerTarget = 3;
    std::int32_t antiPlanetDronesPerTarget = 3;
    std::int32_t antiShipDroneMaxDistance = 5;
    std::int32_t antiPlanetDroneMaxDistance = 5;

    friend bool operator==(AiSettings const&, AiSettings const&) = default;
};

}  // namespace vastrel::game::ai
