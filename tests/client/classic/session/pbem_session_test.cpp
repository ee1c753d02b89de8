// Play-by-e-mail turns in the session: the draft given again when the turn
// is opened, the draft kept on the player's word, the orders file at the end
// of the turn, and whole turns from the host's turn files to its next turn.
#include "client/pbem_fixture.h"

#include "client/settings/user_paths.h"
#include "core/text_encoding.h"
#include "game/commands/records/empire_commands.h"
#include "pbem/orders_file.h"
#include "pbem/pbem_turn_run.h"
#include "pbem/turn_file_name.h"
#include "sdk/log_lines.h"

#include <gtest/gtest.h>

namespace vastrel::client::classic::testing {
namespace {

using sdk::testing::LogSince;

// A small command that is easy to tell apart by its system and text. A system that does not exist
// makes it a command the game refuses.
game::cmd::Command note(std::int32_t system, std::string text) {
    return game::cmd::SetSystemNote{game::SystemId{system}, std::move(text)};
}

class PbemSession : public PbemClientTest {
protected:
    // Just a path under the test's folder, set up after the fixture that owns that folder. Nothing
    // makes it beforehand, so its existence later shows that orders were written.
    fs::path ordersFolder = folder.path() / "outbox";
    std::vector<net::WrittenTurnFile> files;

    // The host's turn of a simultaneous game of two humans and a computer.
    void hostSimultaneous() {
        files = hostTurn(hostGame({kHuman, kHuman, kComputer}, true));
        // A failure here ends this helper and not the test that called it. The test then stops at
        // files.at, which throws for a missing file.
        ASSERT_EQ(files.size(), 2U);
    }

    // The empire's turn file opened, and its turn played in a session.
    std::unique_ptr<ClassicSession> play(std::size_t index, std::string draftsText) {
        OpenedTurnFile file = opened(files.at(index).path);
        auto turn = openFor(file, file.fileEmpire, passwordOf(file), {}, ordersFolder);
        // The fatal form cannot be used in a function that returns a value, so a refusal is
        // recorded here and the caller gets a null session to check.
        EXPECT_TRUE(turn.ok()) << (turn.ok() ? "" : turn.error());
        if (!turn.ok()) return nullptr;
        return openPbemTurn(rules, file, turn.value(), std::move(draftsText));
    }
    std::string draftsText() const { return core::pathToUtf8(drafts); }
};

TEST_F(PbemSession, TheDraftIsGivenAgainCommandByCommand) {
    hostSimultaneous();
    auto session = play(0, draftsText());
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->mode, SessionMode::PlayByEmail);
    EXPECT_EQ(session->gameId, kPbemGameId);
    EXPECT_FALSE(session->turnOver);
    EXPECT_EQ(session->draftCommandCount, 0U) << "no draft yet";
    ASSERT_TRUE(session->pbemTurn.has_value());

    // The middle command names a system the game does not have. The draft is saved without a check
    // of it, so the refusal comes when the draft is given again.
    std::vector<game::cmd::Command> const given = {note(0, "first"), note(99999, "gone"), note(1, "second")};
    auto saved = saveDraft(*session->pbemTurn, given, drafts);
    ASSERT_TRUE(saved.ok()) << saved.error();
    EXPECT_EQ(saved.value(), drafts / "Gold_Rush__01.plr");

    session = play(0, draftsText());
    // The count is of the commands read from the draft, three, while the list holds the two that
    // the game accepted. The two numbers differ as soon as a command is refused.
    EXPECT_EQ(session->draftCommandCount, 3U);
    EXPECT_EQ(session->turnCommands, (std::vector<game::cmd::Command>{note(0, "first"), note(1, "second")}))
        << "the refused command is dropped";
    EXPECT_TRUE(session->battlesToShow.empty());

    ASSERT_TRUE(session->submit(note(2, "third")).ok);
    auto again = session->saveDraft();
    ASSERT_TRUE(again.ok()) << again.error();
    EXPECT_EQ(again.value(), saved.value()) << "the same file again";
    // Three again, but not the same three: the two accepted commands and the new one. The draft
    // was replaced, and the refused command is gone from it.
    EXPECT_EQ(loadDraft(*session->pbemTurn, drafts)->size(), 3U);

    auto without = play(0, "");
    EXPECT_EQ(without->draftCommandCount, 0U) << "no folder, no draft";
    EXPECT_TRUE(without->turnCommands.empty());
    auto const refused = without->saveDraft();
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(), "No folder to save the turn in.");
}

