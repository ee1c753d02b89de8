// A mod's order given as a player command on a sample game, through the
// command entry and the runner the players' installation sets, with the
// mod's scripts running in a real session.

#include "sdk/sessions/player_setup.h"

#include "core/format.h"

#include "game/commands/dispatch/command_entry.h"
#include "game/support/sample_states.h"
#include "game/turn/process_turn.h"
#include "../log_lines.h"
#include "mods/package.h"
#include "sdk/sessions/player_seams.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::sdk {
namespace {

using game::cmd::ModCommand;

// Four orders, with a different kind of target for each. The range of height, 1 to 9, is wider
// than the script's own limit of 5, so a height of 6 passes the declaration and reaches the
// script's check. That lets a test tell the mod's refusal from one made before any mod code runs.
constexpr std::string_view kManifest =
    "[mod]\nid = \"walls\"\nname = \"Walls\"\nversion = \"1.0\"\napi = 1\n"
    "[rules]\n"
    "[[rules.orders]]\nname = \"fortify\"\nlabel = \"Fortify\"\napplies_to = \"fleet\"\n"
    "[[rules.orders.args]]\nname = \"height\"\ntype = \"int\"\nmin = 1\nmax = 9\ndefault = 3\n"
    "[[rules.orders]]\nname = \"scan\"\nlabel = \"Scan\"\napplies_to = \"vehicle\"\n"
    "[[rules.orders]]\nname = \"tax\"\nlabel = \"Tax\"\napplies_to = \"colony\"\n"
    "[[rules.orders]]\nname = \"salute\"\nlabel = \"Salute\"\napplies_to = \"empire\"\n";

// Every check logs that it ran; each effect keeps what it was given.
constexpr std::string_view kScript =
    "from vastrel import rules\n"
    "\n"
    "def check(game, order):\n"
    "    rules.log('checked ' + order.name)\n"
    "    if order.args.get('height', 0) > 5:\n"
    "        return 'The walls cannot stand that high.'\n"
    "\n"
    "def target_of(order):\n"
    "    for field in ('vehicle_id', 'fleet_id', 'colony_id', 'target_empire_id'):\n"
    "        if getattr(order, field) is not None:\n"
    "            return getattr(order, field)\n"
    "\n"
    "def effect(game, order, fx):\n"
    "    game.mod_data[order.name] = [order.empire_id, target_of(order), order.args]\n"
    "\n"
    "for name in ('fortify', 'scan', 'tax', 'salute'):\n"
    "    rules.order_check(name)(check)\n"
    "    rules.order(name)(effect)\n";

// The runner and the seams are shared by the whole program, so they have to be put back after each
// test. The turn test leaves a session maker there that refers to a local counter, which must not
// be called once that test is over.
struct Installed {
    ~Installed() {
        uninstallPlayers();
        resetPlayerSeams();
    }
};

// Builds a sample game with two mods on disk, reads them as packages, records them in the state
// and installs them for players. Tests then give orders as empire 0 and look at the result, the
// log and the mod data kept in the state.
class ModOrderGameTest : public ::testing::Test {
protected:
    // The member order matters here: rules_ is declared before state_, whose initializer uses it.
    // The body runs after all members exist, so it may fill mine_ and theirs_.
    ModOrderGameTest() : state_(game::testing::buildTurnSample(rules_, game::testing::SampleSizes{}, 193)) {
        test::writeFile(folder_.path() / "walls" / "mod.toml", std::string(kManifest));
        test::writeFile(folder_.path() / "walls" / "scripts" / "walls.py", std::string(kScript));
        // This mod has no rules table, so it is part of the game but can't take an order.
        test::writeFile(folder_.path() / "paint" / "mod.toml",
                        "[mod]\nid = \"paint\"\nname = \"Paint\"\nversion = \"1.0\"\napi = 1\n");
        test::writeFile(folder_.path() / "paint" / "data" / "colours.toml", "");
        PlayerSetup setup;
        for (std::string_view id : {"walls", "paint"}) {
            auto read = mods::readPackage(folder_.path() / id, folder_.path() / "cache");
            if (!read) {
                // A constructor can't use the fatal assertions, so a package that fails to read is
                // reported and skipped. SetUp then stops the test because fewer than two mods were
                // recorded.
                ADD_FAILURE() << read.error();
                continue;
            }
            // The id and identity are taken before the package is moved into the setup on the next
            // line. Walls is recorded first, and the last test relies on that when it erases the
            // first entry.
            state_.mods.push_back(mods::ModRef{read.value().manifest.id, "1.0", read.value().identity, true});
            setup.packages.push_back(std::move(read).value());
        }
        installPlayers(std::move(setup));
        state_.empires[2].alive = 0;
        for (game::Vehicle const& vehicle : state_.vehicles) {
            // Vehicles of count 0 and those inside a fleet are passed over. The last match for
            // each side stays.
            if (vehicle.count > 0 && vehicle.fleet.isNone()) (vehicle.owner == me_ ? mine_ : theirs_).vehicle = vehicle.id;
        }
        for (game::Fleet const& fleet : state_.fleets) (fleet.owner == me_ ? mine_ : theirs_).fleet = fleet.id;
        for (std::size_t i = 0; i < state_.colonies.size(); ++i) {
            // Colony slots may be empty. The index of a slot is also the id of its planet, which
            // is what a command carries.
            if (!state_.colonies[i]) continue;
            game::EmpireId const owner = state_.colonies[i]->owner;
            if (owner == me_ || owner == game::EmpireId(1)) {
                (owner == me_ ? mine_ : theirs_).planet = game::ObjectId(static_cast<std::int32_t>(i));
            }
        }
    }

