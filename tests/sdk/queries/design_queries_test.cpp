// The design figures and abilities queries: what is measured for whom, the
// checks of hulls, components and mounts with their labels, and the
// abilities of each kind of thing under what the perspective may see.
#include "game/abilities/ability.h"
#include "game/model/vehicle.h"
#include "game/queries/design_stats.h"
#include "sdk/views/query_records.h"
#include "sdk/codec/value_forms.h"

#include "game/rules/rules_fixture.h"
#include "query_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::sdk::test {
namespace {

using game::ordertest::kAway;
using game::ordertest::kHome;

// These are positions in the hulls and components of the fixture's rules. The JSON texts below
// write the same numbers as literals, such as 2 for the hull and 4 for the drive, so a change here
// must be made there too.
constexpr std::int32_t kFrigate = 2;
constexpr std::int32_t kIonDrive = 4;
constexpr std::int32_t kIonDriveTwo = 5;
constexpr std::int32_t kSupplyCask = 6;

// Empire 0 has explored system 0, has seen a design of empire 1 and one of
// its vehicles; system 1 holds a planet it has not explored.
class DesignQueries : public QueryFixture {
protected:
    DesignQueries() {
        // The single ability gives the planet a known list, which AbilitiesOfEachKind compares
        // word for word.
        state.galaxy.objects.edit()[static_cast<std::size_t>(planet.value)].abilities = {
            game::testing::ability("Supply Storage", "100")};
        seenDesign = design(kFrigate, 1);
        // One drive without a mount gives the design a component whose damage can later change its
        // vehicle's abilities.
        state.designs.edit()[static_cast<std::size_t>(seenDesign)].entries = {{kIonDrive, -1}};
        // Same hull and owner as the seen design, but never marked as seen.
        unseenDesign = design(kFrigate, 1);
        state.empires[0].knowledge.markDesignSeen(seenDesign, 1);
        state.empires[0].knowledge.markExplored(game::SystemId{0}, state.galaxy.systems.size());
        // Both foreign ships use the seen design, so only the sighting of the ship itself can make
        // their answers differ.
        seenForeign = ship(kHome, 1, seenDesign);
        unseenForeign = ship(kAway, 1, seenDesign);
        state.empires[0].knowledge.seen_vehicles = {seenForeign.value};
        farPlanet = state.addObject(game::Object{}, game::SystemId{1});
    }

    // Asks as empire 0 with its own limited view unless a test says otherwise; the abilities
    // helper does the same.
    QueryResult figures(std::string_view argument, std::uint32_t empire = 0,
                        Perspective::Options options = kEmpireView) const {
        return ask(of(empire, options), "design_figures", argument);
    }
    QueryResult abilities(std::string_view argument, std::uint32_t empire = 0,
                          Perspective::Options options = kEmpireView) const {
        return ask(of(empire, options), "abilities", argument);
    }

    // The figures as the records give them for a trial of that empire.
    Value expectedFigures(game::Empire const* empire, std::int32_t hull, std::vector<game::DesignEntry> entries,
                          game::Design const* record) const {
        // The expected value comes from the same measuring and encoding functions that the engine
        // offers. The tests therefore check which empire and which record the query passes on, not
        // the arithmetic of the figures. A null empire stands for measuring in the abstract, and a
        // null record leaves maintenance null.
        return encodeDesignFigures(rules, state, game::designStats(rules, empire, hull, entries),
                                   static_cast<std::uint32_t>(hull), entries, record);
    }

