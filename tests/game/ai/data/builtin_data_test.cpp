/*
 * Pins the AI data that ships with the game: the one RaceAiData that builtInRaceAiData() hands out
 * by reference, the design templates and speech texts in it, and the way loadRaceAiData lays
 * section files over it. Tests that load put section files into a FakeGameFiles and compare the
 * result with the shared record. Some checks compare element addresses, so they name an exact row
 * and not just an equal one. Many expectations use row numbers, so a row inserted in the middle of
 * a built-in list shifts them.
 */
#include "game/ai/data/builtin_race_ai.h"
#include "game/ai/data/builtin_speech.h"
#include "game/ai/data/builtin_templates.h"
#include "game/ai/data/race_ai_load.h"

#include "../fake_game_files.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace vastrel::game::ai {
namespace {

using testing::FakeGameFiles;

// The race concerns the making of the record, which happens once per process. Once it exists, both
// threads merely fetch it, so the test bites hardest when nothing in the process has asked for the
// record before.
TEST(AiBuiltInRecord, TwoThreadsAtOnceGetOneRecord) {
    // Counts the threads that have not arrived yet. Each takes one off and spins until the count
    // is 0 (2, 1, 0), so neither asks before both are running.
    std::atomic<int> waiting{2};
    // Each thread writes only its own slot and the slots are read after both joins, so plain
    // pointers need no lock.
    RaceAiData const* seen[2] = {nullptr, nullptr};
    auto const ask = [&](int i) {
        waiting.fetch_sub(1);
        while (waiting.load() > 0) {
        }
        seen[i] = &builtInRaceAiData();
    };
    std::thread first(ask, 0);
    std::thread second(ask, 1);
    first.join();
    second.join();
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(seen[0], &builtInRaceAiData());
}

TEST(AiBuiltInRecord, ARaceWithoutFilesPlaysWithItMemberForMember) {
    auto const& builtIn = builtInRaceAiData();
    EXPECT_EQ(builtIn.general.name, "Built-in");
    EXPECT_EQ(builtIn.planetTypes.size(), 8u);
    EXPECT_EQ(builtIn.facilityPlans.size(), 9u);
    EXPECT_EQ(builtIn.vehiclePlans.size(), 5u);
    EXPECT_EQ(builtIn.designTemplates.size(), 19u);
    EXPECT_EQ(builtIn.speechTexts.size(), 120u);
    EXPECT_EQ(builtIn.fleets.divisions.size(), 4u);
    EXPECT_EQ(builtIn.politics.proposeTreatyTypes.size(), 5u);
    // Research goals, strategies and unit plans have no built-in rows, so a race without files for
    // them gets empty lists.
    EXPECT_TRUE(builtIn.research.empty());
    EXPECT_TRUE(builtIn.strategies.empty());
    EXPECT_TRUE(builtIn.unitPlans.empty());

    FakeGameFiles nothing("no-files");
    // Compares whole records, so it also covers members that have no check of their own above. The
    // sizes above serve to show which list has changed when this fails.
    EXPECT_EQ(loadRaceAiData(nothing, "Korvane", ""), builtIn);
}

TEST(AiBuiltInRecord, LoadingARaceLeavesItUnchanged) {
    // This must be a copy. With a reference, the comparison after loading would hold the record
    // against itself and pass whatever the loader had done to it.
    RaceAiData const before = builtInRaceAiData();
    FakeGameFiles files("angry");
    files.add("Pictures/Races/Korvane/Korvane_AI_Anger.txt",
              "*BEGIN*\nPer Attack Location := 9\nReceive Declare War := 40\n*END*\n");
    // A count of 0 is a given value, not a missing one: it empties the list that has five entries
    // in the built-in record.
    files.add("Pictures/Races/Korvane/Korvane_AI_Politics.txt", "*BEGIN*\nPropose Treaty Type Count := 0\n*END*\n");
    auto const korvane = loadRaceAiData(files, "Korvane", "");
    EXPECT_EQ(korvane.anger.perAttackLocation, 9);
    // "Receive Declare War" is stored in slot 6 of the receive array.
    EXPECT_EQ(korvane.anger.receive[6], 40);
    EXPECT_TRUE(korvane.politics.proposeTreatyTypes.empty());

    EXPECT_EQ(builtInRaceAiData(), before);
    // The same game files hold nothing for Thessari, so this load must fall back to the built-in
    // values and show no trace of the 9 and 40 just read for Korvane.
    EXPECT_EQ(loadRaceAiData(files, "Thessari", ""), before);
}

TEST(AiBuiltInRecord, RowOrderDecidesTheVehiclePlan) {
    auto const& builtIn = builtInRaceAiData();
    // Attack is held by the third plan and, through "Secure Holdings After
    // Attack", by the fourth; the later one applies.
    EXPECT_EQ(builtIn.vehiclePlanFor(AiState::Attack), &builtIn.vehiclePlans[3]);
    // The third plan holds this state and no later one does, so the search for the last match
    // stops at index 2.
    EXPECT_EQ(builtIn.vehiclePlanFor(AiState::PrepareForAttack), &builtIn.vehiclePlans[2]);
    EXPECT_EQ(builtIn.vehiclePlanFor(AiState::NotConnected), &builtIn.vehiclePlans[0]);
    EXPECT_EQ(builtIn.vehiclePlanFor(AiState::DefendLongTerm), &builtIn.vehiclePlans[4]);
    ASSERT_NE(builtIn.facilityPlanFor(AiState::Incursion, "mining colony"), nullptr);
    EXPECT_EQ(builtIn.facilityPlanFor(AiState::Incursion, "mining colony"), &builtIn.facilityPlans[1]);
}

// Shows that sections differ in how they treat the built-in values. A Fleets file replaces its
// section even where keys are missing, while a Settings or Speech file that gives no usable key
// leaves the built-in section as it was.
TEST(AiBuiltInRecord, SectionFilesOverTheBuiltInValues) {
    struct Case {
        char const* name;
        char const* section;
        char const* text;
        // A plain function pointer is enough because the lambdas below capture nothing; a check
        // that needs a capture would not convert.
        void (*check)(RaceAiData const& data, RaceAiData const& builtIn);
    };
    for (auto const& c : {
             Case{"fleets without a division count", "Fleets",
                  "*BEGIN*\nFleets Ships For Fleets Percent := 70\n*END*\n",
                  [](RaceAiData const& data, RaceAiData const&) { EXPECT_TRUE(data.fleets.divisions.empty()); }},
             Case{"settings without keys", "Settings", "*BEGIN*\nComment := none\n*END*\n",
                  [](RaceAiData const& data, RaceAiData const& builtIn) {
                      // The file has a key, but not one that sets anything here, so the settings
                      // stay equal to the built-in ones.
                      EXPECT_EQ(data.settings, builtIn.settings);
                  }},
             Case{"one speech key", "Speech",
                  "*BEGIN*\nNumber of Send General Message := 1\nSend General Message 1 := Hail\n*END*\n",
                  [](RaceAiData const& data, RaceAiData const&) {
                      // Speech is replaced as a whole and not key by key: one key in the file
                      // drops all 120 built-in keys, which is why "Send Declare War" is no longer
                      // found.
                      ASSERT_EQ(data.speechTexts.size(), 1u);
                      EXPECT_EQ(*data.speech("Send General Message"), std::vector<std::string>{"Hail"});
                      EXPECT_EQ(data.speech("Send Declare War"), nullptr);
                  }},
             Case{"speech without keys", "Speech", "*BEGIN*\nNumber of Send General Message := 0\n*END*\n",
                  [](RaceAiData const& data, RaceAiData const& builtIn) {
                      // A count of 0 gives no text and so no key. The file then counts as having
                      // no speech, and the built-in texts stay.
                      EXPECT_EQ(data.speechTexts, builtIn.speechTexts);
                  }},
         }) {
        SCOPED_TRACE(c.name);
        FakeGameFiles files(std::string("sections-") + c.name);
        files.add(std::string("Ai/Default_AI_") + c.section + ".txt", c.text);
        // With an empty race name the values come from the default section file placed under Ai/
        // above.
        c.check(loadRaceAiData(files, "", ""), builtInRaceAiData());
    }
}

TEST(AiBuiltInTemplates, SharedValuesAndListOrder) {
    auto const templates = builtInDesignTemplates();
    ASSERT_EQ(templates.size(), 19u);
    for (auto const& t : templates) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(t.designType, t.name);
        EXPECT_EQ(t.sizeMinimumKt, 1);
        EXPECT_EQ(t.sizeMaximumKt, 5000);
        EXPECT_TRUE(t.defaultStrategy.empty());
        EXPECT_EQ(t.secondaryWeaponFamilies, (std::array<std::int32_t, 5>{}));
        EXPECT_TRUE(t.secondaryCompAbility.empty());
        EXPECT_EQ(t.secondaryCompSpacesPerOne, 0);
        // Asserted, not expected, because the next line indexes element 0.
        ASSERT_EQ(t.mustHaveAbilities.size(), 1u);
        EXPECT_EQ(t.mustHaveAbilities[0], t.majorityCompAbility);
    }
    std::vector<std::string> names;
    for (auto const& t : templates) names.push_back(t.name);
    // The Rows test picks templates by number, and this order gives those numbers their meaning: 4
    // is "Colony (Ice)", 12 is "Base Space Yard", 18 is "Troop".
    EXPECT_EQ(names, (std::vector<std::string>{
                         "Attack Ship", "Defense Ship", "Defense Base", "Colony (Rock)", "Colony (Ice)",
                         "Colony (Gas)", "Population Transport", "Troop Transport", "Carrier", "Mine Layer",
                         "Satellite Layer", "Mine Sweeper", "Base Space Yard", "Space Yard Ship",
                         "Weapon Platform", "Satellite", "Fighter", "Mine", "Troop"}));
    for (std::size_t i : {0u, 1u, 2u}) EXPECT_EQ(templates[i].mustHaveAbilities[0], "Weapon");
}

