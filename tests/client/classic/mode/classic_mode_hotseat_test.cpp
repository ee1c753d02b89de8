// Two players at one computer, as they see it: a hotseat quick game of two
// human empires of the test installation, played by an input script. Next
// Player shows at each change of player and turn, the first empire's
// password typed as keys hands the game over (a wrong one relabels the
// field first), and a saved game that asks who plays shows Login To Game,
// in which the empire is picked and signed in to; a hotseat save of either
// turn style, opened from Load Game or --load, asks for the current
// player's password and a wrong one opens nothing. The script's pictures
// are held against the stored ones.

#include "client/classic/mode/classic_mode_object.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/session/saved_game_open.h"
#include "client/gfx/stored_picture.h"
#include "client/script/input_script.h"
#include "game/model/empire.h"
#include "net/password_work.h"
#include "net/verifier.h"

#include "classic_mode_runs.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <tuple>
#include <ostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kGameId = 7007;

// What the player saw after each frame: the sign-in window due, the turn
// and the current empire, each change once.
struct Seen {
    std::uint8_t signIn;
    std::int32_t turn;
    std::int32_t empire;

    friend bool operator==(Seen const&, Seen const&) = default;
    friend void PrintTo(Seen const& seen, std::ostream* out) {
        *out << "{" << int(seen.signIn) << ", turn " << seen.turn << ", empire " << seen.empire << "}";
    }
};

struct HotseatRun {
    test::ModeRun run;
    std::vector<Seen> seen;
    fs::path pictures;
    // Each player's shown system, selected object and tag count at every
    // frame the game was his on screen.
    std::map<std::int32_t, std::set<std::tuple<std::int32_t, std::int32_t, std::size_t>>> shownTo;
};

// The quick game made a hotseat game of its first two empires, the first
// with the password "open sesame"; `opened` makes it a saved game that asks
// who plays.
HotseatRun playHotseat(std::string const& name, std::string const& script, bool opened,
                       std::string const& firstName = "Aurora Concord") {
    HotseatRun played;
    played.pictures = fs::current_path() / ("hotseat-" + name);
    fs::remove_all(played.pictures);
    fs::create_directories(played.pictures);
    std::vector<learn::Problem> problems;
    AppOptions options = test::installed();
    options.quickStart = true;
    options.inputScript = script::parseInputScript(script, name + ".txt", problems);
    EXPECT_TRUE(options.inputScript.has_value()) << (problems.empty() ? "" : problems.front().text());
    options.scriptOutputDir = played.pictures.string();
    net::setDefaultPasswordWork({8, 1});
    ClassicMode* running = nullptr;
    played.run = test::runClassicMode(
        options,
        [&](ClassicMode& mode) {
            running = &mode;
            classic::ClassicSession const& quick = *mode.session();
            game::GameState state = quick.state;
            for (std::size_t at = 0; at < 2; ++at) {
                state.empires[at].kind = game::kEmpireHuman;
                // The End Turn question is answered No without boxes.
                state.empires[at].interface_settings.confirm_end_turn = 0;
            }
            state.empires[0].name = firstName;
            state.empires[1].name = "Boreal League";
            state.empires[0].password_check = net::makeVerifier("open sesame", kGameId);
            auto session = std::make_unique<classic::ClassicSession>(quick.rules, std::move(state),
                                                                     game::EmpireId{0}, classic::SessionMode::Hotseat);
            session->gameId = kGameId;
            if (opened) {
                session->fromSavedGame = true;
                session->openedAs = 2;
            }
            mode.startGame(std::move(session));
        },
        [&] {
            if (running == nullptr || running->session() == nullptr) return;
            Seen const now{running->signInDue(), running->session()->state.turn, running->session()->empire.value};
            // A frame that ends with a change was drawn before it.
            bool const steady = !played.seen.empty() && played.seen.back() == now;
            if (!steady) played.seen.push_back(now);
            if (steady && now.signIn == 0) {
                classic::MainWindow const& main = running->mainWindow();
                std::int32_t const object = main.object ? main.object->value : -1;
                played.shownTo[now.empire].insert({main.shownSystem.value, object, main.tags.size()});
            }
        },
        1'000'000);
    net::setDefaultPasswordWork({131072, 3});
    return played;
}

