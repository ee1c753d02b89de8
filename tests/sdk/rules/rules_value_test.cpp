// The data set as one value: the tables of the rules as maps, the worked-
// out vehicle types, weapon ranges and ability kinds, and the golden value
// of the sample installation (regenerate it on purpose with
// VASTREL_REGENERATE_GOLDEN=1 in the environment).
#include "sdk/rules/rules_value.h"

#include "game/newgame/sample_new_game.h"
#include "game/rules/rules.h"
#include "../golden_files.h"
#include "../json_values.h"
#include "ruleset/vehicle_types.h"

#include "game/rules/rules_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::sdk::test {
namespace {

// A missing key fails the test without stopping it, and the static null value keeps the returned
// reference valid. Otherwise the reference points into the map, so the map has to outlive it.
Value const& at(Value const& map, char const* key) {
    static Value const missing;
    Value const* found = map.find(key);
    if (found == nullptr) {
        ADD_FAILURE() << "no key " << key;
        return missing;
    }
    return *found;
}

// The keys keep the order they have in the map, so comparing the result with a list checks their
// order too.
std::vector<std::string> keysOf(Value const& map) {
    std::vector<std::string> keys;
    for (script::Entry const& entry : map.map()) keys.push_back(entry.key);
    return keys;
}

game::Rules const& sample() { return game::testing::sampleInstallation(); }

// The sample value, made once.
Value const& sampleValue() {
    // Being static, the value lives to the end of the run, so the references the tests take into
    // it through at() stay valid.
    static Value const value = describeRules(sample());
    return value;
}

// Answers the first record of that name. Records without a name are passed over with find(),
// because at() would report each of them as a failure.
Value const& recordNamed(Value const& list, std::string_view name) {
    for (Value const& record : list.list())
        if (record.find("name") != nullptr && at(record, "name") == Value(name)) return record;
    ADD_FAILURE() << "no record named " << name;
    static Value const missing;
    return missing;
}

TEST(RulesValue, TheTwentyKeysInOrder) {
    EXPECT_EQ(keysOf(sampleValue()),
              (std::vector<std::string>{"api", "components", "facilities", "hulls", "mounts", "techs",
                                        "racial_traits", "cultures", "happiness_models", "races", "planet_sizes",
                                        "system_types", "sector_types", "abilities", "formations", "strategies",
                                        "intel_projects", "design_types", "colony_types", "repair_priorities"}));
    EXPECT_EQ(at(sampleValue(), "api"), Value(1));
    EXPECT_EQ(at(sampleValue(), "components").list().size(), sample().components.size());
    EXPECT_EQ(at(sampleValue(), "races").list().size(), sample().racePresets.size());
    // Rules out that the two sizes above were equal only because both were 0. A later test also
    // takes the front of this table.
    EXPECT_FALSE(sample().racePresets.empty());
}

TEST(RulesValue, EveryTablesMapsBeginWithTheirIdButRacesAndSectorTypesLackOne) {
    // Races are left out because they have no id, and abilities because their records hold only a
    // name and an aggregation.
    for (char const* name : {"components", "facilities", "hulls", "mounts", "techs", "racial_traits", "cultures",
                             "happiness_models", "planet_sizes", "system_types", "sector_types", "formations",
                             "strategies", "intel_projects"}) {
        SCOPED_TRACE(name);
        Value const& table = at(sampleValue(), name);
        // An empty table would skip the loop below and pass without checking a record.
        ASSERT_FALSE(table.list().empty());
        for (std::size_t i = 0; i < table.list().size(); ++i) {
            Value const& record = table.list()[i];
            ASSERT_FALSE(record.map().empty());
            EXPECT_EQ(record.map().front().key, "id");
            // The id is the record's position in its list, so a script can use an id from
            // elsewhere in the value as an index.
            EXPECT_EQ(record.map().front().value, Value(static_cast<std::int64_t>(i)));
        }
    }
    for (Value const& race : at(sampleValue(), "races").list()) {
        EXPECT_EQ(race.find("id"), nullptr);
        // The counts here and in the table below pin the shape of the records: a key added or
        // dropped has to be changed in the test as well.
        EXPECT_EQ(keysOf(race).size(), 15u);
    }
    for (Value const& type : at(sampleValue(), "sector_types").list()) {
        EXPECT_EQ(type.find("name"), nullptr);
        EXPECT_EQ(keysOf(type).size(), 13u);
    }
    for (Value const& kind : at(sampleValue(), "abilities").list())
        EXPECT_EQ(keysOf(kind), (std::vector<std::string>{"name", "aggregation"}));
    struct Count {
        char const* table;
        std::size_t keys;
    };
    // Only the first record of each table is counted, so this does not show that all records of a
    // table have the same keys.
    for (Count const count : {Count{"components", 16}, Count{"facilities", 10}, Count{"hulls", 20},
                              Count{"mounts", 19}, Count{"techs", 12}, Count{"racial_traits", 9},
                              Count{"cultures", 13}, Count{"happiness_models", 6}, Count{"planet_sizes", 11},
                              Count{"system_types", 6}, Count{"formations", 5}, Count{"strategies", 3},
                              Count{"intel_projects", 8}})
        EXPECT_EQ(keysOf(at(sampleValue(), count.table).list().front()).size(), count.keys) << count.table;
}

TEST(RulesValue, ComponentsAndWeapons) {
    Value const& components = at(sampleValue(), "components");
    Value const& hold = recordNamed(components, "Cargo Hold");
    // A component without a weapon still has the key, with null as its value; at() would report a
    // missing key as a failure.
    EXPECT_EQ(at(hold, "weapon"), Value());
    Value const& lance = recordNamed(components, "Pulse Lance I");
    Value const& weapon = at(lance, "weapon");
    ASSERT_TRUE(weapon.isMap());
    EXPECT_EQ(keysOf(weapon), (std::vector<std::string>{"kind", "targets", "damage_at_range", "damage_type",
                                                        "reload_rate", "modifier", "family", "seeker_speed",
                                                        "seeker_resistance", "max_range"}));
    // The id leads back to the same component in the rules, whose own weaponRange() gives the
    // expected number.
    auto const id = static_cast<std::int32_t>(at(lance, "id").asInt());
    EXPECT_EQ(at(weapon, "max_range"), Value(sample().weaponRange(game::DesignEntry{id, -1})));
    // Keeps the comparison above from passing with 0 on both sides.
    EXPECT_GT(at(weapon, "max_range").asInt(), 0);
    EXPECT_EQ(at(weapon, "kind"), Value("direct_fire"));
    // "One Per Vehicle" and no restriction.
    bool limited = false;
    for (Value const& component : components.list()) {
        auto const index = static_cast<std::size_t>(at(component, "id").asInt());
        EXPECT_EQ(at(component, "max_per_vehicle"), Value(sample().components[index].perVehicleLimit));
        // Remembers whether a component with a limit of 1 was seen. Without it the comparison
        // would also pass if no component in the sample had a limit.
        limited = limited || at(component, "max_per_vehicle") == Value(1);
    }
    EXPECT_TRUE(limited);
    EXPECT_EQ(at(hold, "max_per_vehicle"), Value(0));
}

TEST(RulesValue, AWeaponThatDoesNoDamageInItsFirstTwentyRanges) {
    ruleset::Ruleset ruleset;
    game::Component blank = game::testing::component("Blank", 1);
    blank.weapon.type = game::WeaponType::Seeking;
    // The first entry stands for range 1, so twenty zeros fill ranges 1 to 20 and the 9 that
    // follows lands on range 21.
    blank.weapon.damageAtRange.assign(20, 0);
    blank.weapon.damageAtRange.push_back(9);  // range 21 is past the longest range
    game::Component empty = game::testing::component("Empty", 2);
    empty.weapon.type = game::WeaponType::Warhead;
    ruleset.components = {blank, empty};
    auto const rules = game::testing::makeRules(std::move(ruleset));
    Value const value = describeRules(*rules);
    for (Value const& component : at(value, "components").list()) {
        // A weapon that does no damage is still a weapon: it gets its map with a max_range of 0,
        // unlike a component without one, whose weapon is null.
        ASSERT_TRUE(at(component, "weapon").isMap());
        EXPECT_EQ(at(at(component, "weapon"), "max_range"), Value(0));
    }
    EXPECT_EQ(at(at(value, "components").list()[0], "vehicle_types"), json("[]"));
}

TEST(RulesValue, VehicleTypesInTypeOrder) {
    EXPECT_EQ(vehicleTypeList(0), json("[]"));
    // The bits are joined with Base first, yet the list has ship first: the order comes from the
    // bits and not from the caller. If a name were unknown, value_or(0) would leave its bit out
    // and the comparison would fail.
    std::uint16_t const baseThenShip =
        ruleset::vehicleTypeBits("Base").value_or(0) | ruleset::vehicleTypeBits("Ship").value_or(0);
    EXPECT_EQ(vehicleTypeList(baseThenShip), json(R"(["ship", "base"])"));
    EXPECT_EQ(vehicleTypeList(0xFF), json(R"(["ship", "base", "fighter", "satellite", "mine", "troop", "drone",
                                               "weapon_platform"])"));
    // Bits above 7 are not looked at.
    EXPECT_EQ(vehicleTypeList(0xFF00), json("[]"));
    // 0x0101 has bits 0 and 8 set. Bit 0 gives ship and bit 8 is ignored.
    EXPECT_EQ(vehicleTypeList(0x0101), json(R"(["ship"])"));
}

TEST(RulesValue, AbilityKindsThenTheModsDeclaredOnes) {
    Value const& kinds = at(sampleValue(), "abilities");
    // The number is exact because the second half of the test relies on it: the first ability
    // declared by a mod has to come at position 152.
    ASSERT_EQ(kinds.list().size(), 152u);
    EXPECT_EQ(kinds.list().front(), json(R"({"name": "Warp Point - Turbulence", "aggregation": "sum"})"));
    EXPECT_EQ(at(kinds.list().back(), "name"), Value("AI Tag"));
    EXPECT_EQ(at(kinds.list().back(), "aggregation"), Value("unspecified"));
    for (std::size_t kind = 0; kind < kinds.list().size(); ++kind) {
        // A kind's position in the list is its AbilityType number, so the loop can check each name
        // and aggregation against the functions that define them.
        auto const type = static_cast<game::AbilityType>(kind);
        EXPECT_EQ(at(kinds.list()[kind], "name"), Value(game::abilityTypeName(type)));
        EXPECT_EQ(at(kinds.list()[kind], "aggregation"), Value(game::abilityCombineName(game::combineRule(type))));
    }

    ruleset::Ruleset ruleset;
    // Max comes out as "largest" and min as "smallest". The 7 is neither of these, and the last
    // check expects "sum" for it.
    ruleset.modAbilities = {game::ModAbility{"Shield Harmonics", game::kModCombineMax, "shields"},
                            game::ModAbility{"Drag", game::kModCombineMin, "shields"},
                            game::ModAbility{"Luck Points", 7, "luck"}};
    auto const rules = game::testing::makeRules(std::move(ruleset));
    Value const value = describeRules(*rules);
    Value const& withMods = at(value, "abilities");
    // 152 kinds plus the 3 declared ones, which follow in the order of their declaration at
    // positions 152 to 154.
    ASSERT_EQ(withMods.list().size(), 155u);
    EXPECT_EQ(withMods.list()[152], json(R"({"name": "Shield Harmonics", "aggregation": "largest"})"));
    EXPECT_EQ(withMods.list()[153], json(R"({"name": "Drag", "aggregation": "smallest"})"));
    EXPECT_EQ(withMods.list()[154], json(R"({"name": "Luck Points", "aggregation": "sum"})"));
}

TEST(RulesValue, AbilityValuesAsNumbersOrNames) {
    ruleset::Ruleset ruleset;
    game::Component sensor = game::testing::component("Sensor", 1);
    // Both values are stored as text. "EM Active" stays text, while "25" reads as a number and is
    // answered as the number 25.
    sensor.abilities = {game::Ability{"Sensor Level", "Sees far.", "EM Active", "25"}};
    ruleset.components = {sensor};
    auto const rules = game::testing::makeRules(std::move(ruleset));
    Value const value = describeRules(*rules);
    EXPECT_EQ(at(at(value, "components").list()[0], "abilities"),
              json(R"([{"name": "Sensor Level", "value1": "EM Active", "value2": 25, "description": "Sees far."}])"));
}

TEST(RulesValue, TheSameRulesGiveTheSameValueAndCopiesShareIt) {
    // Calls describeRules() twice instead of using sampleValue(), because the test needs two
    // values that were built separately.
    Value const first = describeRules(sample());
    Value const second = describeRules(sample());
    EXPECT_EQ(first, second);
    Value const copy = first;
    EXPECT_TRUE(copy.sharesStorageWith(first));
    // Equality compares contents, so two separate builds are equal without sharing memory; only a
    // copy shares the storage.
    EXPECT_FALSE(second.sharesStorageWith(first));
}

TEST(RulesValue, RacesFormationsAndStrategies) {
    Value const& race = at(sampleValue(), "races").list().front();
    game::RacePreset const& preset = sample().racePresets.front();
    EXPECT_EQ(at(race, "name"), Value(preset.name));
    EXPECT_EQ(at(race, "style"), Value(preset.folder));
    EXPECT_EQ(at(race, "tiers").list().size(), preset.tiers.size());
    // A preset may have no tiers, and front() on an empty list would be undefined.
    if (!preset.tiers.empty()) {
        EXPECT_EQ(keysOf(at(race, "tiers").list().front()), (std::vector<std::string>{"characteristics", "traits"}));
    }
    Value const& formation = at(sampleValue(), "formations").list().front();
    EXPECT_EQ(keysOf(at(formation, "leader")), (std::vector<std::string>{"x", "y", "design_type"}));
    EXPECT_EQ(at(formation, "positions").list().size(), sample().formations.front().positions.size());
    Value const& strategy = at(sampleValue(), "strategies").list().front();
    EXPECT_EQ(at(strategy, "settings").list().size(), sample().strategies.front().settings.size());
    EXPECT_EQ(at(sampleValue(), "design_types").list().size(), sample().designTypes.size());
}

TEST(RulesValue, TheGoldenValueOfTheSampleInstallation) {
    // Covers the whole value at once, so it also notices a change in a field that no other test
    // here names.
    expectGolden(goldenFolder() / "rules_view.json", sampleValue());
}

}  // namespace
}  // namespace vastrel::sdk::test
