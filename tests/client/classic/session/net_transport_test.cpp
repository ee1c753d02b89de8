// What both network transports share, without a network: the sound each
// event asks for, the kinds each logs, the log's length, the words for the
// turn status, and events whose texts came from other players.

#include "client/classic/session/net_transport.h"
#include "client/classic/session/quit_warning.h"

#include "core/log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using net::NetEvent;
using Kind = net::NetEventKind;

// A transport that only takes the events it is given.
class EventSink : public NetTransport {
public:
    using NetTransport::addLine;
    using NetTransport::takeEvent;
};

// Text fields default to empty, and slot and empire default to -1, which stands for none, so a
// case spells out only what its outcome depends on. The fields are set one by one after the struct
// is made, so NetEvent can have others that stay at their defaults.
NetEvent event(Kind kind, std::string text = {}, std::string player = {}, std::int32_t slot = -1,
               std::int32_t empire = -1) {
    NetEvent made;
    made.kind = kind;
    made.text = std::move(text);
    made.player = std::move(player);
    made.slot = slot;
    made.empire = empire;
    return made;
}

// A host in slot 4 that plays empire 0. The name is left empty because a host knows its own chat
// by slot, and the values are positional, so their order must follow the fields of SoundContext.
SoundContext onHost(bool turnBased = false) { return SoundContext{true, 4, {}, 0, turnBased}; }
// A client that plays empire 1. Its slot is -1, so its own chat can be told only by the name,
// "Ann" unless a case gives another.
SoundContext onClient(std::string name = "Ann", bool turnBased = false) {
    return SoundContext{false, -1, std::move(name), 1, turnBased};
}

// What goes to the program's log: the host's comings and goings, refusals
// and warnings; never chat, which is the players' own.
TEST(NetTransportProgramLog, EachKindOfItsSetIsOneLine) {
    struct Case {
        NetEvent event;
        std::uint32_t kinds;
        std::string line;  // "level|text"; empty: none
    };
    // The same kind can be logged under one set and skipped under the other: an Info goes to the
    // log with the host's set but not with the client's. The Info case with an escape byte shows
    // that control characters from a player's text reach the log as visible characters, here the
    // four characters \x1B, so they can't steer a terminal.
    std::vector<Case> const cases = {
        {event(Kind::PlayerJoined, "", "Ann", 1), kHostProgramLoggedKinds,
         "info|Network game: [player joined] Ann (slot 1)"},
        {event(Kind::PlayerLeft, "timed out", "Ann", 1), kHostProgramLoggedKinds,
         "info|Network game: [player left] Ann: timed out"},
        {event(Kind::Info, "Refused 1.2.3.4:5: Wrong password for \x1b[2JAnn."), kHostProgramLoggedKinds,
         "info|Network game: [info] Refused 1.2.3.4:5: Wrong password for \\x1B[2JAnn."},
        {event(Kind::Warning, "UPnP: no router"), kHostProgramLoggedKinds,
         "warn|Network game: [warning] UPnP: no router"},
        {event(Kind::Chat, "hello", "Ann", 1), kHostProgramLoggedKinds, ""},
        {event(Kind::NewTurn), kHostProgramLoggedKinds, ""},
        {event(Kind::Rejected, "Wrong password for Ann."), kClientProgramLoggedKinds,
         "warn|Network game: [rejected] Wrong password for Ann."},
        {event(Kind::Joined, "Game (1.0)", "Ann", 1), kClientProgramLoggedKinds,
         "info|Network game: [joined] Game (1.0)"},
        {event(Kind::Info, "a notice from the host"), kClientProgramLoggedKinds, ""},
    };
    for (Case const& c : cases) {
        std::vector<std::string> before = core::recentLogLines();
        logNetEvent(c.event, c.kinds);
        std::vector<std::string> const after = core::recentLogLines();
        SCOPED_TRACE(net::eventLine(c.event));
        // No line is expected, so the whole list of recent lines has to stay as it was; a line at
        // another level or with other words would fail here too.
        if (c.line.empty()) {
            EXPECT_EQ(after, before);
            continue;
        }
        ASSERT_FALSE(after.empty());
        // Splits the expectation at the first bar. For "warn|Network game: ..." the bar is at 4,
        // so the first 4 characters are the level and the message starts at 5.
        std::size_t const bar = c.line.find('|');
        // The "] " in front pins the start of the message to the end of the logger's own bracketed
        // prefix, so extra words before "Network game:" would be noticed. The prefix itself is not
        // compared.
        EXPECT_TRUE(after.back().ends_with("] " + c.line.substr(bar + 1))) << after.back();
        EXPECT_NE(after.back().find(c.line.substr(0, bar)), std::string::npos) << after.back();
    }
}

