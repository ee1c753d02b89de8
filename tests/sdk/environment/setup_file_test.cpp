// The setup file: every problem of a file gathered into one text, the
// values with their ranges, scenarios of mods, computer players, the
// mods-only reader and a new game made from what the file says.
#include "sdk/environment/setup_file.h"

#include "game/ai/data/field_reads.h"
#include "game/newgame/new_game.h"
#include "mods/enable.h"
#include "mods/load_data_set.h"
#include "net/verifier.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace vastrel::sdk {
namespace {

namespace fs = std::filesystem;

// Checks how a setup text becomes a SetupFile, or one text of errors, by feeding short snippets to
// the parser and comparing fields or whole messages. The suite's set-up writes one mod with two
// scenarios into a temporary folder, then loads the same data set twice, with that mod and without
// it. Most tests go through parsed() or refused(), which use the modded rules unless a test passes
// the plain ones. The rules are shared by the tests and held as const, so no test depends on
// another having run first. Later tests cover the reader that needs no rules, a game built from a
// parsed setup and the documented example.
fs::path const kSample = fs::path(VASTREL_TEST_DATA) / "classic";

// The names here are tied to the files that SetUpTestSuite writes: skirmish.rules is
// scripts/skirmish/rules.py, and the module admiral is ai/admiral.py. The range 0 to 100 and the
// type bool come back in the error texts for crowding and strict, so a change here must be made
// there as well.
constexpr std::string_view kManifest = R"([mod]
id = "skirmish"
name = "Skirmish"
version = "1.0"
api = 1

[[ai.players]]
name = "Admiral"
module = "admiral"
class = "Admiral"

[rules]
modules = ["skirmish.rules"]

[[rules.options]]
name = "crowding"
type = "int"
min = 0
max = 100
default = 40

[[rules.options]]
name = "strict"
type = "bool"
)";

// Tests pick these empires by index, so their order matters: 0 gives no kind, 1 is a computer
// without a controller, 2 is a computer with the mod's player and 3 is neutral. Crowding is 60
// rather than the manifest's default of 40, so a test can tell a value carried over from the
// scenario from a default.
constexpr std::string_view kScenario = R"(title = "Four"
[setup]
seed = 77
systems = 9
[[setup.empire]]
name = "One"
[[setup.empire]]
name = "Two"
kind = "computer"
[[setup.empire]]
name = "Three"
kind = "computer"
controller = "skirmish:Admiral"
[[setup.empire]]
name = "Four"
kind = "neutral"
[options]
crowding = 60
)";

// The sample data set loaded with and without the mod, once.
class SetupFiles : public ::testing::Test {
protected:
    // The mod's files must be on disk before the first load(), which enables the mod from this
    // folder. The scenario broken.toml has a number for its title; that must not stop the mod from
    // loading, and it shows up when a setup names the scenario.
    static void SetUpTestSuite() {
        temp_ = std::make_unique<test::TempFolder>();
        temp_->write("Mods/skirmish/mod.toml", kManifest);
        temp_->write("Mods/skirmish/scripts/skirmish/rules.py", "");
        temp_->write("Mods/skirmish/ai/admiral.py", "class Admiral:\n    pass\n");
        temp_->write("Mods/skirmish/scenarios/four.toml", kScenario);
        temp_->write("Mods/skirmish/scenarios/broken.toml", "title = 5\n");
        modded_ = load({"skirmish"});
        // The mod lies in the folder for this load too, but its id is not asked for. That is the
        // state behind the messages about a mod "which the game does not use".
        plain_ = load({});
        // Made for game 7, so the setups that use this verifier must say game_id = 7.
        verifier_ = new std::string(net::makeVerifier("pw", 7));
    }

    static void TearDownTestSuite() {
        // Both rule sets go before the folder, so neither outlives the files its mods were loaded
        // from.
        modded_.reset();
        plain_.reset();
        temp_.reset();
        delete verifier_;
    }

