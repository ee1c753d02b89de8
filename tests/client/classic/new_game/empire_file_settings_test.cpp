// The settings table of an empire file: ministers by name, the choices and
// switches, the interface table with its clamps, and that every value a
// record can hold comes back as it was written.

#include "client/classic/new_game/empire_file.h"

#include "game/model/empire.h"
#include "game/rules/rules.h"

#include "empire_file_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using Warnings = std::vector<std::string>;

class EmpireFileSettings : public ::testing::Test {
protected:
    std::unique_ptr<game::Rules const> rules = testing::empireFileRules();

    LoadedEmpire read(std::string const& settings) const {
        // The settings text goes last so that a case may open [settings.interface] itself; keys
        // before such a header belong to [settings]. Format, name and race table are the least a
        // file needs to be accepted.
        return testing::readAccepted(*rules, "format = 4\nname = \"Veln\"\n[race]\n[settings]\n" + settings + "\n");
    }
};

TEST_F(EmpireFileSettings, EdgeCasesOfEachKind) {
    using Settings = game::EmpireSettings;
    struct Case {
        std::string table;
        std::function<void(Settings&)> change;  // from a new record
        Warnings warnings;
    };
    std::uint32_t const research = 1U << static_cast<unsigned>(game::Minister::Research);
    // Values of the wrong form are passed over without a warning and the default stays; unknown
    // minister names are the ones that warn. A list entry that is no text, such as 7, counts as an
    // empty name, hence the two blanks in its warning.
    for (Case const& c : std::vector<Case>{
             {"", [](Settings&) {}, {}},
             {"ministers = []", [](Settings& s) { s.ministerSwitches = 0; }, {}},
             {"ministers = \"Research\"", [](Settings&) {}, {}},
             {"ministers = [\" research \", \"Taxes\", 7]",
              [&](Settings& s) { s.ministerSwitches = research; },
              {"Unknown minister Taxes ignored.", "Unknown minister  ignored."}},
             {"ministers = [\"mines/satellites/drones\", \"Design\"]",
              [](Settings& s) { s.ministerSwitches = 1U << 19 | 1U; },
              {}},
             {"clear_orders_on_encounter = \"ANY\"", [](Settings& s) { s.clearOrdersOnEncounter = game::kClearOrdersOnAnyEmpire; }, {}},
             {"clear_orders_on_encounter = \" never \"", [](Settings& s) { s.clearOrdersOnEncounter = game::kClearOrdersNever; }, {}},
             {"clear_orders_on_encounter = \"Sometimes\"", [](Settings&) {}, {}},
             {"clear_orders_on_encounter = 2", [](Settings&) {}, {}},
             {"minister_all = 1\nai_minimal_changes = true\navoid_tagged_minefields = 0\nchoose_colony_type = 0.0",
              [](Settings& s) {
                  // Integers and booleans set a switch, floats do not: choose_colony_type = 0.0
                  // leaves the default on and so has no line here.
                  s.ministerAll = 1;
                  s.aiMinimalChanges = 1;
                  s.avoidTaggedMinefields = 0;
              },
              {}},
             {"interface = 3", [](Settings&) {}, {}},
             {"[settings.interface]\nqueues_shown = 300\nlog_filter = -1\nfacility_markers = 70000\nships_tab = 2.0",
              [](Settings& s) {
                  // Numbers are clamped to the field, not cut off: 300 becomes 255, where keeping
                  // the low byte would give 44.
                  s.interfaceSettings.queues_shown = 255;
                  s.interfaceSettings.log_filter = 0;
                  // 70000 is clamped to 65535 first, and those 16 bits read as signed are -1.
                  s.interfaceSettings.facility_markers = -1;  // all 16 bits
                  s.interfaceSettings.ships_tab = 2;
              },
              {}},
             {"[settings.interface]\nfacility_markers = -3\nships_shown = \"7\"",
              [](Settings& s) { s.interfaceSettings.facility_markers = 0; },
              {}},
             {"[settings.interface]\nplanets_sort = [3, \"x\", 2.0]\nships_sort = 4\ncolonies_sort = [1, 2, 3, 4, 5, 6]\n"
              "queues_sort = [999, -1, 2.5]",
              [](Settings& s) {
                  // Entries keep their places: "x" at 1 becomes 0, 2.0 counts as 2, and the two
                  // missing ones are 0. ships_sort = 4 is no list and leaves its field alone.
                  s.interfaceSettings.planets_sort = {3, 0, 2, 0, 0};
                  // The sixth value has no place in the five and is dropped.
                  s.interfaceSettings.colonies_sort = {1, 2, 3, 4, 5};
                  // 999 and -1 are clamped, while 2.5 is not whole and becomes 0.
                  s.interfaceSettings.queues_sort = {255, 0, 0, 0, 0};
              },
              {}},
             {"[settings.interface]\nconfirm_scrap = 0\nconfirm_end_turn = 0.0\nconfirm_delete_intel = \"no\"\nplanet_names = 5\n"
              "planets_no_systems_to_avoid = true\nlog_position = 9",
              [](Settings& s) {
                  // confirm_end_turn = 0.0 and confirm_delete_intel = "no" are no switch values
                  // and stay at their defaults; log_position is not read from a file at all.
                  s.interfaceSettings.confirm_scrap = 0;
                  // 5 is stored as 1, so a switch read from a file holds 0 or 1.
                  s.interfaceSettings.planet_names = 1;
                  s.interfaceSettings.planets_no_sys_to_avoid = 1;
              },
              {}},
         }) {
        LoadedEmpire const loaded = read(c.table);
        Settings expected;
        c.change(expected);
        ASSERT_TRUE(loaded.setup.settings) << c.table;
        EXPECT_EQ(*loaded.setup.settings, expected) << c.table;
        EXPECT_EQ(loaded.warnings, c.warnings) << c.table;
    }
}