TEST(NetTransportSounds, EachEventAsksForItsSoundWhereItIsHeard) {
    struct Case {
        char const* what;
        NetEvent event;
        SoundContext context;
        std::string_view sound;
    };
    // Chat is sorted by slot on the host and by name on a client. A player turn sounds only in a
    // turn-based game and only when the event's empire is the context's own; the case with -1 on
    // both sides shows that two missing empires do not count as a match. NewTurn is the reverse
    // and sounds only when turns are simultaneous, so one turn never asks twice.
    std::vector<Case> const cases = {
        {"a player joins the host", event(Kind::PlayerJoined, {}, "Ann", 2), onHost(), "openwp"},
        {"a player comes back to the host", event(Kind::PlayerReconnected, {}, "Ann", 2), onHost(), "openwp"},
        {"a player leaves the host", event(Kind::PlayerLeft, {}, "Ann", 2), onHost(), "closewp"},
        {"a client hears no one come", event(Kind::PlayerJoined, {}, "Bob", 3), onClient(), ""},
        {"a client hears no one go", event(Kind::PlayerLeft, {}, "Bob", 3), onClient(), ""},
        {"another's chat on the host", event(Kind::Chat, "hi", "Ann", 2), onHost(), "cloakon"},
        {"the host's own chat by its slot", event(Kind::Chat, "hi", "Hal", 4), onHost(), ""},
        {"a chat of no slot on the host", event(Kind::Chat, "hi", "Hal", -1), onHost(), "cloakon"},
        {"another's chat on a client", event(Kind::Chat, "hi", "Hal"), onClient(), "cloakon"},
        {"the client's own chat by its name", event(Kind::Chat, "hi", "Ann"), onClient(), ""},
        {"names compare byte for byte", event(Kind::Chat, "hi", "ann"), onClient(), "cloakon"},
        {"an empty own name hears every chat", event(Kind::Chat, "hi", ""), onClient(""), "cloakon"},
        {"a new simultaneous turn", event(Kind::NewTurn), onClient(), "destsun"},
        {"a new turn of a turn-based game", event(Kind::NewTurn), onClient("Ann", true), ""},
        {"the own player turn", event(Kind::PlayerTurn, {}, "Ann", -1, 1), onClient("Ann", true), "destsun"},
        {"another's player turn", event(Kind::PlayerTurn, {}, "Hal", -1, 0), onClient("Ann", true), ""},
        {"a player turn of a simultaneous game", event(Kind::PlayerTurn, {}, "Ann", -1, 1), onClient(), ""},
        {"the host's own player turn", event(Kind::PlayerTurn, {}, "Hal", -1, 0), onHost(true), "destsun"},
        {"nobody's turn for no empire", event(Kind::PlayerTurn, {}, {}, -1, -1),
         SoundContext{true, 4, {}, -1, true}, ""},
        {"anything else", event(Kind::OrdersAccepted), onClient(), ""},
    };
    for (Case const& test : cases) {
        EXPECT_EQ(soundForEvent(test.event, test.context), test.sound) << test.what;
    }
}

TEST(NetTransportSounds, OnlyTheTurnsSoundAsksForAttention) {
    EventSink sink;
    // An empty name means no sound and must not take a place in the queue, since soundForEvent
    // answers with an empty text for events that are silent.
    sink.queueSound("");
    sink.queueSound("cloakon");
    EXPECT_EQ(sink.pendingSounds, std::vector<std::string>{"cloakon"});
    EXPECT_FALSE(sink.attention);
    // A NewTurn on a client of a simultaneous game asks for "destsun". It is added behind the
    // waiting "cloakon", and it is what raises the attention flag.
    sink.takeEvent(event(Kind::NewTurn), kClientLoggedKinds, onClient());
    EXPECT_EQ(sink.pendingSounds, (std::vector<std::string>{"cloakon", "destsun"}));
    EXPECT_TRUE(sink.attention);
}

