// A rules mod that replaces a new game's galaxy with a map of its own: the
// mod's generate_galaxy hook runs in a real session during a default new
// game of the sample data set, and the game is then built and played on the
// map's galaxy.

#include "game/codec/validation.h"
#include "game/galaxy/map_reading.h"
#include "game/newgame/new_game.h"
#include "game/newgame/sample_new_game.h"
#include "game/rules/rules.h"
#include "game/turn/process_turn.h"
#include "mods/package.h"
#include "sdk/rules/mod_data.h"
#include "sdk/sessions/player_seams.h"
#include "sdk/sessions/player_setup.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vastrel::sdk {
namespace {

using script::Value;

// The id must match the one in the mod data lookup at the end of the test, since the data is kept
// under the mod's id.
constexpr std::string_view kManifest = "[mod]\nid = \"mapper\"\nname = \"Mapper\"\nversion = \"1.0\"\napi = 1\n";

// The text as a Python string literal.
std::string pythonLiteral(std::string_view text) {
    // With single quotes as delimiters, the double quotes in the map text need no escape.
    std::string literal = "'";
    for (char const c : text) {
        // Where char is signed, a byte from 0x80 up would be negative and pass for a control
        // character below 0x20. As unsigned it falls through and is copied, so UTF-8 text
        // survives.
        auto const byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '\'') {
            literal += '\\';
            literal += c;
        } else if (c == '\n') {
            // A Python literal in single quotes may not span lines, so the line break is written
            // as an escape.
            literal += "\\n";
        } else if (byte < 0x20 || byte == 0x7f) {
            // Room for a backslash, an x, two hex digits and the closing null: a tab (9) becomes
            // \x09.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            literal += escaped;
        } else {
            literal += c;
        }
    }
    return literal + "'";
}

// The mod's hook replaces the galaxy and keeps the reader's warnings as the
// mod's data on the game.
std::string mapperScript(std::string_view mapText) {
    return "import _vastrel_rules\n"
           "from vastrel import rules\n"
           "MAP = " + pythonLiteral(mapText) + "\n"
           "@rules.on('generate_galaxy')\n"
           "def replace(game, fx):\n"
           "    warnings = _vastrel_rules.effect({'name': 'replace_galaxy', 'args': {'map': MAP}})\n"
           "    game.mod_data['warnings'] = warnings\n";
}

// Undoes the installation when the scope ends, also when a failed ASSERT leaves the test early, so
// later tests do not run with this mod's players.
struct Installed {
    ~Installed() {
        uninstallPlayers();
        resetPlayerSeams();
    }
};

game::GameSetup defaultSetup() {
    game::GameSetup setup;
    // A fixed seed, so the plain and the modded game start from the same setup and differ only by
    // the mod.
    setup.seed = 189;
    for (int i = 0; i < 3; ++i) {
        game::EmpireSetup empire;
        empire.kind = game::kEmpireComputer;
        setup.empires.push_back(empire);
    }
    return setup;
}

TEST(GalaxyReplacement, ANewGameIsBuiltAndPlayedOnTheMapTheModsHookGives) {
    std::string const mapText =
        test::readFile(std::filesystem::path(VASTREL_TEST_DATA) / "maps" / "small_quadrant.toml");
    game::Rules const& plainRules = game::testing::sampleInstallation();
    game::MapReadResult const expected = game::parseMapFile(plainRules, mapText);
    ASSERT_TRUE(expected.ok()) << expected.error();
    // Refers into expected, which must stay alive and unmoved until the last comparison.
    game::Galaxy const& map = expected.value().map.galaxy;
    // Without a warning, the mod data check below would compare two empty lists and prove little.
    ASSERT_FALSE(expected.value().warnings.empty());  // the map's one unknown sector type

    auto plain = game::newGame(plainRules, defaultSetup(), {});
    ASSERT_TRUE(plain.ok()) << plain.error();
    // The default galaxy must differ in size from the map; otherwise the width and height checks
    // below would pass even if the hook never ran.
    ASSERT_NE(std::pair(plain.value().galaxy.width, plain.value().galaxy.height), std::pair(map.width, map.height));

    test::TempFolder folder;
    test::writeFile(folder.path() / "mapper" / "mod.toml", std::string(kManifest));
    test::writeFile(folder.path() / "mapper" / "scripts" / "mapper.py", mapperScript(mapText));
    auto read = mods::readPackage(folder.path() / "mapper", folder.path() / "cache");
    ASSERT_TRUE(read.ok()) << read.error();
    ruleset::Ruleset ruleset = game::testing::sampleRuleset();
    // Names the mod by the identity just read from its package. This has to come before the
    // package is moved into players.
    ruleset.mods = {mods::ModRef{read.value().manifest.id, "1.0", read.value().identity, true}};
    game::Rules const rules(std::move(ruleset), game::testing::kSampleInstall);
    PlayerSetup players;
    players.packages.push_back(std::move(read).value());
    // Declared before the call, so the cleanup is already in place if installing fails midway.
    // Being declared after folder and rules, it is also destroyed before them, while the mod's
    // files still exist.
    Installed const installed;
    installPlayers(std::move(players));

    auto made = game::newGame(rules, defaultSetup(), {});
    ASSERT_TRUE(made.ok()) << made.error();
    game::GameState state = std::move(made).value();

    EXPECT_EQ(state.galaxy.width, map.width);
    EXPECT_EQ(state.galaxy.height, map.height);
    ASSERT_EQ(state.galaxy.systems.size(), map.systems.size());
    for (std::size_t i = 0; i < map.systems.size(); ++i) EXPECT_EQ(state.galaxy.systems[i].name, map.systems[i].name);
    // The warnings the test got by reading the map itself; the hook must have been handed the same
    // ones in the same order.
    Value::List warnings;
    for (std::string const& warning : expected.value().warnings) warnings.emplace_back(warning);
    EXPECT_EQ(detail::readModData(state, "mapper", "game", -1), Value(Value::Map{{"warnings", Value(warnings)}}));
    ASSERT_EQ(state.empires.size(), 3U);
    std::vector<int> colonies(state.empires.size(), 0);
    // A colony slot can be empty, and a colony can have a negative owner; neither counts for an
    // empire, and a negative owner would be no valid index.
    for (std::optional<game::Colony> const& colony : state.colonies) {
        if (colony && colony->owner.value >= 0) ++colonies.at(static_cast<std::size_t>(colony->owner.value));
    }
    // The map brings the galaxy, but each empire must still have been given a place to start on
    // it.
    for (int const count : colonies) EXPECT_GE(count, 1);
    game::DataSetSizes const sizes = rules.dataSetSizes();
    // An empty text means the validator found nothing wrong; comparing with it prints the
    // complaint on failure.
    EXPECT_EQ(game::validateGameState(state, &sizes), "");

    // processTurn changes the state in place, so the turn number is kept from before.
    std::int32_t const turn = state.turn;
    (void)game::processTurn(rules, state, {}, game::TurnOptions{});
    EXPECT_EQ(state.turn, turn + 1);
    EXPECT_EQ(game::validateGameState(state, &sizes), "");
}

}  // namespace
}  // namespace vastrel::sdk
