/*
 * Checks how the arena turns an --ai value into a player and how it names the players of a run.
 * parseArenaPlayer splits off an optional name, keeps the rest as the spec and works out the
 * controller kind and the bot's command, or gives one error text. nameArenaPlayers then works on
 * the whole list, because a name can only be made unique against the players before it. Parsing
 * therefore comes first and leaves an unnamed player's name empty.
 */
#include "tools/sdk/arena_command.h"

#include <gtest/gtest.h>

namespace vastrel::sdktool {
namespace {

TEST(ArenaPlayers, SpecsNamesAndCommands) {
    struct Case {
        char const* value;
        char const* name;
        char const* spec;
        game::ComputerPlayerKind kind;
        char const* command;
    };
    // The spec keeps the text after the name exactly, blanks included, while the command is
    // trimmed of blanks and tabs at both ends. "Bot=external: \tpython3 bot.py\t " shows both at
    // once.
    Case const cases[] = {
        {"builtin", "", "builtin", game::ComputerPlayerKind::BuiltIn, ""},
        {"Alpha=builtin", "Alpha", "builtin", game::ComputerPlayerKind::BuiltIn, ""},
        {"mymod:Planner", "", "mymod:Planner", game::ComputerPlayerKind::Script, ""},
        // A command's own "=" is no name: the left part holds a blank.
        {"external:python3 bot.py --level=3", "", "external:python3 bot.py --level=3",
         game::ComputerPlayerKind::External, "python3 bot.py --level=3"},
        {"Bot=external: \tpython3 bot.py\t ", "Bot", "external: \tpython3 bot.py\t ",
         game::ComputerPlayerKind::External, "python3 bot.py"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.value);
        ArenaPlayerResult const player = parseArenaPlayer(c.value);
        // value() needs a parsed player, so a refusal ends the test here and prints its error.
        ASSERT_TRUE(player) << player.error();
        EXPECT_EQ(player.value().name, c.name);
        EXPECT_EQ(player.value().spec, c.spec);
        EXPECT_EQ(player.value().computerPlayer.kind, c.kind);
        EXPECT_EQ(player.value().command, c.command);
    }
}

TEST(ArenaPlayers, RefusedSpecs) {
    std::string const empty =
        "external: needs the bot's command, such as external:python3 -m vastrel.bot mybot:Mine";
    struct Case {
        char const* value;
        std::string error;
    };
    // The error quotes the spec after the name is split off: "X=nonsense" is reported as
    // "--ai=nonsense". A command that is only a number is taken for a slot even with blanks around
    // it, yet the message repeats those blanks.
    Case const cases[] = {
        {"X=nonsense", "--ai=nonsense: not builtin, MOD:PLAYER or external:COMMAND"},
        // An empty name is no name: the whole text is the spec.
        {"=builtin", "--ai==builtin: not builtin, MOD:PLAYER or external:COMMAND"},
        {"external:", empty},
        {"external: \t ", empty},
        {"external:0", "--ai=external:0: the arena starts each game's bots itself: give the bot's command, not a slot"},
        {"external: 12 ", "--ai=external: 12 : the arena starts each game's bots itself: give the bot's command, not a slot"},
    };
    for (Case const& c : cases) {
        ArenaPlayerResult const player = parseArenaPlayer(c.value);
        ASSERT_FALSE(player) << c.value;
        EXPECT_EQ(player.error(), c.error);
    }
}

TEST(ArenaPlayers, NamesAreMadeUniqueAndLongSpecsCut) {
    // This spec has 62 bytes, over the limit of 48. Its name becomes the first 45 bytes and "...",
    // which is 48 again.
    std::string const longSpec = "external:python3 -m vastrel.bot mybot:Mine --level=3 --depth=9";
    std::vector<ArenaPlayer> players;
    // Named and unnamed players are mixed so that the counting shows: each name has its own count,
    // whatever stands between its uses.
    for (std::string const& value : {std::string("builtin"), std::string("builtin"), std::string("Alpha=builtin"),
                                    std::string("builtin"), std::string("Alpha=builtin"), longSpec,
                                    std::string(48, 'x') + "=builtin"}) {
        players.push_back(parseArenaPlayer(value).value());
    }
    // A spec of exactly 48 bytes is kept whole.
    players.back().name.clear();
    // A run of 48 letters is no valid spec, so it is put in after parsing. The name is cleared as
    // well, because a given name would be kept and the spec never used.
    players.back().spec = std::string(48, 's');
    nameArenaPlayers(players);
    std::vector<std::string> names;
    for (ArenaPlayer const& player : players) names.push_back(player.name);
    // The third "builtin" is the fourth player and still gets "#3". The first holder of a name
    // keeps it without a number.
    EXPECT_EQ(names, (std::vector<std::string>{"builtin", "builtin #2", "Alpha", "builtin #3", "Alpha #2",
                                               longSpec.substr(0, 45) + "...", std::string(48, 's')}));
}

}  // namespace
}  // namespace vastrel::sdktool
