// vastrel-server hosting a network game as a program: its refusals, the
// lobby, games played by test bots to their last turn, interrupts, autosaves
// and a saved game hosted again.

#include "server_children.h"

#include "game/rules/rules.h"
#include "netgame/client/client_session.h"
#include "netgame/host/host_session.h"
#include "ruleset/load.h"
#include "support/loopback.h"

#include <gtest/gtest.h>

namespace vastrel::server::test {
namespace {

using vastrel::test::TempFolder;

// Runs vastrel-server and its test bots as child programs and judges them by exit code, output and
// saved files. A typical test starts the server on the loopback address, takes its port from
// hostPort, starts bots against that port, and then either waits for a log line and interrupts the
// server or lets it stop at its last turn. playWithTwoBots bundles the second kind of run into a
// Played value. clientHostedSave works differently: it hosts and joins inside the test process, to
// make a saved game that a server child then loads.
std::vector<std::string> with(std::vector<std::string> base, std::vector<std::string> const& more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

// Options added to the usual loopback ones, and the message they have to end in. The exit code is
// 2 in each case, so it is not kept here.
struct Refusal {
    std::vector<std::string> arguments;
    std::string error;  // the whole of standard error
};

TEST(HostNetwork, RefusesBadOptionsBeforeHosting) {
    std::string const it = "vastrel-server: ";
    std::string const quadrants = "Standard Quadrant, Spiral Arm, Clustered Reaches, Grid Lattice, Sparse Void";
    // Where a case has two bad options, only one error is expected, which pins the order of the
    // checks: --players=0 is reported before --systems=501, and --max-turns=x before --seed=-1.
    std::vector<Refusal> const cases = {
        {{"--ai=32"}, it + "--ai must be a number from 0 to 31\n"},
        {{"--ai=-1"}, it + "--ai must be a number from 0 to 31\n"},
        {{"--ai=2", "--ai=no_colon"},
         it + "--ai must be a number of computer empires or a player \"<mod id>:<player>\", not 'no_colon'\n"},
        // A later number takes the slot of an earlier bad text.
        {{"--ai=no_colon", "--ai=40"}, it + "--ai must be a number from 0 to 31\n"},
        // The port's error comes first.
        {{"--ai=99", "--port=70000"}, it + "--port must be a number from 0 to 65535\n"},
        {{"--players=0", "--systems=501"}, it + "--players must be a number from 1 to 32\n"},
        {{"--seed=-1", "--max-turns=x"}, it + "--max-turns must be a number from 0 to 1000000\n"},
        {{"--random-ai=low", "--random-neutrals=high"},
         it + "--random-ai and --random-neutrals take the same level: one serves both\n"},
        {{"--random-neutrals=huge"}, it + "--random-neutrals must be low, medium or high, not 'huge'\n"},
        {{"stray"}, it + "unexpected argument 'stray' (see --help)\n"},
        {{"--bogus"}, it + "unknown option --bogus (see --help)\n"},
        {{"--ai=2", "--ai=mymod:bot"},
         it + "empire 1: the computer player mymod:bot needs the mod mymod, which the game does not use\n"
              "empire 2: the computer player mymod:bot needs the mod mymod, which the game does not use\n"},
        {{"--quadrant=Nowhere"}, it + "the data set has no quadrant type 'Nowhere' (it has: " + quadrants + ")\n"},
        {{"--players=30", "--ai=3"}, it + "A game has at most 32 empires.\n"},
    };
    TempFolder temp;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        Child server(temp.path(), "case" + std::to_string(i), with(loopbackHost(), cases[i].arguments), temp.path());
        // A refused server ends by itself, so the test needs no interrupt. One that started
        // hosting would not exit with 2.
        EXPECT_EQ(server.wait(), 2) << cases[i].arguments.front();
        // Compared whole, so a second message fails the case too. A missing mod is reported once
        // per computer empire, twice for --ai=2. The last case adds up 30 players and 3 computer
        // empires to 33, one above the limit, though each number is allowed alone.
        EXPECT_EQ(server.err(), cases[i].error) << cases[i].arguments.front();
    }
    // This is the file a game without a --name is saved to; its absence shows that no case got as
    // far as a save.
    EXPECT_FALSE(fs::exists(temp.path() / "Vastrel_game.gam"));
}

TEST(HostNetwork, LobbyLinesOnlyWhenChangedAndAnInterruptSavesNothing) {
    TempFolder temp;
    // Levels that agree, a quadrant type named in other case, a computer empire.
    Child server(temp.path(), "server",
                 with(loopbackHost(), {"--players=2", "--ai=1", "--random-ai=high", "--random-neutrals=high",
                                       "--quadrant=spiral ARM", "--name=Lobby Test"}),
                 temp.path());
    int const port = server.hostPort();
    // A port of 0 means that none could be read from the server, and no bot could connect.
    ASSERT_NE(port, 0);
    Child bot(temp.path(), "bot", botArguments("Ann", port), temp.path());
    // Ready is the last of the three lobby states counted below, so waiting for it makes sure that
    // all of them are printed before the interrupt.
    ASSERT_TRUE(server.waitForOutput(std::regex(R"(\[Ann, ready\])")));
    // The rest depends on stopping the server this way, so the test is skipped where the interrupt
    // cannot be sent.
    if (!server.interrupt()) GTEST_SKIP() << vastrel::test::kNoInterrupt;
    EXPECT_EQ(server.wait(), 0);
    // Being stopped is a normal end for the server, but the bot fails, because its game never
    // began.
    EXPECT_EQ(bot.wait(), 1);

    std::string const out = server.out();
    EXPECT_EQ(countOf(out, std::regex(R"(Lobby 'Lobby Test': \[open\] \[open\] \[computer\]\n)")), 1U) << out;
    EXPECT_EQ(countOf(out, std::regex(R"(Lobby 'Lobby Test': \[Ann\] \[open\] \[computer\]\n)")), 1U) << out;
    EXPECT_EQ(countOf(out, std::regex(R"(Lobby 'Lobby Test': \[Ann, ready\] \[open\] \[computer\]\n)")), 1U) << out;
    // Three lines in total, with each state counted once above, leaves no room for a repeated or
    // an unexpected lobby line.
    EXPECT_EQ(countOf(out, std::regex("Lobby '")), 3U) << out;
    EXPECT_NE(out.find("Z Stopping (signal).\n"), std::string::npos) << out;
    // There is no game before the start, so the shutdown has no turn to save.
    EXPECT_EQ(out.find("Saved turn"), std::string::npos) << out;
    // Where players connect, said once; no forwarding asked for.
    EXPECT_EQ(countOf(out, std::regex("Z Players connect to TCP port " + std::to_string(port) + " on 127.0.0.1\n")),
              1U)
        << out;
    EXPECT_EQ(out.find("UPnP port forwarding is on"), std::string::npos) << out;
    // Bound to the loopback address, nobody else can join, and the log says so.
    EXPECT_EQ(countOf(out, std::regex("Z The game is reachable from this computer only; ")), 1U) << out;
    EXPECT_EQ(out.find("local network"), std::string::npos) << out;
    EXPECT_EQ(server.err(), "");
    EXPECT_NE(bot.err().find("The server is shutting down."), std::string::npos) << bot.err();
    EXPECT_FALSE(fs::exists(temp.path() / "Lobby_Test.gam"));
}

TEST(HostNetwork, SetupFileGivesItsComputerEmpiresAndTheNameOptionWins) {
    TempFolder temp;
    fs::path const setup = temp.write("game.toml",
                                      "name = \"From the file\"\n"
                                      "[[empire]]\nname = \"One\"\nkind = \"human\"\n"
                                      "[[empire]]\nname = \"Two\"\nkind = \"human\"\n"
                                      "[[empire]]\nname = \"Three\"\nkind = \"computer\"\n");
    Child server(temp.path(), "server",
                 with(loopbackHost(), {"--players=1", "--setup=" + setup.string(), "--name=Chosen"}), temp.path());
    // Three sources meet in this line: --players=1 gives the one open slot in place of the file's
    // two human empires, the file gives the computer empire, and --name wins over the file's name.
    ASSERT_TRUE(server.waitForOutput(std::regex(R"(Lobby 'Chosen': \[open\] \[computer\])")));
    if (!server.interrupt()) GTEST_SKIP() << vastrel::test::kNoInterrupt;
    EXPECT_EQ(server.wait(), 0);
    std::string const out = server.out();
    // One note for each of the file's two human empires.
    EXPECT_EQ(countOf(out, std::regex("Note: human empires in the setup file are ignored; players join the lobby.")),
              2U)
        << out;
    EXPECT_EQ(server.err(), "");
}

TEST(HostNetwork, ExternalSlotsHoldTheStartUntilTheirBotsConnect) {
    TempFolder temp;
    // The number and the kind of player come from separate --ai options: three computer empires,
    // all played by external bots.
    Child server(temp.path(), "server", with(loopbackHost(), {"--players=1", "--ai=3", "--ai=external"}),
                 temp.path());
    int const port = server.hostPort();
    ASSERT_NE(port, 0);
    Child bot(temp.path(), "bot", botArguments("Ann", port), temp.path());
    // External slots are numbered from 0 on their own; in the lobby line the same three empires
    // stand behind Ann's slot.
    ASSERT_TRUE(server.waitForOutput(
        std::regex("Every player is ready; waiting for the bots of external slots 0, 1, 2\n")));
    if (!server.interrupt()) GTEST_SKIP() << vastrel::test::kNoInterrupt;
    EXPECT_EQ(server.wait(), 0);
    EXPECT_EQ(bot.wait(), 1);
    std::string const out = server.out();
    EXPECT_NE(out.find("Bots: external slots 0, 1, 2 connect to 127.0.0.1:"), std::string::npos) << out;
    EXPECT_NE(out.find("Lobby 'Vastrel game': [Ann, ready] [computer] [computer] [computer]"), std::string::npos)
        << out;
    // A ready player alone is not enough to start: no bot has connected to the three slots.
    EXPECT_EQ(out.find("[game started]"), std::string::npos) << out;
    // The server goes on waiting after this line but must not repeat it.
    EXPECT_EQ(countOf(out, std::regex("waiting for the bots")), 1U);
}

TEST(HostNetwork, TheGameStartsOnceTheExternalBotHasConnected) {
    TempFolder temp;
    Child server(temp.path(), "server", with(loopbackHost(), {"--players=1", "--ai=1", "--ai=external",
                                                              "--max-turns=1"}),
                 temp.path());
    int const port = server.hostPort();
    ASSERT_NE(port, 0);
    std::smatch match;
    // Read without waiting, as the line about the bots is expected to be there once hostPort has
    // returned. The string needs a name because match keeps iterators into it.
    std::string const log = server.out();
    ASSERT_TRUE(std::regex_search(log, match, std::regex(R"(Bots: external slots 0 connect to 127\.0\.0\.1:(\d+))")))
        << log;
    // Copied out now, since match is used again for the token file.
    std::string const botPort = match[1].str();
    // The log never shows a slot's token, so the file in the user folder is where an operator, and
    // this test, gets it.
    std::string const tokens = vastrel::test::readFile(temp.path() / "user" / "bot_token.txt");
    ASSERT_TRUE(std::regex_search(tokens, match, std::regex(R"(slot 0: (\S+))"))) << tokens;
    std::string const token = match[1].str();

    // The player first: the start waits for the bot.
    Child ann(temp.path(), "ann", botArguments("Ann", port, {"--turns=1"}), temp.path());
    ASSERT_TRUE(server.waitForOutput(std::regex("waiting for the bots of external slots 0\n")));
    // The external bot has not been launched yet, so a start at this point would mean that the
    // server did not wait for it.
    EXPECT_EQ(server.out().find("[game started]"), std::string::npos);

    core::ChildOptions options;
    // -I runs Python in isolated mode: its environment variables and the user's own packages are
    // ignored, so the setup of the computer cannot change the bot.
    options.arguments = {VASTREL_PYTHON, "-I", std::string(VASTREL_TEST_BOTS) + "/service_bot.py", "rules"};
    // The bot finds its host, port, token and slot here, which keeps the token off the command
    // line.
    options.environment = {{"VASTREL_BOT_HOST", "127.0.0.1"},
                           {"VASTREL_BOT_PORT", botPort},
                           {"VASTREL_BOT_TOKEN", token},
                           {"VASTREL_BOT_SLOT", "0"}};
    options.outputFile = temp.path() / "python.log";
    auto started = core::ChildProcess::start(options);
    // start gives either the running process or an error text, so the kind is checked before
    // std::get takes the process out.
    ASSERT_TRUE(std::holds_alternative<core::ChildProcess>(started)) << std::get<std::string>(started);
    core::ChildProcess& python = std::get<core::ChildProcess>(started);

    // One turn is enough for both sides: Ann plays --turns=1 and the server stops at
    // --max-turns=1, so neither needs an interrupt.
    EXPECT_EQ(ann.wait(), 0);
    EXPECT_EQ(server.wait(), 0);
    std::string const out = server.out();
    EXPECT_NE(out.find("[game started]"), std::string::npos) << out;
    EXPECT_NE(out.find("Z Reached turn 1; stopping.\n"), std::string::npos) << out;
    // Told goodbye at the shutdown, the bot ends by itself.
    EXPECT_EQ(python.wait(30'000), std::optional<int>(0)) << vastrel::test::readFile(temp.path() / "python.log");
    EXPECT_EQ(out.find(token), std::string::npos);
}

TEST(HostNetwork, AScriptPlayerOfAnEnabledModPlaysEveryComputerEmpire) {
    TempFolder temp;
    // The manifest names a module that is not written to the folder. That is enough here, because
    // the test ends in the lobby, before a game starts.
    fs::path const mod = temp.write("mymod/mod.toml",
                                    "[mod]\nid = \"mymod\"\nname = \"My mod\"\nversion = \"1.0\"\napi = 1\n\n"
                                    "[[ai.players]]\nname = \"bot\"\nmodule = \"bot\"\nclass = \"Bot\"\n")
                             .parent_path();
    // One --ai names the player and the other the number of empires, in the reverse order of the
    // refusal case above, so the order of the two does not matter.
    Child server(temp.path(), "server",
                 with(loopbackHost(), {"--players=1", "--ai=mymod:bot", "--ai=2", "--mod=" + mod.string()}),
                 temp.path());
    ASSERT_TRUE(server.waitForOutput(std::regex(R"(Lobby 'Vastrel game': \[open\] \[computer\] \[computer\]\n)")));
    if (!server.interrupt()) GTEST_SKIP() << vastrel::test::kNoInterrupt;
    EXPECT_EQ(server.wait(), 0);
    EXPECT_NE(server.out().find("Mod mymod 1.0"), std::string::npos) << server.out();
    EXPECT_EQ(server.err(), "");
}

// A host with two test bots, run until the host ends; the bots' exit codes.
struct Played {
    // -1 stands for a program that was not run to its end, so a check for 0 fails when the run
    // stopped early.
    int server = -1;
    int ann = -1;
    int bob = -1;
    std::string out;
    std::string annOut;
};

// Plays a whole game: the host first, then both bots with the same options once its port is known.
// The host has to end by itself, through --max-turns, because it is waited for first and is not
// interrupted. Standard error is checked here for all three programs, while the exit codes are
// left to the caller.
Played playWithTwoBots(fs::path const& folder, std::vector<std::string> const& host,
                       std::vector<std::string> const& bots) {
    Played played;
    Child server(folder, "server", with(loopbackHost(), host), folder);
    int const port = server.hostPort();
    // ASSERT cannot be used in a function that returns a value; the codes still at -1 fail the
    // caller's checks instead.
    if (port == 0) return played;
    Child ann(folder, "ann", botArguments("Ann", port, bots), folder);
    Child bob(folder, "bob", botArguments("Bob", port, bots), folder);
    played.server = server.wait();
    played.ann = ann.wait();
    played.bob = bob.wait();
    // Read after all three have ended, so that the output is complete.
    played.out = server.out();
    played.annOut = ann.out();
    EXPECT_EQ(server.err(), "");
    EXPECT_EQ(ann.err(), "");
    EXPECT_EQ(bob.err(), "");
    return played;
}

TEST(HostNetwork, TwoBotsPlayToTheLastTurn) {
    TempFolder temp;
    // Host and bots have the same limit, so nobody leaves early and nobody is left waiting for a
    // turn that does not come.
    Played const played = playWithTwoBots(temp.path(), {"--max-turns=3"}, {"--turns=3"});
    EXPECT_EQ(played.server, 0);
    EXPECT_EQ(played.ann, 0);
    EXPECT_EQ(played.bob, 0);
    EXPECT_NE(played.out.find("Z Reached turn 3; stopping.\n"), std::string::npos) << played.out;
    EXPECT_NE(played.out.find("(shutdown)\n"), std::string::npos) << played.out;
    // Once for each of the turns played, from turn 0 to 3.
    EXPECT_EQ(countOf(played.annOut, std::regex("bot Ann: last turn's orders were applied\n")), 3U) << played.annOut;
    EXPECT_NE(played.annOut.find("bot Ann: the game advanced from turn 0 to 3; done\n"), std::string::npos)
        << played.annOut;
    EXPECT_TRUE(fs::exists(temp.path() / "Vastrel_game.gam"));
}

TEST(HostNetwork, AnInterruptedGameSavesAndGoesOnFromItsFile) {
    TempFolder temp;
    fs::path const saves = temp.folder("saves");
    fs::path const file = saves / "Vastrel_game.gam";
    {
        // The limit of 10 is out of reach, as the bots leave at turn 2; only the interrupt can end
        // this server.
        Child server(temp.path(), "first", with(loopbackHost(), {"--save-dir=" + saves.string(), "--max-turns=10"}),
                     temp.path());
        int const port = server.hostPort();
        ASSERT_NE(port, 0);
        // The bots leave at turn 2, where the game then waits for them.
        Child ann(temp.path(), "ann1", botArguments("Ann", port, {"--turns=2"}), temp.path());
        Child bob(temp.path(), "bob1", botArguments("Bob", port, {"--turns=2"}), temp.path());
        EXPECT_EQ(ann.wait(), 0);
        EXPECT_EQ(bob.wait(), 0);
        // The bots' exit does not show that the server has noticed it; its own line does.
        ASSERT_TRUE(server.waitForOutput(std::regex(R"(\[player left\] Bob)")));
        if (!server.interrupt()) GTEST_SKIP() << vastrel::test::kNoInterrupt;
        EXPECT_EQ(server.wait(), 0);
        std::string const out = server.out();
        EXPECT_NE(out.find("Z Stopping (signal).\n"), std::string::npos) << out;
        // The shutdown saves the turn the game stood at, although its orders were still awaited.
        EXPECT_NE(out.find("Z Saved turn 2 to " + file.string() + " (shutdown)\n"), std::string::npos) << out;
    }
    // The first server has ended, so its file is complete. --max-turns is a turn number and not a
    // count: a game loaded at turn 2 with a limit of 3 has one turn left, which is why the bots
    // play --turns=1.
    Played const resumed =
        playWithTwoBots(temp.path(), {"--load=" + file.string(), "--max-turns=3"}, {"--turns=1"});
    EXPECT_EQ(resumed.server, 0);
    EXPECT_EQ(resumed.ann, 0);
    EXPECT_EQ(resumed.bob, 0);
    EXPECT_NE(resumed.out.find("resumed at turn 2"), std::string::npos) << resumed.out;
    // A loaded game is saved over its own file.
    EXPECT_NE(resumed.out.find("Z Saved turn 3 to " + file.string() + " (shutdown)\n"), std::string::npos)
        << resumed.out;
    EXPECT_NE(resumed.annOut.find("the game advanced from turn 2 to 3; done"), std::string::npos) << resumed.annOut;
}

// The game a player hosted inside the client, as its Save Game writes it:
// Hal hosted and played empire 0, Ann joined with her password.
fs::path clientHostedSave(fs::path const& folder) {
    ruleset::LoadResult loaded = ruleset::loadRuleset(kSampleData / "Data");
    EXPECT_TRUE(loaded.ruleset);
    // An expectation does not leave the function, and the lines below need the rules; the empty
    // path tells the caller to stop.
    if (!loaded.ruleset) return {};
    auto const rules = std::make_shared<game::Rules const>(std::move(*loaded.ruleset), kSampleData);
    net::HostSettings settings;
    // Port forwarding and the search on the local network are off and the address is the loopback
    // one, so the session stays on this computer. Port 0 picks a free port, read back through
    // boundPort.
    settings.upnp = false;
    settings.lanDiscovery = false;
    settings.bindAddress = "127.0.0.1";
    settings.port = 0;
    settings.playerSlots = 2;
    settings.gameName = "Hal's game";
    // Hal takes one of the two player slots, which leaves one for Ann. Both passwords go into the
    // saved game, so the bots that return later have to give these same words.
    settings.hostPlayer = net::HostPlayer{"Hal", "hal-secret-word", {}};
    settings.setup.seed = 7;
    settings.setup.options.systems = 8;
    net::HostSession host(rules, settings);
    EXPECT_EQ(host.start(), std::nullopt);
    net::JoinSettings join;
    join.port = host.boundPort();
    join.playerName = "Ann";
    join.password = "ann-secret-word";
    // Identity and sizes come from the host's own data, so Ann counts as having the same data set.
    join.dataSetIdentity = host.settings().dataSetIdentity;
    join.dataSet = rules->dataSetSizes();
    net::ClientSession ann(join);
    EXPECT_EQ(ann.connect(), std::nullopt);
    // Both sessions run on this one thread and move only when they are polled, so waiting for
    // either of them means polling both.
    auto const pump = [&] {
        (void)host.poll(1);
        (void)ann.poll(0);
    };
    EXPECT_TRUE(net::test::waitUntil([&] { return ann.state() == net::ClientState::Joined; }, pump,
                                     std::chrono::milliseconds(20000)));
    ann.setReady(true);
    // Being ready has to travel from Ann to the host, so the game is created only after the host
    // finds nothing left against the start.
    EXPECT_TRUE(net::test::waitUntil([&] { return host.checkStart(true).empty(); }, pump,
                                     std::chrono::milliseconds(20000)));
    EXPECT_EQ(host.createGame(true), std::nullopt);
    fs::path const file = folder / "Hal_s_game.gam";
    // Saved straight after the game is created, with no turn played, which is why the server later
    // resumes at turn 0.
    EXPECT_EQ(host.save(file), std::nullopt);
    return file;
}

TEST(HostNetwork, AGameAPlayerHostedGoesOnWithBothOfItsPlayersBackIn) {
    TempFolder temp;
    fs::path const file = clientHostedSave(temp.path());
    // The helper returns an empty path when the sample data could not be loaded.
    ASSERT_FALSE(file.empty());
    Child server(temp.path(), "server", with(loopbackHost(), {"--load=" + file.string(), "--max-turns=1"}),
                 temp.path());
    int const port = server.hostPort();
    ASSERT_NE(port, 0);
    // A wrong password keeps a player out.
    Child intruder(temp.path(), "intruder", botArguments("Ann", port, {"--password"}), temp.path(), "not-her-word\n");
    // Waited for before the real Ann is started, so that the two never compete for her name and
    // the refusal can only come from the password.
    EXPECT_EQ(intruder.wait(), 1);
    // Hal hosted this game inside the client, but now joins over the network like Ann, with the
    // password he had as host.
    Child hal(temp.path(), "hal", botArguments("Hal", port, {"--password", "--turns=1"}), temp.path(),
              "hal-secret-word\n");
    Child ann(temp.path(), "ann", botArguments("Ann", port, {"--password", "--turns=1"}), temp.path(),
              "ann-secret-word\n");
    EXPECT_EQ(hal.wait(), 0) << hal.out() << hal.err();
    EXPECT_EQ(ann.wait(), 0) << ann.out() << ann.err();
    EXPECT_EQ(server.wait(), 0) << server.out() << server.err();
    std::string const out = server.out();
    EXPECT_NE(out.find("resumed at turn 0"), std::string::npos) << out;
    EXPECT_NE(out.find("Z Saved turn 1 to " + file.string() + " (shutdown)\n"), std::string::npos) << out;
    EXPECT_NE(ann.out().find("bot Ann: the game advanced from turn 0 to 1; done"), std::string::npos) << ann.out();
    EXPECT_NE(hal.out().find("bot Hal: the game advanced from turn 0 to 1; done"), std::string::npos) << hal.out();
}

std::vector<std::string> savesOf(std::string const& out) {
    std::vector<std::string> saves;
    // The dot does not match a line feed, so a match stays within one log line, whatever the path
    // in it looks like.
    std::regex const saved(R"(Saved turn (\d+) to .*\.gam \(([a-z ]+)\))");
    for (auto it = std::sregex_iterator(out.begin(), out.end(), saved); it != std::sregex_iterator(); ++it)
        saves.push_back((*it)[1].str() + " " + (*it)[2].str());
    return saves;
}

TEST(HostNetwork, AutosavesEveryNTurnsAtStartAndAtShutdown) {
    TempFolder temp;
    {
        // A name of non-ASCII letters: one '_' per byte.
        Played const played =
            playWithTwoBots(temp.path(), {"--autosave=0", "--max-turns=2", "--name=\xce\xa9\xce\xbc"}, {"--turns=2"});
        EXPECT_EQ(played.server, 0);
        // An interval of 0 turns off only the saves in between; those at the start and at the
        // shutdown remain.
        EXPECT_EQ(savesOf(played.out), (std::vector<std::string>{"0 game start", "2 shutdown"})) << played.out;
        EXPECT_TRUE(fs::exists(temp.path() / "____.gam"));
    }
    {
        Played const played =
            playWithTwoBots(temp.path(), {"--autosave=3", "--max-turns=10", "--name="}, {"--turns=10"});
        EXPECT_EQ(played.server, 0);
        // With an interval of 3 the turns 3, 6 and 9 are saved on the way. Turn 10 is no multiple
        // of it and is saved by the shutdown alone.
        EXPECT_EQ(savesOf(played.out), (std::vector<std::string>{"0 game start", "3 autosave", "6 autosave",
                                                                 "9 autosave", "10 shutdown"}))
            << played.out;
        // An empty --name= is kept as given instead of the default name, and its stem is "game".
        EXPECT_TRUE(fs::exists(temp.path() / "game.gam"));
    }
}

TEST(HostNetwork, TurnBasedGameSavesOncePerPlayerTurn) {
    TempFolder temp;
    Played const played = playWithTwoBots(temp.path(), {"--turn-based", "--max-turns=2"}, {"--turns=2"});
    EXPECT_EQ(played.server, 0);
    EXPECT_EQ(played.ann, 0);
    EXPECT_EQ(played.bob, 0);
    // Two players in two turns make four player turns. The first ends with the game still at turn
    // 0, the second brings it to turn 1, the third leaves it there and the fourth brings it to
    // turn 2, so the autosaves read 0, 1, 1, 2.
    EXPECT_EQ(savesOf(played.out), (std::vector<std::string>{"0 game start", "0 autosave", "1 autosave",
                                                             "1 autosave", "2 autosave", "2 shutdown"}))
        << played.out;
    // Ann has one player turn in each of the two turns, and her command takes effect during it
    // instead of waiting for the others.
    EXPECT_EQ(countOf(played.annOut, std::regex("bot Ann: the command was carried out at once\n")), 2U)
        << played.annOut;
}

}  // namespace
}  // namespace vastrel::server::test
