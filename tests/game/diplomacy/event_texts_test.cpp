/*
 * Covers turning event data into player messages: filling placeholders, naming empires and
 * leaders, choosing a message, and mapping effect names to ids. An EventTexts holds the values;
 * setters copy them in from the game state, and fillEventText puts them into the text. Values that
 * cannot be found leave the earlier ones in place, so one EventTexts can be filled by several
 * calls in turn.
 */
#include "game/diplomacy/effect_kinds.h"
#include "game/diplomacy/event_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::game {
namespace {

// Sets three fields and leaves the rest empty, which the cases use to tell a known but empty
// placeholder from an unknown one.
EventTexts sample() {
    EventTexts values;
    values.VehicleName = "Lantern 0007";
    values.SectorName = "(3, -2)";
    values.SystemName = "Orrin";
    return values;
}

TEST(FillEventText, ReplacesKnownPlaceholdersAndKeepsEverythingElse) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // Names match without regard to case or to spaces around them, but a space inside makes the
    // name unknown. Unknown or unclosed placeholders stay as written, while a known one with an
    // empty value vanishes. In "[[%SystemName]" the first bracket is plain text and the second
    // opens the placeholder.
    std::vector<Case> const cases{
        {"The [%VehicleName] was lost at [%SectorName].", "The Lantern 0007 was lost at (3, -2)."},
        {"[%vehiclename] and [% SystemName ]", "Lantern 0007 and Orrin"},
        {"In [%System Name].", "In [%System Name]."},
        {"Keep [%Nonsense] here", "Keep [%Nonsense] here"},
        {"Open [%SystemName and the rest", "Open [%SystemName and the rest"},
        {"Before [%SystemName] then [%VehicleName", "Before Orrin then [%VehicleName"},
        {"[[%SystemName]", "[Orrin"},
        {"100% sure [", "100% sure ["},
        {"[%PlanetName]!", "!"},
        {"", ""},
        {"plain text", "plain text"},
    };
    EventTexts const values = sample();
    for (Case const& c : cases) EXPECT_EQ(fillEventText(c.text, values), c.expected) << c.text;
}

TEST(FillEventText, InsertedValuesAreNotScannedAgain) {
    EventTexts values;
    // The inserted value looks like a placeholder itself. Filling works in one pass, so it stays
    // literal while the real placeholder later in the text is replaced.
    values.PlanetName = "[%SystemName]";
    values.SystemName = "Orrin";
    EXPECT_EQ(fillEventText("[%PlanetName] of [%SystemName]", values), "[%SystemName] of Orrin");
}

TEST(FillEventText, TheAmountIsEmptyUntilSetAndSignedOnceSet) {
    EventTexts values;
    EXPECT_EQ(fillEventText("Lost [%ActualAmount] units", values), "Lost  units");
    values.ActualAmount = -1250;
    EXPECT_EQ(fillEventText("Lost [%actualamount] units", values), "Lost -1250 units");
    // Zero is a set value and must print as "0", so unset has to be a state of its own and cannot
    // be stored as 0.
    values.ActualAmount = 0;
    EXPECT_EQ(fillEventText("[%ActualAmount]", values), "0");
}

TEST(EmpireNames, TitleAndLeaderFallBackToWhatIsSet) {
    Empire empire;
    empire.name = "Kell";
    empire.empire_type = "Dominion";
    EXPECT_EQ(empireTitle(empire), "Kell Dominion");
    EXPECT_EQ(leaderFullName(empire), "Kell");
    empire.leader_title = "Regent";
    EXPECT_EQ(leaderFullName(empire), "Regent");
    empire.leader_name = "Ysolde";
    EXPECT_EQ(leaderFullName(empire), "Regent Ysolde");
    empire.leader_title.clear();
    EXPECT_EQ(leaderFullName(empire), "Ysolde");
    empire.empire_type.clear();
    EXPECT_EQ(empireTitle(empire), "Kell");
}

// A name that already ends in the type as a word, or in the type and a
// number that sets it apart, keeps it once; a type that only ends a longer
// word, or stands elsewhere, is still added.
TEST(EmpireNames, TitleNeverRepeatsTheTypeTheNameEndsIn) {
    struct Case {
        char const* name;
        char const* type;
        char const* title;
    };
    // A trailing number counts only as a separate word: "Dominion 12" is kept as it is, while
    // "Dominion2" is a single word that differs from the type, so the type is added.
    Case const cases[] = {
        {"Korvane Dominion", "Dominion", "Korvane Dominion"},
        {"Dominion", "Dominion", "Dominion"},
        {"Korvane", "Dominion", "Korvane Dominion"},
        {"Korvane Condominion", "Dominion", "Korvane Condominion Dominion"},
        {"Dominion of Korvane", "Dominion", "Dominion of Korvane Dominion"},
        {"Korvane Union", "Dominion", "Korvane Union Dominion"},
        {"", "Dominion", " Dominion"},
        {"Korvane", "", "Korvane"},
        {"Korvane Dominion 2", "Dominion", "Korvane Dominion 2"},
        {"Dominion 12", "Dominion", "Dominion 12"},
        {"Korvane 2", "Dominion", "Korvane 2 Dominion"},
        {"Korvane Dominion2", "Dominion", "Korvane Dominion2 Dominion"},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(empireTitle(c.name, c.type), c.title) << c.name << " / " << c.type;
    }
}

// Two empires and one system holding a star, a warp point and a storm.
struct TextFixture {
    GameState state;