TEST(NetTransportLog, EachTransportLogsTheKindsOfItsSet) {
    // Written as numbers rather than names on purpose of the check: if a kind is inserted or moved
    // in the enumeration, the masks and this list no longer agree and the test fails.
    std::vector<std::uint32_t> const hostKinds = {1, 2, 4, 8, 9, 10, 11, 13, 18, 21, 22, 25};
    // Runs past the last kind and past 31. The sets are 32 bits wide, so 32 to 39 have no bit of
    // their own and must come out as not logged instead of wrapping round to a low kind.
    for (std::uint32_t number = 0; number < 40; ++number) {
        auto const kind = static_cast<Kind>(number);
        bool const host = std::find(hostKinds.begin(), hostKinds.end(), number) != hostKinds.end();
        EXPECT_EQ(isLoggedKind(kind, kHostLoggedKinds), host) << number;
        // The client also shows the host's notices and its refusal.
        EXPECT_EQ(isLoggedKind(kind, kClientLoggedKinds), host || number == 0 || number == 7) << number;
    }
    // With every bit of the set on, only the limit on the kind itself can give false, so this
    // tests that limit apart from the masks.
    EXPECT_FALSE(isLoggedKind(static_cast<Kind>(26), 0xFFFFFFFFu)) << "no kind above 25";

    EventSink sink;
    // Of these four events two leave a line. The first notice is dropped by the host's set, the
    // same notice passes with the client's, and a TurnStatus is never written, as it arrives to
    // update the status and not to be read in the log.
    sink.takeEvent(event(Kind::Info, "a notice"), kHostLoggedKinds, onHost());
    sink.takeEvent(event(Kind::TurnStatus), kHostLoggedKinds, onHost());
    sink.takeEvent(event(Kind::Error, "broken"), kHostLoggedKinds, onHost());
    sink.takeEvent(event(Kind::Info, "a notice"), kClientLoggedKinds, onClient());
    EXPECT_EQ(sink.log(), (std::deque<std::string>{"[error] broken", "[info] a notice"}));
}

TEST(NetTransportLog, TheTwoHundredAndFirstLineDropsTheFirst) {
    EventSink sink;
    // Counting from 1 makes the number in the text the number of lines added, so after the loop
    // the log is exactly full.
    for (int line = 1; line <= 200; ++line) sink.addLine("line " + std::to_string(line));
    ASSERT_EQ(sink.log().size(), kTransportLogLines);
    EXPECT_EQ(sink.log().front(), "line 1");
    sink.addLine("line 201");
    EXPECT_EQ(sink.log().size(), kTransportLogLines);
    EXPECT_EQ(sink.log().front(), "line 2");
    EXPECT_EQ(sink.log().back(), "line 201");
}

TEST(NetTransportLog, OtherPlayersTextsStayAsTheyCame) {
    EventSink sink;
    // The player's name and the text both hold format marks. Used as a format string, "{}" would
    // look for an argument and "{:>99999}" would ask for a huge width, so such texts may be passed
    // only as arguments.
    sink.takeEvent(event(Kind::Chat, "{} and %s and {:>99999}", "Eve {}", 3), kClientLoggedKinds, onClient());
    sink.takeEvent(event(Kind::Desync, "copy {} differs %n"), kClientLoggedKinds, onClient());
    EXPECT_EQ(sink.log(), (std::deque<std::string>{"[chat] Eve {}: {} and %s and {:>99999}",
                                                   "[desync] copy {} differs %n"}));
    // Looks through all recent lines, as the desync need not be the last one. The text follows
    // "Network game: " directly, without the "[desync]" that the transport's own log puts before
    // it.
    std::vector<std::string> const recent = core::recentLogLines();
    EXPECT_TRUE(std::any_of(recent.begin(), recent.end(), [](std::string const& line) {
        return line.ends_with("Network game: copy {} differs %n");
    })) << "a desync is warned of in the program's log too";
}

// Makes an empire that is alive and whose player is connected. The turn, done and computer flags
// keep their defaults, so each test switches on just the fact it is about.
net::TurnStatusEntry entry(std::uint32_t empire, std::string empireName, std::string player, bool human = true) {
    net::TurnStatusEntry made;
    made.empire = empire;
    made.empireName = std::move(empireName);
    made.player = std::move(player);
    made.human = human;
    made.alive = true;
    made.present = true;
    return made;
}