TEST(AiBuiltInTemplates, Rows) {
    auto const templates = builtInDesignTemplates();
    auto const& attack = templates[0];
    EXPECT_EQ(attack.vehicleType, VehicleType::Ship);
    EXPECT_EQ(attack.minimumSpeed, 2);
    EXPECT_EQ(attack.desiredSpeed, 4);
    // The array always has five picks; a template with fewer families fills the rest with 0.
    EXPECT_EQ(attack.majorityWeaponFamilies, (std::array<std::int32_t, 5>{200, 201, 202, 0, 0}));
    EXPECT_EQ(attack.shieldsSpacesPerOne, 300);
    EXPECT_EQ(attack.armorSpacesPerOne, 400);
    EXPECT_EQ(attack.majorityCompSpacesPerOne, 100);
    EXPECT_EQ(attack.miscAbilities, (std::vector<MiscAbility>{{"Supply Storage", 500}, {"Point-Defense", 900}}));

    auto const& ice = templates[4];
    EXPECT_EQ(ice.majorityCompAbility, "Colonize Planet - Ice");
    EXPECT_EQ(ice.majorityCompSpacesPerOne, 0);
    EXPECT_EQ(ice.miscAbilities, (std::vector<MiscAbility>{{"Supply Storage", 10000}}));

    auto const& yard = templates[12];
    EXPECT_EQ(yard.vehicleType, VehicleType::Base);
    EXPECT_EQ(yard.majorityCompSpacesPerOne, 10000);
    EXPECT_TRUE(yard.miscAbilities.empty());

    EXPECT_EQ(templates[14].vehicleType, VehicleType::WeaponPlatform);
    EXPECT_EQ(templates[15].majorityWeaponFamilies, (std::array<std::int32_t, 5>{207, 200, 0, 0, 0}));
    EXPECT_EQ(templates[16].vehicleType, VehicleType::Fighter);
    EXPECT_EQ(templates[16].minimumSpeed, 1);
    EXPECT_EQ(templates[18].vehicleType, VehicleType::Troop);
    EXPECT_EQ(templates[18].armorSpacesPerOne, 200);
}