TEST_F(PbemSession, OnlyADraftOfExactlyThisTurnCounts) {
    hostSimultaneous();
    auto session = play(0, draftsText());
    // A reference into the session, which therefore has to live to the end of the test. The
    // reopened sessions get variables of their own for that reason.
    PbemTurn const& turn = *session->pbemTurn;
    std::vector<game::cmd::Command> const given = {note(0, "kept")};

    struct Case {
        char const* what;
        std::function<void(PbemTurn&)> change;
    };
    // Each change leaves the file name of the draft as it is, so the draft is found where it is
    // looked for. It must be turned down for what it says inside: the turn, the digest or the game
    // id.
    std::vector<Case> const cases = {
        {"the previous turn", [](PbemTurn& other) { other.turn -= 1; }},
        {"another view", [](PbemTurn& other) { other.digest += 1; }},
        {"another game of the same name", [](PbemTurn& other) { other.header.gameId += 1; }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        PbemTurn other = turn;
        c.change(other);
        ASSERT_TRUE(saveDraft(other, given, drafts).ok());
        EXPECT_FALSE(loadDraft(turn, drafts).has_value());
        auto reopened = play(0, draftsText());
        EXPECT_EQ(reopened->draftCommandCount, 0U);
        EXPECT_TRUE(reopened->turnCommands.empty());
    }

    folder.write(fs::path("drafts") / "Gold_Rush__01.plr", "VSTLDRFT and then nothing that reads");
    LogSince const log;
    EXPECT_FALSE(loadDraft(turn, drafts).has_value());
    auto damaged = play(0, draftsText());
    EXPECT_EQ(damaged->draftCommandCount, 0U);
    // Only the opening of the turn is told.
    EXPECT_EQ(log.count(".plr"), 0U) << "ignored silently: " << ::testing::PrintToString(log.lines());
    // The one line is that of the turn file being opened. A second would mean that the unreadable
    // draft was told after all.
    EXPECT_EQ(log.lines().size(), 1U) << ::testing::PrintToString(log.lines());

    // The file has to go first, because a folder cannot be made where a file of that name stands.
    fs::remove(drafts / "Gold_Rush__01.plr");
    fs::create_directories(drafts / "Gold_Rush__01.plr");
    EXPECT_FALSE(loadDraft(turn, drafts).has_value()) << "a folder is no draft";
    // Neither call has anything it can sensibly delete: a folder bears the draft's name, and then
    // the drafts folder itself is missing. Both have to return without an exception, which would
    // fail the test.
    deleteDraft(turn, drafts);
    deleteDraft(turn, folder.path() / "nowhere");
}

TEST_F(PbemSession, TheEndOfTheTurnWritesTheOrdersAndDeletesTheDraft) {
    hostSimultaneous();
    auto session = play(0, draftsText());
    ASSERT_TRUE(session->submit(note(0, "Home")).ok);
    ASSERT_TRUE(session->saveDraft().ok());
    fs::path const draft = drafts / "Gold_Rush__01.plr";
    ASSERT_TRUE(fs::exists(draft));

    // A file where the folder should be: the folder cannot be made.
    fs::path const blocked = folder.write("blocked", "a file");
    session->pbemTurn->ordersFolder = blocked / "outbox";
    // Taken before the failed attempt. It must not move then, and it goes up by exactly one when
    // the orders are written.
    std::uint64_t const counter = session->changeCounter;
    LogSince const log;
    session->endTurn();
    std::string const cannot = core::pathToUtf8(blocked / "outbox") + ": cannot create the folder";
    EXPECT_EQ(session->pbemError, cannot);
    EXPECT_EQ(log.count("PBEM: " + cannot), 1U);
    // A failed end leaves the turn open, with no orders path and with the draft in place, so the
    // same session can try again once the folder is usable.
    EXPECT_FALSE(session->turnOver);
    EXPECT_TRUE(session->ordersPath.empty());
    EXPECT_TRUE(fs::exists(draft)) << "the draft stays while the orders are not written";
    EXPECT_EQ(session->changeCounter, counter);

    EXPECT_EQ(log.count("Play by e-mail: wrote"), 0U) << "the failure is told once";
    // The same session goes on with a folder that can be made. Its success must also clear the
    // error left by the first attempt.
    session->pbemTurn->ordersFolder = ordersFolder;
    session->endTurn();
    // The text searched for stops before the number of the turn, so the test does not depend on
    // the turn the sample game is at.
    EXPECT_EQ(log.count("Play by e-mail: wrote the orders file " + core::pathToUtf8(ordersFolder / "Gold_Rush__01.plr") +
                        " (1 orders, turn "),
              1U);
    EXPECT_TRUE(session->pbemError.empty());
    EXPECT_TRUE(session->turnOver);
    EXPECT_EQ(session->ordersPath, core::pathToUtf8(ordersFolder / "Gold_Rush__01.plr"));
    EXPECT_TRUE(fs::is_regular_file(ordersFolder / "Gold_Rush__01.plr"));
    EXPECT_FALSE(fs::exists(draft)) << "the draft goes once the orders are written";
    EXPECT_EQ(session->changeCounter, counter + 1);

    game::CommandResult const late = session->submit(note(1, "late"));
    EXPECT_FALSE(late.ok);
    EXPECT_EQ(late.text, kOrdersSaved);
    auto const refused = session->saveDraft();
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(), "The orders of this turn are already saved for the host.");
    EXPECT_FALSE(fs::exists(draft)) << "the draft folder is left alone";

    // A session that was not opened from a turn file has no turn to save a draft for, and saving
    // must say so instead of writing anything.
    auto const local = makeSession(sampleGame({kHuman, kComputer}, true), game::EmpireId{0});
    EXPECT_EQ(local->saveDraft().error(), "This is not a play-by-e-mail game.");
}