TEST(NetTransportStatus, TheWordsForATurnBasedGame) {
    net::TurnStatus status;
    status.turnBased = true;
    status.empires = {entry(0, "Terrans", "Hal"), entry(1, "Zorg", ""), entry(2, "Ikka", "Ann")};
    // No entry has its turn, though all three are marked human, and that alone gives the text
    // about the computer.
    EXPECT_EQ(turnStatusText(status, 0), "Waiting: every player is played by the computer");
    // Only the viewer argument differs between the next two checks: empire 2 sees nothing on its
    // own turn, while empire 0 is told the player's name.
    status.empires[2].itsTurn = true;
    EXPECT_EQ(turnStatusText(status, 2), "") << "the bar says whose turn it is";
    EXPECT_EQ(turnStatusText(status, 0), "It is Ann's turn");
    status.empires[2].present = false;
    EXPECT_EQ(turnStatusText(status, 0), "It is Ann's turn (away)");
    status.empires[2].itsTurn = false;
    status.empires[1].itsTurn = true;
    EXPECT_EQ(turnStatusText(status, 0), "It is Zorg's turn") << "an empire without a player by its own name";
    // A viewer of -1 owns no empire, so it is told whose turn it is like any other onlooker.
    EXPECT_EQ(turnStatusText(status, -1), "It is Zorg's turn");
    // Empire 1 still has its turn set, so this shows that processing is looked at first.
    status.processing = true;
    EXPECT_EQ(turnStatusText(status, 0), "The other empires are moving...");
}

TEST(NetTransportStatus, TheWordsForASimultaneousGame) {
    net::TurnStatus status;
    // The place in the list equals the empire number, which the index changes below rely on. Zorg
    // is left out as no human, Dead as not alive and Away because the computer plays it; Ikka has
    // no player name and appears by its empire name.
    status.empires = {entry(0, "Terrans", "Hal"), entry(1, "Zorg", "", false), entry(2, "Ikka", ""),
                      entry(3, "Vok", "Bob"), entry(4, "Dead", "Cy"), entry(5, "Away", "Dee")};
    status.empires[4].alive = false;
    status.empires[5].computerPlays = true;
    // The viewer's own name stays in the list until its turn is done, unlike the turn-based text,
    // which is empty for the one whose turn it is.
    EXPECT_EQ(turnStatusText(status, 0), "Waiting for: Hal, Ikka, Bob");
    // An absent player is still waited for and is only marked as away.
    status.empires[3].present = false;
    EXPECT_EQ(turnStatusText(status, 0), "Waiting for: Hal, Ikka, Bob (away)");
    status.empires[3].present = true;
    status.empires[0].done = true;
    status.empires[2].done = true;
    EXPECT_EQ(turnStatusText(status, 0), "Waiting for: Bob");
    // Now everyone who counts is done, and the text is empty rather than a heading with no names.
    status.empires[3].done = true;
    EXPECT_EQ(turnStatusText(status, 0), "");
}

// Whom a host's quit question names: the other living humans connected now.
TEST(NetTransportStatus, TheConnectedPlayersAreTheOtherHumansPresent) {
    net::TurnStatus status;
    status.empires = {entry(0, "Terrans", "Hal"), entry(1, "Zorg", "", false), entry(2, "Ikka", "Ann"),
                      entry(3, "Vok", "Bob"), entry(4, "Dead", "Cy"), entry(5, "Away", "Dee")};
    status.empires[4].alive = false;
    // Dee drops out here, while the waiting text would keep an absent player and add "(away)".
    status.empires[5].present = false;
    EXPECT_EQ(connectedPlayers(status, 0), (std::vector<std::string>{"Ann", "Bob"}));
    // Seen from empire 2, Hal appears and Ann does not: the one left out is the viewer, not a
    // fixed host.
    EXPECT_EQ(connectedPlayers(status, 2), (std::vector<std::string>{"Hal", "Bob"}));
    status.empires[3].present = false;
    EXPECT_EQ(connectedPlayers(status, 0), std::vector<std::string>{"Ann"});
}

TEST(NetTransportStatus, TheSecondsLeftShowDownToNone) {
    net::TurnStatus status;
    status.empires = {entry(0, "Terrans", "Hal")};
    EXPECT_EQ(turnStatusWithTimeLeft(status, 0), "Waiting for: Hal") << "-1: no deadline";
    // Zero is a real deadline that has run out and is still shown; only the default of -1 hides
    // the time.
    status.secondsLeft = 0;
    EXPECT_EQ(turnStatusWithTimeLeft(status, 0), "Waiting for: Hal (0s left)");
    status.secondsLeft = 75;
    EXPECT_EQ(turnStatusWithTimeLeft(status, 0), "Waiting for: Hal (75s left)");
}

TEST(NetTransportStatus, AStandInForAHostSaysNothing) {
    // Overrides nothing, so this compiles only while TurnTransport has no pure virtual method;
    // each default must give an empty or false answer.
    class Bare : public TurnTransport {};
    Bare bare;
    EXPECT_TRUE(bare.log().empty());
    EXPECT_EQ(bare.statusLine(), "");
    EXPECT_EQ(bare.turnStatus(), net::TurnStatus{});
    EXPECT_FALSE(bare.isHost());
}

}  // namespace
}  // namespace vastrel::client::classic
