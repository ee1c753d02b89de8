// The Play by E-mail screen in a real window, run by the front-screen
// runner on turn files the host side writes: what it shows of a file, its
// errors, the two-step trust in a changed host key and agreement to show an
// old password's form, the empty folder, the ways back, and that no typed
// password stays in the screen or reaches the log.
#include "core/text_encoding.h"
#include "support/this_process.h"
#include "client/classic/front/front_runner.h"
#include "client/classic/front/multiplayer_screen.h"
#include "client/classic/front/pbem_screen.h"
#include "client/script/input_script.h"
#include "net/legacy_password.h"
#include "pbem/orders_file.h"

#include "client/classic/kit_scene.h"
#include "client/classic/recent_log.h"
#include "client/pbem_fixture.h"

#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;

// The host side of the fixture, set up and torn down by the window test.
struct PbemHost final : testing::PbemClientTest {
    // Google Test leaves TestBody pure, so an empty one is needed before the fixture can be held
    // as a plain member. The using lines make the fixture's members public, for the scene to call
    // SetUp and TearDown itself and to reach the host's data.
    void TestBody() override {}
    using PbemClientTest::SetUp;
    using PbemClientTest::TearDown;
    using PbemClientTest::folder;
    using PbemClientTest::rules;
    using PbemClientTest::host;
    using PbemClientTest::otherHost;
    using PbemClientTest::passwords;
    using PbemClientTest::hostGame;
    using PbemClientTest::hostTurn;
    using PbemClientTest::remade;
    using PbemClientTest::readBack;
    using PbemClientTest::put;
    using PbemClientTest::opened;
};

using classic::test::KitScene;
using classic::test::kSceneHeight;
using classic::test::kSceneWidth;
using classic::test::runScriptScene;
using testing::kComputer;
using testing::kHuman;

// The whole text must match, not a part of it. It reads what the item recorder holds, so recording
// has to be on, as SetUp leaves it.
bool tagShown(std::string_view text) {
    auto const& tags = script::recordedTags();
    return std::any_of(tags.begin(), tags.end(), [&](script::UiItem const& tag) { return tag.text == text; });
}

