// The Communicate window and the message it writes, on a Dear ImGui context
// without a window over a two-empire game of the sample data set in
// contact: which empire it talks to, when a received message can be
// answered, the types the situation allows, the window's own checks before
// the engine's, and what lessons read of the message being written.
#include "client/app/no_boxes.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/windows/empire/empire_windows.h"
#include "client/classic/windows/empire/message_drafting.h"
#include "client/classic/windows/empire/message_texts.h"
#include "client/classic/windows/ship_ui_frames.h"
#include "game/commands/records/diplomacy_commands.h"
#include "game/diplomacy/message_types.h"
#include "game/diplomacy/package_items.h"
#include "game/model/empire.h"
#include "learn/condition_keys.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace vastrel::client::classic {
namespace {

using game::Treaty;

// The values double as indexes into each empire's relations and as the plain numbers passed to
// open.
constexpr game::EmpireId kUs{0};
constexpr game::EmpireId kThem{1};

// Only minerals are set, which is enough to make a package count as not empty.
game::PackageItem resources(std::int64_t minerals) {
    game::PackageItem item;
    item.kind = game::kItemResources;
    item.amount.minerals = minerals;
    return item;
}

// A planet item that names no planet is an unspecified "any" item. The tests below rely on it
// being allowed in what is asked for but refused in what a trade gives.
game::PackageItem anyPlanet() {
    game::PackageItem item;
    item.kind = game::kItemPlanet;
    return item;
}

// Turns types into names so that a failed comparison prints readable words instead of numbers.
std::vector<std::string> typeNames(std::vector<std::uint8_t> const& types) {
    std::vector<std::string> names;
    for (std::uint8_t const type : types) names.emplace_back(game::messageTypeName(type));
    return names;
}

bool has(std::vector<std::uint8_t> const& types, std::uint8_t type) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

// Serves two kinds of test. Some drive a real window through open and tap, then read the commands
// it queued and the lesson values in `record`. Others build a draft with draftFor and call the
// drafting functions directly. Both work on the same session, which starts with the two empires in
// contact.
class CommunicateWindow : public testing::ShipUiFrames {
protected:
    CommunicateWindow() {
        // Requests to open another screen are only recorded here, so a test never leaves the
        // Communicate window.
        ui.opener = [this](ScreenId id, ScreenArgs args) { opened.emplace_back(id, std::move(args)); };
        meet();
    }
    // The switch lives outside the fixture, so it is put back here; otherwise a test that turns
    // boxes off would change the tests after it.
    ~CommunicateWindow() override { setNoBoxes(false); }

    [[nodiscard]] game::Empire& empire(game::EmpireId id) { return *session->state.findEmpire(id); }
    // The relation is one-sided: it is what `from` holds about `to`. Anything mutual has to be set
    // in both directions.
    [[nodiscard]] game::Relation& relation(game::EmpireId from, game::EmpireId to) {
        return empire(from).relations[static_cast<std::size_t>(to.value)];
    }
    void meet() {
        relation(kUs, kThem).contact = 1;
        relation(kThem, kUs).contact = 1;
    }
    void setTreaty(Treaty treaty) {
        relation(kUs, kThem).treaty = static_cast<std::uint8_t>(treaty);
        relation(kThem, kUs).treaty = static_cast<std::uint8_t>(treaty);
    }
    // The treaty is the same on both sides, and the dominant mark on their relation to us is what
    // makes us the subject rather than them.
    void makeUsSubject() {
        setTreaty(Treaty::Subjugation);
        relation(kThem, kUs).dominant = 1;
    }
    // A message from them to us, delivered `age` turns ago.
    game::Message& receive(std::uint8_t type, std::int32_t age = 0) {
        // The treaty is filled in for any type, including those that have no use for one. The age
        // moves both dates back together, so an age of 2 gives a message sent and dated two turns
        // before the current one.
        game::Message made;
        made.id = nextId++;
        made.from_empire = kThem;
        made.to_empire = kUs;
        made.type = type;
        made.treaty = static_cast<std::uint8_t>(Treaty::TradeAlliance);
        made.text = "From them";
        made.delivered = 1;
        made.sent_turn = session->state.turn - age;
        made.dated = session->state.turn - age;
        session->state.messages.push_back(std::move(made));
        // The reference points into the message list, so it holds only until the list is cleared
        // or grows; tests that need the id later copy it first.
        return session->state.messages.back();
    }

