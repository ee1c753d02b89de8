/*
 * Checks what installing a player setup puts into the game's hooks and what uninstalling leaves
 * there. The fixture replaces the seams behind those hooks with fakes: rules mods come from a
 * list, and sessions are objects that count what happens to them. A test installs a setup, calls
 * the game's own entry points, such as makePlayers or runModOrder, and looks at what reached the
 * fakes. Hooks and seams are shared by the whole process, so the fixture clears them around each
 * of its tests. The tests at the end need no fixture and check the choice of computer players with
 * plain functions.
 */
#include "sdk/sessions/player_seams.h"
#include "sdk/sessions/player_setup.h"

#include "game/commands/handlers/mod_order_runner.h"
#include "game/rules/rules.h"
#include "game/turn/players.h"
#include "game/turn/rules_session.h"
#include "game/turn/turn_context.h"
#include "mods/generator_runner.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace vastrel::sdk {
namespace {

using game::ComputerPlayer;
using game::ComputerPlayerKind;

// A session that only says what was done to it.
struct SessionLog {
    // The counts live outside the session, so they can still be read once it is destroyed, and
    // they add up over several sessions.
    int made = 0;
    int attached = 0;
    int ended = 0;
    int destroyed = 0;
};

// Gives the neutral answer everywhere: it plans nothing, lets fleets enter and leaves the other
// decisions open. What a test observes therefore comes from the code that creates and drives the
// session.
class WatchedSession final : public game::Players {
public:
    // Inside the initializer the name setup means the parameter, which is moved into the member of
    // the same name.
    WatchedSession(SessionLog& log, SharedSetup setup) : log_(log), setup(std::move(setup)) { ++log_.made; }
    ~WatchedSession() override { ++log_.destroyed; }

    bool plan(game::TurnContext&, game::EmpireId, game::PlanCall, game::ApplyFunction const&) override {
        return false;
    }
    std::optional<std::string> chooseColonyType(game::TurnContext&, game::EmpireId, game::ObjectId,
                                                game::VehicleId) override {
        return std::nullopt;
    }
    bool enterSector(game::TurnContext&, game::EmpireId, std::vector<game::VehicleId> const&,
                     game::Location const&, std::vector<game::EmpireId> const&) override {
        return true;
    }
    std::optional<bool> decideDecloak(game::TurnContext&, game::EmpireId, game::VehicleId, game::ObjectId,
                                      bool) override {
        return std::nullopt;
    }
    std::optional<std::vector<game::TacticalOrder>> battleRound(game::TurnContext&, game::EmpireId,
                                                                game::combat::TacticalView const&) override {
        return std::nullopt;
    }
    void battleRoundResults(game::EmpireId, std::vector<game::combat::TacticalRefusal> const&) override {}
    void replayJournal(std::vector<game::PlayerNotice> const&) override {}
    void endTurn(game::TurnContext&) override { ++log_.ended; }
    void attach(game::TurnContext&) override { ++log_.attached; }

    SessionLog& log_;
    // Public, so that a test can see which setup the session was given. Holding it here keeps that
    // setup alive after another one is installed.
    SharedSetup setup;
};

mods::Package rulesPackage(std::string id) {
    mods::Package package;
    package.manifest.id = std::move(id);
    return package;
}

class PlayerSetupTest : public ::testing::Test {
protected:
    // Starts from the default seams and replaces two of them. A test that needs another seam sets
    // it in its own body.
    PlayerSetupTest() : rules_(ruleset::Ruleset{}, std::filesystem::path{}) {
        resetPlayerSeams();
        PlayerSeams& seams = playerSeams();
        // Puts the game's own rules mods first and then the extra packages, which are those of the
        // installed setup. A test can thus bring in rules mods from either side.
        seams.rulesMods = [this](game::Rules const&, game::GameState const&, std::span<mods::Package const> extra) {
            ++rulesModsAsked;
            std::vector<mods::Package> found = gameRulesMods;
            found.insert(found.end(), extra.begin(), extra.end());
            return found;
        };
        seams.makeSession = [this](game::Rules const&, game::GameState const&,
                                   SharedSetup setup) -> std::unique_ptr<game::Players> {
            return std::make_unique<WatchedSession>(sessions, std::move(setup));
        };
    }
    ~PlayerSetupTest() override {
        // The seams hold lambdas that point to this fixture. The body of the destructor runs
        // before the members go, so both the hooks and the seams are emptied while those lambdas
        // are still valid.
        uninstallPlayers();
        resetPlayerSeams();
    }

