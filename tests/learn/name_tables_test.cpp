// The name tables of conditions: each option toggle reads its own setting,
// and the order kinds, vehicle types, commands, tactical orders and treaties
// are found by their exact ids.
#include "learn/name_tables.h"

#include "game/commands/records/command.h"
#include "game/model/orders.h"

#include <gtest/gtest.h>

#include <functional>

namespace vastrel::learn {
namespace {

using game::Empire;

// Pairs a toggle's id with access to its setting. The function returns a reference into the empire
// it is given, so the test can both read and change the byte; that reference is valid only as long
// as the empire is.
struct ToggleField {
    std::string_view name;
    std::function<std::uint8_t&(Empire&)> field;
};

// Written from the empire record's side: a row wired to a neighbour's field,
// or two rows to one field, shows up as a toggle that moves with the wrong
// setting.
std::vector<ToggleField> toggleFields() {
    // The rows stand in the order of optionToggleNames, because the test matches the two by index.
    // A new toggle needs a row at the same position here and a new count in the test. Each lambda
    // must spell out its reference return type: without it the lambda would return a copy of the
    // byte, and a change would never reach the empire.
    return {
        {"research-evenly", [](Empire& e) -> std::uint8_t& { return e.research.spend_evenly; }},
        {"research-repeat", [](Empire& e) -> std::uint8_t& { return e.research.repeat; }},
        {"intel-evenly", [](Empire& e) -> std::uint8_t& { return e.intelligence.spend_evenly; }},
        {"intel-repeat", [](Empire& e) -> std::uint8_t& { return e.intelligence.repeat; }},
        {"avoid-tagged-minefields", [](Empire& e) -> std::uint8_t& { return e.avoid_tagged_minefields; }},
        {"avoid-restricted-systems", [](Empire& e) -> std::uint8_t& { return e.avoid_restricted_systems; }},
        {"choose-colony-type", [](Empire& e) -> std::uint8_t& { return e.choose_colony_type; }},
        {"show-log-at-turn-start", [](Empire& e) -> std::uint8_t& { return e.interface_settings.show_log_at_turn_start; }},
        {"confirm-end-turn", [](Empire& e) -> std::uint8_t& { return e.interface_settings.confirm_end_turn; }},
        {"confirm-scrap", [](Empire& e) -> std::uint8_t& { return e.interface_settings.confirm_scrap; }},
        {"confirm-stellar-manipulation", [](Empire& e) -> std::uint8_t& { return e.interface_settings.confirm_stellar_manipulation; }},
        {"confirm-delete-research", [](Empire& e) -> std::uint8_t& { return e.interface_settings.confirm_delete_research; }},
        {"confirm-delete-intel", [](Empire& e) -> std::uint8_t& { return e.interface_settings.confirm_delete_intel; }},
        {"confirm-delete-first-queue-item", [](Empire& e) -> std::uint8_t& { return e.interface_settings.confirm_delete_first_queue_item; }},
        {"note-similar-abilities", [](Empire& e) -> std::uint8_t& { return e.interface_settings.note_similar_abilities; }},
        {"skip-under-construction", [](Empire& e) -> std::uint8_t& { return e.interface_settings.skip_under_construction; }},
        {"skip-damaged", [](Empire& e) -> std::uint8_t& { return e.interface_settings.skip_damaged; }},
        {"stop-once-per-location", [](Empire& e) -> std::uint8_t& { return e.interface_settings.stop_once_per_location; }},
        {"skip-in-fleets", [](Empire& e) -> std::uint8_t& { return e.interface_settings.skip_in_fleets; }},
        {"warp-point-names", [](Empire& e) -> std::uint8_t& { return e.interface_settings.warp_point_names; }},
        {"planet-names", [](Empire& e) -> std::uint8_t& { return e.interface_settings.planet_names; }},
        {"colonizable-markers", [](Empire& e) -> std::uint8_t& { return e.interface_settings.colonizable_markers; }},
        {"system-grid", [](Empire& e) -> std::uint8_t& { return e.interface_settings.system_grid; }},
        {"coordinate-location", [](Empire& e) -> std::uint8_t& { return e.interface_settings.coordinate_location; }},
        {"galaxy-grid-lines", [](Empire& e) -> std::uint8_t& { return e.interface_settings.galaxy_grid_lines; }},
        {"galaxy-warp-lines", [](Empire& e) -> std::uint8_t& { return e.interface_settings.galaxy_warp_lines; }},
        {"latest-construction-only", [](Empire& e) -> std::uint8_t& { return e.interface_settings.latest_construction_only; }},
        {"latest-components-only", [](Empire& e) -> std::uint8_t& { return e.interface_settings.latest_components_only; }},
        {"auto-claim-colonized", [](Empire& e) -> std::uint8_t& { return e.interface_settings.auto_claim_colonized; }},
        {"planets-no-sys-to-avoid", [](Empire& e) -> std::uint8_t& { return e.interface_settings.planets_no_sys_to_avoid; }},
        {"simulator-no-obsolete", [](Empire& e) -> std::uint8_t& { return e.interface_settings.simulator_no_obsolete; }},
        {"replay-animate", [](Empire& e) -> std::uint8_t& { return e.interface_settings.replay_animate; }},
        {"replay-fast", [](Empire& e) -> std::uint8_t& { return e.interface_settings.replay_fast; }},
        {"replay-view-rect", [](Empire& e) -> std::uint8_t& { return e.interface_settings.replay_view_rect; }},
        {"replay-grid", [](Empire& e) -> std::uint8_t& { return e.interface_settings.replay_grid; }},
        {"design-to-hit", [](Empire& e) -> std::uint8_t& { return e.interface_settings.design_to_hit; }},
        {"design-condensed", [](Empire& e) -> std::uint8_t& { return e.interface_settings.design_condensed; }},
        {"designs-hide-obsolete", [](Empire& e) -> std::uint8_t& { return e.interface_settings.designs_hide_obsolete; }},
        {"designs-stats-view", [](Empire& e) -> std::uint8_t& { return e.interface_settings.designs_stats_view; }},
    };
}

// Reads every toggle in the order of the names, so an index in the result is a row number. A
// listed name that has no value makes value() throw, which fails the test.
std::vector<bool> allToggles(Empire const& empire) {
    std::vector<bool> values;
    for (std::string_view const name : optionToggleNames()) values.push_back(optionToggleValue(empire, name).value());
    return values;
}

TEST(OptionToggles, EachRowReadsItsOwnSetting) {
    auto const fields = toggleFields();
    ASSERT_EQ(optionToggleNames().size(), 39u);
    // Both counts are checked before the loop, since it indexes the names and the expected values
    // by the rows of this table.
    ASSERT_EQ(fields.size(), 39u);
    for (std::size_t row = 0; row < fields.size(); ++row) {
        // Adds the toggle's name to each failure in this round, as a bare row number would say
        // little.
        SCOPED_TRACE(fields[row].name);
        EXPECT_EQ(optionToggleNames()[row], fields[row].name);
        // A new empire for each row, so that a flip from an earlier round cannot hide or cause a
        // difference.
        Empire empire;
        // Taken before the flip, so the test does not depend on which settings are on by default.
        std::vector<bool> expected = allToggles(empire);
        std::uint8_t& setting = fields[row].field(empire);
        // Turns the setting to its opposite, whatever it was: any nonzero value becomes 0, and 0
        // becomes 1.
        setting = setting != 0 ? 0 : 1;
        expected[row] = setting != 0;
        // Compares all 39 values and not just the flipped one. For "confirm-end-turn", row 8, only
        // entry 8 may change; if row 9 read the same field, entry 9 would move as well and the
        // lists would differ.
        EXPECT_EQ(allToggles(empire), expected);
    }
}

TEST(OptionToggles, UnderscoresAndOtherSettingsAreNoToggles) {
    Empire empire;
    // Set explicitly, so that the next line can tell a known toggle that is off, an optional
    // holding false, from an unknown name, which gives no value at all.
    empire.interface_settings.confirm_end_turn = 0;
    EXPECT_EQ(optionToggleValue(empire, "confirm-end-turn"), std::optional<bool>(false));
    EXPECT_EQ(optionToggleValue(empire, "confirm_end_turn"), std::nullopt);
    // An interface setting that is no toggle is unknown in either spelling, and so are a different
    // case and the empty text. Both functions must agree on that.
    for (std::string_view const text : {"facility-markers", "facility_markers", "Confirm-End-Turn", ""}) {
        EXPECT_FALSE(isOptionToggle(text)) << text;
        EXPECT_EQ(optionToggleValue(empire, text), std::nullopt) << text;
    }
    EXPECT_TRUE(isOptionToggle("research-evenly"));
}

TEST(OrderKinds, SlugsFollowTheEngineKinds) {
    EXPECT_EQ(findOrderKind("warp"), std::optional<std::uint8_t>(1));
    EXPECT_EQ(findOrderKind("analyze"), std::optional<std::uint8_t>(22));
    // Only slugs are accepted. The engine's own display name for a kind is not found, as the next
    // line checks with the name of kind 0.
    EXPECT_EQ(findOrderKind("Move To"), std::nullopt);
    EXPECT_EQ(findOrderKind(game::orderKindName(0)), std::nullopt);
    EXPECT_EQ(orderKindSlug(0), "move-to");
    EXPECT_EQ(orderKindSlug(17), "move-to-waypoint");
    EXPECT_EQ(orderKindSlug(29), "abandon-planet");
    // Numbers outside the range, above as well as below zero, give an empty slug and are not used
    // as an index.
    EXPECT_EQ(orderKindSlug(30), "");
    EXPECT_EQ(orderKindSlug(-1), "");
    // Goes from number to slug and back for every kind. Two kinds with one slug would fail here,
    // because the search can return only one of them. The second check catches a kind for which
    // the engine has just the placeholder "?".
    for (int kind = 0; kind < game::kOrderKindCount; ++kind) {
        EXPECT_EQ(findOrderKind(orderKindSlug(kind)), std::optional<std::uint8_t>(static_cast<std::uint8_t>(kind)));
        EXPECT_NE(game::orderKindName(static_cast<std::uint8_t>(kind)), "?");
    }
}

TEST(VehicleTypes, SlugByNumber) {
    // Eight slugs mean the valid numbers are 0 to 7, so 8 below is the first one past the end and
    // gives an empty text.
    ASSERT_EQ(vehicleTypeSlugs().size(), 8u);
    EXPECT_EQ(vehicleTypeSlug(0), "ship");
    EXPECT_EQ(vehicleTypeSlug(7), "weapon-platform");
    EXPECT_EQ(vehicleTypeSlug(8), "");
    // Uses the enum instead of a literal number, which ties the order of the slugs to the order of
    // the engine's vehicle types.
    EXPECT_EQ(vehicleTypeSlug(static_cast<int>(game::VehicleType::Troop)), "troop");
}

TEST(CommandNames, TheEngineNamesInAlternativeOrder) {
    auto const names = commandNames();
    ASSERT_EQ(names.size(), 59u);
    EXPECT_EQ(names.front(), "SetOrders");
    EXPECT_EQ(names.back(), "SetQueueTypes");
    // The name at each index must be the one the engine gives to a default command of that same
    // index. A command inserted in the middle therefore has to appear at the same place in both,
    // or every later row fails.
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(names[i], game::commandName(game::cmd::defaultCommand(i).value()));
    }
    EXPECT_TRUE(isCommandName("SetOrders"));
    EXPECT_TRUE(isCommandName("SendMessage"));
    // Command names keep the engine's capitals and are compared exactly, unlike the lowercase ids
    // of the other tables.
    EXPECT_FALSE(isCommandName("setorders"));
    EXPECT_FALSE(isCommandName(""));
}

TEST(TacticalOrders, NamesByKind) {
    // Seventeen names cover kinds 0 to 16. The checks below take the first, one in the middle, the
    // last and the first number beyond, which gives an empty text.
    ASSERT_EQ(tacticalOrderNames().size(), 17u);
    EXPECT_EQ(tacticalOrderName(0), "move");
    EXPECT_EQ(tacticalOrderName(2), "toggle-weapon");
    EXPECT_EQ(tacticalOrderName(16), "recover");
    EXPECT_EQ(tacticalOrderName(17), "");
    EXPECT_TRUE(isTacticalOrder("end-turn"));
    EXPECT_FALSE(isTacticalOrder("End-Turn"));
}

TEST(Treaties, IdsForAllButNone) {
    auto const ids = treatyIds();
    // Treaty::None has no id, so the list begins with "war", and a condition cannot name the
    // absence of a treaty through this table.
    ASSERT_EQ(ids.size(), 9u);
    EXPECT_EQ(ids.front(), "war");
    EXPECT_EQ(ids[2], "non-aggression");
    EXPECT_EQ(findTreaty("partnership"), std::optional<game::Treaty>(game::Treaty::Partnership));
    EXPECT_EQ(findTreaty("non-intercourse"), std::optional<game::Treaty>(game::Treaty::NonIntercourse));
    // The id need not mirror the enumerator: TradeAndResearchAlliance is found without its "and".
    EXPECT_EQ(findTreaty("trade-research-alliance"), std::optional<game::Treaty>(game::Treaty::TradeAndResearchAlliance));
    EXPECT_EQ(findTreaty("none"), std::nullopt);
    EXPECT_EQ(findTreaty("None"), std::nullopt);
    // Words are joined by hyphens only, so the spelling with an underscore is unknown, just as for
    // the option toggles.
    EXPECT_EQ(findTreaty("non_intercourse"), std::nullopt);
    for (std::string_view const id : ids) EXPECT_NE(findTreaty(id), std::optional<game::Treaty>(game::Treaty::None));
}

}  // namespace
}  // namespace vastrel::learn
