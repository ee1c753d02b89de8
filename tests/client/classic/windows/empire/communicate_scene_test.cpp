// The Communicate window in a real window, over a two-empire game of the
// sample data set in contact with the test installation's pictures and
// classic fonts, driven by an input script as a player would: a received
// trade offer read, the same offer viewed while the answer is written, and
// a treaty proposal written on the writing page, and a trade of minerals
// for a planet filled in the package editor and sent;
// captured and held against the stored pictures.
#include "client/classic/kit/screen.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/mode/make_screen.h"
#include "client/classic/windows/user_folder_override.h"
#include "client/classic/windows/window_script.h"
#include "client/sample_game.h"
#include "game/diplomacy/message_types.h"
#include "game/diplomacy/package_items.h"
#include "game/commands/records/diplomacy_commands.h"
#include "game/model/colony.h"
#include "game/model/empire.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace vastrel::client::classic {
namespace {

using test::kSceneHeight;
using test::kSceneWidth;

using CommunicateScene = gfx::test::SizedDeviceTest<kSceneWidth, kSceneHeight>;

// The id links the stored offer to the window: gameInContact gives it to the message, and a test
// passes it as args.index to open the window on that message.
constexpr std::int32_t kOfferId = 70;

// Sets the minerals and leaves other amounts at their defaults. The last test also uses it to
// build the expected package, so a change here alters both the fixture and that expectation.
game::PackageItem minerals(std::int64_t amount) {
    game::PackageItem item;
    item.kind = game::kItemResources;
    item.amount.minerals = amount;
    return item;
}

// Both empires in contact, and their trade offer of this turn to us.
std::unique_ptr<ClassicSession> gameInContact() {
    std::unique_ptr<ClassicSession> session =
        testing::makeSession(testing::sampleGame({testing::kHuman, testing::kComputer}, true), game::EmpireId{0});
    game::GameState& state = session->state;
    // Contact is held separately by each empire, indexed by the other's id, so both directions are
    // set.
    state.empires[0].relations[1].contact = 1;
    state.empires[1].relations[0].contact = 1;
    game::Message offer;
    offer.id = kOfferId;
    offer.from_empire = game::EmpireId{1};
    offer.to_empire = game::EmpireId{0};
    offer.type = game::kMessageProposeTrade;
    offer.text = "Our minerals for yours, and more.";
    // The packages are seen from the sender's side: they give 5000 minerals and ask 2000 of us.
    offer.offer = {minerals(5000)};
    offer.request = {minerals(2000)};
    // Dated to the current turn and marked delivered, so that it stands as an offer received now
    // and not as an old one.
    offer.sent_turn = state.turn;
    offer.dated = state.turn;
    offer.delivered = 1;
    state.messages.push_back(std::move(offer));
    return session;
}

// Plays the script over a single Communicate window. The flag `open` goes in as true and comes
// back as the last result of draw: once draw returns false the window is not drawn again, though
// the script may go on running for its remaining waits.
testing::ScriptRun play(gfx::Device& device, ClassicSession& session, ScreenArgs args, std::string const& text,
                        bool& open) {
    std::unique_ptr<Screen> const window = makeScreen(ScreenId::Communicate, std::move(args));
    return testing::runWindowScript(device, text, "communicate", &session, 600, [&](UiContext& ui) {
        ui.currentScreen = ScreenId::Communicate;
        if (open) open = window->draw(ui);
    });
}

TEST_F(CommunicateScene, TheirTradeOfferReceived) {
    std::unique_ptr<ClassicSession> const session = gameInContact();
    // Declared before the override, so that it is destroyed after it: the folder is still there
    // for as long as the override points at it.
    vastrel::test::TempFolder user;
    testing::UserFolderOverride const pointed(user.path());
    ScreenArgs args;
    args.empire = 1;
    // Naming the message opens the window on the received offer. The tests that leave index unset
    // get the writing page.
    args.index = kOfferId;
    bool open = true;
    testing::ScriptRun const run = play(*device, *session, std::move(args), "wait 3\nscreenshot received\n", open);
    EXPECT_TRUE(run.finished) << run.failure;
    EXPECT_FALSE(run.failed) << run.failure;
    EXPECT_EQ(run.pictures, (std::vector<std::string>{"received"}));
    EXPECT_TRUE(open);
}

// The offer is in the game but is not named in the arguments, so the window starts on the writing
// page, where "View Trade" brings up the offer being answered.
TEST_F(CommunicateScene, TheirOfferViewedWhileAnsweringIt) {
    std::unique_ptr<ClassicSession> const session = gameInContact();
    vastrel::test::TempFolder user;
    testing::UserFolderOverride const pointed(user.path());
    ScreenArgs args;
    args.empire = 1;
    bool open = true;
    testing::ScriptRun const run =
        play(*device, *session, std::move(args), "wait 3\nclick item \"View Trade\"\nwait 3\nscreenshot offer\n", open);
    EXPECT_TRUE(run.finished) << run.failure;
    EXPECT_FALSE(run.failed) << run.failure;
    EXPECT_EQ(run.pictures, (std::vector<std::string>{"offer"}));
    EXPECT_TRUE(open);
}

TEST_F(CommunicateScene, ATreatyProposalWritten) {
    std::unique_ptr<ClassicSession> const session = gameInContact();
    // Without the waiting offer there is nothing to answer, so the type list and the stored
    // picture show a plain first message.
    session->state.messages.clear();
    vastrel::test::TempFolder user;
    testing::UserFolderOverride const pointed(user.path());
    ScreenArgs args;
    args.empire = 1;
    bool open = true;
    std::string const text = "wait 3\n"
                             "click item ##type\n"
                             "wait 3\n"
                             "click item \"Propose Treaty\"\n"
                             "wait 3\n"
                             "screenshot proposal\n";
    testing::ScriptRun const run = play(*device, *session, std::move(args), text, open);
    EXPECT_TRUE(run.finished) << run.failure;
    EXPECT_FALSE(run.failed) << run.failure;
    EXPECT_EQ(run.pictures, (std::vector<std::string>{"proposal"}));
    EXPECT_TRUE(open);
}

// A planet of theirs in our home system, where we see it; its name.
std::string theirPlanetAtOurHome(game::GameState& state) {
    game::System const& home = *state.findSystem(state.empires[0].home_system);
    for (game::ObjectId const id : home.objects) {
        game::Object const* const object = state.findObject(id);
        auto const slot = static_cast<std::size_t>(id.value);
        // Colonies are indexed by object id, so a planet is free when its slot lies past the end
        // or is empty. Planets already settled are passed over, which keeps our own home colony
        // from being overwritten.
        if (object->kind != game::kObjectPlanet || (slot < state.colonies.size() && state.colonies[slot])) continue;
        // Grows the list just far enough: with 10 slots and a planet of id 12, it becomes 13 long
        // and slot 12 takes the colony.
        if (slot >= state.colonies.size()) state.colonies.resize(slot + 1);
        game::Colony colony;
        colony.planet = id;
        colony.owner = game::EmpireId{1};
        state.colonies[slot] = colony;
        return object->name;
    }
    // An empty name means that no free planet was found. The caller asserts on it before building
    // the name into its script.
    return {};
}

TEST_F(CommunicateScene, ATradeOfMineralsForAPlanetFilledAndSent) {
    std::unique_ptr<ClassicSession> const session = gameInContact();
    session->state.messages.clear();
    // Must run before the window opens, since the script picks the planet by this name from the
    // list of what they can be asked for.
    std::string const planet = theirPlanetAtOurHome(session->state);
    ASSERT_FALSE(planet.empty());
    vastrel::test::TempFolder user;
    testing::UserFolderOverride const pointed(user.path());
    ScreenArgs args;
    args.empire = 1;
    bool open = true;
    // The amount button comes first because it sets how much one click on Minerals adds, here
    // 100000. "package:ask" then turns to the side we ask for, and Done leaves the editor so that
    // the message can be sent.
    std::string const text = "wait 3\n"
                             "click item ##type\n"
                             "wait 3\n"
                             "click item \"Propose Trade\"\n"
                             "wait 3\n"
                             "click item x100000\n"
                             "wait 2\n"
                             "click item Minerals\n"
                             "wait 3\n"
                             "screenshot resources\n"
                             "click item package:ask\n"
                             "wait 2\n"
                             "click item Planets\n"
                             "wait 2\n"
                             "click item \"" + planet + "\"\n"
                             "wait 3\n"
                             "screenshot package\n"
                             "click item Done\n"
                             "wait 3\n"
                             "screenshot trade\n"
                             "click item \"Send Message\"\n"
                             "wait 3\n";
    testing::ScriptRun const run = play(*device, *session, std::move(args), text, open);
    EXPECT_TRUE(run.finished) << run.failure;
    EXPECT_FALSE(run.failed) << run.failure;
    EXPECT_EQ(run.pictures, (std::vector<std::string>{"resources", "package", "trade"}));
    // The script waits 3 more frames after the send, and play has by then stopped drawing the
    // window.
    EXPECT_FALSE(open) << "sending closes the window";
    std::vector<game::cmd::SendMessage> sent;
    // The turn's commands are of several kinds in one list, so only the sent messages are picked
    // out and counted.
    for (game::cmd::Command const& each : session->turnCommands) {
        if (auto const* send = std::get_if<game::cmd::SendMessage>(&each)) sent.push_back(*send);
    }
    // Has to stop the test on failure, as the lines below index the first element.
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].message.type, game::kMessageProposeTrade);
    // Compares the entire list, so a second item or a wrong amount fails: one click at x100000
    // must give exactly one item of 100000.
    EXPECT_EQ(sent[0].message.offer, std::vector<game::PackageItem>{minerals(100000)});
    ASSERT_EQ(sent[0].message.request.size(), 1U);
    // Checks that a planet was asked for, not which one; the name was already used to pick it in
    // the script.
    EXPECT_EQ(sent[0].message.request[0].kind, game::kItemPlanet);
}

}  // namespace
}  // namespace vastrel::client::classic