    // Uses EXPECT and a null return because the ASSERT macros contain a plain return and do not
    // compile in a function that returns a value. A null result has therefore already been
    // recorded as a failure.
    static std::unique_ptr<game::Rules const> load(std::vector<std::string> ids) {
        mods::EnableRequest request{std::move(ids), mods::ModFolders{temp_->path() / "Mods", {}}, {},
                                    temp_->path() / "cache"};
        mods::EnabledMods const enabled = mods::enableMods(request);
        EXPECT_TRUE(enabled) << ::testing::PrintToString(enabled.error());
        if (!enabled) return nullptr;
        mods::LoadedDataSet loaded = mods::loadDataSet(kSample, {}, enabled.value(), nullptr, game::ai::aiFieldsNotRead);
        EXPECT_TRUE(loaded.ruleset) << ::testing::PrintToString(loaded.problems.errors);
        if (!loaded.ruleset) return nullptr;
        return std::make_unique<game::Rules const>(std::move(*loaded.ruleset), kSample);
    }

    // Null rules stand for modded_. A refused text is recorded as a failure and yields a default
    // SetupFile, so the caller's later checks run against empty fields.
    static SetupFile parsed(std::string_view text, game::Rules const* rules = nullptr) {
        SetupResult result = parseSetupFile(text, "setup.toml", rules ? *rules : *modded_);
        EXPECT_TRUE(result) << (result ? "" : result.error());
        return result ? std::move(result).value() : SetupFile{};
    }

    // The mirror of parsed(): a text that is accepted by mistake fails here and yields an empty
    // string, which then also fails the caller's comparison with the expected message.
    static std::string refused(std::string_view text, game::Rules const* rules = nullptr) {
        SetupResult const result = parseSetupFile(text, "setup.toml", rules ? *rules : *modded_);
        EXPECT_FALSE(result) << text;
        return result ? std::string() : result.error();
    }

    static inline std::unique_ptr<test::TempFolder> temp_;
    static inline std::unique_ptr<game::Rules const> modded_;
    static inline std::unique_ptr<game::Rules const> plain_;
    static inline std::string* verifier_ = nullptr;
};

TEST_F(SetupFiles, AnEmptyFileIsAGameWithDefaults) {
    SetupFile const file = parsed("");
    EXPECT_EQ(file.name, "Vastrel game");
    EXPECT_TRUE(file.mods.empty());
    EXPECT_FALSE(file.seed);
    EXPECT_FALSE(file.gameId);
    EXPECT_TRUE(file.empires.empty());
    EXPECT_FALSE(file.ai);
    EXPECT_EQ(file.options, defaultSetupOptions());
    // Pinned apart from the comparison above, which would still hold if defaultSetupOptions()
    // itself changed.
    EXPECT_TRUE(file.options.simultaneous);
    EXPECT_TRUE(file.scenarioMod.empty());
}

TEST_F(SetupFiles, EveryProblemIsOneLineInReadingOrder) {
    // Unknown top-level keys come first, by the bytes of their names.
    std::string const text = "zeta = 1\n"
                             "seed = \"x\"\n"
                             "Alpha = 2\n"
                             "game_id = 0\n"
                             "[options]\n"
                             "systems = 501\n"
                             "turn_style = 1\n"
                             "[[empire]]\n"
                             "kind = \"Human\"\n"
                             "colour = 5\n";
    EXPECT_EQ(refused(text), "setup.toml:3: unknown key 'Alpha'\n"
                             "setup.toml:1: unknown key 'zeta'\n"
                             "setup.toml:2: 'seed' must be an integer\n"
                             "setup.toml:4: 'game_id' must be a positive integer\n"
                             "setup.toml:7: unknown option 'turn_style'\n"
                             "setup.toml:6: 'systems' must be between 0 and 500\n"
                             "setup.toml:10: unknown key 'colour' in [empire]\n"
                             "setup.toml:9: 'kind' must be \"human\", \"computer\" or \"neutral\"");
}

TEST_F(SetupFiles, ASyntaxErrorIsTheOnlyProblemReported) {
    std::string const error = refused("zeta = 1\nname = \"open\n");
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    // rfind with position 0 can match only at the start, so a result of 0 means "begins with". The
    // tests below use the same form where the rest of a message is not pinned.
    EXPECT_EQ(error.rfind("setup.toml:2:", 0), 0U) << error;
    EXPECT_EQ(error.find("zeta"), std::string::npos) << error;
    // setup.toml:LINE:COLUMN: description
    EXPECT_NE(error.find(": ", std::string_view("setup.toml:2:").size()), std::string::npos);
}