TEST_F(PbemSession, EachTurnFileOpenedOrRefusedIsALineOfTheProgramsLog) {
    hostSimultaneous();
    LogSince const log;
    auto session = play(0, draftsText());
    ASSERT_NE(session, nullptr);
    std::string const first = core::pathToUtf8(files.at(0).path);
    EXPECT_EQ(log.count("Play by e-mail: opened the turn file " + first + " of '"), 1U);

    OpenedTurnFile other = opened(files.at(1).path);
    auto refused = openFor(other, other.fileEmpire, "not the password", {}, ordersFolder);
    ASSERT_FALSE(refused.ok());
    std::string const second = core::pathToUtf8(files.at(1).path);
    // The log adds one to the index, so empire 1 of the file appears as empire 2. The reason
    // follows the colon and is looked for separately below.
    EXPECT_EQ(log.count("Play by e-mail: the turn file " + second + " is refused for empire " +
                        std::to_string(other.fileEmpire + 1) + ": "),
              1U)
        << "empires are numbered from 1, as the screens number them";
    EXPECT_EQ(log.count(refused.error()), 1U);
    EXPECT_EQ(log.count("not the password"), 0U) << "no password is ever logged";

    // This refusal comes while the file is read, before an empire is chosen, so its line has no
    // empire number.
    fs::path const broken = folder.write("broken.trn", "not a turn file");
    EXPECT_FALSE(openTurnFile(*rules, broken).ok());
    EXPECT_EQ(log.count("Play by e-mail: the turn file " + core::pathToUtf8(broken) + " is refused: "), 1U);
}

TEST_F(PbemSession, ATurnBasedTurnOfAnotherEmpireIsOverFromTheStart) {
    // The opened file and the turn are put together by hand, because the host writes no file for
    // an empire that is waiting in a turn-based game.
    game::GameState state = atAPlayerTurn(sampleGame({kHuman, kHuman}, false));
    game::EmpireId const playing = state.player_turn.empire;
    ASSERT_TRUE(playing.isSome());
    game::EmpireId const waiting{1 - playing.value};

    OpenedTurnFile file;
    file.header = header;
    file.state = state;
    file.digest = game::stateDigest(state);
    PbemTurn turn;
    turn.header = header;
    turn.empire = waiting.value;
    turn.turn = state.turn;
    turn.turnBased = true;
    turn.digest = file.digest;
    turn.ordersFolder = ordersFolder;
    // A draft that fits this turn in full is really there. A count of zero below then shows that
    // it was not loaded, and not that none was found.
    ASSERT_TRUE(saveDraft(turn, {note(0, "early")}, drafts).ok());

    auto session = openPbemTurn(rules, file, turn, draftsText());
    EXPECT_TRUE(session->turnOver);
    EXPECT_EQ(session->draftCommandCount, 0U) << "no draft loaded";
    EXPECT_TRUE(session->turnCommands.empty());
    // The second command moves a vehicle that the waiting empire owns. The refusal can only come
    // from the turn, and it must be the same for both kinds of command.
    for (game::cmd::Command const& command : {note(0, "mine"), moveOrder(firstVehicleOf(state, waiting))}) {
        game::CommandResult const refused = session->submit(command);
        EXPECT_FALSE(refused.ok);
        EXPECT_EQ(refused.text, kNotYourTurn);
    }
    session->endTurn();
    EXPECT_FALSE(fs::exists(ordersFolder)) << "no orders for a turn that is not the empire's";

    turn.empire = playing.value;
    // The state is set again, so the second opening does not depend on what the first one left in
    // the file.
    file.state = state;
    auto own = openPbemTurn(rules, file, turn, draftsText());
    EXPECT_FALSE(own->turnOver);
    EXPECT_TRUE(own->submit(note(0, "mine")).ok);
}