    // Adds an empire with the fields its kind of player needs: a mod and a player name for a
    // script, a slot for an external bot, neither for the built-in one.
    void addEmpire(std::uint8_t kind, ComputerPlayerKind player, bool alive = true) {
        game::Empire empire;
        // Taken before the empire is added, so the id equals its place in the list: the first gets
        // 0, the second 1.
        empire.id = game::EmpireId(static_cast<std::int32_t>(state_.empires.size()));
        empire.kind = kind;
        empire.alive = alive ? 1 : 0;
        empire.computer_player.kind = player;
        if (player == ComputerPlayerKind::Script) {
            empire.computer_player.mod = "rebels";
            empire.computer_player.player = "raider";
        } else if (player == ComputerPlayerKind::External) {
            empire.computer_player.slot = 1;
        }
        state_.empires.push_back(std::move(empire));
    }

    game::Rules rules_;
    game::GameState state_;
    std::vector<mods::Package> gameRulesMods;
    SessionLog sessions;
    int rulesModsAsked = 0;
};

TEST_F(PlayerSetupTest, TheFactoryMakesASessionOnlyWhenScriptsOrRulesHaveWork) {
    struct Empire {
        std::uint8_t kind;
        ComputerPlayerKind player;
        bool alive;
    };
    struct Case {
        char const* what;
        std::vector<Empire> empires;
        bool rulesMods;
        bool session;
    };
    auto const human = game::kEmpireHuman;
    auto const computer = game::kEmpireComputer;
    // A session is expected in two situations: a living computer empire is played by a script or
    // an external bot, or there are rules mods. The dead empire and the human one each miss a
    // single condition of the first, and the last row has nothing but the second.
    std::vector<Case> const cases = {
        {"all built-in, no rules mods", {{computer, ComputerPlayerKind::BuiltIn, true}, {human, ComputerPlayerKind::BuiltIn, true}}, false, false},
        {"a dead script empire", {{computer, ComputerPlayerKind::Script, false}}, false, false},
        {"a human with a script choice", {{human, ComputerPlayerKind::Script, true}}, false, false},
        {"one living script empire", {{computer, ComputerPlayerKind::BuiltIn, true}, {computer, ComputerPlayerKind::Script, true}}, false, true},
        {"one living external bot", {{computer, ComputerPlayerKind::External, true}}, false, true},
        {"rules mods and no script empire", {{computer, ComputerPlayerKind::BuiltIn, true}}, true, true},
    };
    // Installed once for all cases. The factory looks at the state and the rules mods when it is
    // called, so changing them between cases is enough.
    installPlayers(PlayerSetup{});
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Also restarts the ids, since addEmpire takes them from the size of the list.
        state_.empires.clear();
        for (Empire const& e : c.empires) {
            addEmpire(e.kind, e.player, e.alive);
        }
        gameRulesMods.clear();
        if (c.rulesMods) {
            gameRulesMods.push_back(rulesPackage("rebels"));
        }
        // The log keeps counting over all cases, so the difference to this value tells what the
        // present case made.
        int const made = sessions.made;
        std::unique_ptr<game::Players> const players = game::makePlayers(rules_, state_);
        EXPECT_EQ(players != nullptr, c.session);
        EXPECT_EQ(sessions.made - made, c.session ? 1 : 0);
    }
}

TEST_F(PlayerSetupTest, ASessionKeepsTheSetupItWasMadeWith) {
    addEmpire(game::kEmpireComputer, ComputerPlayerKind::Script);
    PlayerSetup first;
    first.scriptMemory = 1000;
    installPlayers(std::move(first));
    std::unique_ptr<game::Players> const older = game::makePlayers(rules_, state_);
    ASSERT_NE(older, nullptr);

    PlayerSetup second;
    second.scriptMemory = 2000;
    // Replaces the installed setup while the older session is still alive. That session must go on
    // with 1000, and only sessions made from now on get 2000.
    installPlayers(std::move(second));
    // The cast is valid because the makeSession seam of the fixture creates nothing but
    // WatchedSession objects.
    EXPECT_EQ(static_cast<WatchedSession&>(*older).setup->scriptMemory, 1000U);
    std::unique_ptr<game::Players> const newer = game::makePlayers(rules_, state_);
    ASSERT_NE(newer, nullptr);
    EXPECT_EQ(static_cast<WatchedSession&>(*newer).setup->scriptMemory, 2000U);
    EXPECT_EQ(installedSetup()->scriptMemory, 2000U);
}