// The middle of the screen, where the sign-in windows are, of the script's
// picture, held against the stored one.
void expectPicture(fs::path const& folder, std::string const& name) {
    std::optional<gfx::test::PngPicture> const drawn = gfx::test::readPng((folder / (name + ".png")).string());
    ASSERT_TRUE(drawn.has_value()) << folder / name;
    constexpr int kLeft = 256;
    constexpr int kTop = 240;
    constexpr int kWide = 512;
    constexpr int kHigh = 288;
    ASSERT_GE(drawn->width, kLeft + kWide);
    ASSERT_GE(drawn->height, kTop + kHigh);
    gfx::Capture middle;
    middle.width = kWide;
    middle.height = kHigh;
    for (int y = kTop; y < kTop + kHigh; ++y) {
        auto const row = drawn->pixels.begin() + (static_cast<std::ptrdiff_t>(y) * drawn->width + kLeft) * 4;
        middle.pixels.insert(middle.pixels.end(), row, row + kWide * 4);
    }
    gfx::test::expectStoredPicture(middle, name + ".png", "client/classic/" + name + ".png");
}

TEST(Hotseat, NextPlayerAtEachChangeAndThePasswordTypedHandsTheGameOver) {
    HotseatRun const played = playHotseat("next-player",
                                          "wait 3\n"
                                          "screenshot hotseat_next_player\n"
                                          "text \"open sesame\"\n"
                                          "key Enter\n"
                                          "click tag button:end-turn\n"
                                          "wait 3\n"
                                          "key Escape\n"
                                          "click tag button:end-turn\n"
                                          "wait 5\n"
                                          "wait 3\n"
                                          "text \"open sesam\"\n"
                                          "key Enter\n"
                                          "wait 3\n"
                                          "screenshot hotseat_invalid_password\n"
                                          "text \"open sesame\"\n"
                                          "key Enter\n"
                                          "click tag button:end-turn\n"
                                          "wait 3\n"
                                          "click item \"Begin Turn\"\n"
                                          "wait 2\n",
                                          false);
    EXPECT_EQ(played.run.exitCode, 0) << played.run.error;
    std::int32_t const first = played.seen.empty() ? 0 : played.seen.front().turn;
    // The first player behind the password, the map, End Turn passing the
    // game on, the second player (no password: Escape begins the turn), the
    // map, the next turn, its first player, the map and, after the last End
    // Turn, the second player, whose Begin Turn is clicked.
    EXPECT_EQ(played.seen, (std::vector<Seen>{{1, first, 0},
                                              {0, first, 0},
                                              {0, first, 1},
                                              {1, first, 1},
                                              {0, first, 1},
                                              {0, first + 1, 0},
                                              {1, first + 1, 0},
                                              {0, first + 1, 0},
                                              {0, first + 1, 1},
                                              {1, first + 1, 1},
                                              {0, first + 1, 1}}));
    expectPicture(played.pictures, "hotseat_next_player");
    expectPicture(played.pictures, "hotseat_invalid_password");
    // Each player's turn opens on his own homeworld, whoever played before.
    ASSERT_EQ(played.shownTo.size(), 2U);
    for (auto const& [empire, shown] : played.shownTo) {
        std::string listed;
        for (auto const& [system, object, tagged] : shown) listed += " " + std::to_string(system) + "/" + std::to_string(object) + "/" + std::to_string(tagged);
        EXPECT_EQ(shown.size(), 1U) << "empire " << empire << " saw another's selection:" << listed;
    }
    EXPECT_NE(*played.shownTo.at(0).begin(), *played.shownTo.at(1).begin());
}

TEST(Hotseat, LoginToGamePicksTheEmpireAndSignsInToIt) {
    HotseatRun const played = playHotseat("login",
                                          "wait 3\n"
                                          "click item \"Login\"\n"
                                          "wait 2\n"
                                          "screenshot hotseat_login\n"
                                          "click item \"login:Aurora Concord\"\n"
                                          "click item ##loginpassword\n"
                                          "text \"Open Sesame \"\n"
                                          "click item \"Login\"\n"
                                          "click tag button:end-turn\n",
                                          true);
    EXPECT_EQ(played.run.exitCode, 0) << played.run.error;
    expectPicture(played.pictures, "hotseat_login");
}