    // Stops the test when a target was not found. An unset id would also be refused, so the
    // ownership test could pass without trying another empire's things.
    void SetUp() override {
        ASSERT_EQ(state_.mods.size(), 2U);
        for (Targets const* targets : {&mine_, &theirs_}) {
            ASSERT_TRUE(targets->vehicle.isSome() && targets->fleet.isSome() && targets->planet.isSome());
        }
    }

    struct Targets {
        game::VehicleId vehicle;
        game::FleetId fleet;
        game::ObjectId planet;
    };

    // Leaves all targets unset, so a test sets just the one it needs. Empty args leave the
    // declaration's defaults to apply.
    static ModCommand order(std::string name, std::string args = {}) {
        ModCommand command;
        command.mod = "walls";
        command.name = std::move(name);
        command.args = std::move(args);
        return command;
    }

    // Takes the path of a player's command from outside, with me_ as the giver whatever the
    // command names. A successful order changes state_ in place.
    game::CommandResult give(ModCommand const& command) {
        return game::applyFromOutside(rules_, state_, me_, game::cmd::Command{command}, game::CommandSource::Player);
    }

    // Gives the whole stored text of walls if the key occurs in it, not the value under that key.
    // The result is empty both when walls has stored nothing and when the key is absent.
    std::string modData(std::string_view key) const {
        for (auto const& [mod, text] : state_.mod_data)
            if (mod == "walls") return text.find(key) == std::string::npos ? std::string() : text;
        return {};
    }