// Read in binary, so the bytes come back unchanged on Windows too. A file that can't be opened
// gives an empty string and no error, so a caller comparing two readings must first check that
// there was something to read.
std::string fileText(fs::path const& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// What the input-script recorder asks before it writes typed text: whether
// the field being typed into is a password field.
bool typingIntoPasswordField() {
    ImGuiContext const* const context = ImGui::GetCurrentContext();
    // ImGui keeps the state of the field last edited after it loses the focus. The ID must
    // therefore equal the active one, or a password field already left would still count as being
    // typed into.
    ImGuiInputTextState const& state = context->InputTextState;
    return context->ActiveId != 0 && state.ID == context->ActiveId &&
           (state.Flags & ImGuiInputTextFlags_Password) != 0;
}

// Looks at the whole buffer, not just up to the first zero: a field whose first character was
// zeroed but which still holds the rest of a password fails here.
bool allZero(PbemField const& field) {
    return std::all_of(field.begin(), field.end(), [](char c) { return c == '\0'; });
}

using Sized = gfx::test::SizedDeviceTest<kSceneWidth, kSceneHeight>;

// Joins a real window, the host side and a user folder of its own. A test prepares a turn file,
// calls run() with a script and a callback that samples the screen, then checks what run() leaves
// in the members below.
class PbemScreenScene : public Sized {
protected:
    // The device comes first because the scene is built on it. If the assertion near the end
    // fails, Google Test skips the test's body but still calls TearDown.
    void SetUp() override {
        Sized::SetUp();
        host.SetUp();
        scene = std::make_unique<KitScene>(*device);
        // A user folder of each test's own, named relative to the working
        // folder so that the screenshots show the same folder on every
        // computer; it starts empty.
        auto const* info = ::testing::UnitTest::GetInstance()->current_test_info();
        userFolder = fs::path("pbem-user") / info->name();
        std::error_code ignored;
        fs::remove_all(userFolder, ignored);
        vastrel::test::setVariable("VASTREL_USER_DIR", vastrel::core::pathToUtf8(userFolder));
        // Everything logged, so that no typed password hides below the level.
        logLevel = core::logLevel();
        core::setLogLevel(core::LogLevel::Debug);
        ASSERT_TRUE(ImGui_ImplSDL3_InitForOther(gfx::test::testWindow()));
        script::setItemRecording(true);
    }
    // Undone in reverse: the SDL backend is shut down while the scene is still there, and the
    // scene, which was given the device, goes before the base class tears down.
    void TearDown() override {
        script::setItemRecording(false);
        ImGui_ImplSDL3_Shutdown();
        core::setLogLevel(logLevel);
        scene.reset();
        std::error_code ignored;
        fs::remove_all(userFolder, ignored);
        host.TearDown();
        Sized::TearDown();
    }

    // The first empire's turn file of the host's turn of `state`.
    fs::path firstTurnFile(game::GameState const& state) {
        // Each written file is opened to see whose it is, so nothing depends on the order or the
        // names in which the host writes them.
        for (net::WrittenTurnFile const& file : host.hostTurn(state)) {
            if (host.opened(file.path).fileEmpire == 0) return file.path;
        }
        // A fatal assertion can't be used in a function that returns a value. The failure is
        // recorded and the caller goes on with an empty path.
        ADD_FAILURE() << "no turn file for the first empire";
        return {};
    }
    fs::path firstTurnFile() { return firstTurnFile(host.hostGame({kHuman, kHuman, kComputer}, true)); }

    // The file copied into the pbem folder, by its path there.
    static fs::path listed(fs::path const& file, std::string const& name) {
        // This must be a folder that exists already, since copy_file creates none.
        fs::path const into = pbemFolder() / name;
        // Removed first: MinGW-w64's copy_file refuses to overwrite.
        fs::remove(into);
        fs::copy_file(file, into);
        return into;
    }

    // Runs the script over the front-screen runner started on `first`;
    // `each` runs after every frame with the runner.
    void run(std::unique_ptr<FrontScreen> first, std::string const& text, std::string const& prefix,
             std::function<void(FrontRunner&)> const& each = {}) {
        std::vector<learn::Problem> problems;
        std::optional<script::InputScript> const parsed = script::parseInputScript(text, "pbem.vsc", problems);
        // A script that doesn't parse ends only run(), not the test that called it; the test goes
        // on with the members unchanged.
        ASSERT_TRUE(parsed.has_value()) << (problems.empty() ? "" : problems[0].text());
        script::ScriptRunner runner(*parsed, "pictures");
        script::test::TestProbe probe;
        probe.gameRunning = true;
        // The runner and its screens end with run(), so a callback must copy what it wants to keep
        // and hold no pointer to a screen.
        FrontRunner fronts(std::move(first));
        int frame = 0;
        runScriptScene(
            *device, *scene, runner, probe, prefix, 400,
            [&] {
                MenuContext menu;
                menu.rules = host.rules;
                menu.fonts = &scene->fonts;
                menu.textures = &scene->textures;
                menu.scale = scene->placement.scale;
                menu.originX = scene->placement.originX;
                menu.originY = scene->placement.originY;
                // Time is counted in frames, not read from a clock: the first frame is at 0 and
                // the 31st at 0.5 seconds, however fast the computer draws.
                menu.time = frame++ / 60.0;
                fronts.frame(std::move(menu));
            },
            [&] {
                // By now the frame is drawn, so the callback sees its result, and what it changes
                // in a screen takes effect from the next frame.
                if (each) each(fronts);
            });
        // Both are checked because a script may run out of frames without having failed. Neither
        // stops run(), so the results are still gathered for the test.
        EXPECT_FALSE(runner.failed()) << runner.failureText();
        EXPECT_TRUE(runner.finished());
        // Taken out before the runner is destroyed. It is null when no turn was started, which is
        // how the tests tell a refusal from a success.
        session = fronts.takeSession();
        last = dynamic_cast<PbemScreen*>(fronts.current()) != nullptr;
        if (dynamic_cast<MultiplayerScreen const*>(fronts.current()) != nullptr) shownAtEnd = "multiplayer";
    }

    PbemHost host;
    fs::path userFolder;
    core::LogLevel logLevel = core::LogLevel::Info;
    std::unique_ptr<KitScene> scene;
    std::unique_ptr<ClassicSession> session;
    bool last = false;
    std::string shownAtEnd;
};

// Null when another screen is in front, as after Escape or Back, so a callback must test it on
// each frame.
PbemScreen* pbemOf(FrontRunner& fronts) { return dynamic_cast<PbemScreen*>(fronts.current()); }

TEST_F(PbemScreenScene, OpensOnTheFirstFrameAndPlaysTheTurnWithoutKeepingThePassword) {
    fs::path const path = listed(firstTurnFile(), "gold.turn");
    bool openedAtOnce = false;
    bool typedAsPassword = false;
    int frames = 0;
    PbemField passwordSeen{};
    run(makePbemScreen(path.string()),
        "wait 3\n"
        "screenshot opened\n"
        "click item Password\n"
        "text \"ann's long secret\"\n"
        "wait 1\n"
        "click item \"Play Turn\"\n"
        "wait 3\n",
        "pbem_screen", [&](FrontRunner& fronts) {
            if (PbemScreen* screen = pbemOf(fronts)) {
                // Only the first frame counts, before the script has clicked anything: the path
                // given to the screen is enough to open the file and choose the empire.
                if (frames++ == 0) openedAtOnce = screen->opened.has_value() && screen->chosenEmpire == 0;
                if (!fieldText(screen->password).empty()) {
                    // Copied on each frame where the field holds something, so the copy ends as
                    // the full text even when the screen empties the field later.
                    passwordSeen = screen->password;
                    // One frame is enough. The field still holds its text after the click on Play
                    // Turn has taken the focus away, so a later frame may not undo the finding.
                    typedAsPassword = typedAsPassword || typingIntoPasswordField();
                }
            }
        });
    EXPECT_TRUE(typedAsPassword);
    EXPECT_FALSE(testing::loggedLately("ann's long secret"));
    EXPECT_TRUE(openedAtOnce);
    // Shows that the text did reach the field; without this the check of the log could pass with
    // nothing typed.
    EXPECT_EQ(fieldText(passwordSeen), "ann's long secret");
    ASSERT_NE(session, nullptr);
    ASSERT_TRUE(session->pbemTurn.has_value());
    EXPECT_EQ(session->pbemTurn->empire, 0);
    EXPECT_EQ(session->pbemTurn->ordersFolder, path.parent_path());
}

// The script presses the buttons while the callback swaps the path underneath: broken file, good
// file with the choice dropped, then no path. That gives three different errors in a known order.
TEST_F(PbemScreenScene, ErrorsShowInRedAndARefusedFileKeepsThePasswords) {
    fs::path const path = firstTurnFile();
    fs::path const broken = host.folder.write("broken.turn", "not a turn file");
    std::vector<std::string> seen;
    PbemField kept{};
    int step = 0;
    run(makePbemScreen(path.string()),
        "wait 2\n"
        "click item Password\n"
        "text \"typed secret\"\n"
        "wait 2\n"
        "click item Open\n"
        "wait 2\n"
        "click item Open\n"
        "wait 2\n"
        "click item \"Play Turn\"\n"
        "wait 2\n"
        "click item Open\n"
        "wait 2\n",
        "pbem_errors", [&](FrontRunner& fronts) {
            PbemScreen* screen = pbemOf(fronts);
            if (screen == nullptr) return;
            // An error stays up for several frames, so only a change is added. The count of errors
            // then tells the callback how far the script has come.
            if (!screen->error.empty() && (seen.empty() || seen.back() != screen->error)) {
                EXPECT_TRUE(tagShown(screen->error)) << screen->error;
                seen.push_back(screen->error);
            }
            // Once the password is typed, the path is pointed at the broken file for the first
            // click on Open. The change is made directly, so the script needn't clear and retype
            // the path.
            if (step == 0 && !fieldText(screen->password).empty()) {
                setFieldText(screen->pathText, broken.string());
                step = 1;
            } else if (step == 1 && seen.size() == 1) {
                // Copied while the refusal is showing, to prove that a file that can't be opened
                // leaves the typed password in its field.
                kept = screen->password;
                setFieldText(screen->pathText, path.string());
                step = 2;
            } else if (step == 2 && screen->opened) {
                // Opened again: the choice dropped, Play Turn must refuse.
                screen->chosenEmpire = -1;
                step = 3;
            } else if (step == 3 && seen.size() == 2) {
                setFieldText(screen->pathText, "");
                step = 4;
            }
        });
    ASSERT_EQ(seen.size(), 3U);
    EXPECT_NE(seen[0].find("turn file"), std::string::npos) << seen[0];
    EXPECT_EQ(fieldText(kept), "typed secret");
    EXPECT_EQ(seen[1], "Choose your empire.");
    EXPECT_EQ(seen[2], "Choose a turn file.");
    EXPECT_EQ(session, nullptr);
}

TEST_F(PbemScreenScene, AChangedHostKeyIsTrustedOnlyAfterTheSecondPress) {
    // This computer trusts the host's key from an earlier turn; the new file
    // is signed by another.
    fs::path const first = firstTurnFile();
    {
        OpenedTurnFile file = host.opened(first);
        TurnOpenOptions options;
        options.knownHostsPath = knownHostsPath();
        std::string password = host.passwords[0];
        std::string none;
        ASSERT_TRUE(openTurnForEmpire(file, 0, password, {}, none, options).ok());
    }
    std::string const trusted = fileText(knownHostsPath());
    // The last check compares this file with itself after the run; two missing files would compare
    // equal, so it must hold a key now.
    ASSERT_FALSE(trusted.empty());
    fs::path const changed =
        listed(host.put("changed.turn", host.remade(PbemHost::readBack(first), host.passwords[0],
                                                    [](game::GameState&) {}, host.otherHost)),
               "changed.turn");
    // Each value starts as the failing one. Should the script never reach a step, afterCancel is
    // still true and the test fails.
    struct Seen {
        bool afterCancel = true;
        bool remembered = false;
        bool clearedByOpen = false;
        std::string refusal;
    } seen;
    int step = 0;
    run(makePbemScreen(changed.string()),
        "wait 2\n"
        "click item \"Trust the New Key...\"\n"
        "wait 2\n"
        "click item Cancel##key\n"
        "wait 2\n"
        "click item \"Trust the New Key...\"\n"
        "wait 2\n"
        "screenshot changed_key\n"
        "click item \"Yes, Trust It\"\n"
        "wait 2\n"
        "click item Open\n"
        "wait 2\n"
        "click item Password\n"
        "text \"ann's long secret\"\n"
        "wait 1\n"
        "click item \"Play Turn\"\n"
        "wait 2\n",
        "pbem_trust", [&](FrontRunner& fronts) {
            PbemScreen* screen = pbemOf(fronts);
            if (screen == nullptr) return;
            // confirming is 1 while the question is open and 0 once it is closed. The trust is
            // read on the frame that closes it, to show that Cancel granted nothing.
            if (step == 0 && screen->confirming == 1) step = 1;
            if (step == 1 && screen->confirming == 0) {
                seen.afterCancel = screen->options.trustNewKey;
                step = 2;
            }
            // The message is looked for one frame after the trust is set, when the screen has been
            // drawn with it in place from the start.
            if (step == 2 && screen->options.trustNewKey) step = 3;
            else if (step == 3) {
                seen.remembered = tagShown("You trust the new key: it is remembered when your turn opens.");
                step = 4;
            }
            // Nothing but the click on Open comes between, so opening a file drops the trust given
            // before and the question must be answered anew.
            if (step == 4 && !screen->options.trustNewKey) {
                seen.clearedByOpen = true;
                step = 5;
            }
            if (!screen->error.empty()) seen.refusal = screen->error;
        });
    EXPECT_FALSE(seen.afterCancel);
    EXPECT_TRUE(seen.remembered);
    EXPECT_TRUE(seen.clearedByOpen);
    EXPECT_NE(seen.refusal.find("but this computer trusts"), std::string::npos) << seen.refusal;
    EXPECT_EQ(session, nullptr);
    // Unchanged byte for byte: agreeing to the new key and then losing that trust wrote nothing to
    // the known hosts.
    EXPECT_EQ(fileText(knownHostsPath()), trusted);
}

TEST_F(PbemScreenScene, AnOldPasswordMovesOnlyWithAgreementAndTheFieldsEmptyAfterARefusal) {
    std::string const oldPassword = "old secret";
    // A game of the old release: the empire's password is still in the old
    // form, in the file's header and in its view alike.
    std::string const legacy = net::legacyVerifier(net::legacyPasswordHash(oldPassword));
    game::GameState state = host.hostGame({kHuman, kHuman, kComputer}, true);
    state.empires[0].password_check.clear();
    net::TurnFile file = PbemHost::readBack(firstTurnFile(state));
    auto view = net::openTurnView(file, std::nullopt);
    ASSERT_TRUE(view.ok()) << view.error();
    game::GameState seenByEmpire = game::decodeGameState(view.value().state).value();
    seenByEmpire.empires[0].password_check = legacy;
    file.verifier = legacy;
    // The view was changed, so its digest is computed again from the edited state and the view is
    // put back into the file.
    net::placeTurnView(file,
                       net::TurnView{game::stateDigest(seenByEmpire), game::encodeGameState(seenByEmpire).value()},
                       host.host);
    // Signed last, after both the header's verifier and the view have changed, so that the
    // signature covers the file as it now stands.
    net::signTurnFile(file, host.host.pbemSigning);
    fs::path const path = listed(host.put("legacy.turn", file), "legacy.turn");
    std::string refusal;
    bool emptiedAfterRefusal = false;
    // The first Play Turn comes without agreement and must be refused. Both passwords are then
    // typed again, the agreement is given in its two presses, and the second Play Turn must
    // succeed.
    run(makePbemScreen(path.string()),
        "wait 2\n"
        "click item Password\n"
        "text \"old secret\"\n"
        "click item \"New password\"\n"
        "text \"a new long secret\"\n"
        "wait 1\n"
        "click item \"Play Turn\"\n"
        "wait 2\n"
        "click item Password\n"
        "text \"old secret\"\n"
        "click item \"New password\"\n"
        "text \"a new long secret\"\n"
        "click item \"The Key Matches: Agree...\"\n"
        "wait 2\n"
        "screenshot legacy\n"
        "click item \"Yes, Show It Once\"\n"
        "wait 2\n"
        "click item \"Play Turn\"\n"
        "wait 3\n",
        "pbem_legacy", [&](FrontRunner& fronts) {
            PbemScreen* screen = pbemOf(fronts);
            // Only the first refusal is kept. The fields are examined on that same frame, before
            // the script types into them again.
            if (screen == nullptr || screen->error.empty() || !refusal.empty()) return;
            refusal = screen->error;
            emptiedAfterRefusal = allZero(screen->password) && allZero(screen->newPassword);
        });
    EXPECT_NE(refusal.find("your old password's form, once"), std::string::npos) << refusal;
    EXPECT_FALSE(testing::loggedLately(oldPassword));
    EXPECT_FALSE(testing::loggedLately("a new long secret"));
    EXPECT_TRUE(emptiedAfterRefusal);
    ASSERT_NE(session, nullptr);
    ASSERT_TRUE(session->pbemTurn.has_value());
    // The orders file shows the host the old form, once.
    auto const written = writePbemOrders(*session->pbemTurn, {});
    ASSERT_TRUE(written.ok()) << written.error();
    std::string const bytes = fileText(written.value());
    // Decoded with the host's own key box, as the host would. The hash found must be the one from
    // which the turn file's old verifier was made.
    auto const orders = net::decodeOrdersFile(
        std::span<std::uint8_t const>(reinterpret_cast<std::uint8_t const*>(bytes.data()), bytes.size()),
        host.host.pbemBox);
    ASSERT_TRUE(orders.ok()) << orders.error();
    EXPECT_EQ(orders.value().oldPasswordHash, net::legacyPasswordHash(oldPassword));
}

TEST_F(PbemScreenScene, AnEmptyFolderSaysSoUntilTheScreenIsMadeAgainAndBothWaysLeadBack) {
    fs::path const path = firstTurnFile();
    bool noneAtFirst = false;
    bool noneAfterAdding = false;
    int frames = 0;
    run(makePbemScreen(""), "wait 4\nkey Escape\nwait 2\n", "pbem_empty", [&](FrontRunner& fronts) {
        if (pbemOf(fronts) == nullptr) return;
        ++frames;
        // The file is added after the first frame was drawn. Two frames later the screen still
        // says there is none, so the folder is not read again on each frame.
        if (frames == 1) {
            noneAtFirst = tagShown("None. Put the turn file there, or type its full path above.");
            fs::copy_file(path, pbemFolder() / "later.turn");
        }
        if (frames == 3) noneAfterAdding = tagShown("None. Put the turn file there, or type its full path above.");
    });
    EXPECT_TRUE(noneAtFirst);
    EXPECT_TRUE(noneAfterAdding);
    EXPECT_EQ(shownAtEnd, "multiplayer");

    bool listed = false;
    // A new screen over the same folder, which now holds later.turn. The click can succeed only if
    // the file is listed, and it opens the file without a path being typed.
    run(makePbemScreen(""), "wait 2\nclick item later.turn\nwait 2\nclick item Back\nwait 2\n", "pbem_back",
        [&](FrontRunner& fronts) {
            if (PbemScreen* screen = pbemOf(fronts); screen != nullptr && screen->opened) listed = true;
        });
    EXPECT_TRUE(listed);
    EXPECT_EQ(shownAtEnd, "multiplayer");
}

}  // namespace
}  // namespace vastrel::client::classic