TEST_F(SetupFiles, ANonAsciiByteBetweenKeysIsRefusedBeforeTheParser) {
    // The space after \xA1 is needed: a hex escape in C++ takes in every hex digit that follows
    // it. The expected prefix ends in a colon and a space, with no column, unlike the parser's own
    // errors in the test above.
    std::string const error = refused("name = \"a\"\n\xC2\xA1 = 1\n");
    EXPECT_EQ(error.rfind("setup.toml:2: ", 0), 0U) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

// An empty password would read as none, where an empty verifier is refused:
// the way to have no password is to leave the key out.
TEST_F(SetupFiles, AnEmptyPasswordIsRefused) {
    EXPECT_EQ(refused("master_password = \"\"\n"),
              "setup.toml:1: 'master_password' is empty: leave the key out for no password");
    EXPECT_EQ(refused("[[empire]]\nkind = \"human\"\npassword = \"\"\n"),
              "setup.toml:3: 'password' is empty: leave the key out for no password");
    // Blanks alone are no password either.
    for (std::string const blanks : {" ", "   ", " \\t "}) {
        SCOPED_TRACE(blanks);
        EXPECT_EQ(refused("master_password = \"" + blanks + "\"\n"),
                  "setup.toml:1: 'master_password' is empty: leave the key out for no password");
        EXPECT_EQ(refused("[[empire]]\nkind = \"human\"\npassword = \"" + blanks + "\"\n"),
                  "setup.toml:3: 'password' is empty: leave the key out for no password");
    }
    // Blanks around other characters belong to the password, so the check for blanks must not trim
    // the value it stores.
    EXPECT_EQ(parsed("[[empire]]\nkind = \"human\"\npassword = \" a \"\n").empires.at(0).password, " a ");
}

TEST_F(SetupFiles, AFileThatCannotBeOpened) {
    test::TempFolder temp;
    fs::path const missing = temp.path() / "missing.toml";
    SetupResult const result = loadSetupFile(missing, *modded_);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error(), missing.string() + ": No such file or directory");
    // A folder exists but has no text to read, so it gets its own message instead of the system's.
    SetupResult const folder = loadSetupFile(temp.path(), *modded_);
    ASSERT_FALSE(folder);
    EXPECT_EQ(folder.error(), temp.path().string() + ": it is a folder, not a file");
    SetupModsResult const mods = loadSetupMods(missing);
    ASSERT_FALSE(mods);
    EXPECT_EQ(mods.error(), missing.string() + ": No such file or directory");

    // Written with \r\n line ends: the carriage return must not end up in the name or spoil the
    // number after it.
    fs::path const file = temp.write("game.toml", "name = \"From disk\"\r\nseed = 3\r\n");
    SetupResult const read = loadSetupFile(file, *modded_);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read.value().name, "From disk");
    // Comparing an optional with a plain value is false when the optional is empty, so this also
    // proves that the seed was set.
    EXPECT_EQ(read.value().seed, 3);
}

struct ValueCase {
    std::string text;
    std::string error;  // empty: accepted
};

