// The condition keys: their codes, value kinds and labels, and the
// vocabularies their text values are checked against.
#include "learn/condition_keys.h"

#include "game/ai/data/ai_vocabulary.h"

#include <gtest/gtest.h>

namespace vastrel::learn {
namespace {

TEST(ConditionKeys, TableInCodeOrder) {
    auto const keys = conditionKeys();
    // The size is asserted first because the lines below index into the table.
    ASSERT_EQ(keys.size(), 45u);
    EXPECT_EQ(keys.front().name, "window");
    EXPECT_EQ(keys[21].name, "turn");
    EXPECT_EQ(keys.back().name, "option");
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // The code of a key is its index, so a key added in the middle must take the same place in
        // the enum and in the table.
        EXPECT_EQ(static_cast<std::size_t>(keys[i].key), i);
        // Comparing addresses shows that both lookups return the table's own entry and not a copy.
        EXPECT_EQ(&conditionKeyInfo(keys[i].key), &keys[i]);
        EXPECT_EQ(findConditionKey(keys[i].name), &keys[i]);
        // Only text keys have a noun for their values; number and flag keys must give an empty
        // one.
        bool const isText = keys[i].valueKind == ConditionValueKind::Text;
        EXPECT_EQ(conditionValueNoun(keys[i].key).empty(), !isText) << keys[i].name;
    }
    EXPECT_EQ(conditionKeyInfo(ConditionKey::Population).label, "Population (millions)");
    EXPECT_EQ(conditionKeyInfo(ConditionKey::Route).valueKind, ConditionValueKind::Flag);
}

// Neither case nor spaces are forgiven, unlike in design type names. The word design_type is
// refused because it only narrows another key and cannot stand alone.
TEST(ConditionKeys, FindIsExact) {
    ASSERT_NE(findConditionKey("colonies"), nullptr);
    EXPECT_EQ(findConditionKey("colonies")->key, ConditionKey::Colonies);
    EXPECT_EQ(findConditionKey("Colonies"), nullptr);
    EXPECT_EQ(findConditionKey(" colonies"), nullptr);
    EXPECT_EQ(findConditionKey("design_type"), nullptr) << "a qualifier is no key";
}

// A draft can propose "none", which is the last of its ten ids, but the treaty key does not accept
// it as a treaty to hold.
TEST(ConditionKeys, TreatyListsForDraftsAndTreaties) {
    auto const draft = draftTreatyIds();
    ASSERT_EQ(draft.size(), 10u);
    EXPECT_EQ(draft.back(), "none");
    EXPECT_FALSE(isConditionKeyText(ConditionKey::Treaty, "none"));
    EXPECT_TRUE(isConditionKeyText(ConditionKey::DraftTreaty, "none"));
    EXPECT_TRUE(isConditionKeyText(ConditionKey::Treaty, "war"));
    EXPECT_EQ(conditionValueNoun(ConditionKey::Treaty), "treaty kind");
}

TEST(ConditionKeys, MessageTypesAreTheCommunicateFamily) {
    auto const ids = messageTypeIds();
    ASSERT_EQ(ids.size(), 35u);
    // The position matters as well as the name: a message of type 1 is matched as
    // "propose-treaty".
    EXPECT_EQ(ids[1], "propose-treaty");
    EXPECT_TRUE(isConditionKeyText(ConditionKey::DraftMessageType, "gift"));
    EXPECT_TRUE(isConditionKeyText(ConditionKey::DraftMessageType, "declare-war"));
    EXPECT_FALSE(isConditionKeyText(ConditionKey::DraftMessageType, "Gift"));
}

TEST(ConditionKeys, TextVocabularies) {
    struct Case {
        ConditionKey key;
        std::string_view text;
        bool taken;
    };
    // Most vocabularies want the exact spelling, so "Planets" and "setorders" fail. Design types
    // ignore case and extra spaces, yet a hyphen does not stand for a space. Owners run from
    // race-1 to race-10, which rules out race-0 and the star. Number and flag keys have no
    // vocabulary, so even "5" and "true" are refused as text for them.
    Case const cases[] = {
        {ConditionKey::Window, "planets", true},
        {ConditionKey::Window, "Planets", false},
        {ConditionKey::Selected, "warp-point", true},
        {ConditionKey::Command, "SetOrders", true},
        {ConditionKey::Command, "setorders", false},
        {ConditionKey::Order, "analyze", true},
        {ConditionKey::Order, "Move To", false},
        {ConditionKey::Tab, "log:all", true},
        {ConditionKey::Tab, "log", false},
        {ConditionKey::Picking, "location", true},
        {ConditionKey::Picking, "explore", false},
        {ConditionKey::DesignTypeChosen, "colony (rock)", true},
        {ConditionKey::DesignTypeChosen, "  Attack   Ship ", true},
        {ConditionKey::DesignTypeChosen, "colony", true},
        {ConditionKey::DesignTypeChosen, "attack-ship", false},
        {ConditionKey::DesignVehicle, "ship", true},
        {ConditionKey::DesignVehicle, "Ship", false},
        {ConditionKey::SimulatorOwner, "race-1", true},
        {ConditionKey::SimulatorOwner, "race-10", true},
        {ConditionKey::SimulatorOwner, "*", false},
        {ConditionKey::SimulatorOwner, "race-0", false},
        {ConditionKey::BattleOrder, "end-turn", true},
        {ConditionKey::Option, "research-evenly", true},
        {ConditionKey::Option, "research_evenly", false},
        {ConditionKey::Colonies, "5", false},
        {ConditionKey::Route, "true", false},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(isConditionKeyText(c.key, c.text), c.taken) << conditionKeyInfo(c.key).name << " = " << c.text;
    }
    EXPECT_EQ(conditionValueNoun(ConditionKey::SimulatorOwner), "race (\"race-1\" to \"race-10\")");
}

TEST(ConditionKeys, DesignTypesOfConditions) {
    // Taking the names from the game's own list means that a type added there must be accepted
    // here too.
    for (std::string_view const name : game::ai::designTypeNames()) EXPECT_TRUE(isConditionDesignType(name)) << name;
    // The bare word stands for all colony kinds. "Colony Ship" is refused, so starting with that
    // word is not enough.
    EXPECT_TRUE(isConditionDesignType("Colony"));
    EXPECT_TRUE(isConditionDesignType(" COLONY "));
    EXPECT_FALSE(isConditionDesignType("Colony Ship"));
    EXPECT_FALSE(isConditionDesignType(""));
}

}  // namespace
}  // namespace vastrel::learn