// A name as long as names go ends a space before the leader's column,
// shortened; the leader beside it reads whole.
TEST(Hotseat, LoginToGameShortensALongEmpireNameBeforeItsLeader) {
    HotseatRun const played = playHotseat("login-long",
                                          "wait 3\n"
                                          "screenshot hotseat_login_long\n",
                                          true, "Aurora Concord of the Seven Suns");
    EXPECT_EQ(played.run.exitCode, 0) << played.run.error;
    expectPicture(played.pictures, "hotseat_login_long");
}

// The click on the empire takes the keyboard from the field: the password
// typed straight after it lands in the field all the same.
TEST(Hotseat, LoginToGameTakesThePasswordTypedRightAfterTheEmpireIsChosen) {
    HotseatRun const played = playHotseat("login-typed",
                                          "wait 3\n"
                                          "click item \"login:Aurora Concord\"\n"
                                          "wait 1\n"
                                          "text \"open sesame\"\n"
                                          "key Enter\n"
                                          "wait 2\n"
                                          "click tag button:end-turn\n",
                                          true);
    EXPECT_EQ(played.run.exitCode, 0) << played.run.error;
    ASSERT_FALSE(played.seen.empty());
    EXPECT_EQ(played.seen.back().signIn, 0);
}

// A hotseat game of two players, each with a password, saved from the Game
// Menu in either turn style and opened again from Load Game (the saved game
// opened and started as that screen does) and from --load: it asks for the
// current player's password before anything of his empire shows, and a
// wrong one opens nothing.
struct SavedHotseat {
    std::vector<std::uint8_t> signIns;  // the sign-in due after each frame, each change once
    std::int32_t exitCode = -1;
    std::string error;
};

fs::path saveHotseatGame(bool simultaneous, fs::path const& path) {
    AppOptions options = test::installed();
    options.quickStart = true;
    options.turnBased = !simultaneous;
    std::vector<learn::Problem> problems;
    options.inputScript = script::parseInputScript("wait 1\n", "save.txt", problems);
    test::ModeRun const run = test::runClassicMode(options, [&](ClassicMode& mode) {
        classic::ClassicSession const& quick = *mode.session();
        game::GameState state = quick.state;
        for (std::size_t at = 0; at < 2; ++at) {
            state.empires[at].kind = game::kEmpireHuman;
            state.empires[at].interface_settings.confirm_end_turn = 0;
        }
        state.empires[0].name = "Aurora Concord";
        state.empires[1].name = "Boreal League";
        state.empires[0].password_check = net::makeVerifier("open sesame", kGameId);
        state.empires[1].password_check = net::makeVerifier("close sesame", kGameId);
        classic::ClassicSession saving(quick.rules, std::move(state), game::EmpireId{0},
                                       classic::SessionMode::Hotseat);
        saving.gameId = kGameId;
        EXPECT_TRUE(saving.saveGame(path, "Two at one table").ok());
    });
    EXPECT_EQ(run.exitCode, 0) << run.error;
    return path;
}

SavedHotseat openHotseatGame(fs::path const& path, bool fromLoadGame, std::string const& script) {
    SavedHotseat opened;
    AppOptions options = test::installed();
    std::vector<learn::Problem> problems;
    options.inputScript = script::parseInputScript(script, "open.txt", problems);
    EXPECT_TRUE(options.inputScript.has_value()) << (problems.empty() ? "" : problems.front().text());
    if (fromLoadGame) {
        options.quickStart = true;
    } else {
        options.loadGame = path.string();
    }
    ClassicMode* running = nullptr;
    test::ModeRun const run = test::runClassicMode(
        options,
        [&](ClassicMode& mode) {
            running = &mode;
            if (!fromLoadGame) return;
            classic::OpenedGame game = classic::openSavedGame(mode.session()->rules, path, nullptr);
            ASSERT_TRUE(game.ok()) << game.error();
            mode.startGame(std::move(game).value());
        },
        [&] {
            if (running == nullptr || running->session() == nullptr) return;
            std::uint8_t const due = running->signInDue();
            if (opened.signIns.empty() || opened.signIns.back() != due) opened.signIns.push_back(due);
        },
        1'000'000);
    opened.exitCode = run.exitCode;
    opened.error = run.error;
    return opened;
}