    // Made anew on each call, so changes a test has just made to the session are taken into
    // account.
    [[nodiscard]] DraftScene scene() const { return draftScene(*session); }
    // A draft as the window starts one on them, awaiting `awaited`.
    [[nodiscard]] MessageDraft draftFor(std::int32_t awaited = -1) const {
        // The empire and the awaited message are set before resetOutgoing, which is given the
        // draft to start its outgoing message. An awaited id of -1 means that there is nothing to
        // answer.
        MessageDraft draft;
        draft.empire = kThem;
        draft.answerable = awaited;
        resetOutgoing(scene(), draft);
        return draft;
    }

    // One frame of the window. The draft record is emptied before drawing and copied afterwards,
    // so `record` holds only what this frame wrote: it comes out empty when the window is closed
    // or shows a page that writes no values.
    Body body() {
        return [this] {
            ui.messageDraft = MessageDraftRecord{};
            if (isOpen) isOpen = window->draw(ui);
            record = ui.messageDraft;
        };
    }
    // Replaces any earlier window and draws two frames, so that its items can be found by the time
    // a test looks for them. Commands and marks left by an earlier send are not cleared; a test
    // that opens twice does that itself.
    void open(std::int32_t who, std::int32_t message = -1) {
        ScreenArgs args;
        args.empire = who;
        args.index = message;
        window = makeCommunicateScreen(ScreenId::Communicate, std::move(args));
        isOpen = true;
        frames(2, body());
    }
    // Draws one frame more after the click, so that items and `record` reflect its result and not
    // the frame in which it happened.
    void tap(std::string_view name) {
        click(name, body());
        frame(body());
    }
    // Chooses a type in the Message Type list.
    void chooseType(std::uint8_t type) {
        // The first tap opens the list and the second picks the entry by its label.
        tap("##type");
        tap(typeLabelShown(type));
    }
    // Gives the plain type name, so chooseType fits only types listed under that name. An answer
    // to a tribute, for one, is labelled differently.
    [[nodiscard]] static std::string typeLabelShown(std::uint8_t type) {
        return std::string(game::messageTypeName(type));
    }
    // Reads the session's queue of turn commands, so it counts what was really ordered, across all
    // windows opened since the queue was last cleared.
    [[nodiscard]] std::vector<game::cmd::SendMessage> sent() const {
        std::vector<game::cmd::SendMessage> found;
        for (game::cmd::Command const& each : session->turnCommands) {
            if (auto const* send = std::get_if<game::cmd::SendMessage>(&each)) found.push_back(*send);
        }
        return found;
    }
    [[nodiscard]] std::vector<game::cmd::AnswerMessage> answers() const {
        std::vector<game::cmd::AnswerMessage> found;
        for (game::cmd::Command const& each : session->turnCommands) {
            if (auto const* answer = std::get_if<game::cmd::AnswerMessage>(&each)) found.push_back(*answer);
        }
        return found;
    }

