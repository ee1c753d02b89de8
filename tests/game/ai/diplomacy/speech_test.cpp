/*
 * Checks how speech templates become finished texts and how a race's texts are looked up. A small
 * hand-made game state supplies the names, and fillSpeech receives indices into it for our empire,
 * the target, a third empire, a system and a planet. The remaining tests cover replaceAll on its
 * own and the lookup of text lists by key.
 */
#include "game/ai/diplomacy/speech.h"

#include "game/ai/data/race_ai_data.h"

#include <gtest/gtest.h>

namespace vastrel::game::ai {
namespace {

class Speech : public ::testing::Test {
protected:
    void SetUp() override {
        // The second name contains a placeholder itself. It shows that the target's name is
        // inserted before planet names are filled in, so the result reads "Ulmari Vela II League".
        for (auto const* name : {"Korvane Hegemony", "Ulmari [%PlanetName] League", "Drifters"}) {
            Empire empire;
            empire.name = name;
            empire.leader_title = "Regent";
            empire.leader_name = "Osk";
            empire.relations.resize(3);
            state.empires.push_back(empire);
        }
        // Set only on our side, towards empire 1; the current treaty's name is read from there.
        state.empires[0].relations[1].treaty = static_cast<std::uint8_t>(Treaty::TradeAlliance);
        System system;
        system.name = "Vela";
        state.galaxy.systems.edit().push_back(system);
        Object planet;
        planet.name = "Vela II";
        state.galaxy.objects.edit().push_back(planet);
    }

    GameState state;
};

TEST_F(Speech, FillsEveryPlaceholder) {
    auto const text = fillSpeech(state,
                                 "[%OurEmperorTitle] [%OurEmperorName] of [%OurEmpireName] to [%TargetEmpireName]: "
                                 "[%TreatyName] becomes [%ProposedTreatyName]; [%OtherEmpireName] at "
                                 "[%SystemName], [%PlanetName].",
                                 0, 1, 2, Treaty::Partnership, 0, 0);
    EXPECT_EQ(text, "Regent Osk of Korvane Hegemony to Ulmari Vela II League: Trade Alliance becomes "
                    "Partnership; Drifters at Vela, Vela II.");
}

TEST_F(Speech, NoneGivesEmptyTexts) {
    // Missing is tested in both directions: -1 for none, and indices past the end, 5 of three
    // empires and 7 of one object.
    EXPECT_EQ(fillSpeech(state, "<[%OurEmpireName]|[%TreatyName]|[%TargetEmperorName]|[%SystemName]|[%PlanetName]>",
                         -1, 5, -1, Treaty::War, -1, 7),
              "<||||>");
    // We exist here but the target does not, so there is no relation to take a treaty from.
    EXPECT_EQ(fillSpeech(state, "[%TreatyName]", 0, -1, -1, Treaty::War, -1, -1), "");
    // A treaty value without a name gives a question mark, unlike a missing empire, which gives
    // nothing.
    EXPECT_EQ(fillSpeech(state, "[%ProposedTreatyName]", 0, 1, -1, static_cast<Treaty>(12), -1, -1), "?");
    EXPECT_EQ(fillSpeech(state, "No placeholders [%Unknown]", 0, 1, 2, Treaty::War, 0, 0),
              "No placeholders [%Unknown]");
}

TEST(ReplaceAll, InsertedValuesAreNotSearchedAgain) {
    std::string text = "[%X] and [%X]";
    // The new value contains the searched text, so the search has to go on behind each insertion;
    // starting over would never end.
    replaceAll(text, "[%X]", "<[%X]>");
    EXPECT_EQ(text, "<[%X]> and <[%X]>");
    std::string same = "aaa";
    replaceAll(same, "a", "aa");
    EXPECT_EQ(same, "aaaaaa");
    // An empty search text would match at every position, so it must leave the string alone.
    replaceAll(same, "", "b");
    EXPECT_EQ(same, "aaaaaa");
}

TEST(SpeechTexts, KeysInAnySpellingAndEmptyListsAbsent) {
    RaceAiData data;
    // Keys are stored in lower case with single spaces; the lookup brings the asked key into that
    // form first.
    data.speechTexts["send general message"] = {"Hello", "Greetings"};
    data.speechTexts["send declare war"] = {};
    ASSERT_NE(data.speech("  Send  General MESSAGE"), nullptr);
    EXPECT_EQ(data.speech("Send General Message")->size(), 2u);
    // An empty list gives null just like an unknown key, so callers who check for null can count
    // on at least one text.
    EXPECT_EQ(data.speech("Send Declare War"), nullptr);
    EXPECT_EQ(data.speech("Send Surrender"), nullptr);
}

}  // namespace
}  // namespace vastrel::game::ai