TEST(Hotseat, ASavedGameAsksForTheCurrentPlayersPasswordFromLoadGameAndLoad) {
    vastrel::test::TempFolder const folder;
    net::setDefaultPasswordWork({8, 1});
    for (bool const simultaneous : {false, true}) {
        fs::path const path =
            saveHotseatGame(simultaneous, folder.path() / (simultaneous ? "simultaneous.gam" : "turns.gam"));
        // Turn by turn the saving player's Next Player stands first; a
        // simultaneous game asks who plays (Login To Game).
        std::string const choose = simultaneous ? "click item \"login:Aurora Concord\"\nwait 1\n" : "";
        auto const typed = [&](char const* password) {
            return "wait 3\n" + choose + "text \"" + password + "\"\nkey Enter\nwait 3\n";
        };
        std::uint8_t const asked = simultaneous ? 2 : 1;
        for (bool const fromLoadGame : {true, false}) {
            SCOPED_TRACE(::testing::Message() << (simultaneous ? "simultaneous" : "turn-based") << ", from "
                                              << (fromLoadGame ? "Load Game" : "--load"));
            // A wrong password opens nothing: it is asked for to the end.
            SavedHotseat const wrong = openHotseatGame(path, fromLoadGame, typed("open sesam"));
            EXPECT_EQ(wrong.exitCode, 0) << wrong.error;
            EXPECT_EQ(wrong.signIns, std::vector<std::uint8_t>{asked});
            // The right one shows the game.
            SavedHotseat const right = openHotseatGame(path, fromLoadGame, typed("open sesame"));
            EXPECT_EQ(right.exitCode, 0) << right.error;
            EXPECT_EQ(right.signIns, (std::vector<std::uint8_t>{asked, 0}));
        }
    }
    net::setDefaultPasswordWork({131072, 3});
}

// An autosave of a game of one human opens on the map when that empire has
// no password, and on Next Player before the password when it has one.
TEST(Hotseat, AnAutosaveOfOnePlayerAsksOnlyForItsPassword) {
    for (bool const guarded : {false, true}) {
        SCOPED_TRACE(guarded ? "a password" : "no password");
        std::vector<learn::Problem> problems;
        AppOptions options = test::installed();
        options.quickStart = true;
        options.inputScript = script::parseInputScript("wait 5\n", "one.txt", problems);
        ASSERT_TRUE(options.inputScript.has_value());
        net::setDefaultPasswordWork({8, 1});
        ClassicMode* running = nullptr;
        std::vector<std::uint8_t> due;
        test::ModeRun const run = test::runClassicMode(
            options,
            [&](ClassicMode& mode) {
                running = &mode;
                classic::ClassicSession const& quick = *mode.session();
                game::GameState state = quick.state;
                game::EmpireId const human = quick.empire;
                if (guarded) state.findEmpire(human)->password_check = net::makeVerifier("open sesame", kGameId);
                auto session = std::make_unique<classic::ClassicSession>(quick.rules, std::move(state), human,
                                                                         classic::SessionMode::Local);
                session->gameId = kGameId;
                session->fromSavedGame = true;
                session->openedAs = 1;
                mode.startGame(std::move(session));
            },
            [&] {
                if (running == nullptr || running->session() == nullptr) return;
                if (due.empty() || due.back() != running->signInDue()) due.push_back(running->signInDue());
            },
            1'000'000);
        net::setDefaultPasswordWork({131072, 3});
        EXPECT_EQ(run.exitCode, 0) << run.error;
        ASSERT_FALSE(due.empty());
        EXPECT_EQ(due.back(), guarded ? 1 : 0);
    }
}

}  // namespace
}  // namespace vastrel::client