TEST_F(PlayerSetupTest, TheSetupsPackagesCountAsRulesMods) {
    // A built-in empire alone gives no session, as the table above shows, so the session made here
    // is due to the package of the setup.
    addEmpire(game::kEmpireComputer, ComputerPlayerKind::BuiltIn);
    PlayerSetup setup;
    setup.packages.push_back(rulesPackage("extra"));
    installPlayers(std::move(setup));
    EXPECT_NE(game::makePlayers(rules_, state_), nullptr);
}

TEST_F(PlayerSetupTest, NewGamesGetARulesSessionOnlyWithRulesMods) {
    std::vector<std::string> handed;
    // Returns null whatever it is given, so the result of makeRulesSession cannot show whether
    // this seam was reached. The recorded ids show it.
    playerSeams().makeRulesSession = [&](game::Rules const&, game::GameState const&, SharedSetup,
                                         std::vector<mods::Package> found) -> std::unique_ptr<game::RulesSession> {
        for (mods::Package const& package : found) {
            handed.push_back(package.manifest.id);
        }
        return nullptr;
    };
    installPlayers(PlayerSetup{});
    EXPECT_EQ(game::makeRulesSession(rules_, state_), nullptr);
    // With no rules mods the seam is not called at all, instead of being called with an empty
    // list.
    EXPECT_TRUE(handed.empty());
    gameRulesMods.push_back(rulesPackage("rebels"));
    (void)game::makeRulesSession(rules_, state_);
    EXPECT_EQ(handed, std::vector<std::string>{"rebels"});
}

TEST_F(PlayerSetupTest, UninstallingEmptiesEveryHook) {
    // With a living script empire and a rules mod there are two reasons for a session. Getting
    // none after the uninstall is therefore the work of the emptied hooks.
    addEmpire(game::kEmpireComputer, ComputerPlayerKind::Script);
    gameRulesMods.push_back(rulesPackage("rebels"));
    installPlayers(PlayerSetup{});
    EXPECT_TRUE(game::playersFactoryInstalled());
    uninstallPlayers();

    EXPECT_FALSE(game::playersFactoryInstalled());
    EXPECT_EQ(game::makePlayers(rules_, state_), nullptr);
    EXPECT_EQ(game::makeRulesSession(rules_, state_), nullptr);
    EXPECT_EQ(installedSetup(), nullptr);
    game::cmd::ModCommand order;
    order.mod = "rebels";
    order.name = "raid";
    // The order is not dropped silently: without a hook the game itself refuses it, with a text
    // that names the order and the mod.
    game::CommandResult const result = game::runModOrder(rules_, state_, game::EmpireId(0), order);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.text, "The order raid of the mod rebels needs the modding SDK, which this program does not have.");
    // A runner is in place even after uninstalling, so callers need no null check. It answers each
    // request with an error that begins with the path of the generator.
    mods::GeneratorResult const generated =
        mods::generatorRunner()->run(mods::GeneratorRequest{"rebels", "data/gen.py", "x = 1\n"});
    ASSERT_FALSE(generated.ok());
    // rfind with start 0 can match only at the beginning, so this compares the start of the text
    // and leaves the rest open.
    EXPECT_EQ(generated.error().rfind("data/gen.py: data generators need the script runtime", 0), 0U);
    EXPECT_EQ(sessions.made, 0);
}

TEST_F(PlayerSetupTest, InstallingPutsTheSetupsGeneratorRunnerInPlace) {
    // Any runner would do here. What counts is that the very same object comes back from
    // generatorRunner().
    auto const runner = std::make_shared<mods::NoScriptRuntime>();
    SharedSetup seen;
    playerSeams().makeGenerators = [&](SharedSetup setup) -> std::shared_ptr<mods::GeneratorRunner> {
        seen = std::move(setup);
        return runner;
    };
    installPlayers(PlayerSetup{});
    EXPECT_EQ(mods::generatorRunner(), runner);
    // Compares the two handles, so the seam must have received the installed setup itself and not
    // a copy with equal contents.
    EXPECT_EQ(seen, installedSetup());
}

