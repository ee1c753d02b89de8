// Strategies, text lists, minister areas, encounter settings and the
// interface options as script values.
#include "sdk/codec/design_codec.h"
#include "sdk/codec/setting_records.h"

#include "game/newgame/sample_new_game.h"
#include "../json_values.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace vastrel::sdk::test {
namespace {

// Runs a decoder of the form (value, context, target) and turns its outcome into one string, "ok"
// or the refusal text, so that a test needs a single comparison. The context is new on each call,
// so paths start at the record itself, as in "rank: unknown field". The target belongs to the
// caller and is not reset, which lets a test decode over old contents and see what is replaced and
// what is kept.
template <typename T, typename Decode>
std::string decodeWith(Value const& value, Decode decode, T& target) {
    DecodeContext context;
    if (!decode(value, context, target)) return context.takeError().text();
    return "ok";
}

TEST(SettingRecords, Strategies) {
    game::Strategy strategy;
    EXPECT_EQ(decodeWith(json(R"({"name": "Hold"})"), decodeStrategy, strategy), "ok");
    // A missing "settings" key gives an empty list, not a refusal.
    EXPECT_EQ(strategy, (game::Strategy{"Hold", {}}));
    EXPECT_EQ(decodeWith(json(R"({"name": "Hold", "rank": 1})"), decodeStrategy, strategy), "rank: unknown field");
    game::Strategy settings;
    // The first setting has no value and gets empty text. The second gives its value before its
    // name, showing that the order of the keys does not matter.
    EXPECT_EQ(decodeWith(json(R"({"settings": [{"name": "Range"}, {"value": "5", "name": "Fire"}]})"), decodeStrategy,
                         settings),
              "ok");
    EXPECT_EQ(settings.settings, (std::vector<game::StrategySetting>{{"Range", ""}, {"Fire", "5"}}));
    // The record still holds Range and Fire from the decode above, so an empty result shows that a
    // given list replaces the old one.
    EXPECT_EQ(decodeWith(json(R"({"settings": []})"), decodeStrategy, settings), "ok");
    EXPECT_TRUE(settings.settings.empty());
    EXPECT_EQ(decodeWith(json(R"({"settings": [5]})"), decodeStrategy, settings), "settings[0]: expected a map");
    EXPECT_EQ(decodeWith(json(R"({"settings": [{"value": 5}]})"), decodeStrategy, settings),
              "settings[0].value: expected text");
    // Two settings share the name Range on purpose. They must stay separate and in order, which
    // would fail if settings were stored by name.
    game::Strategy const both{"Cautious", {{"Range", "Max"}, {"Range", "Min"}}};
    EXPECT_EQ(jsonText(encodeStrategy(both)),
              R"({"name":"Cautious","settings":[{"name":"Range","value":"Max"},{"name":"Range","value":"Min"}]})");
    game::Strategy back;
    EXPECT_EQ(decodeWith(encodeStrategy(both), decodeStrategy, back), "ok");
    EXPECT_EQ(back, both);
}

TEST(SettingRecords, TextLists) {
    // Starts with an entry so that the decode is seen to replace the list and not append to it.
    // The repeated "a" must survive as well.
    std::vector<std::string> texts{"old"};
    EXPECT_EQ(decodeWith(json(R"(["a", "b", "a"])"), decodeTextList, texts), "ok");
    EXPECT_EQ(texts, (std::vector<std::string>{"a", "b", "a"}));
    EXPECT_EQ(decodeWith(json(R"(["a", 2])"), decodeTextList, texts), "[1]: expected text");
    EXPECT_EQ(decodeWith(json(R"("a")"), decodeTextList, texts), "expected a list");
    EXPECT_EQ(encodeTextList({"x", ""}), json(R"(["x", ""])"));
    // Null and empty text are different results: null removes the value, while "" leaves a value
    // that is present and empty. Starting from "kept" makes the removal visible.
    std::optional<std::string> text = "kept";
    EXPECT_EQ(decodeWith(json("null"), decodeOptionalText, text), "ok");
    EXPECT_FALSE(text.has_value());
    EXPECT_EQ(decodeWith(json("\"\""), decodeOptionalText, text), "ok");
    EXPECT_EQ(text, std::string());
    EXPECT_EQ(decodeWith(json("3"), decodeOptionalText, text), "expected text");
}

TEST(SettingRecords, MinisterAreas) {
    std::optional<std::uint32_t> mask;
    EXPECT_EQ(decodeWith(json(R"(["troops", "design", "design"])"), decodeMinisterAreas, mask), "ok");
    // The mask has one bit per area, and these two names are bits 0 and 24. Naming "design" twice
    // sets the same bit again, so the result is 1 + 16777216 = 16777217. The input order is lost,
    // and encoding writes "design" first.
    EXPECT_EQ(mask, (std::uint32_t{1} | std::uint32_t{1} << 24));
    EXPECT_EQ(encodeMinisterAreas(*mask), json(R"(["design", "troops"])"));
    EXPECT_EQ(decodeWith(json(R"(["Design"])"), decodeMinisterAreas, mask), "[0]: 'Design' is not a minister");
    EXPECT_EQ(decodeWith(json(R"(["design", 3])"), decodeMinisterAreas, mask), "[1]: expected a minister name");
    EXPECT_EQ(decodeWith(json(R"({})"), decodeMinisterAreas, mask), "expected a list");
    EXPECT_EQ(decodeWith(json("[]"), decodeMinisterAreas, mask), "ok");
    // An empty list is a mask with no areas, which is not the same as null: null leaves no mask at
    // all.
    EXPECT_EQ(mask, std::uint32_t{0});
    EXPECT_EQ(decodeWith(json("null"), decodeMinisterAreas, mask), "ok");
    EXPECT_FALSE(mask.has_value());

    // 0x1FFFFFF has its lowest 25 bits set, one for each named area.
    Value const all = encodeMinisterAreas(0x1FFFFFFU);
    EXPECT_EQ(all.list().size(), 25u);
    EXPECT_EQ(decodeWith(all, decodeMinisterAreas, mask), "ok");
    EXPECT_EQ(mask, std::uint32_t{0x1FFFFFF});
    // The seven bits above the named areas are dropped when writing, so a full 32-bit mask gives
    // the same 25 names.
    EXPECT_EQ(encodeMinisterAreas(0xFFFFFFFFU), all);
    // Checks one bit at a time that bit n is written as entry n of the name table. Reordering the
    // names would change what a stored mask means, and the full mask above could not tell where a
    // name had moved.
    for (std::size_t area = 0; area < 25; ++area) {
        Value const one = encodeMinisterAreas(std::uint32_t{1} << area);
        // Must stop the test on failure, because the next line reads the first element.
        ASSERT_EQ(one.list().size(), 1u);
        EXPECT_EQ(one.list()[0], Value(ministerNames().names[area]));
    }
}

TEST(SettingRecords, EncounterSettings) {
    std::uint8_t setting = 0;
    EXPECT_EQ(decodeWith(json(R"("any")"), decodeEncounterSetting, setting), "ok");
    EXPECT_EQ(setting, game::kClearOrdersOnAnyEmpire);
    // Decoding takes names alone, even for a number that has one. Encoding is looser: 3 is past
    // the named settings and is written as a number, so such a value cannot be read back.
    EXPECT_EQ(decodeWith(json("1"), decodeEncounterSetting, setting), "expected an encounter setting name");
    EXPECT_EQ(decodeWith(json(R"("ENEMY")"), decodeEncounterSetting, setting), "'ENEMY' is not an encounter setting");
    EXPECT_EQ(encounterSettingForm().encode(3), Value(3));
    EXPECT_EQ(encounterSettingForm().encode(game::kClearOrdersOnEnemy), Value("enemy"));
}

// The 54 keys in the interface's order, with its defaults.
constexpr char const* kDefaultOptions =
    R"({"show_log_at_turn_start":true,"confirm_end_turn":true,"confirm_scrap":true,)"
    R"("confirm_stellar_manipulation":true,"confirm_delete_research":true,"confirm_delete_intel":true,)"
    R"("confirm_delete_first_queue_item":true,"note_similar_abilities":true,"skip_under_construction":false,)"
    R"("skip_damaged":false,"stop_once_per_location":false,"skip_in_fleets":false,"warp_point_names":true,)"
    R"("planet_names":false,"colonizable_markers":true,"system_grid":false,"coordinate_location":true,)"
    R"("facility_markers":0,"galaxy_grid_lines":true,"galaxy_warp_lines":true,"latest_construction_only":false,)"
    R"("latest_components_only":false,"auto_claim_colonized":true,"log_filter":0,"log_position":0,)"
    R"("log_scroll":0,"planets_tab":0,"planets_no_sys_to_avoid":false,"queues_tab":0,"queues_shown":15,)"
    R"("simulator_no_obsolete":false,"ships_tab":0,"ships_shown":7,"planets_sort":[0,0,0,0,0],)"
    R"("colonies_sort":[0,0,0,0,0],"ships_sort":[0,0,0,0,0],"queues_sort":[0,0,0,0,0],"replay_animate":true,)"
    R"("replay_fast":false,"replay_view_rect":true,"replay_grid":false,"design_to_hit":false,)"
    R"("design_condensed":false,"designs_hide_obsolete":false,"designs_stats_view":false,"scenario_page":1,)"
    R"("designs_tab":0,"empires_tab":0,"galaxy_map_names":false,"galaxy_map_distances":false,"cargo_step":2,)"
    R"("units_step":2,"set_queue_tab":0,"colonies_tab":0})";

TEST(SettingRecords, InterfaceOptionsKeysAndDefaults) {
    Value const defaults = encodeInterfaceOptions(game::InterfaceOptions{});
    // Tells a maintainer plainly that a key was added or removed, before the long text comparison
    // fails.
    EXPECT_EQ(defaults.map().size(), 54u);
    // The comparison is on text, so moving a key breaks it as much as changing a default.
    EXPECT_EQ(jsonText(defaults), kDefaultOptions);
    game::InterfaceOptions changed;
    changed.confirm_scrap = 0;
    changed.log_scroll = 9;
    EXPECT_EQ(decodeWith(json("{}"), decodeInterfaceOptions, changed), "ok");
    EXPECT_EQ(changed.log_scroll, 9);  // absent keys keep the record's values
    // With no keys given, a newly made record must still equal the defaults, so the decoder may
    // not fill in values of its own.
    game::InterfaceOptions fresh;
    EXPECT_EQ(decodeWith(json("{}"), decodeInterfaceOptions, fresh), "ok");
    EXPECT_EQ(fresh, game::InterfaceOptions{});
}

TEST(SettingRecords, InterfaceOptionsRefusals) {
    struct Case {
        char const* input;
        char const* refusal;
    };
    // The ranges follow the width of the field: a byte for log_filter, 16 bits unsigned for
    // facility_markers and 32 bits signed for log_position. Sort lists need exactly five numbers,
    // and a wrong length and a value that is no list get the same message. Flags take true or
    // false and refuse 1, even though the record's own field can be assigned 0.
    Case const cases[] = {
        {R"({"log_filter": 256})", "log_filter: 256 is out of range (0 to 255)"},
        {R"({"facility_markers": -1})", "facility_markers: -1 is out of range (0 to 65535)"},
        {R"({"facility_markers": 65536})", "facility_markers: 65536 is out of range (0 to 65535)"},
        {R"({"log_position": 2147483648})", "log_position: 2147483648 is out of range (-2147483648 to 2147483647)"},
        {R"({"planets_sort": [1, 2, 3, 4]})", "planets_sort: expected a list of 5"},
        {R"({"planets_sort": 3})", "planets_sort: expected a list of 5"},
        {R"({"planets_sort": [0, 0, 300, 0, 0]})", "planets_sort[2]: 300 is out of range (0 to 255)"},
        {R"({"confirm_scrap": null})", "confirm_scrap: expected true or false"},
        {R"({"confirm_scrap": 1})", "confirm_scrap: expected true or false"},
        {R"({"colour": 1})", "colour: unknown field"},
        {R"([])", "expected a map"},
    };
    for (Case const& c : cases) {
        // A new record for each row keeps one row's decode from affecting the next.
        game::InterfaceOptions options;
        EXPECT_EQ(decodeWith(json(c.input), decodeInterfaceOptions, options), c.refusal) << c.input;
    }
}

// Each key at the lowest and highest value of its width comes back, and
// one past the highest is refused with the range message.
TEST(SettingRecords, EveryInterfaceFieldAtItsLimitsRoundTrips) {
    // Lists the number fields wider than a byte; a number field not named here is tried with 0 to
    // 255. A new wide field must be added, or its 256 would be accepted and the refusal check at
    // the end would fail.
    std::map<std::string, std::pair<std::int64_t, std::int64_t>> const wide = {
        {"facility_markers", {0, 65535}},
        {"scenario_page", {0, 65535}},
        {"log_position", {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}},
        {"log_scroll", {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}},
    };
    // Supplies the keys to test, so a new option is covered without being listed. The type of its
    // default value decides which limits are tried.
    Value const defaults = encodeInterfaceOptions(game::InterfaceOptions{});
    for (script::Entry const& entry : defaults.map()) {
        std::vector<Value> limits;
        std::optional<Value> beyond;
        if (entry.value.isBool()) {
            limits = {Value(false), Value(true)};
        } else if (entry.value.isList()) {
            // The 1 and the 7 differ, so swapping those two positions would show.
            limits = {json("[0, 0, 0, 0, 0]"), json("[255, 1, 255, 7, 255]")};
            // The bad number is in the last place, so the check has to reach the fifth element.
            beyond = json("[0, 0, 0, 0, 256]");
        } else {
            auto const found = wide.find(entry.key);
            // For facility_markers this gives 0 and 65535, with 65536 refused; for log_filter it
            // gives 0 and 255, with 256 refused. The pair is 64 bits wide so that adding one to
            // 2147483647 does not overflow.
            auto const [lowest, highest] = found != wide.end() ? found->second : std::pair<std::int64_t, std::int64_t>{0, 255};
            limits = {Value(lowest), Value(highest)};
            beyond = Value(highest + 1);
        }
        for (Value const& limit : limits) {
            // Holds a single key, so the other fields stay at their defaults and a refusal can
            // come from this key alone.
            Value map(Value::Map{});
            map.set(entry.key, limit);
            game::InterfaceOptions options;
            ASSERT_EQ(decodeWith(map, decodeInterfaceOptions, options), "ok") << entry.key;
            // The field is known here only by its key, so it is checked through the written map.
            // That full map is then decoded again, which compares the whole record and not just
            // the one field.
            Value const written = encodeInterfaceOptions(options);
            EXPECT_EQ(*written.find(entry.key), limit) << entry.key;
            game::InterfaceOptions back;
            ASSERT_EQ(decodeWith(written, decodeInterfaceOptions, back), "ok") << entry.key;
            EXPECT_EQ(back, options) << entry.key;
        }
        // Flags have no value past their highest and skip this part.
        if (beyond) {
            Value map(Value::Map{});
            map.set(entry.key, *beyond);
            game::InterfaceOptions options;
            // Searches for part of the message because its start varies: a sort list is refused
            // with an index such as [4] after the key, a number without one.
            EXPECT_NE(decodeWith(map, decodeInterfaceOptions, options).find("is out of range"), std::string::npos)
                << entry.key;
        }
    }
}

// What the engine itself makes for a new game comes back unchanged.
TEST(SettingRecords, TheRecordsOfANewGameRoundTrip) {
    game::GameState const state = game::testing::madeGame(game::testing::fourEmpires());
    // Without an empire the loop would check nothing and the test would still pass.
    ASSERT_FALSE(state.empires.empty());
    for (game::Empire const& empire : state.empires) {
        for (game::Strategy const& strategy : empire.strategies) {
            game::Strategy back;
            ASSERT_EQ(decodeWith(encodeStrategy(strategy), decodeStrategy, back), "ok");
            EXPECT_EQ(back, strategy);
        }
        for (game::Waypoint const& waypoint : empire.waypoints) {
            game::Waypoint back;
            ASSERT_EQ(decodeWith(encodeWaypoint(waypoint), decodeWaypoint, back), "ok");
            EXPECT_EQ(back, waypoint);
        }
        std::vector<game::ResearchProject> research;
        ASSERT_EQ(decodeWith(encodeResearchQueue(empire.research.queue), decodeResearchQueue, research), "ok");
        EXPECT_EQ(research, empire.research.queue);
        std::vector<game::IntelProjectOrder> intel;
        ASSERT_EQ(decodeWith(encodeIntelQueue(empire.intelligence.queue), decodeIntelQueue, intel), "ok");
        EXPECT_EQ(intel, empire.intelligence.queue);
        game::InterfaceOptions options;
        // The default is 7, so a decoder that skipped this key would leave the 0 behind and fail
        // the comparison.
        options.ships_shown = 0;
        ASSERT_EQ(decodeWith(encodeInterfaceOptions(empire.interface_settings), decodeInterfaceOptions, options), "ok");
        EXPECT_EQ(options, empire.interface_settings);
        // These three lists have the same form and go through the same text list codec. Pointers
        // avoid copying them.
        for (std::vector<std::string> const* list : {&empire.design_types.list(), &empire.colony_types.list(),
                                                               &empire.repair_priorities.list()}) {
            std::vector<std::string> back;
            ASSERT_EQ(decodeWith(encodeTextList(*list), decodeTextList, back), "ok");
            EXPECT_EQ(back, *list);
        }
    }
    game::NewGameExtras extras;
    // Empire 0 is named here so that the second game has designs to test; the check below stops
    // the test if it has none.
    extras.designEmpires = {0};
    game::GameState const designed = game::testing::madeGame(game::testing::fourEmpires(), extras);
    ASSERT_FALSE(designed.designs.empty());
    for (game::Design const& design : designed.designs) {
        game::Design back;
        ASSERT_EQ(decodeWith(encodeDesign(design), decodeDesign, back), "ok");
        EXPECT_EQ(back, design);
    }
}

}  // namespace
}  // namespace vastrel::sdk::test