TEST_F(SetupFiles, ValuesAreCheckedAgainstTheirKindsAndRanges) {
    std::string const verifier = "master_password_verifier = \"" + *verifier_ + "\"\n";
    // Errors are compared whole, with file and line. Limits are tested at the edge where possible:
    // ai_planning_budget takes 1125899906842624 (2 to the 50th) and refuses one more. In the mods
    // list spread over three lines, the empty string and the 3 are each reported on their own
    // line. The text after "nonsense" is asked from net::verifierProblem, so rewording it there
    // does not break this table.
    std::vector<ValueCase> const cases = {
        {"game_id = 0", "setup.toml:1: 'game_id' must be a positive integer"},
        {"game_id = 2.5", "setup.toml:1: 'game_id' must be a positive integer"},
        {"game_id = 1", ""},
        {"[options]\nsystems = 3.0", "setup.toml:2: 'systems' must be an integer"},
        {"[options]\nsystems = 0\nquadrant_size = 2", ""},
        {"[options]\nsystems = 500", ""},
        {"[options]\nsystems = -1", "setup.toml:2: 'systems' must be between 0 and 500"},
        {"[options]\nstarting_planets = 0", "setup.toml:2: 'starting_planets' must be between 1 and 20"},
        {"[options]\nai_planning_budget = 1125899906842624", ""},
        {"[options]\nai_planning_budget = 1125899906842625",
         "setup.toml:2: 'ai_planning_budget' must be between 1 and 1125899906842624"},
        {"[options]\nai_memory_limit = 0", ""},
        {"[options]\nmod_data_limit = 1099511627777", "setup.toml:2: 'mod_data_limit' must be between 0 and 1099511627776"},
        {"[options]\nno_ruins = 1", "setup.toml:2: 'no_ruins' must be true or false"},
        {"[options]\nai_sees_everything = \"yes\"", "setup.toml:2: 'ai_sees_everything' must be true or false"},
        {"[options]\nquadrant = \"Spiral Arm\"", ""},
        {"[options]\nquadrant = \"spiral arm\"", "setup.toml:2: the data set has no quadrant type 'spiral arm'"},
        {"[options]\nstarting_resources = [1, 2]",
         "setup.toml:2: 'starting_resources' must be three integers (minerals, organics, radioactives)"},
        {"[options]\nstarting_resources = [1, \"2\", 3]",
         "setup.toml:2: 'starting_resources' must be three integers (minerals, organics, radioactives)"},
        {"[options.victory]\npercent_of_second = 100",
         "setup.toml:2: 'percent_of_second' must be between 101 and 100000"},
        {"[options.victory]\nturns = 5", "setup.toml:2: unknown key 'turns' in [options.victory]"},
        {"[options]\nvictory = 3", "setup.toml:2: [options.victory] must be a table"},
        {"options = 3", "setup.toml:1: [options] must be a table"},
        {verifier, "setup.toml:1: 'master_password_verifier' needs 'game_id': a verifier belongs to one game"},
        {"game_id = 7\n" + verifier, ""},
        {"game_id = 7\n[[empire]]\npassword_verifier = \"\"",
         "setup.toml:3: 'password_verifier' is not a password verifier (vastrel-server password-verifier): it is "
         "empty"},
        {"game_id = 7\nmaster_password_verifier = \"nonsense\"",
         "setup.toml:2: 'master_password_verifier' is not a password verifier (vastrel-server password-verifier): " +
             net::verifierProblem("nonsense")},
        {"master_password_hash = \"00\"",
         "setup.toml:1: password hashes are no longer used (Vastrel now salts passwords per game): write the "
         "password, or its verifier for this game (\"vastrel-server password-verifier --game-id=N\") with game_id"},
        {"[[empire]]\npassword_hash = 5",
         "setup.toml:2: password hashes are no longer used (Vastrel now salts passwords per game): write the "
         "password, or its verifier for this game (\"vastrel-server password-verifier --game-id=N\") with game_id"},
        {"mods = \"skirmish\"", "setup.toml:1: 'mods' must be a list of mods (paths, or ids of mods in the mods folder)"},
        {"mods = [\"a\",\n\"\",\n3]",
         "setup.toml:2: each of 'mods' must be a mod's path or id\nsetup.toml:3: each of 'mods' must be a mod's path "
         "or id"},
        {"empire = 1", "setup.toml:1: empires are written as [[empire]] tables"},
        {"empire = [1, {name = \"x\"}]", "setup.toml:1: empires are written as [[empire]] tables"},
        {"[[empire]]\ncolor = 16777216", "setup.toml:2: 'color' must be between 0 and 16777215"},
        {"[[empire]]\ntier = 3", "setup.toml:2: 'tier' must be between 0 and 2"},
        {"[[empire]]\nrace = \"Nobody\"", "setup.toml:2: the data set has no race 'Nobody'"},
        {"[[empire]]\nminister_style = \"Reckless\"", "setup.toml:2: the data set has no minister style 'Reckless'"},
        {"[[empire]]\nuse_race_minister_style = 1", "setup.toml:2: 'use_race_minister_style' must be true or false"},
        {"[[empire]]\nname = 5", "setup.toml:2: 'name' must be a string"},
        {"name = true", "setup.toml:1: 'name' must be a string"},
        {"[[empire]]\nai = \"builtin\"", "setup.toml:2: 'ai' is for computer and neutral empires"},
        {"[options.mod.skirmish]\ncrowding = 101", "setup.toml:2: the option skirmish:crowding takes 0 to 100, not 101"},
        {"[options.mod.skirmish]\nstrict = 2", "setup.toml:2: the option skirmish:strict is a switch: true or false"},
        {"[options.mod.skirmish]\nwidth = 2", "setup.toml:2: no mod of the game declares the option skirmish:width"},
        {"[options.mod.skirmish]\ncrowding = \"x\"",
         "setup.toml:2: the option skirmish:crowding must be a whole number, true or false"},
        {"[options]\nmod = 1", "setup.toml:2: [options.mod] must hold a table per mod: [options.mod.\"<mod id>\"]"},
        {"[options.mod]\nskirmish = 1", "setup.toml:2: [options.mod.\"skirmish\"] must be a table of the mod's options"},
    };
    for (ValueCase const& c : cases) {
        // The modded rules are needed here, since the [options.mod.skirmish] cases rely on the
        // options that the mod declares.
        SetupResult const result = parseSetupFile(c.text, "setup.toml", *modded_);
        if (c.error.empty()) {
            EXPECT_TRUE(result) << c.text << "\n" << (result ? "" : result.error());
        } else {
            // ASSERT rather than EXPECT, because an accepted result has no error to read on the
            // next line. It ends the test at the first text accepted by mistake, while the branch
            // above goes on to the next case.
            ASSERT_FALSE(result) << c.text;
            EXPECT_EQ(result.error(), c.error) << c.text;
        }
    }
}