TEST(AiBuiltInTemplates, MakeDesignTemplateLeavesTheRestEmpty) {
    // The numbers in the call differ from each other, so swapped arguments show up: 3 and 5 are
    // the speeds, 7 belongs to the majority ability, 1 and 2 are shields and armor.
    auto const t = makeDesignTemplate("Scout", VehicleType::Ship, {"Sensors"}, 3, 5, {"Sensors", 7}, 1, 2,
                                      {{"Cloak", 9}}, {1, 2, 3, 4, 5});
    // Starts from a default DesignTemplate, so the final comparison also proves that members
    // without an argument, such as the secondary picks, keep their defaults. The size limits 1 and
    // 5000 are filled in by the function itself.
    DesignTemplate expected;
    expected.name = expected.designType = "Scout";
    expected.sizeMinimumKt = 1;
    expected.sizeMaximumKt = 5000;
    expected.mustHaveAbilities = {"Sensors"};
    expected.minimumSpeed = 3;
    expected.desiredSpeed = 5;
    expected.majorityWeaponFamilies = {1, 2, 3, 4, 5};
    expected.shieldsSpacesPerOne = 1;
    expected.armorSpacesPerOne = 2;
    expected.majorityCompAbility = "Sensors";
    expected.majorityCompSpacesPerOne = 7;
    expected.miscAbilities = {{"Cloak", 9}};
    EXPECT_EQ(t, expected);
}