    TextFixture() {
        state.empires.resize(2);
        state.empires[0].name = "Kell";
        state.empires[0].empire_type = "Dominion";
        state.empires[0].leader_title = "Regent";
        state.empires[1].name = "Voss";
        System system;
        system.id = SystemId{0};
        system.name = "Orrin";
        state.galaxy.systems.edit().push_back(system);
        add(kObjectStar, "Orrin Prime", 3, 250);  // y 250 reads as -6
        add(kObjectWarpPoint, "Warp Point", 1, 1);
        add(kObjectStorm, "Ion Squall", 0, 4);
    }

    void add(std::uint8_t kind, std::string name, std::uint8_t x, std::uint8_t y) {
        Object object;
        // The id is the list size before the push, so it equals the object's index; the tests rely
        // on this when they ask for objects 0, 1 and 2.
        object.id = ObjectId{static_cast<std::int32_t>(state.galaxy.objects.size())};
        object.kind = kind;
        object.name = std::move(name);
        object.system = SystemId{0};
        object.sector = Sector{x, y};
        state.galaxy.objects.edit().push_back(object);
    }
};

TEST(EventTextValues, EmpiresOutsideTheListLeaveTheirFieldsAlone) {
    TextFixture f;
    EventTexts values;
    values.OtherEmpireName = "kept";
    // Voss has neither a type nor a leader, so both of its fields become its bare name. Empire 5
    // is beyond the two in the list, so the "kept" value survives.
    values.setEmpires(f.state, EmpireId{1}, EmpireId{0}, EmpireId{5});
    EXPECT_EQ(values.SourceEmperorName, "Voss");
    EXPECT_EQ(values.SourceEmpireName, "Voss");
    EXPECT_EQ(values.TargetEmperorName, "Regent");
    EXPECT_EQ(values.TargetEmpireName, "Kell Dominion");
    EXPECT_EQ(values.OtherEmpireName, "kept");
    EXPECT_TRUE(values.OtherEmperorName.empty());
    values.setEmpires(f.state, EmpireId::none(), EmpireId::none(), EmpireId::none());
    EXPECT_EQ(values.SourceEmperorName, "Voss");
}

TEST(EventTextValues, ObjectsFillTheFieldOfTheirKindAndTheirPlace) {
    TextFixture f;
    EventTexts values;
    values.setObject(f.state, ObjectId{0});
    EXPECT_EQ(values.StarName, "Orrin Prime");
    EXPECT_EQ(values.SystemName, "Orrin");
    // Coordinates read as signed bytes: 250 - 256 = -6.
    EXPECT_EQ(values.SectorName, "(3, -6)");
    values.setObject(f.state, ObjectId{1});
    EXPECT_EQ(values.WarpPointName, "Warp Point");
    EXPECT_EQ(values.SectorName, "(1, 1)");
    values.setObject(f.state, ObjectId{2});
    // A storm has no field of its own and goes into PlanetName. StarName still holds the value
    // from the first call, because setting an object does not clear the other fields.
    EXPECT_EQ(values.PlanetName, "Ion Squall");
    EXPECT_EQ(values.StarName, "Orrin Prime");

    // The three calls that follow name an unknown object, an unknown system and no place at all;
    // none may change a field, not even to empty.
    EventTexts const before = values;
    values.setObject(f.state, ObjectId{9});
    values.setLocation(f.state, Location{SystemId{4}, Sector{}});
    values.setLocation(f.state, Location{});
    EXPECT_EQ(values, before);
}

TEST(PickEventMessage, DrawsOnlyFromListsOfTwoOrMore) {
    std::vector<EventMessage> messages{{"One", "first"}};
    Random random = Random::fromSeed(42);
    Random const untouched = random;
    EXPECT_EQ(pickEventMessage({}, random), nullptr);
    // The result points into the caller's list, so addresses are compared, and it must not be kept
    // across the push_back calls below, which can move the elements.
    EXPECT_EQ(pickEventMessage(messages, random), &messages[0]);
    EXPECT_EQ(random, untouched);

    messages.push_back({"Two", "second"});
    messages.push_back({"Three", "third"});
    // Can start from the old copy because the two calls above drew nothing.
    Random expected = untouched;
    std::uint64_t const index = expected.below(3);
    EXPECT_EQ(pickEventMessage(messages, random), &messages[index]);
    EXPECT_EQ(random, expected);
}

TEST(EffectKinds, NamesAndIdsRoundTripAndReadAsTheDataSetWrites) {
    for (int kind = 0; kind < kEffectKindCount; ++kind) {
        auto const id = static_cast<EffectKind>(kind);
        EXPECT_EQ(eventEffectId(eventEffectName(id)), id);
    }
    EXPECT_EQ(eventEffectId("ship - damage"), EffectKind{0});
    // Outer spaces are dropped and runs of inner ones count as one, but a missing space matters:
    // "Ship-Damage" is not the same name as "Ship - Damage".
    EXPECT_EQ(eventEffectId("  Intelligence   Defense "), EffectKind{44});
    EXPECT_EQ(eventEffectId("Ship-Damage"), std::nullopt);
    EXPECT_EQ(eventEffectName(45), "?");
    EXPECT_EQ(eventEffectName(255), "?");
}

TEST(EffectKinds, TheSpyingAndPoliticalKindsNeedASource) {
    std::vector<int> needing;
    // Goes through all 256 byte values, so ids beyond the known kinds are shown to need no source.
    // The counter is an int because an 8-bit one would wrap and never end the loop.
    for (int kind = 0; kind < 256; ++kind) {
        if (effectNeedsSource(static_cast<EffectKind>(kind))) needing.push_back(kind);
    }
    EXPECT_EQ(needing, (std::vector<int>{3, 8, 9, 10, 11, 12, 21, 22, 32, 33, 36, 37, 38, 39, 40, 41, 42, 43}));
}

}  // namespace
}  // namespace vastrel::game