TEST_F(SetupFiles, ValuesFillTheirFields) {
    SetupFile const file = parsed(R"(name = "Big"
game_id = 9
master_password = "m"
[options]
systems = 12
quadrant = "Grid Lattice"
simultaneous = false
no_ruins = true
ai_call_budget = 77
starting_resources = [100, -5, 7]
[options.victory]
years = 5
score = 9223372036854775807
delay_years = 0
[options.mod.skirmish]
strict = true
crowding = 3
[[empire]]
name = "Us"
leader = "Lee"
leader_title = "Chief"
empire_type = "Union"
race = "korvane"
tier = 2
color = 16777215
minister_style = "  bold "
use_race_minister_style = true
player = "ann"
password = "p"
)");
    EXPECT_EQ(file.name, "Big");
    EXPECT_EQ(file.gameId, 9);
    EXPECT_EQ(file.masterPassword, "m");
    game::GameOptions const& options = file.options;
    EXPECT_EQ(options.systems, 12);
    EXPECT_EQ(options.quadrant_type, "Grid Lattice");
    EXPECT_FALSE(options.simultaneous);
    EXPECT_TRUE(options.no_ruins);
    EXPECT_EQ(options.ai_call_budget, 77);
    // The file says -5 organics. A negative amount is not an error but becomes 0, and its
    // neighbours 100 and 7 stay as written.
    EXPECT_EQ(options.starting_resources, (game::Resources{100, 0, 7}));
    EXPECT_TRUE(options.victory.years);
    // The file counts years and the game counts turns, ten to the year: 5 becomes 50.
    EXPECT_EQ(options.victory.years_turns, 50);
    EXPECT_TRUE(options.victory.score);
    // The largest signed 64-bit integer has to come through unchanged, so the value may not pass
    // through a narrower or floating type.
    EXPECT_EQ(options.victory.score_value, 9223372036854775807);
    // Writing the key is what switches a condition on, even with the value 0. Peace is not in the
    // file and stays off.
    EXPECT_TRUE(options.victory.delay);
    EXPECT_EQ(options.victory.delay_turns, 0);
    EXPECT_FALSE(options.victory.peace);
    // The file writes strict before crowding, yet crowding comes first here, so the list does not
    // keep the file's order. A switch is stored as a number, with true as 1.
    EXPECT_EQ(options.mod_options,
              (std::vector<game::ModOption>{{"skirmish", "crowding", 3}, {"skirmish", "strict", 1}}));
    ASSERT_EQ(file.empires.size(), 1U);
    SetupEmpire const& empire = file.empires[0];
    EXPECT_EQ(empire.setup.name, "Us");
    EXPECT_EQ(empire.setup.leaderName, "Lee");
    EXPECT_EQ(empire.setup.leaderTitle, "Chief");
    EXPECT_EQ(empire.setup.empireType, "Union");
    // The race is accepted in lower case and kept as typed, whereas the minister style further
    // down loses its blanks and takes the spelling "Bold".
    EXPECT_EQ(empire.setup.preset, "korvane");
    EXPECT_EQ(empire.setup.presetTier, 2U);
    EXPECT_EQ(empire.setup.color, 16777215U);
    EXPECT_EQ(empire.setup.ministerStyle, "Bold");
    EXPECT_TRUE(empire.setup.useRaceMinisterStyle);
    // The file gives no kind, so this is the default.
    EXPECT_EQ(empire.setup.kind, game::kEmpireHuman);
    EXPECT_EQ(empire.player, "ann");
    EXPECT_EQ(empire.password, "p");
}