// --- Mod orders ---

game::cmd::ModCommand raid() {
    game::cmd::ModCommand order;
    order.mod = "rebels";
    order.name = "raid";
    return order;
}

game::EventNote note(std::string event) {
    game::EventNote made;
    made.empire = game::EmpireId(0);
    made.event = std::move(event);
    return made;
}

TEST_F(PlayerSetupTest, AModOrderOfAGameWithoutRulesModsIsRefused) {
    // A script player does not make its mod a rules mod, so the order is refused although the
    // empire is played by rebels.
    addEmpire(game::kEmpireComputer, ComputerPlayerKind::Script);
    state_.event_notes.push_back(note("waiting"));
    installPlayers(PlayerSetup{});
    game::CommandResult const result = game::runModOrder(rules_, state_, game::EmpireId(0), raid());
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.text, "The game has no rules of the mod rebels.");
    // The refusal comes before a turn is set up, so the waiting note is still in the state.
    ASSERT_EQ(state_.event_notes.size(), 1U);
    EXPECT_EQ(sessions.made, 0);
}

TEST_F(PlayerSetupTest, AModOrderInARunningTurnRunsThere) {
    gameRulesMods.push_back(rulesPackage("rebels"));
    // A result from this seam settles the order. The text is passed on as it is and no session is
    // made, although there are rules mods that would justify one.
    playerSeams().runInRunningSession = [](game::Rules const&, game::GameState&, game::EmpireId,
                                           game::cmd::ModCommand const&) -> std::optional<game::CommandResult> {
        return game::CommandResult::refused("ran in the turn");
    };
    installPlayers(PlayerSetup{});
    EXPECT_EQ(game::runModOrder(rules_, state_, game::EmpireId(0), raid()).text, "ran in the turn");
    EXPECT_EQ(sessions.made, 0);
}

TEST_F(PlayerSetupTest, AModOrderOutsideProcessingGetsATurnOfItsOwn) {
    addEmpire(game::kEmpireComputer, ComputerPlayerKind::BuiltIn);
    gameRulesMods.push_back(rulesPackage("rebels"));
    // A note that was there before the order. It has to move into the turn's context and come back
    // ahead of whatever the order adds.
    state_.event_notes.push_back(note("waiting"));
    bool sawContext = false;
    playerSeams().runSessionOrder = [&](game::Players& session, game::TurnContext& context, game::EmpireId empire,
                                        game::cmd::ModCommand const& command) {
        // Checks the whole arrangement at the moment the order runs: the context belongs to this
        // state and this session, the note has moved from the state to the context, and the
        // session has been attached once. The result is kept in a flag and tested after the call.
        sawContext = context.state == &state_ && context.players == &session && empire == game::EmpireId(0) &&
                     command.name == "raid" && state_.event_notes.empty() && context.eventNotes.size() == 1 &&
                     sessions.attached == 1;
        // Added to the context and not to the state, so it reaches the state only when the notes
        // are handed back.
        context.eventNotes.push_back(note("raided"));
        return game::CommandResult::success();
    };
    installPlayers(PlayerSetup{});
    EXPECT_TRUE(game::runModOrder(rules_, state_, game::EmpireId(0), raid()).ok);
    EXPECT_TRUE(sawContext);
    EXPECT_EQ(sessions.made, 1);
    // One order gets the full life of a turn: one session made, attached, ended and destroyed
    // before runModOrder returns.
    EXPECT_EQ(sessions.ended, 1);
    EXPECT_EQ(sessions.destroyed, 1);
    // The state went from one note to none while the order ran, and then to two: the old one
    // first, the new one after it.
    ASSERT_EQ(state_.event_notes.size(), 2U);
    EXPECT_EQ(state_.event_notes[0].event, "waiting");
    EXPECT_EQ(state_.event_notes[1].event, "raided");
}

