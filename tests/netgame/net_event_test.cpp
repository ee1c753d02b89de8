/*
 * Checks the text and validation helpers of network events by comparing fixed inputs with exact
 * results; no host, client or socket takes part. One group turns events into display lines and
 * kind numbers into names, another cleans and compares text that players supply, and the last
 * decides whether a list of commands carries acceptable password verifiers. The tests do not
 * depend on each other, but the verifier test changes the default password work, a setting that
 * lives outside the test object.
 */
#include "netgame/events/net_event.h"
#include "netgame/events/command_checks.h"
#include "netgame/events/peer_text.h"

#include "net/password_work.h"
#include "net/verifier.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::net {
namespace {

// Builds an event from the fields a case cares about. The defaults stand for "not given": -1 for
// slot and empire, 0 for turn and request.
NetEvent event(NetEventKind kind, std::string text = {}, std::string player = {}, std::int32_t slot = -1,
               std::int32_t empire = -1, std::int32_t turn = 0, std::int32_t request = 0) {
    return NetEvent{kind, std::move(text), std::move(player), slot, empire, turn, request};
}

TEST(NetEvent, LinesTakeTheFormOfTheirKind) {
    struct Case {
        NetEvent event;
        std::string line;
    };
    // An empty text usually drops its separator as well, as in "[player left] Ann" and "[info]",
    // but chat and desync keep theirs, so "[chat] Ann: " ends in a blank. A player turn with
    // neither name nor empire is nobody's, while an empire without a name or slot is a computer.
    // The last row uses 26, one past the last named kind, which prints as "?" with its text kept.
    std::vector<Case> const cases = {
        {event(NetEventKind::PlayerJoined, "", "Ann", 2), "[player joined] Ann (slot 2)"},
        {event(NetEventKind::PlayerJoined, "back again", "Ann", 2), "[player joined] Ann (slot 2): back again"},
        {event(NetEventKind::PlayerReconnected, "from 1.2.3.4:5", "Bo", 0),
         "[player reconnected] Bo (slot 0): from 1.2.3.4:5"},
        {event(NetEventKind::PlayerLeft, "left the game", "Ann", 1), "[player left] Ann: left the game"},
        {event(NetEventKind::PlayerLeft, "", "Ann", 1), "[player left] Ann"},
        {event(NetEventKind::Chat, "hi", "Ann"), "[chat] Ann: hi"},
        {event(NetEventKind::Chat, "", "Ann"), "[chat] Ann: "},
        {event(NetEventKind::GameStarted, "", "", -1, -1, 1), "[game started] turn 1"},
        {event(NetEventKind::OrdersAccepted, "12 commands", "", -1, 3, 4), "[orders accepted] turn 4: 12 commands"},
        {event(NetEventKind::Processing, "", "", -1, -1, 9), "[processing] turn 9"},
        {event(NetEventKind::NewTurn, "x", "", -1, -1, 10), "[new turn] turn 10: x"},
        {event(NetEventKind::OrdersReceived, "", "host", 0, 0, 3), "[orders received] turn 3 from host (empire 0)"},
        {event(NetEventKind::PlayerTurn, "", "", -1, -1, 7), "[player turn] turn 7: nobody's turn (waiting)"},
        {event(NetEventKind::PlayerTurn, "", "", -1, 3, 7), "[player turn] turn 7: computer (empire 3)"},
        {event(NetEventKind::PlayerTurn, "60 s", "Ann", 1, 3, 7), "[player turn] turn 7: Ann (empire 3), 60 s"},
        {event(NetEventKind::CommandsDone, "refused", "", -1, -1, 0, 12), "[commands done] request 12: refused"},
        {event(NetEventKind::Desync, ""), "[desync] "},
        {event(NetEventKind::Desync, "galaxy"), "[desync] galaxy"},
        {event(NetEventKind::Info, ""), "[info]"},
        {event(NetEventKind::Info, "The host stopped."), "[info] The host stopped."},
        {event(NetEventKind::Upnp, "UPnP: cancelled."), "[upnp] UPnP: cancelled."},
        {event(static_cast<NetEventKind>(26), "odd"), "[?] odd"},
    };
    for (Case const& c : cases) EXPECT_EQ(eventLine(c.event), c.line);
}

TEST(NetEvent, KindsAreNamedByNumber) {
    // The position in this list is the numeric value of the kind, so a kind inserted in the middle
    // of the enumeration shifts the names after it and fails here. A kind added at the end takes
    // 26 and breaks the "?" checks instead.
    std::vector<std::string_view> const names = {"info",
                                                 "warning",
                                                 "error",
                                                 "listening",
                                                 "upnp",
                                                 "connected",
                                                 "joined",
                                                 "rejected",
                                                 "disconnected",
                                                 "player joined",
                                                 "player reconnected",
                                                 "player left",
                                                 "lobby",
                                                 "chat",
                                                 "game started",
                                                 "turn status",
                                                 "orders received",
                                                 "orders accepted",
                                                 "orders rejected",
                                                 "processing",
                                                 "new turn",
                                                 "game over",
                                                 "player turn",
                                                 "state updated",
                                                 "commands done",
                                                 "desync"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(eventKindName(static_cast<NetEventKind>(i)), names[i]) << i;
    }
    EXPECT_EQ(eventKindName(static_cast<NetEventKind>(26)), "?");
    EXPECT_EQ(eventKindName(static_cast<NetEventKind>(255)), "?");
}

TEST(PeerText, CleanTextMakesControlBytesBlanksAndCutsToBytes) {
    // The literal is split because a hex escape takes in every hex digit that follows; written in
    // one piece, the c would become part of the escape. The tab and the 0x7f byte each turn into
    // one blank.
    EXPECT_EQ(cleanText(std::string("a\tb\x7f"
                                    "c"),
                        10),
              "a b c");
    EXPECT_EQ(cleanText(std::string(40, 'n'), 32), std::string(32, 'n'));
    // The explicit length of 5 carries the zero byte into the string; without it the text would
    // end after the x.
    EXPECT_EQ(cleanText(std::string("x\0y\ny", 5), 100), "x y y");
    EXPECT_EQ(cleanText("\xc3\xa9t\xc3\xa9", 3), "\xc3\xa9t") << "bytes from 128 up are kept";
    EXPECT_EQ(cleanText("\xc3\xa9", 1), "\xc3") << "a character may be cut at the limit";
    EXPECT_EQ(cleanText("", 5), "");
}

TEST(PeerText, PlayerNamesAreOneTo32BytesWithoutBlankEndsOrControls) {
    EXPECT_FALSE(isValidPlayerName(""));
    EXPECT_FALSE(isValidPlayerName(" Ann"));
    EXPECT_FALSE(isValidPlayerName("Ann "));
    EXPECT_FALSE(isValidPlayerName(std::string(33, 'a')));
    EXPECT_FALSE(isValidPlayerName("An\tn"));
    EXPECT_FALSE(isValidPlayerName("An\x7fn"));
    EXPECT_TRUE(isValidPlayerName(std::string(32, 'a')));
    EXPECT_TRUE(isValidPlayerName("A n"));
    EXPECT_TRUE(isValidPlayerName("\xc3\x85sa"));
    // Eleven characters of three bytes each make 33, one over the limit. A check that counted
    // characters would let this name through.
    std::string eleven;
    for (int i = 0; i < 11; ++i) eleven += "\xe2\x82\xac";  // 33 bytes
    EXPECT_FALSE(isValidPlayerName(eleven));
}

TEST(PeerText, NamesCompareWithAsciiLettersFolded) {
    EXPECT_TRUE(samePlayerName("Ann", "aNN"));
    EXPECT_FALSE(samePlayerName("Ann", "Anne"));
    // The second bytes, 0x85 and 0xa5, differ by 0x20 just as ASCII capitals and small letters do,
    // so a fold applied to all bytes would wrongly match them.
    EXPECT_FALSE(samePlayerName("\xc3\x85", "\xc3\xa5")) << "only A to Z fold";
}

TEST(CommandChecks, NewPasswordsMustBeStorableVerifiers) {
    // The work is lowered while the verifier is made and set to 131072 and 3 before the checks
    // run. So pk2 must pass although it was made with less work than the default then in force.
    setDefaultPasswordWork(PasswordWork{8, 1});
    std::string const pk2 = makeVerifier("secret", 42);
    setDefaultPasswordWork(PasswordWork{131072, 3});
    // Wraps one optional verifier in a list of one command. No value and an empty string are
    // different inputs, and both must pass.
    auto withPassword = [](std::optional<std::string> verifier) {
        game::cmd::SetEmpireOptions options;
        options.password_hash = std::move(verifier);
        return std::vector<game::cmd::Command>{game::cmd::Command(options)};
    };
    EXPECT_TRUE(commandsHaveValidVerifiers({}));
    EXPECT_TRUE(commandsHaveValidVerifiers(withPassword(std::nullopt)));
    EXPECT_TRUE(commandsHaveValidVerifiers(withPassword(std::string())));
    EXPECT_TRUE(commandsHaveValidVerifiers(withPassword(pk2)));
    EXPECT_FALSE(commandsHaveValidVerifiers(withPassword(std::string(64, 'a'))));
    EXPECT_FALSE(commandsHaveValidVerifiers(withPassword("fnv1a64:0123456789abcdef")));
    // The good command stands first, so a check that looked at the first command alone, or
    // accepted a list for having one good verifier, would fail here.
    std::vector<game::cmd::Command> mixed = withPassword(pk2);
    std::vector<game::cmd::Command> const bad = withPassword("fnv1a64:0123456789abcdef");
    mixed.insert(mixed.end(), bad.begin(), bad.end());
    EXPECT_FALSE(commandsHaveValidVerifiers(mixed));
}

}  // namespace
}  // namespace vastrel::net