TEST_F(SetupFiles, NoErrorTextHoldsAPassword) {
    std::string const error = refused("master_password = \"t0ps3cret\"\nbad = 1\n[[empire]]\npassword = \"s3cret\"\n"
                                      "colour = 2\n[[empire]]\npassword = 5\n");
    // The passwords that are strings are valid and cause no line at all. The one written as 5 is
    // named by its key and the type it needs, without its value.
    EXPECT_EQ(error, "setup.toml:2: unknown key 'bad'\nsetup.toml:5: unknown key 'colour' in [empire]\n"
                     "setup.toml:7: 'password' must be a string");
    // One search covers both passwords, since "t0ps3cret" ends in "s3cret".
    EXPECT_EQ(error.find("s3cret"), std::string::npos);
}

TEST_F(SetupFiles, AScenarioBringsItsSeedOptionsAndEmpires) {
    SetupFile const file = parsed("scenario = \"skirmish:four\"\n");
    EXPECT_EQ(file.scenarioMod, "skirmish");
    EXPECT_EQ(file.scenarioName, "four");
    EXPECT_EQ(file.seed, 77);
    EXPECT_EQ(file.options.systems, 9);
    EXPECT_EQ(file.options.mod_options, (std::vector<game::ModOption>{{"skirmish", "crowding", 60}}));
    ASSERT_EQ(file.empires.size(), 4U);
    EXPECT_EQ(file.empires[2].setup.name, "Three");

    // Options are merged key by key: systems changes from 9 to 11 while the scenario's crowding of
    // 60 stays.
    SetupFile const changed = parsed("scenario = \"skirmish:four\"\nseed = 5\n[options]\nsystems = 11\n");
    EXPECT_EQ(changed.seed, 5);
    EXPECT_EQ(changed.options.systems, 11);
    EXPECT_EQ(changed.options.mod_options, file.options.mod_options);
    EXPECT_EQ(changed.empires.size(), 4U);

    // Empires are replaced as a whole list. An empty list removes the scenario's four and a single
    // [[empire]] leaves just that one, while a file without the key keeps all four, as above.
    EXPECT_TRUE(parsed("scenario = \"skirmish:four\"\nempire = []\n").empires.empty());
    SetupFile const replaced = parsed("scenario = \"skirmish:four\"\n[[empire]]\nname = \"Solo\"\n");
    ASSERT_EQ(replaced.empires.size(), 1U);
    EXPECT_EQ(replaced.empires[0].setup.name, "Solo");
}