TEST(AiBuiltInSpeech, OneTextPerKeyFoundInAnySpelling) {
    auto const& data = builtInRaceAiData();
    ASSERT_EQ(data.speechTexts.size(), 120u);
    for (auto const& [key, texts] : data.speechTexts) EXPECT_EQ(texts.size(), 1u) << key;

    auto const* greeting = data.speech("Send General Message");
    ASSERT_NE(greeting, nullptr);
    EXPECT_EQ(*greeting, std::vector<std::string>{"Greetings from [%OurEmpireName]."});
    // Lookup ignores case, trims the ends and folds each run of spaces or tabs into one space, so
    // "  SEND   Want\ta GIFT " becomes "send want a gift".
    for (auto const* spelling : {"Send Want a gift", "send want a gift", "  SEND   Want\ta GIFT "}) {
        auto const* texts = data.speech(spelling);
        ASSERT_NE(texts, nullptr) << spelling;
        EXPECT_EQ(*texts, std::vector<std::string>{"[%OurEmpireName] would welcome a gift."});
    }
}

TEST(AiBuiltInSpeech, AnswerKeys) {
    auto const& data = builtInRaceAiData();
    // These three messages have one answer for friends and one for enemies, with no YES and NO
    // forms, so the longer keys must not be found.
    for (auto const* name : {"Want a gift", "Want a tribute", "Demand your surrender"}) {
        for (auto const* form : {"Response Friend YES {}", "Response Friend NO {}", "Response Enemy YES {}",
                                 "Response Enemy NO {}"}) {
            std::string key = form;
            // Replaces the two characters of the placeholder: "Response Friend YES {}" becomes
            // "Response Friend YES Want a gift".
            key.replace(key.find("{}"), 2, name);
            EXPECT_EQ(data.speech(key), nullptr) << key;
        }
        EXPECT_NE(data.speech(std::string("Response Friend ") + name), nullptr) << name;
        EXPECT_NE(data.speech(std::string("Response Enemy ") + name), nullptr) << name;
    }
    EXPECT_EQ(*data.speech("Response Friend Surrender"), *data.speech("Response Enemy Surrender"));
    // The thirteen message types from 20 to 32 do have YES and NO answers. The key is built from
    // messageTypeName, so a renamed type must be renamed in the speech keys as well.
    for (std::uint8_t type = 20; type <= 32; ++type) {
        auto const name = std::string(messageTypeName(type));
        EXPECT_EQ(*data.speech("Response Enemy NO " + name),
                  std::vector<std::string>{"[%OurEmpireName] will not do that."});
        EXPECT_NE(data.speech("Response Friend YES " + name), nullptr) << name;
    }
    EXPECT_NE(data.speech("Mega Evil Declarations"), nullptr);
    EXPECT_NE(data.speech("Send Accept Tribute"), nullptr);
}

TEST(AiBuiltInSpeech, SetSpeechReplacesTheTextsOfAKey) {
    SpeechTexts speech;
    setSpeech(speech, "  Send   GIFT ", {"one", "two"});
    // Both spellings fold to "send gift", so this call hits the entry made by the first. It
    // replaces the list; appending would leave "one", "two", "three".
    setSpeech(speech, "send gift", {"three"});
    ASSERT_EQ(speech.size(), 1u);
    // Reads the map directly, without the folding done by the speech lookup, so the key has to be
    // written in its stored form.
    EXPECT_EQ(speech.at("send gift"), std::vector<std::string>{"three"});
}

}  // namespace
}  // namespace vastrel::game::ai