TEST_F(EmpireFileSettings, NoTableMeansNoSettingsAndNoneAreWritten) {
    // The settings key follows the [race] header and so belongs to the race table, which leaves
    // the root without settings.
    LoadedEmpire const loaded = testing::readAccepted(*rules, "format = 4\nname = \"Veln\"\n[race]\nsettings = 1\n");
    EXPECT_FALSE(loaded.setup.settings);
    // Searching the whole text works because this empire has no strategies, whose tables have a
    // settings key too.
    EXPECT_EQ(empireFileText(*rules, loaded.setup).find("settings"), std::string::npos);
}

// Any record the file can hold (switches 0 or 1, the 25 ministers, the three
// choices, the window state it carries) reads back exactly; what it does not
// carry comes back at its default.
TEST_F(EmpireFileSettings, EveryValueTheFileCarriesComesBack) {
    // A fixed seed makes a failing round repeat, and the generator's sequence is set by the C++
    // standard. An extra draw shifts the values after it.
    std::mt19937 random(321);
    auto byte = [&] { return static_cast<std::uint8_t>(random() & 0xFF); };
    auto bit = [&] { return static_cast<std::uint8_t>(random() & 1); };
    for (int round = 0; round < 200; ++round) {
        game::EmpireSettings settings;
        // Bits outside the mask have no name to be written under and would not come back.
        settings.ministerSwitches = static_cast<std::uint32_t>(random()) & game::kAllMinisterAreas;
        settings.ministerAll = bit();
        settings.ministersForNewVehicles = bit();
        settings.aiMinimalChanges = bit();
        settings.clearOrdersOnEncounter = static_cast<std::uint8_t>(random() % 3);
        settings.avoidTaggedMinefields = bit();
        settings.avoidRestrictedSystems = bit();
        settings.chooseColonyType = bit();
        game::InterfaceSettings& options = settings.interfaceSettings;
        // Drawn as 0 or 1 because the file writes these as true or false: a 5 would come back as
        // 1. A new switch in InterfaceSettings has to be added here, else it is tested at its
        // default alone.
        for (std::uint8_t* field :
             {&options.show_log_at_turn_start, &options.confirm_end_turn, &options.confirm_scrap, &options.confirm_stellar_manipulation,
              &options.confirm_delete_research, &options.confirm_delete_intel, &options.confirm_delete_first_queue_item,
              &options.note_similar_abilities, &options.skip_under_construction, &options.skip_damaged, &options.stop_once_per_location,
              &options.skip_in_fleets, &options.warp_point_names, &options.planet_names, &options.colonizable_markers,
              &options.system_grid, &options.coordinate_location, &options.galaxy_grid_lines, &options.galaxy_warp_lines,
              &options.latest_construction_only, &options.latest_components_only, &options.auto_claim_colonized,
              &options.planets_no_sys_to_avoid, &options.simulator_no_obsolete, &options.replay_animate, &options.replay_fast,
              &options.replay_view_rect, &options.replay_grid, &options.design_to_hit, &options.design_condensed,
              &options.designs_hide_obsolete, &options.designs_stats_view}) {
            *field = bit();
        }
        for (std::uint8_t* field : {&options.log_filter, &options.planets_tab, &options.queues_tab, &options.queues_shown,
                                    &options.ships_tab, &options.ships_shown}) {
            *field = byte();
        }
        // Keeps the low 16 bits, so negative values occur too. As the reader raises numbers below
        // 0 to 0, -1 has to be written as 65535 to survive.
        options.facility_markers = static_cast<std::int16_t>(random());
        for (game::SortSetting* sort : {&options.planets_sort, &options.colonies_sort, &options.ships_sort, &options.queues_sort}) {
            for (std::uint8_t& value : *sort) value = byte();
        }
        game::EmpireSetup setup;
        setup.name = "Veln";
        setup.settings = settings;
        LoadedEmpire const loaded = testing::readAccepted(*rules, empireFileText(*rules, setup));
        ASSERT_TRUE(loaded.setup.settings);
        ASSERT_EQ(*loaded.setup.settings, settings) << empireFileText(*rules, setup);
        EXPECT_TRUE(loaded.warnings.empty());
    }

    game::EmpireSetup setup;
    setup.name = "Veln";
    setup.settings = game::EmpireSettings{};
    // From here the record holds what a file cannot: minister bits without a name are dropped,
    // choice 7 is not one of the three and comes back as the default, and the log position, log
    // scroll and cargo step are not written.
    setup.settings->ministerSwitches = ~0U;
    setup.settings->clearOrdersOnEncounter = 7;
    setup.settings->interfaceSettings.log_position = 12;
    setup.settings->interfaceSettings.log_scroll = 3;
    setup.settings->interfaceSettings.cargo_step = 4;
    game::EmpireSettings expected;
    expected.ministerSwitches = game::kAllMinisterAreas;
    EXPECT_EQ(*testing::readAccepted(*rules, empireFileText(*rules, setup)).setup.settings, expected);
}

}  // namespace
}  // namespace vastrel::client::classic