TEST_F(SetupFiles, BadScenarios) {
    std::string const form =
        "'scenario' must be \"<mod id>:<name>\", the name of a file in the mod's scenarios/ folder";
    // An empty name, an empty mod id, a missing colon and a value that is no string all get the
    // same message.
    EXPECT_EQ(refused("scenario = \"skirmish:\""), "setup.toml:1: " + form);
    EXPECT_EQ(refused("scenario = \":four\""), "setup.toml:1: " + form);
    EXPECT_EQ(refused("scenario = \"four\""), "setup.toml:1: " + form);
    EXPECT_EQ(refused("scenario = 4"), "setup.toml:1: " + form);
    // The rest of the file is still read, and no scenario field is set.
    EXPECT_EQ(refused("scenario = \"skirmish:four\"\nseed = \"s\"\n", plain_.get()),
              "setup.toml:1: the scenario skirmish:four needs the mod skirmish, which the game does not use (add it "
              "to 'mods')\nsetup.toml:2: 'seed' must be an integer");
    std::string const missing = refused("\nscenario = \"skirmish:five\"");
    EXPECT_EQ(missing.rfind("setup.toml:2: the mod skirmish has no scenario five", 0), 0U) << missing;
    // The fault lies in the scenario's own file, but the message starts with the line of the setup
    // that names it, followed by the mod.
    std::string const broken = refused("scenario = \"skirmish:broken\"");
    EXPECT_EQ(broken.rfind("setup.toml:1: mod skirmish: ", 0), 0U) << broken;
}

TEST_F(SetupFiles, TheTopLevelComputerPlayerReachesComputerEmpiresThatNameNone) {
    SetupFile const file = parsed(R"(ai = "skirmish:Admiral"
[[empire]]
kind = "human"
[[empire]]
kind = "computer"
[[empire]]
kind = "computer"
ai = "builtin"
[[empire]]
kind = "neutral"
[[empire]]
kind = "computer"
ai = "external:2"
)");
    game::ComputerPlayer const admiral{game::ComputerPlayerKind::Script, "skirmish", "Admiral", 0};
    ASSERT_EQ(file.ai, admiral);
    ASSERT_EQ(file.empires.size(), 5U);
    // A default ComputerPlayer equals the built-in one, so empires 0, 2 and 3 hold the same value
    // for different reasons: human, "builtin" written out, and neutral. The reader must therefore
    // tell a written "builtin" from a missing key; comparing values alone would let the top-level
    // player overwrite empire 2.
    EXPECT_EQ(file.empires[0].setup.computerPlayer, game::ComputerPlayer{});
    EXPECT_EQ(file.empires[1].setup.computerPlayer, admiral);
    EXPECT_EQ(file.empires[2].setup.computerPlayer, game::ComputerPlayer{});
    EXPECT_EQ(file.empires[3].setup.computerPlayer, game::ComputerPlayer{});
    EXPECT_EQ(file.empires[4].setup.computerPlayer,
              (game::ComputerPlayer{game::ComputerPlayerKind::External, {}, {}, 2}));

    // A scenario's empire with the built-in player takes it; one with a
    // mod's player keeps that; the neutral one never takes it.
    SetupFile const scenario = parsed("scenario = \"skirmish:four\"\nai = \"external:1\"\n");
    game::ComputerPlayer const external{game::ComputerPlayerKind::External, {}, {}, 1};
    EXPECT_EQ(scenario.empires[1].setup.computerPlayer, external);
    EXPECT_EQ(scenario.empires[2].setup.computerPlayer, admiral);
    EXPECT_EQ(scenario.empires[3].setup.computerPlayer, game::ComputerPlayer{});
}

TEST_F(SetupFiles, BadComputerPlayers) {
    EXPECT_EQ(refused("ai = \"skirmish:\""),
              "setup.toml:1: 'ai' must be \"builtin\" or \"<mod id>:<player>\", not 'skirmish:'");
    EXPECT_EQ(refused("ai = \"skirmish:Admiral\"", plain_.get()),
              "setup.toml:1: the computer player skirmish:Admiral needs the mod skirmish, which the game does not use "
              "(add it to 'mods')");
    // The kind is set to computer so that the name Captain is what gets refused; on a human empire
    // the ai key itself is an error.
    EXPECT_EQ(refused("[[empire]]\nkind = \"computer\"\nai = \"skirmish:Captain\""),
              "setup.toml:3: the mod skirmish has no computer player named 'Captain'");
    EXPECT_EQ(refused("ai = 3"), "setup.toml:1: 'ai' must be a string");
}