    // Declared first so that it is destroyed last, and so that it still cleans up if a later step
    // of the constructor throws.
    Installed installed_;
    test::TempFolder folder_;
    game::Rules const& rules_ = *game::testing::sampleStateRules();
    game::GameState state_;
    game::EmpireId me_{0};
    Targets mine_;
    Targets theirs_;
};

TEST_F(ModOrderGameTest, AnOrderRunsItsCheckAndItsEffectOrIsRefusedWithTheModsReason) {
    ModCommand fortify = order("fortify", "{\"height\":4}");
    fortify.fleet = mine_.fleet;
    testing::LogSince log;
    EXPECT_EQ(give(fortify), game::CommandResult::success());
    EXPECT_EQ(log.count("Rules mod walls: checked fortify"), 1U);
    // The effect stores the empire, the target and the arguments. The script's target_of skips the
    // vehicle, which is None, and returns the fleet, so the list reads 0, the fleet's id, then the
    // map with height 4.
    EXPECT_EQ(modData("fortify"), core::format("{{\"fortify\":[0,{},{{\"height\":4}}]}}", mine_.fleet.value));

    // 6 lies within the declared 1 to 9 but above the script's 5. The second log line shows that
    // the check ran, and the unchanged mod data shows that the effect did not.
    fortify.args = "{\"height\":6}";
    game::GameState const before = state_;
    EXPECT_EQ(give(fortify), game::CommandResult::refused("The walls cannot stand that high."));
    EXPECT_EQ(log.count("Rules mod walls: checked fortify"), 2U);
    EXPECT_EQ(state_.mod_data, before.mod_data);
}

TEST_F(ModOrderGameTest, NoModCodeRunsForAnotherEmpiresThingsOrADeadEmpire) {
    struct Case {
        ModCommand command;
        std::string refusal;
    };
    ModCommand fleet = order("fortify");
    fleet.fleet = theirs_.fleet;
    ModCommand vehicle = order("scan");
    vehicle.vehicle = theirs_.vehicle;
    ModCommand colony = order("tax");
    colony.planet = theirs_.planet;
    ModCommand dead = order("salute");
    dead.empire = game::EmpireId(2);
    std::vector<Case> const cases{
        {fleet, "The order Fortify needs one of your fleets."},
        {vehicle, "The order Scan needs one of your vehicles."},
        {colony, "The order Tax needs one of your colonies."},
        {dead, "The order Salute needs another empire."},
    };
    testing::LogSince log;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.refusal);
        EXPECT_EQ(give(c.command), game::CommandResult::refused(c.refusal));
    }
    // The text leaves out the order's name, so it counts checks of all four orders. None of the
    // refusals came from the script.
    EXPECT_EQ(log.count("Rules mod walls: checked"), 0U);
    EXPECT_TRUE(state_.mod_data.empty());

    // The same orders for one's own things do run.
    ModCommand own = order("tax");
    // Without these two successes, the count of 0 above could also come from a script that never
    // logs. Tax and salute bring it to 2.
    own.planet = mine_.planet;
    EXPECT_EQ(give(own), game::CommandResult::success());
    ModCommand salute = order("salute");
    salute.empire = game::EmpireId(1);
    EXPECT_EQ(give(salute), game::CommandResult::success());
    EXPECT_EQ(log.count("Rules mod walls: checked"), 2U);
}

TEST_F(ModOrderGameTest, AnOrderGivenWithTheTurnsOrdersRunsInTheTurnsSession) {
    ModCommand fortify = order("fortify");
    fortify.fleet = mine_.fleet;
    std::vector<game::EmpireOrders> const orders{
        game::EmpireOrders{me_, static_cast<std::uint32_t>(state_.turn), {game::cmd::Command{fortify}}}};
    // The turn's own session carries the order out: no session of its own.
    int sessions = 0;
    PlayerSeams& seams = playerSeams();
    // The capture copies the current maker before the assignment replaces it. Calling
    // seams.makeSession from inside the lambda would call the lambda itself without end.
    seams.makeSession = [&sessions, make = seams.makeSession](game::Rules const& rules, game::GameState const& state,
                                                              SharedSetup setup) {
        ++sessions;
        return make(rules, state, std::move(setup));
    };
    game::TurnResult const result = game::processTurn(rules_, state_, orders, game::TurnOptions{});
    // Orders of other empires may be refused in the turn without failing this test.
    for (game::Refusal const& refusal : result.refusals) EXPECT_NE(refusal.empire, me_) << refusal.text;
    EXPECT_EQ(sessions, 1);
    // The command had no arguments, so the height of 3 comes from the manifest's default.
    EXPECT_EQ(modData("fortify"), core::format("{{\"fortify\":[0,{},{{\"height\":3}}]}}", mine_.fleet.value));
}

TEST_F(ModOrderGameTest, ModsWithoutRulesAndProgramsWithoutTheRunner) {
    ModCommand tint = order("tint");
    tint.mod = "paint";
    // The refusal concerns the mod as a whole, before it matters that no order named tint exists.
    EXPECT_EQ(give(tint), game::CommandResult::refused("The game has no rules of the mod paint."));

    ModCommand fortify = order("fortify");
    fortify.fleet = mine_.fleet;
    std::vector<mods::ModRef> const both = state_.mods;
    // The walls package is still installed. Being installed is not enough: the game's own list
    // must hold the mod too.
    state_.mods.erase(state_.mods.begin());
    EXPECT_EQ(give(fortify), game::CommandResult::refused("The game has no rules of the mod walls."));

    // With the list restored, the runner is the one thing lacking. This refusal uses the order's
    // name, fortify, and not its label as the declaration's refusals do.
    state_.mods = both;
    uninstallPlayers();
    EXPECT_EQ(give(fortify), game::CommandResult::refused("The order fortify of the mod walls needs the modding SDK, "
                                                          "which this program does not have."));
    EXPECT_TRUE(state_.mod_data.empty());
}

}  // namespace
}  // namespace vastrel::sdk