TEST_F(PlayerSetupTest, AThrowingModOrderStillGivesTheNotesBack) {
    gameRulesMods.push_back(rulesPackage("rebels"));
    state_.event_notes.push_back(note("waiting"));
    playerSeams().runSessionOrder = [](game::Players&, game::TurnContext& context, game::EmpireId,
                                       game::cmd::ModCommand const&) -> game::CommandResult {
        // The note is added before the throw, which shows that notes made by an order that fails
        // midway are kept as well.
        context.eventNotes.push_back(note("half done"));
        throw std::runtime_error("the order broke");
    };
    installPlayers(PlayerSetup{});
    // The exception must reach the caller unchanged. The notes have to be handed back on the way
    // out, or the state would lose the one that was waiting.
    EXPECT_THROW((void)game::runModOrder(rules_, state_, game::EmpireId(0), raid()), std::runtime_error);
    ASSERT_EQ(state_.event_notes.size(), 2U);
    EXPECT_EQ(state_.event_notes[1].event, "half done");
    EXPECT_EQ(sessions.ended, 0);  // a turn that did not finish is not ended
    EXPECT_EQ(sessions.destroyed, 1);
}

// --- Checking the chosen players ---

mods::Package playerPackage(std::string id, std::vector<std::string> players) {
    mods::Package package = rulesPackage(std::move(id));
    // The vector is the function's own copy, so its names may be moved out of it.
    for (std::string& name : players) {
        mods::PlayerDecl declared;
        declared.name = std::move(name);
        // Reads the name from the declaration, because the loop variable has been moved from by
        // now.
        declared.description = "plays " + declared.name;
        package.manifest.players.push_back(std::move(declared));
    }
    return package;
}

// Takes the player as text, such as "rebels:raider", "builtin" or "external:3". The text has to be
// one that parses, since the result is used without a check.
game::EmpireSetup empireSetup(std::string name, std::string player) {
    game::EmpireSetup setup;
    setup.name = std::move(name);
    setup.computerPlayer = game::parseComputerPlayer(player).value();
    return setup;
}

TEST(CheckComputerPlayers, NamesEachEmpireWhosePlayerIsMissing) {
    std::vector<mods::Package> const packages = {playerPackage("rebels", {"raider", "trader"})};
    struct Case {
        char const* what;
        std::vector<game::EmpireSetup> empires;
        std::vector<std::string> problems;
    };
    // Built-in and external players need no package and cause no problem. An empire without a name
    // is called by its place counted from one, so the second becomes "empire 2". Player names are
    // compared with case, so 'Raider' does not match the declared raider. An absent mod and an
    // absent player give different texts.
    std::vector<Case> const cases = {
        {"every player there",
         {empireSetup("Orlan", "rebels:raider"), empireSetup("", "builtin"), empireSetup("", "external:3")},
         {}},
        {"an unnamed second empire asks for a mod the game does not use",
         {empireSetup("Orlan", "rebels:trader"), empireSetup("", "pirates:boarder")},
         {"empire 2: the computer player pirates:boarder needs the mod pirates, which the game does not use"}},
        {"a player the mod does not declare",
         {empireSetup("Orlan", "rebels:Raider")},
         {"Orlan: the mod rebels has no computer player named 'Raider'"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(checkComputerPlayers(c.empires, packages), c.problems);
    }
}

TEST(DeclaredPlayers, APlainInstallationDeclaresNone) {
    // Rules with an empty ruleset and no folder bring no mods, and so no players to declare.
    game::Rules const rules(ruleset::Ruleset{}, std::filesystem::path{});
    EXPECT_TRUE(declaredPlayers(rules).empty());
}

TEST(DeclaredPlayers, AScriptPlayerNamesItsModAndName) {
    // The description is for display and does not go into the choice. Mod and name do, and the
    // text form joins them with a colon, the same form that parseComputerPlayer reads. The slot
    // stays 0, as it belongs to external bots.
    ComputerPlayer const player = scriptPlayer(DeclaredPlayer{"rebels", "raider", "plays raider"});
    EXPECT_EQ(player.kind, ComputerPlayerKind::Script);
    EXPECT_EQ(game::computerPlayerText(player), "rebels:raider");
    EXPECT_EQ(player.slot, 0U);
}

}  // namespace
}  // namespace vastrel::sdk