// Every file under the folder, read whole.
std::vector<std::string> filesUnder(fs::path const& root) {
    std::vector<std::string> contents;
    // An iterator made without a path marks the end, so an empty folder gives an empty list.
    for (fs::recursive_directory_iterator it(root), end; it != end; ++it) {
        if (it->is_regular_file()) contents.push_back(vastrel::test::readFile(it->path()));
    }
    return contents;
}

TEST_F(PbemSession, TwoEmpiresPlayTheirTurnsThroughTheHost) {
    // Kept as the host left it, at the turn the files were made for. The turn after the orders
    // have run is compared with it at the end.
    game::GameState hosted = hostGame({kHuman, kHuman, kComputer}, true);
    files = hostTurn(hosted);
    ASSERT_EQ(files.size(), 2U);
    LogSince const log;

    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(i);
        // The notes differ by player as well as by letter, so orders that ended up with the wrong
        // empire would show.
        std::string const tag = "player " + std::to_string(i);
        std::vector<game::cmd::Command> const commands = {note(0, tag + " a"), note(1, tag + " b"),
                                                          note(2, tag + " c")};
        auto first = play(i, draftsText());
        ASSERT_NE(first, nullptr);
        for (game::cmd::Command const& command : commands) ASSERT_TRUE(first->submit(command).ok);
        ASSERT_TRUE(first->saveDraft().ok());
        // The first session is gone before the turn is opened again, so the commands of the second
        // can only come from the draft on disk.
        first.reset();

        auto second = play(i, draftsText());
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->draftCommandCount, 3U);
        EXPECT_EQ(second->turnCommands, commands);
        second->endTurn();
        ASSERT_TRUE(second->turnOver) << second->pbemError;
        EXPECT_EQ(second->ordersPath, core::pathToUtf8(ordersFolder / net::ordersFileName(second->header,
                                                                                        second->pbemTurn->empire)));
    }
    EXPECT_TRUE(fs::is_empty(drafts)) << "both drafts went with their orders";

    // The host side starts from the saved game on disk and not from the state in memory, so the
    // way through the file is tested as well.
    auto loaded = game::loadSavedGame(gamePath, rules->dataSetSizes());
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    // Only the state is moved out. The header stays whole in the loaded result and is used by the
    // next call.
    game::GameState state = std::move(loaded.value().state);
    auto ran = net::runPbemOrders(*rules, state, loaded.value().header, ordersFolder, host.pbemBox, false);
    ASSERT_TRUE(ran.ok()) << ran.error();
    net::PbemTurnOutcome const& outcome = ran.value();
    // The first warning is read only if the check fails, and then the list is not empty.
    EXPECT_TRUE(outcome.warnings.empty()) << outcome.warnings.front();
    EXPECT_EQ(outcome.orders, (std::vector<std::string>{state.empires[0].name, state.empires[1].name}));
    EXPECT_TRUE(outcome.playedByComputer.empty());
    EXPECT_EQ(outcome.turnAfter, outcome.turnBefore + 1);
    EXPECT_EQ(state.turn, hosted.turn + 1);
    // Each player wrote a note with b for system 1 and one with c for system 2. One of each is
    // looked up, in a different empire, to see that both orders files were applied to their own
    // sender.
    EXPECT_EQ(state.empires[0].knowledge.notes.at(1), "player 0 b");
    EXPECT_EQ(state.empires[1].knowledge.notes.at(2), "player 1 c");

    for (std::string const& password : passwords) {
        EXPECT_EQ(log.count(password), 0U) << "a typed password in the log";
        // Covers the turn files, the orders and the saved game in the test's folder, and what the
        // client keeps in the user folder.
        for (fs::path const& root : {folder.path(), client::userFolder()}) {
            for (std::string const& content : filesUnder(root)) {
                // The files are searched as whole strings, which may hold zero bytes, so a
                // password behind binary data is found too.
                EXPECT_EQ(content.find(password), std::string::npos) << "a typed password in a file";
            }
        }
    }
}

}  // namespace
}  // namespace vastrel::client::classic::testing
