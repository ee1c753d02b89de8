/*
 * Checks the fixed names the computer players' data is written in, and the functions that turn
 * text into enum values and back. Parsers of whole names forgive case and spacing, while the
 * search for states inside a longer value is exact about case. Unknown input never fails loudly:
 * depending on the function it gives an empty optional, a None value, an empty string or a default
 * state. Each test stands alone and shares no state with the others.
 */
#include "game/ai/data/ai_vocabulary.h"

#include "game/model/message.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vastrel::game::ai {
namespace {

// Every state's name must parse back to the same state. The value 10 is one past the last state
// and reads as a question mark, and "Attacking" shows that a name has to match whole.
TEST(AiStates, NamesAndParsing) {
    EXPECT_EQ(aiStateName(AiState::Exploration), "Exploration");
    EXPECT_EQ(aiStateName(AiState::NotConnected), "Not Connected");
    EXPECT_EQ(aiStateName(static_cast<AiState>(10)), "?");
    for (int i = 0; i < kAiStateCount; ++i) {
        EXPECT_EQ(parseAiState(aiStateName(static_cast<AiState>(i))), static_cast<AiState>(i));
    }
    EXPECT_EQ(parseAiState("  defend  (short term) "), AiState::DefendShortTerm);
    EXPECT_EQ(parseAiState("Attacking"), std::nullopt);
}

// Bit n stands for state n. "Prepare for Attack" also contains "Attack", so it sets bits 2 and 3,
// and "Secure Holdings After Attack" sets 3 and 4. Separators do not matter, since names are
// looked for anywhere in the text.
TEST(AiStates, StatesInAValueBySubstringWithExactCase) {
    struct Case {
        char const* text;
        std::uint16_t bits;
    };
    for (auto const& c : {
             Case{"Prepare for Attack", 0b1100},
             Case{"prepare for attack", 0},
             Case{"Secure Holdings After Attack", 0b11000},
             Case{"Exploration,Infrastructure;Not Connected", 0b1000000011},
             Case{"", 0},
         }) {
        EXPECT_EQ(aiStatesIn(c.text).bits(), c.bits) << c.text;
    }
    EXPECT_TRUE(aiStatesIn("Prepare for Attack").contains(AiState::Attack));
    EXPECT_FALSE(aiStatesIn("Prepare for Attack").contains(AiState::Exploration));
}

// The stored number is a plain integer that may hold anything, so values on either side of 0 to 9
// fall back to Exploration.
TEST(AiStates, StoredStateOutsideTheTableReadsAsExploration) {
    Empire empire;
    for (auto const& [stored, state] : {std::pair{3, AiState::Attack}, std::pair{9, AiState::NotConnected},
                                       std::pair{10, AiState::Exploration}, std::pair{-1, AiState::Exploration}}) {
        empire.ai_state = stored;
        EXPECT_EQ(empireAiState(empire), state) << stored;
    }
}

// The list must stay sorted. A lookup needs the full name, so "Colony" alone is refused although
// "Colony (Gas)" is accepted.
TEST(DesignTypes, ThirtyNineAlphabeticalNames) {
    auto const& names = designTypeNames();
    EXPECT_EQ(names.front(), "Anti-Planet Drone");
    EXPECT_EQ(names.back(), "Weapon Platform");
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_TRUE(isDesignTypeName("  colony   (gas)"));
    EXPECT_FALSE(isDesignTypeName("Colony"));
}

// "Imperial Center" is a second spelling of Homeworld. None doubles as the answer for unknown
// text, so a caller cannot tell the two apart.
TEST(ColonyTypes, NamesAndParsing) {
    EXPECT_EQ(colonyTypeName(ColonyType::ResupplyBase), "Resupply Base");
    EXPECT_EQ(colonyTypeName(ColonyType::None), "");
    EXPECT_EQ(parseColonyType("  imperial   center "), ColonyType::Homeworld);
    EXPECT_EQ(parseColonyType("MINING COLONY"), ColonyType::Mining);
    EXPECT_EQ(parseColonyType("Pleasure Dome"), ColonyType::None);
}

// Numbers 0 to 34 have names, and 35 gives an empty string.
TEST(MessageTypes, LongNamesAndDemands) {
    EXPECT_EQ(messageTypeName(0), "General Message");
    EXPECT_EQ(messageTypeName(16), "Grant independence to colony");
    EXPECT_EQ(messageTypeName(34), "Refuse Demand/Request");
    EXPECT_EQ(messageTypeName(35), "");
    // The engine's short names are another table.
    EXPECT_EQ(game::messageTypeName(0), messageTypeName(0));
    EXPECT_NE(game::messageTypeName(34), messageTypeName(34));
    // Runs past the end of the name table to show that numbers without a name are not demands. The
    // demands are 17 to 32, both included.
    for (int type = 0; type < 40; ++type) {
        EXPECT_EQ(isDemandMessage(static_cast<std::uint8_t>(type)), type >= 17 && type <= 32) << type;
    }
}

// An ampersand equals "and", and a hyphen equals a space. Unknown text gives no value rather than
// some default treaty.
TEST(TreatyNames, NamesAndAliases) {
    struct Case {
        char const* text;
        std::optional<Treaty> treaty;
    };
    for (auto const& c : {
             Case{"war", Treaty::War},
             Case{"TRADE & RESEARCH ALLIANCE", Treaty::TradeAndResearchAlliance},
             Case{"Trade and Research Alliance", Treaty::TradeAndResearchAlliance},
             Case{"Non-Aggression", Treaty::NonAggression},
             Case{"non aggression", Treaty::NonAggression},
             Case{"Partnership", Treaty::Partnership},
             Case{"Friendship", std::nullopt},
         }) {
        EXPECT_EQ(parseTreatyName(c.text), c.treaty) << c.text;
    }
}

}  // namespace
}  // namespace vastrel::game::ai