    std::unique_ptr<Screen> window;
    // Follows the result of draw; once false, body stops drawing the window until open is called
    // again.
    bool isOpen = false;
    MessageDraftRecord record;
    std::vector<std::pair<ScreenId, ScreenArgs>> opened;
    std::int32_t nextId = 500;
};

TEST_F(CommunicateWindow, OpensOnTheFirstEmpireInContactForNoneOrOurOwnId) {
    // No empire, our own id and an id that a two-empire game does not have must all lead to the
    // one empire in contact.
    for (std::int32_t const who : {-1, 0, 7}) {
        session->turnCommands.clear();
        // The previous round's send marks the relation, and with that mark Send Message would be
        // off in this round.
        relation(kUs, kThem).message_sent_this_turn = 0;
        open(who);
        ASSERT_NE(item("Send Message"), nullptr) << who;
        tap("Send Message");
        ASSERT_EQ(sent().size(), 1U) << who;
        EXPECT_EQ(sent()[0].message.to_empire, kThem) << who;
        EXPECT_EQ(sent()[0].message.type, game::kMessageGeneral);
        EXPECT_FALSE(sent()[0].minister);
        EXPECT_FALSE(isOpen) << "a successful send closes the window on its frame";
    }
}

TEST_F(CommunicateWindow, AMessageToAnotherEmpireIsIgnoredAndTheWritingPageOpens) {
    game::Message& theirs = receive(game::kMessageProposeTreaty);
    // Turned round, the message is one of ours to them, so its id must not bring up the reading
    // page with its answer buttons.
    theirs.to_empire = kThem;
    theirs.from_empire = kUs;
    open(kThem.value, theirs.id);
    EXPECT_NE(item("Send Message"), nullptr);
    EXPECT_EQ(item("Accept"), nullptr);
    // The general message is the type a fresh draft starts with, which shows that the writing page
    // is the one open.
    EXPECT_EQ(record.messageType, "general-message");
}

TEST_F(CommunicateWindow, WithNobodyInContactThereIsOnlyClose) {
    // Clearing our side alone is enough, although their relation still has contact.
    relation(kUs, kThem).contact = 0;
    open(-1);
    EXPECT_NE(item("Close"), nullptr);
    for (char const* button : {"Send Message", "Report", "Accept", "Start Again"}) {
        EXPECT_EQ(item(button), nullptr) << button;
    }
    EXPECT_TRUE(record.messageType.empty());
}

TEST_F(CommunicateWindow, TheAnswerButtonsFollowWhetherTheMessageCanBeAnswered) {
    struct Case {
        char const* what;
        std::uint8_t type;
        std::int32_t age;
        bool anyAsked;
        bool accept, refuse, counter;
    };
    // Age and content decide separately. Two turns on, a proposal can no longer be answered. An
    // "any" item asked for blocks accepting, since nothing definite would be given, but still
    // allows refusing; a trade can then be countered, while a demand cannot.
    for (Case const& c : {
             Case{"a recent proposal", game::kMessageProposeTreaty, 0, false, true, true, true},
             Case{"an older proposal", game::kMessageProposeTreaty, 2, false, false, false, false},
             Case{"a trade asking for any item", game::kMessageProposeTrade, 0, true, false, true, true},
             Case{"a demand of any item", game::kMessageDemandGift, 0, true, false, true, false},
             Case{"a general message", game::kMessageGeneral, 0, false, false, false, false},
         }) {
        session->state.messages.clear();
        game::Message& message = receive(c.type, c.age);
        if (c.anyAsked) message.request = {anyPlanet()};
        // A trade needs something on both sides, so the offered side is filled as well.
        if (c.type == game::kMessageProposeTrade) message.offer = {resources(1000)};
        open(kThem.value, message.id);
        // The buttons are drawn even when they cannot be used, so a case is told by their disabled
        // state and not by their absence.
        ASSERT_NE(item("Accept"), nullptr) << c.what;
        EXPECT_EQ(!disabled("Accept"), c.accept) << c.what;
        EXPECT_EQ(!disabled("Refuse"), c.refuse) << c.what;
        EXPECT_EQ(!disabled("Counter"), c.counter) << c.what;
        EXPECT_FALSE(disabled("Reply")) << c.what;
        EXPECT_TRUE(record.messageType.empty()) << "nothing written off the writing page: " << c.what;
    }
}

TEST_F(CommunicateWindow, AcceptingAnswersTheShownMessageAndCloses) {
    game::Message const& proposal = receive(game::kMessageProposeTreaty);
    // Copied before the window runs, because the reference points into a message list that the
    // answer could change.
    std::int32_t const id = proposal.id;
    open(kThem.value, id);
    tap("Accept");
    std::vector<game::cmd::AnswerMessage> const given = answers();
    ASSERT_FALSE(given.empty());
    EXPECT_EQ(given.back().message, static_cast<std::uint32_t>(id));
    EXPECT_TRUE(given.back().accept);
    EXPECT_FALSE(given.back().minister);
}

TEST_F(CommunicateWindow, SendMessageIsOffForTheTurnOnceAMessageWentToThem) {
    // Stands in for an earlier message this turn. The button and draftRefusal must agree on it, so
    // both are checked.
    relation(kUs, kThem).message_sent_this_turn = 1;
    open(kThem.value);
    EXPECT_TRUE(disabled("Send Message"));
    MessageDraft const draft = draftFor();
    EXPECT_EQ(draftRefusal(scene(), draft), "Only one message per empire each turn.");
}

TEST_F(CommunicateWindow, WithoutBoxesDeclaringWarIsAnsweredNo) {
    // With boxes off, the question before declaring war cannot be put and counts as answered no:
    // nothing is queued and the window stays open.
    setNoBoxes(true);
    open(kThem.value);
    chooseType(game::kMessageDeclareWar);
    ASSERT_EQ(record.messageType, "declare-war");
    tap("Send Message");
    // One more frame gives a late send or close the chance to show itself before the checks.
    frame(body());
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(isOpen);
}

TEST_F(CommunicateWindow, CounterTradeSwapsThePackagesAndOpensTheEditorOnWhatWeGive) {
    game::Message& offer = receive(game::kMessageProposeTrade);
    offer.offer = {resources(2000)};
    offer.request = {resources(5000)};
    open(kThem.value);
    chooseType(game::kMessageCounterTrade);
    EXPECT_NE(item("Clear Package"), nullptr) << "the package page";
    EXPECT_TRUE(record.messageType.empty()) << "the package page writes no lesson values";

    // The window's own draft cannot be reached from here, so the swap is checked on a second draft
    // that awaits the same offer.
    MessageDraft draft = draftFor(offer.id);
    setOutgoingType(scene(), draft, game::kMessageCounterTrade, true);
    EXPECT_EQ(draft.page, 2);
    EXPECT_TRUE(draft.giveSide);
    EXPECT_EQ(draft.replyTo, offer.id);
    // They give 2000 and ask 5000, so our counter starts out giving 5000 and asking 2000.
    EXPECT_EQ(draft.outgoing.offer, offer.request);
    EXPECT_EQ(draft.outgoing.request, offer.offer);
}

TEST_F(CommunicateWindow, TheTypeListFollowsTheTreatyOptionsAndStanding) {
    struct Case {
        char const* what;
        Treaty treaty;
        bool subject;
        bool gifts;
        // The list must begin with `start` in exactly this order, while the types in `absent` may
        // not appear anywhere in it.
        std::vector<std::uint8_t> start;
        std::vector<std::uint8_t> absent;
    };
    using namespace game;
    // Breaking a treaty is missing with none and at war, as there is nothing to break, and war
    // cannot be declared twice. A subject may break its treaty but not propose one. With gifts off
    // only giving goes; the demands stay, as checked for each case below.
    for (Case const& c : {
             Case{"none", Treaty::None, false, true,
                  {kMessageGeneral, kMessageProposeTreaty, kMessageDeclareWar, kMessageProposeTrade},
                  {kMessageBreakTreaty}},
             Case{"war", Treaty::War, false, true, {kMessageGeneral, kMessageProposeTreaty, kMessageProposeTrade},
                  {kMessageBreakTreaty, kMessageDeclareWar}},
             Case{"non-aggression", Treaty::NonAggression, false, true,
                  {kMessageGeneral, kMessageProposeTreaty, kMessageBreakTreaty, kMessageDeclareWar}, {}},
             Case{"subject", Treaty::Subjugation, true, true, {kMessageGeneral, kMessageBreakTreaty},
                  {kMessageProposeTreaty}},
             Case{"no gifts", Treaty::None, false, false, {}, {kMessageGift, kMessageTribute}},
         }) {
        GameOptions options;
        options.allow_gifts = c.gifts;
        std::vector<std::uint8_t> const types = sendableTypes(c.treaty, options, c.subject);
        // Guards the iterator range below, which would run past the end of a shorter list.
        ASSERT_GE(types.size(), c.start.size());
        EXPECT_EQ(typeNames({types.begin(), types.begin() + static_cast<std::ptrdiff_t>(c.start.size())}),
                  typeNames(c.start))
            << c.what;
        for (std::uint8_t const type : c.absent) EXPECT_FALSE(has(types, type)) << c.what << " " << int(type);
        EXPECT_TRUE(has(types, kMessageDemandGift)) << c.what;
        EXPECT_TRUE(has(types, kMessageDemandTribute)) << c.what;
    }
    GameOptions noSurrender;
    noSurrender.allow_surrender = false;
    std::vector<std::uint8_t> const types = sendableTypes(Treaty::None, noSurrender, false);
    EXPECT_FALSE(has(types, game::kMessageSurrender));
    EXPECT_FALSE(has(types, game::kMessageDemandSurrender));
    // With both surrender types gone, the request to attack a planet closes the list.
    EXPECT_EQ(types.back(), game::kMessageRequestAttackPlanet);
}

TEST_F(CommunicateWindow, AProposalStartsFromTheNextTreatyUp) {
    struct Case {
        Treaty current;
        Treaty proposed;
    };
    // Each proposal is one step up from the treaty in force. Partnership has nothing above it, so
    // it falls back to non-intercourse, the same proposal as from war.
    for (Case const& c : {Case{Treaty::War, Treaty::NonIntercourse}, Case{Treaty::None, Treaty::NonAggression},
                          Case{Treaty::NonAggression, Treaty::TradeAlliance},
                          Case{Treaty::MilitaryAlliance, Treaty::Partnership},
                          Case{Treaty::Partnership, Treaty::NonIntercourse}}) {
        EXPECT_EQ(defaultProposal(c.current), c.proposed) << game::treatyName(c.current);
    }
}

TEST_F(CommunicateWindow, AnswersComeFirstAndReplyingToAProposalOffersItsCounter) {
    game::Message const& offer = receive(game::kMessageProposeTrade);
    MessageDraft const awaiting = draftFor(offer.id);
    std::vector<std::uint8_t> const types = draftTypes(scene(), awaiting);
    // A trade awaiting an answer puts accept, refuse and counter ahead of the general message, in
    // that order.
    EXPECT_EQ(typeNames({types.begin(), types.begin() + 4}),
              typeNames({game::kMessageAcceptTrade, game::kMessageRefuseTrade, game::kMessageCounterTrade,
                         game::kMessageGeneral}));

    session->state.messages.clear();
    game::Message const& proposal = receive(game::kMessageProposeTreaty);
    // Here the proposal is shown and replied to, but not set as awaiting an answer. That leaves
    // its counter at the head of the list and takes accept and refuse out.
    MessageDraft replying = draftFor();
    replying.shownMessage = proposal.id;
    replying.replyTo = proposal.id;
    std::vector<std::uint8_t> const replies = draftTypes(scene(), replying);
    EXPECT_EQ(replies.front(), game::kMessageCounterTreaty);
    EXPECT_FALSE(has(replies, game::kMessageAcceptTreaty));
    EXPECT_FALSE(has(replies, game::kMessageRefuseTreaty));

    game::Message& tribute = receive(game::kMessageTribute);
    // Gifts and tributes share one accepting type, so the label depends on the message being
    // answered: for a tribute it reads "Accept Tribute".
    EXPECT_EQ(typeLabel(scene(), draftFor(tribute.id), game::kMessageAcceptGift), "Accept Tribute");
}

TEST_F(CommunicateWindow, TheWindowsOwnChecksComeBeforeTheEngine) {
    struct Case {
        char const* what;
        std::uint8_t type;
        std::vector<game::PackageItem> offer;
        std::vector<game::PackageItem> request;
        std::int32_t system;
        char const* refusal;
    };
    using namespace game;
    // An empty refusal means that the draft passes. System -1 stands for none chosen, while 0 is a
    // real system, so a check for a value above zero would wrongly refuse it.
    for (Case const& c : {
             Case{"trade one-sided", kMessageProposeTrade, {resources(1000)}, {}, -1,
                  "A trade needs items on both sides."},
             Case{"trade giving any", kMessageProposeTrade, {anyPlanet()}, {resources(1000)}, -1,
                  "A trade offer cannot contain unspecified \"Any\" items: replace them with real ones."},
             Case{"trade asking any", kMessageProposeTrade, {resources(1000)}, {anyPlanet()}, -1, ""},
             Case{"empty gift", kMessageGift, {}, {}, -1, "The package is empty."},
             Case{"empty demand", kMessageDemandTribute, {}, {}, -1, "The package is empty."},
             Case{"no system", kMessageDemandRemoveShips, {}, {}, -1, "Choose a system."},
             Case{"a system", kMessageDemandRemoveShips, {}, {}, 0, ""},
             Case{"no planet", kMessageDemandLeavePlanet, {}, {}, -1, "Choose a planet."},
             Case{"no third empire", kMessageRequestMakePeace, {}, {}, -1, "Choose the empire this message is about."},
             Case{"an answer to nothing", kMessageAcceptTreaty, {}, {}, -1, "There is no message to answer."},
         }) {
        MessageDraft draft = draftFor();
        // The fields are written directly, without setOutgoingType, so that the draft holds just
        // what the case lists.
        draft.outgoing.type = c.type;
        draft.outgoing.offer = c.offer;
        draft.outgoing.request = c.request;
        draft.outgoing.system = c.system;
        EXPECT_EQ(draftRefusal(scene(), draft), c.refusal) << c.what;
    }
    // Only the third empire is set and the system is left alone; unlike a demand to remove ships,
    // this request needs no place.
    MessageDraft anywhere = draftFor();
    anywhere.outgoing.type = kMessageRequestAttackEmpire;
    anywhere.outgoing.third_empire = kThem;
    EXPECT_EQ(draftRefusal(scene(), anywhere), "") << "an attack may be asked for anywhere";
}

TEST_F(CommunicateWindow, ASubjectNeitherProposesNorAcceptsTreaties) {
    makeUsSubject();
    // Confirms that makeUsSubject has the intended effect before the refusals are put down to it.
    ASSERT_TRUE(session->state.isSubject(kUs));
    game::Message const& proposal = receive(game::kMessageProposeTreaty);
    // The proposal is awaited, so the refusal to accept cannot come from having no message to
    // answer.
    MessageDraft draft = draftFor(proposal.id);
    EXPECT_FALSE(has(draftTypes(scene(), draft), game::kMessageProposeTreaty));
    // The type is set by force, past the list that leaves treaty proposals out, to show that the
    // refusal holds on its own.
    setOutgoingType(scene(), draft, game::kMessageCounterTreaty, false);
    EXPECT_EQ(draftRefusal(scene(), draft), "Subjugated races cannot propose treaties.");
    setOutgoingType(scene(), draft, game::kMessageAcceptTreaty, false);
    EXPECT_EQ(draftRefusal(scene(), draft), "Subjugated races cannot accept treaties.");
}

TEST_F(CommunicateWindow, AnEngineRefusalStaysInTheStatusAndTheWindowOpen) {
    session->state.options.allow_gifts = false;
    MessageDraft draft = draftFor();
    draft.outgoing.type = game::kMessageGift;
    // The package is filled, so the window's check for an empty one does not stop the gift; what
    // is left to refuse it is the option switched off above.
    draft.outgoing.offer = {resources(1000)};
    EXPECT_FALSE(sendOutgoing(*session, draft));
    EXPECT_TRUE(draft.status.isError);
    EXPECT_FALSE(draft.status.text.empty());
    EXPECT_TRUE(sent().empty());
}

TEST_F(CommunicateWindow, ChangingTheTreatyRewritesAnUntouchedTextOnly) {
    open(kThem.value);
    chooseType(game::kMessageProposeTreaty);
    // There is no treaty yet, so the proposal starts from non-aggression, and choosing Partnership
    // is a real change.
    ASSERT_EQ(record.treaty, "non-aggression");
    tap("##treaty");
    tap("Partnership");
    EXPECT_EQ(record.treaty, "partnership");
    tap("Send Message");
    ASSERT_EQ(sent().size(), 1U);
    // Copied, because sent() returns a temporary list that is gone after this line.
    game::Message const first = sent()[0].message;
    EXPECT_EQ(first.treaty, static_cast<std::uint8_t>(Treaty::Partnership));
    EXPECT_NE(first.text.find("Partnership"), std::string::npos) << first.text;

    session->turnCommands.clear();
    relation(kUs, kThem).message_sent_this_turn = 0;
    open(kThem.value);
    chooseType(game::kMessageProposeTreaty);
    // The click puts the cursor in the text and one typed character makes it the player's own. The
    // later change of treaty must then leave it alone, so "Partnership" does not turn up in it.
    click("##text", body());
    type("!", body());
    tap("##treaty");
    tap("Partnership");
    tap("Send Message");
    ASSERT_EQ(sent().size(), 1U);
    EXPECT_EQ(sent()[0].message.text.find("Partnership"), std::string::npos) << sent()[0].message.text;
}

TEST_F(CommunicateWindow, EveryLessonValueIsOneTheConditionsKnow) {
    std::vector<std::string_view> const types = learn::messageTypeIds();
    std::vector<std::string_view> const treaties = learn::draftTreatyIds();
    // Goes through each message type with each treaty that can be proposed, so a type or treaty
    // added without a matching lesson id fails here. The treaty value must be empty for types
    // whose fields include no treaty.
    for (int type = 0; type < game::kMessageTypeCount; ++type) {
        for (game::Treaty const treaty : proposableTreaties()) {
            game::Message message;
            message.type = static_cast<std::uint8_t>(type);
            message.treaty = static_cast<std::uint8_t>(treaty);
            DraftLessonValues const values = draftLessonValues(message);
            EXPECT_NE(std::find(types.begin(), types.end(), values.messageType), types.end()) << values.messageType;
            if (messageFields(message.type).treaty) {
                EXPECT_NE(std::find(treaties.begin(), treaties.end(), values.treaty), treaties.end()) << values.treaty;
            } else {
                EXPECT_TRUE(values.treaty.empty()) << type;
            }
        }
    }
}

TEST_F(CommunicateWindow, LeavingTheWritingPageEmptiesTheLessonValuesNextFrame) {
    // Opening on a received message starts on the reading page, which writes no values. Reply
    // moves to the writing page and fills them, and Back To Message leaves them empty again,
    // because body clears the record before each frame.
    receive(game::kMessageGeneral);
    std::int32_t const id = session->state.messages.back().id;
    open(kThem.value, id);
    EXPECT_TRUE(record.messageType.empty());
    tap("Reply");
    EXPECT_EQ(record.messageType, "general-message");
    tap("Back To Message");
    EXPECT_TRUE(record.messageType.empty());
    EXPECT_TRUE(record.treaty.empty());
}

}  // namespace
}  // namespace vastrel::client::classic