    std::int32_t seenDesign = -1;
    std::int32_t unseenDesign = -1;
    game::VehicleId seenForeign;
    game::VehicleId unseenForeign;
    game::ObjectId farPlanet;
};

TEST_F(DesignQueries, DesignFiguresArgumentsAndChecks) {
    // The mount count is the first index past the end, so this case holds however many mounts the
    // data set has.
    std::string const noSuchMount = std::to_string(rules.mounts.size());
    struct Case {
        std::string argument;
        std::string path;
        std::string message;
    };
    // The path must point at the exact element at fault. In [4, 999] component 4 passes, so the
    // refusal names components[1]; in [{}, {"component": 999}] the empty entry passes and
    // entries[1].component is named. A mount of -1 means none, which makes -2 the nearest negative
    // value to refuse.
    Case const refused[] = {
        {"{}", "hull", "missing: name a design, or a hull and its components"},
        {R"({"components": [4]})", "hull", "missing: name a design, or a hull and its components"},
        {R"({"hull": 9999})", "hull", "no such hull"},
        {R"({"hull": -1})", "hull", "-1 is out of range (0 to 4294967295)"},
        {R"({"hull": 2, "components": [4, 999]})", "components[1]", "no such component"},
        {R"({"hull": 2, "components": [4, 4294967295]})", "components[1]", "no such component"},
        {R"({"hull": 2, "entries": [{}, {"component": 999}]})", "entries[1].component", "no such component"},
        {R"({"hull": 2, "entries": [{"mount": null}]})", "entries[0].mount", "expected a whole number"},
        {R"({"hull": 2, "entries": [{"mount": -2}]})", "entries[0].mount", "no such mount"},
        {R"({"hull": 2, "entries": [{"mount": )" + noSuchMount + "}]}", "entries[0].mount", "no such mount"},
        {R"({"hull": 2, "entries": [5]})", "entries[0]", "expected a map"},
        {R"({"hull": 2, "entries": [{"component": 4, "size": 1}]})", "entries[0].size", "unknown field"},
        {R"({"hull": 2, "entries": {}})", "entries", "expected a list"},
        {R"({"design": )" + std::to_string(unseenDesign) + "}", "design", "no such design known"},
        {R"({"design": 999})", "design", "no such design known"},
        {R"({"hull": 2, "weapons": 1})", "weapons", "unknown field"},
    };
    for (Case const& c : refused) EXPECT_TRUE(refusedWith(figures(c.argument), c.path, c.message)) << c.argument;

    game::Empire const* const ours = &state.empires[0];
    // The record that the query is expected to make up for a trial: owned by the asking empire,
    // with components [5, 5] turned into two entries without a mount.
    game::Design trial;
    trial.owner = game::EmpireId{0};
    trial.hull = kFrigate;
    trial.entries = {{kIonDriveTwo, -1}, {kIonDriveTwo, -1}};
    // Measured for the empire: its missing research counts.
    QueryResult const measured = figures(R"({"hull": 2, "components": [5, 5]})");
    ASSERT_TRUE(measured.ok()) << measured.error().text();
    EXPECT_EQ(measured.value(), expectedFigures(ours, kFrigate, trial.entries, &trial));
    // This holds only while empire 0 lacks research that bears on the parts. Were everything
    // researched, both ways of measuring would agree, as the next test relies on.
    EXPECT_NE(measured.value(), expectedFigures(nullptr, kFrigate, trial.entries, &trial));
    EXPECT_FALSE(measured.value().find("maintenance")->isNull());

    // Only seen: in the abstract, and no record passed on.
    game::Design const& seen = state.designs[static_cast<std::size_t>(seenDesign)];
    // The impossible hull 9999 is not refused, which shows that a named design takes precedence
    // over a hull given beside it.
    QueryResult const other = figures(R"({"design": )" + std::to_string(seenDesign) + R"(, "hull": 9999})");
    ASSERT_TRUE(other.ok()) << other.error().text();
    EXPECT_EQ(other.value(), expectedFigures(nullptr, seen.hull, seen.entries, nullptr));
    EXPECT_TRUE(other.value().find("maintenance")->isNull());
    // A whole perspective acts for the owner: the record is passed on.
    EXPECT_FALSE(figures(R"({"design": )" + std::to_string(seenDesign) + "}", kNoId, kWholeGame)
                     .value()
                     .find("maintenance")
                     ->isNull());

    struct Same {
        char const* one;
        char const* other;
    };
    // Each pair must give one and the same answer. Entries win over components, so the first pair
    // measures component 4 and ignores [5, 5]. An empty entry means component 0 without a mount, a
    // mount of -1 equals leaving it out, and null lists count as absent.
    Same const same[] = {
        {R"({"hull": 2, "entries": [{"component": 4}], "components": [5, 5]})", R"({"hull": 2, "components": [4]})"},
        {R"({"hull": 2, "entries": [{}]})", R"({"hull": 2, "components": [0]})"},
        {R"({"hull": 2, "entries": [{"component": 4, "mount": -1}]})", R"({"hull": 2, "components": [4]})"},
        {R"({"hull": 2, "entries": null, "components": null})", R"({"hull": 2})"},
    };
    for (Same const& c : same) {
        QueryResult const one = figures(c.one);
        ASSERT_TRUE(one.ok()) << c.one << ": " << one.error().text();
        EXPECT_TRUE(answered(figures(c.other), jsonText(one.value()))) << c.one;
    }
    // Mount 0 exists only if the data set has mounts at all.
    if (!rules.mounts.empty()) {
        EXPECT_TRUE(figures(R"({"hull": 2, "entries": [{"mount": 0}]})").ok());
    }
}

TEST_F(DesignQueries, ATrialDesignMeasuresAsTheDesignOnceMade) {
    // Everything researched, so that measuring for the empire and in the
    // abstract agree.
    state.empires[0].research.tech_levels.assign(rules.techAreas.size(), 99);
    // Component 4 appears twice, so the list also covers a repeated part. The entries of the
    // design made below must match these six in number and order.
    std::string const trial = R"({"hull": 2, "components": [0, 2, 3, 4, 4, 6]})";
    QueryResult const before = figures(trial);
    ASSERT_TRUE(before.ok()) << before.error().text();
    std::int32_t const made = design(kFrigate, 0);
    // Written only after the trial was measured, so the first answer cannot have drawn on this
    // design.
    state.designs.edit()[static_cast<std::size_t>(made)].entries = {{0, -1},         {2, -1},         {3, -1},
                                                      {kIonDrive, -1}, {kIonDrive, -1}, {kSupplyCask, -1}};
    EXPECT_TRUE(answered(figures(R"({"design": )" + std::to_string(made) + "}"), jsonText(before.value())));
    // On failure the message shows the problems the query listed, which tell why the trial is not
    // valid.
    EXPECT_TRUE(before.value().find("valid")->asBool()) << jsonText(*before.value().find("problems"));
}

TEST_F(DesignQueries, AbilitiesOfEachKind) {
    // Turns the entries into JSON text so that lists can be compared as strings; the result must
    // be a successful one.
    auto entriesOf = [](QueryResult const& result) { return jsonText(*result.value().find("entries")); };
    // Naming nothing and naming two things are refused alike, with an empty path because the
    // argument as a whole is at fault and no single field.
    EXPECT_TRUE(refusedWith(abilities("{}"), "",
                            "name exactly one of vehicle, planet, system, design, component, facility or hull"));
    EXPECT_TRUE(refusedWith(abilities(R"({"component": 0, "hull": 0})"), "",
                            "name exactly one of vehicle, planet, system, design, component, facility or hull"));
    // Null names nothing.
    EXPECT_TRUE(abilities(R"({"vehicle": null, "hull": null, "component": 4})").ok());

    // Another empire's colony, in a system empire 0 has explored.
    colony(1);
    QueryResult const colonised = abilities(R"({"planet": )" + std::to_string(planet.value) + "}");
    ASSERT_TRUE(colonised.ok()) << colonised.error().text();
    // The fixture's text "100" arrives as the number 100, and the second value, which was not
    // given, as 0.
    EXPECT_EQ(entriesOf(colonised), R"([{"name":"Supply Storage","value1":100,"value2":0}])");
    std::vector<game::ParsedAbility> const parsed =
        rules.planetAbilities(state, *state.findColony(planet));
    EXPECT_EQ(*colonised.value().find("values"), aggregateAbilities(rules, parsed));
    // The far planet is refused for empire 0, which has not explored system 1, and answered below
    // for the whole game; the planet itself is the same in both calls.
    EXPECT_TRUE(refusedWith(abilities(R"({"planet": )" + std::to_string(farPlanet.value) + "}"), "planet",
                            "no such object in view"));
    EXPECT_TRUE(abilities(R"({"planet": )" + std::to_string(farPlanet.value) + "}", 0, kWholeGame).ok());
    EXPECT_TRUE(refusedWith(abilities(R"({"planet": 9999})"), "planet", "no such object in view"));
    EXPECT_TRUE(refusedWith(abilities(R"({"system": 1})"), "system", "no such system explored"));
    EXPECT_TRUE(refusedWith(abilities(R"({"system": 7})", 0, kWholeGame), "system", "no such system explored"));
    EXPECT_TRUE(abilities(R"({"system": 0})").ok());

    // Vehicles: another empire's in view, one out of view, one mothballed.
    QueryResult const foreign = abilities(R"({"vehicle": )" + std::to_string(seenForeign.value) + "}");
    ASSERT_TRUE(foreign.ok()) << foreign.error().text();
    EXPECT_NE(entriesOf(foreign), "[]");
    EXPECT_TRUE(refusedWith(abilities(R"({"vehicle": )" + std::to_string(unseenForeign.value) + "}"), "vehicle",
                            "no such vehicle in view"));
    get(seenForeign).status = game::kVehicleMothballed;
    // A mothballed ship stays in view and is answered, but with no abilities at all, and "values"
    // is then an empty list.
    EXPECT_TRUE(answered(abilities(R"({"vehicle": )" + std::to_string(seenForeign.value) + "}"),
                         R"({"entries": [], "values": []})"));

    // A design: its new vehicle, every component working, though the
    // vehicles of it in service are damaged.
    get(seenForeign).status = game::kVehicleNormal;
    get(seenForeign).component_damage = {1'000'000};
    // The damage list has one figure, for the one entry of the design, the drive.
    QueryResult const damaged = abilities(R"({"vehicle": )" + std::to_string(seenForeign.value) + "}");
    QueryResult const fresh = abilities(R"({"design": )" + std::to_string(seenDesign) + "}");
    ASSERT_TRUE(fresh.ok()) << fresh.error().text();
    // The foreign answer was taken while the ship was still undamaged, so it serves as the
    // standard for a new vehicle of the design. The damaged answer has to differ, or the
    // comparison would prove nothing.
    EXPECT_EQ(entriesOf(fresh), entriesOf(foreign));
    EXPECT_NE(entriesOf(fresh), entriesOf(damaged));
    EXPECT_TRUE(refusedWith(abilities(R"({"design": )" + std::to_string(unseenDesign) + "}"), "design",
                            "no such design known"));

    // The data set's own lists.
    QueryResult const drive = abilities(R"({"component": 4})");
    ASSERT_TRUE(drive.ok());
    EXPECT_EQ(*drive.value().find("values"), aggregateAbilities(rules, rules.abilitiesOfComponent(kIonDrive)));
    EXPECT_TRUE(refusedWith(abilities(R"({"component": 9999})"), "component", "no such component"));
    EXPECT_TRUE(refusedWith(abilities(R"({"facility": 9999})"), "facility", "no such facility"));
    EXPECT_TRUE(refusedWith(abilities(R"({"hull": 9999})"), "hull", "no such hull"));
    // Index 0 is a valid choice and must not be mistaken for a field that was left out.
    EXPECT_TRUE(abilities(R"({"facility": 0})").ok());
    EXPECT_TRUE(abilities(R"({"hull": 0})").ok());
}

// With empty rules even index 0 lies past the end, so the component and hull lookups must check
// the range before they read. The state has no empires either, hence the perspective without one.
TEST(DesignQueriesOnNothing, AComponentOfADataSetWithoutComponents) {
    auto const bare = game::testing::makeRules(ruleset::Ruleset{});
    game::GameState const empty;
    Perspective const nobody(*bare, empty, kNoId, kWholeGame);
    EXPECT_TRUE(refusedWith(Queries(nobody).run("abilities", json(R"({"component": 0})")), "component",
                            "no such component"));
    EXPECT_TRUE(
        refusedWith(Queries(nobody).run("design_figures", json(R"({"hull": 0})")), "hull", "no such hull"));
}

}  // namespace
}  // namespace vastrel::sdk::test