TEST_F(SetupFiles, TheModsReaderReadsOnlyMods) {
    test::TempFolder temp;
    // The folder "local" is made next to the setup file, and the entry of that name comes back as
    // a path. There is no "skirmish" folder there, so that entry stays an id.
    fs::create_directories(temp.path() / "local");
    // The unknown key and the 9999 systems would both be refused by parseSetupFile. They must not
    // matter here: the full parser needs loaded rules, and the list of mods has to be known before
    // those can be loaded.
    fs::path const file = temp.write("game.toml", "mods = [\"local\", \"skirmish\", \"/abs/mod\"]\n"
                                                   "bad = 1\n[options]\nsystems = 9999\n");
    SetupModsResult const mods = loadSetupMods(file);
    ASSERT_TRUE(mods) << mods.error();
    EXPECT_EQ(mods.value(), (std::vector<std::string>{(temp.path() / "local").string(), "skirmish", "/abs/mod"}));
    // The full parser works on a text without a folder, so it leaves "local" as written.
    EXPECT_EQ(parsed("mods = [\"local\", \"skirmish\"]").mods, (std::vector<std::string>{"local", "skirmish"}));

    EXPECT_TRUE(parseSetupMods("", "s.toml", {}).value().empty());
    EXPECT_EQ(parseSetupMods("mods = [\"a\", 1, \"\"]", "s.toml", {}).error(),
              "s.toml:1: each of 'mods' must be a mod's path or id");
    EXPECT_EQ(parseSetupMods("\nmods = 1", "s.toml", {}).error(),
              "s.toml:2: 'mods' must be a list of mods (paths, or ids of mods in the mods folder)");
    std::string const syntax = parseSetupMods("mods = [", "s.toml", {}).error();
    EXPECT_EQ(syntax.rfind("s.toml:1:", 0), 0U) << syntax;
}

TEST_F(SetupFiles, ASetupFromTheFileStartsANewGame) {
    SetupFile const file = parsed(R"(name = "Played"
seed = 12345
game_id = 4
[options]
systems = 8
[[empire]]
name = "Us"
race = "Korvane"
[[empire]]
name = "Them"
race = "Thessari"
kind = "computer"
)", plain_.get());
    game::GameSetup setup;
    // The seed and the id are optional and signed in the file but plain and unsigned in GameSetup.
    // Reading them unchecked relies on the text above giving both.
    setup.seed = static_cast<std::uint64_t>(*file.seed);
    setup.gameId = static_cast<std::uint64_t>(*file.gameId);
    setup.options = file.options;
    // Just the setup part of each empire goes into the game; the player and password fields stay
    // in the SetupFile.
    for (SetupEmpire const& empire : file.empires) setup.empires.push_back(empire.setup);
    auto const game = game::newGame(*plain_, setup);
    ASSERT_TRUE(game) << game.error();
    EXPECT_EQ(game.value().empires.size(), 2U);
}

TEST_F(SetupFiles, TheDocumentedExampleIsAValidSetup) {
    // The page is found by going up two folders from the test data, so moving either one breaks
    // this test. Binary mode keeps the line ends as stored, and the search below needs a bare \n
    // right after the opening fence.
    std::ifstream in(fs::path(VASTREL_TEST_DATA) / ".." / ".." / "docs" / "SETUP.md", std::ios::binary);
    ASSERT_TRUE(in);
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string const page = buffer.str();
    std::string_view constexpr kOpen = "```toml\n";
    std::size_t const start = page.find(kOpen);
    ASSERT_NE(start, std::string::npos);
    // The search starts behind the opening fence, which would otherwise match its own backticks.
    // With the fence at 100 and its 8 characters, the example starts at 108, and a closing fence
    // at 300 gives 300 - 100 - 8 = 192 characters.
    std::size_t const end = page.find("```", start + kOpen.size());
    ASSERT_NE(end, std::string::npos);
    std::string const example = page.substr(start + kOpen.size(), end - start - kOpen.size());
    // Parsed with the plain rules, so the first toml block on the page has to stay valid for a
    // game without mods.
    SetupFile const file = parsed(example, plain_.get());
    EXPECT_FALSE(file.empires.empty());
}

}  // namespace
}  // namespace vastrel::sdk
