/*
 * Runs a hosted game's front door from the client side: greeting, key handshake, login, slot
 * takeover and the refusals on the way, then checks the empire set-up filter and the password
 * texts without any session. A session test starts a host or resumes a saved game, then sends
 * logins through join, which gives back a code and a text, so a welcome and a refusal are compared
 * in the same way. The host must be running before a player greets it. After a join, the last
 * entry of players is the client that made it, and the tests use its peer id to look at the host's
 * side of the connection.
 */
#include "test_player.h"

#include "core/log.h"
#include "net/hex.h"
#include "net/old_password_check.h"
#include "netgame/events/peer_text.h"
#include "netgame/host/empire_setup_check.h"
#include "netgame/host/password_messages.h"
#include "ruleset/game_files.h"
#include "support/test_files.h"

#include "../pbem/pbem_game_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace vastrel::net {
namespace {

using test::LoginChoices;
using test::PlayerTest;

// Stands in the same int that otherwise holds a refusal code, so one comparison of a pair covers
// both outcomes of a join.
constexpr int kWelcome = -1;
constexpr int code(RefusalCode refusal) { return static_cast<int>(refusal); }

std::pair<int, std::string> welcome() { return {kWelcome, "welcome"}; }

// Verifiers are made for one game id, so those stored in the state and those a client makes on
// login must use the same one. The header gives the resumed host this id.
constexpr std::uint64_t kSavedGameId = 0x0123'4567'89ab'cdef;

// A game under way of three human empires, with their stored verifiers, as
// a saved game brings it.
game::GameState gameOf(std::vector<std::string> const& verifiers) {
    // Makes one human empire for each verifier. The names below are three, and the loop takes them
    // by the verifier's index, so a caller may pass at most three.
    game::GameState state = test::smallSavedGame(std::vector<std::uint8_t>(verifiers.size(), game::kEmpireHuman), true);
    state.turn = 4;
    std::vector<std::string> const names = {"Ann's Realm", "Bob's Realm", "Cy's Realm"};
    for (std::size_t i = 0; i < verifiers.size(); ++i) {
        state.empires[i].name = names[i];
        // An empty verifier leaves the empire without a password, and a player then joins it
        // without giving one.
        state.empires[i].password_check = verifiers[i];
    }
    return state;
}

// Player names go by empire index: a single name belongs to the first empire.
game::SavedGameHeader savedHeader(std::vector<std::string> playerNames = {}) {
    game::SavedGameHeader header;
    header.gameId = kSavedGameId;
    header.playerNames = std::move(playerNames);
    return header;
}

// Sends bad greetings one after another to the same host, then a good one, so it also shows that
// the failures leave the host able to serve the next client.
TEST_F(PlayerTest, GreetingsAreCheckedBeforeTheHandshake) {
    startHost();
    std::vector<bool> wipedToZero;
    // Notes, each time the host reports a wiped ephemeral secret, whether its bytes were all zero
    // at that moment. The length of the list therefore tells how many handshakes got as far as
    // making a key.
    HostSessionTestAccess::setEphemeralWipeHook(*host, [&](Bytes32 const& secret) { wipedToZero.push_back(secret == Bytes32{}); });

    Greeting old;
    old.protocol = 9;
    // The version text is 12 + 60 = 72 characters and holds a tab, so the refusal can match only
    // if the host cleans it and cuts it to 40 before quoting it.
    old.version = std::string("Old\tVastrel ") + std::string(60, 'v');
    Player oldPlayer = greet(old);
    std::optional<Message> const refusal = next(oldPlayer.client);
    ASSERT_TRUE(refusal);
    // No keys are agreed yet at this point, so the answer has to be readable without them.
    EXPECT_FALSE(refusal->sealed);
    Refusal const refused = decoded<Refusal>(*refusal);
    EXPECT_EQ(refused.code, code(RefusalCode::Version));
    EXPECT_EQ(refused.text, "The host runs Vastrel 0.15.1 (network protocol 10); you have " +
                                cleanText(old.version, 40) + " (protocol 9). Both need the same version.");

    // A greeting that gets no answer at all: the connection just closes, and the reason is kept on
    // the host's side.
    struct Silent {
        std::string name;
        Greeting greeting;
        std::string reason;
    };
    Greeting otherMagic;
    otherMagic.magic = 0x12345678;
    Greeting shortKey;
    // A handshake key has 32 bytes. One byte less and one byte more test the length check from
    // both sides.
    shortKey.handshakeKey = std::string(31, 'k');
    Greeting longKey;
    longKey.handshakeKey = std::string(33, 'k');
    Greeting weakKey;
    // This key has the right length, so it passes the length check and fails only in the key
    // agreement, after the host has made its own ephemeral key.
    weakKey.handshakeKey = std::string(32, '\0');
    for (Silent const& c : {Silent{"another magic", otherMagic, "not a Vastrel client"},
                            Silent{"31 bytes", shortKey, "protocol error: a broken greeting"},
                            Silent{"33 bytes", longKey, "protocol error: a broken greeting"},
                            Silent{"a key of small order", weakKey, "the client sent an unusable key"}}) {
        SCOPED_TRACE(c.name);
        Player player = greet(c.greeting);
        // The host handles the greeting while it is pumped, so the test keeps pumping until the
        // peer is marked as closing. The close reason is read only after that.
        test::waitUntil([&] { return peer(player.client.peerId)->closing; }, [&] { pump(2); });
        EXPECT_EQ(peer(player.client.peerId)->closeReason, c.reason);
        EXPECT_TRUE(closedSilently(player.client));
    }
    // The old version, the other magic and the two wrong lengths were turned away before a key was
    // made, which is why the list of wipes ends with two entries and not six.
    Player good = secured();
    EXPECT_TRUE(good.secured);
    EXPECT_EQ(good.hostGreeting.hostKey, host->handshakePublicKey());
    EXPECT_EQ(good.hostGreeting.gameId, host->activeGameId());
    EXPECT_FALSE(good.hostGreeting.password);
    // The weak key and the good one made an ephemeral key; both were wiped.
    EXPECT_EQ(wipedToZero, (std::vector<bool>{true, true}));
}

// Tries the limit and one past it. Six differences are all named with nothing after them; with
// seven, the first six are named and the text adds "; and 1 more".
TEST_F(PlayerTest, ModDifferencesAreListedSixAtMost) {
    startHost();
    for (std::size_t const count : {6u, 7u}) {
        SCOPED_TRACE(count);
        LoginChoices choices;
        for (std::size_t i = 0; i < count; ++i) {
            choices.mods.push_back(mods::ModRef{"mod" + std::to_string(i), "1", "abc", true});
        }
        auto const [refusalCode, text] = join(choices);
        EXPECT_EQ(refusalCode, code(RefusalCode::Mods));
        // Searching backwards from position 0 can match only at the start, so this is a test for
        // the prefix.
        EXPECT_EQ(text.rfind("Your mods differ from the host's: ", 0), 0u) << text;
        EXPECT_EQ(text.back(), '.');
        for (std::size_t i = 0; i < 6; ++i) {
            EXPECT_NE(text.find("mod" + std::to_string(i)), std::string::npos) << i << ": " << text;
        }
        // Holds for both counts, for different reasons: with six mods there is no mod6, and with
        // seven it is only counted.
        EXPECT_EQ(text.find("mod6") != std::string::npos, false) << "the seventh is not shown";
        EXPECT_EQ(text.find("; and 1 more") != std::string::npos, count == 7) << text;
    }
}

TEST_F(PlayerTest, DataSetsAreComparedAfterTheirLastHash) {
    startHost();
    std::string const ours = host->settings().dataSetIdentity;
    // Keeps the '#' and what follows it. The host compares just this part, so a data set under
    // another name but with the same hash is welcome.
    std::string const digest = ours.substr(ours.rfind('#'));
    LoginChoices renamed;
    renamed.dataSet = "Another name" + digest;
    EXPECT_EQ(join(renamed), welcome());
    LoginChoices other;
    other.name = "Bob";
    // Here the name does not matter, but the hash differs. The refusal quotes both identities in
    // full, so the player can see which two sets are meant.
    other.dataSet = "Sample#ffffffffffffffff";
    EXPECT_EQ(join(other), std::make_pair(code(RefusalCode::DataSet),
                                          "The host plays with data set " + ours +
                                              "; yours is Sample#ffffffffffffffff. Both need the same game data "
                                              "and mods."));
}

TEST_F(PlayerTest, NamesFollowTheRule) {
    HostSettings settings = testSettings();
    settings.playerSlots = 4;
    startHost(settings);
    std::string eleven;
    // Each of these characters takes three bytes in UTF-8, so eleven make 33 bytes. They are
    // refused although they are far fewer than 32 characters: the limit counts bytes.
    for (int i = 0; i < 11; ++i) eleven += "\xe2\x82\xac";
    // One case for each rule: too long, empty, a space in front, a space behind, a control
    // character, and too many bytes. Names with outer spaces are refused, not trimmed.
    for (std::string const& bad : {std::string(33, 'n'), std::string(""), std::string(" Ann"), std::string("Ann "),
                                   std::string("A\tnn"), eleven}) {
        LoginChoices choices;
        choices.name = bad;
        EXPECT_EQ(join(choices),
                  std::make_pair(code(RefusalCode::Name), std::string("Choose a player name of 1 to 32 characters.")))
            << bad;
    }
    LoginChoices longest;
    // Exactly 32 bytes is still allowed, which fixes the edge next to the 33 refused above.
    longest.name = std::string(32, 'n');
    EXPECT_EQ(join(longest), welcome());
}

TEST_F(PlayerTest, RemovedPlayersStayOutWhateverNameTheyGive) {
    startHost();
    LoginChoices mallory;
    mallory.name = "Mallory";
    ASSERT_EQ(join(mallory), welcome());
    // The only player has the first slot, and kick takes the slot's id, not its index.
    ASSERT_EQ(host->kick(host->slots()[0].id, ""), std::nullopt);
    LoginChoices shouting;
    // The same name in capitals must not get a removed player back in.
    shouting.name = "MALLORY";
    EXPECT_EQ(join(shouting),
              std::make_pair(code(RefusalCode::Removed), std::string("The host removed you from this game.")));

    // In a game under way, the removed player comes back under its empire's name.
    resumeHost(gameOf({"", "", ""}), savedHeader({"Mallory"}));
    // A removal belongs to the game it was made in: the resumed game welcomes the same player, who
    // is then removed again. The header's first player name puts Mallory on the first empire.
    ASSERT_EQ(join(mallory), welcome());
    ASSERT_EQ(host->kick(host->slots()[0].id, "cheating"), std::nullopt);
    LoginChoices byEmpire;
    // The empire's name leads to the same place as the player's name, so the refusal has to hold
    // for either of them, in any case of letters.
    byEmpire.name = "ann's realm";
    EXPECT_EQ(join(byEmpire),
              std::make_pair(code(RefusalCode::Removed), std::string("The host removed you from this game.")));
}

// The master password only decides about admin rights. A wrong one costs the player those rights
// but not the seat, and the welcome looks the same, so the test reads the admin flag on the host's
// peer.
TEST_F(PlayerTest, AWrongMasterProofJoinsAsAPlainPlayer) {
    HostSettings settings = testSettings();
    settings.masterPassword = "crown";
    startHost(settings);
    LoginChoices wrong;
    wrong.masterPassword = "hat";
    ASSERT_EQ(join(wrong), welcome());
    EXPECT_FALSE(peer(players.back().client.peerId)->admin);
    LoginChoices right;
    right.name = "Bob";
    right.masterPassword = "crown";
    ASSERT_EQ(join(right), welcome());
    EXPECT_TRUE(peer(players.back().client.peerId)->admin);
    EXPECT_TRUE(
        sawEvent(NetEventKind::PlayerJoined, "from " + peer(players.back().client.peerId)->address + ", admin"));
}

TEST_F(PlayerTest, ALobbyNameIsTakenOverOnlyWithItsPassword) {
    startHost();
    LoginChoices ann;
    ann.password = "apple";
    ASSERT_EQ(join(ann), welcome());
    std::uint64_t const first = players.back().client.peerId;
    // Gives the same name in another case, with a wrong password and another session token, so
    // nothing but the password could let this login through.
    LoginChoices impostor = ann;
    impostor.name = "ANN";
    impostor.password = "pear";
    impostor.sessionToken = 2;
    EXPECT_EQ(join(impostor),
              std::make_pair(code(RefusalCode::Password), std::string("That player name is taken (wrong password).")));
    EXPECT_FALSE(peer(first)->closing) << "the first player stays";
    // The right password wins the slot even from another session token. The host then closes the
    // older connection, so a slot does not keep two live players.
    LoginChoices again = ann;
    again.sessionToken = 3;
    ASSERT_EQ(join(again), welcome());
    EXPECT_TRUE(peer(first)->closing);
    EXPECT_EQ(peer(first)->closeReason, "logged in again from another connection");
    EXPECT_EQ(peer(players.back().client.peerId)->playerName, "Ann") << "the slot's form of the name";
    // The slot now follows the token of the new login, and a later reconnect is measured against
    // 3.
    EXPECT_EQ(host->slots()[0].clientKey, 3u);
}

// A slot without a password is taken over by the same program coming back,
// never by another one while its player is there.
TEST_F(PlayerTest, APasswordLessPlayerIsNotDisplacedByAnotherProgram) {
    startHost();
    LoginChoices open;
    open.sessionToken = 11;
    ASSERT_EQ(join(open), welcome());
    std::uint64_t const first = players.back().client.peerId;
    LoginChoices other = open;
    // Neither login has a password, so the session token is all that tells the two programs apart.
    // The refusal still uses the text for a wrong password.
    other.sessionToken = 12;
    EXPECT_EQ(join(other),
              std::make_pair(code(RefusalCode::Password), std::string("That player name is taken (wrong password).")));
    EXPECT_FALSE(peer(first)->closing);
    // The token is 11 again, which matches the slot. The new connection takes it over and the old
    // one is closed.
    ASSERT_EQ(join(open), welcome()) << "the same program, reconnecting";
    EXPECT_TRUE(peer(first)->closing);
}

// The same newcomer is turned away for two different reasons: a lobby has no free slot, while a
// game under way has no empire that belongs to the name.
TEST_F(PlayerTest, AFullLobbyAndAGameUnderWayTurnNewNamesAway) {
    startHost();
    for (std::string const name : {"Ann", "Bob", "Cy"}) {
        LoginChoices choices;
        choices.name = name;
        ASSERT_EQ(join(choices), welcome()) << name;
    }
    LoginChoices late;
    late.name = "Dee";
    EXPECT_EQ(join(late), std::make_pair(code(RefusalCode::GameFull), std::string("The game is full.")));
    // All three empires are spoken for here too, yet the answer is NoEmpire and not GameFull,
    // because in a resumed game a name must match an empire or its former player.
    resumeHost(gameOf({"", "", ""}), savedHeader({"Ann", "Bob", "Cy"}));
    EXPECT_EQ(join(late), std::make_pair(code(RefusalCode::NoEmpire),
                                         std::string("This game is under way and has no empire for player Dee.")));
}

TEST_F(PlayerTest, InAGameUnderWayPlayersComeBackByEmpireName) {
    resumeHost(gameOf({makeVerifier("apple", kSavedGameId), makeVerifier("berry", kSavedGameId), ""}),
               savedHeader({"Ann", "Bob", "Cy"}));
    ASSERT_EQ(host->activeGameId(), kSavedGameId);
    LoginChoices byEmpire;
    // Empire names are matched without regard to case. Bob's empire is the second, so the login
    // must land in the second slot.
    byEmpire.name = "BOB'S REALM";
    byEmpire.password = "berry";
    EXPECT_EQ(join(byEmpire), welcome());
    EXPECT_EQ(host->slots()[1].peerId, players.back().client.peerId);
    LoginChoices wrong;
    // The refusal repeats the name as the player typed it, not as the empire spells it.
    wrong.name = "ann's realm";
    wrong.password = "pear";
    EXPECT_EQ(join(wrong), std::make_pair(code(RefusalCode::Password), std::string("Wrong password for ann's realm.")));
    LoginChoices otherWork = wrong;
    otherWork.password = "apple";
    // The password is right, but a key made with other work settings can never equal the stored
    // one. A verifier carries its work, so the host can explain the difference (8 KiB stored, 16
    // KiB used) instead of calling the password wrong.
    otherWork.work = PasswordWork{16, 1};
    EXPECT_EQ(join(otherWork),
              std::make_pair(code(RefusalCode::Password),
                             std::string("ann's realm's password is kept with an Argon2id work of 8 KiB, 1 pass, but "
                                         "your Vastrel made its key with 16 KiB, 1 pass. Play with the same Vastrel "
                                         "version as the host.")));
}

// Follows an old password through the host with migration off and on. With it on, the player is
// first asked to show the old form, a wrong one is refused, and a right one replaces the stored
// verifier for good.
TEST_F(PlayerTest, OldPasswordFormsAreMovedOnceOrRefused) {
    std::string const oldForm = legacyVerifier(legacyPasswordHash("swordfish"));
    for (bool const migration : {false, true}) {
        SCOPED_TRACE(migration);
        HostSettings settings = testSettings();
        settings.passwordMigration = migration;
        // The first empire has a form that can be checked against the old password; the second has
        // one that the host cannot check at all.
        resumeHost(gameOf({oldForm, "fnv1a64:0123456789abcdef", ""}), savedHeader(), settings);
        LoginChoices ann;
        ann.name = "Ann's Realm";
        ann.password = "swordfish";
        // Without migration the old form is a plain password refusal, and the player is not asked
        // to show anything.
        if (!migration) {
            EXPECT_EQ(join(ann).first, code(RefusalCode::Password));
            continue;
        }
        EXPECT_EQ(join(ann), std::make_pair(code(RefusalCode::ShowOldPassword),
                                            std::string("This game was saved by Vastrel 0.6, and Ann's Realm's "
                                                        "password is still in that version's form. To move it to the "
                                                        "new one, your game must show the host the old form once.")));
        // Keeps the new password right and the old one wrong, so the refusal must come from
        // checking the old form.
        LoginChoices wrongOld = ann;
        wrongOld.oldPassword = "not it";
        EXPECT_EQ(join(wrongOld), std::make_pair(code(RefusalCode::Password),
                                                 std::string("Your client sent a password the host cannot use.")));
        // The login needs both: the old password proves who the player is, and the new verifier
        // sent with it is what gets stored.
        LoginChoices shown = ann;
        shown.oldPassword = "swordfish";
        ASSERT_EQ(join(shown), welcome());
        std::string const moved = host->game()->empires[0].password_check;
        EXPECT_TRUE(isValidVerifier(moved));
        EXPECT_FALSE(moved.empty());
        // The verifier is held twice, in the game state and in the slot. Both must change
        // together, or the saved game and the running session would disagree about the password.
        EXPECT_EQ(host->slots()[0].verifier, moved);
        EXPECT_TRUE(sawEvent(NetEventKind::Info,
                             "Password migration: Ann's Realm (Ann's Realm) showed the form of Vastrel 0.6 of their "
                             "password once; the password is kept in the current form from now on."));
        // Nothing the player sends can help with this form, even with migration on, so the text
        // sends them to the host for a reset.
        LoginChoices bob;
        bob.name = "Bob's Realm";
        bob.password = "anything";
        EXPECT_EQ(join(bob), std::make_pair(code(RefusalCode::Password),
                                            std::string("Bob's Realm's password is kept in an old form the host "
                                                        "cannot check. Ask the host to reset your password (Reset "
                                                        "Passwords), then log in with the new one.")));
    }
}

TEST_F(PlayerTest, AWrongGamePasswordIsRefusedInTheClear) {
    HostSettings settings = testSettings();
    settings.joinPassword = "door";
    startHost(settings);
    // The handshake goes through with the wrong game password; the mistake shows only when the
    // login arrives.
    Player player = secured("window");
    ASSERT_TRUE(player.secured) << "the handshake itself cannot tell";
    // The host's greeting says beforehand that a game password is needed, so a client can ask for
    // it before logging in.
    EXPECT_TRUE(player.hostGreeting.password);
    std::optional<Message> const answer = logIn(player, LoginChoices{});
    ASSERT_TRUE(answer);
    // An answer that is not sealed can be read without the shared keys, so the player learns what
    // was wrong.
    EXPECT_FALSE(answer->sealed);
    EXPECT_EQ(outcome(answer), std::make_pair(code(RefusalCode::Password), std::string("Wrong game password.")));
    EXPECT_EQ(join(LoginChoices{}, "door"), welcome());
}

// Two checks in order: the verifier's form first, then the signature that has to go with it. Each
// gives its own ending to the same sentence.
TEST_F(PlayerTest, VerifiersTheHostCannotUseAreNamed) {
    startHost();
    LoginChoices broken;
    broken.verifier = "pk2:bad";
    auto const [refusalCode, text] = join(broken);
    EXPECT_EQ(refusalCode, code(RefusalCode::Password));
    EXPECT_EQ(text, "Your client sent a password the host cannot use: " + verifierProblem("pk2:bad") + ".");
    LoginChoices unsigned_;
    unsigned_.name = "Bob";
    // This verifier is well formed and made for the right game, so only the signature is left to
    // fail.
    unsigned_.verifier = makeVerifier("x", host->activeGameId());
    EXPECT_EQ(join(unsigned_), std::make_pair(code(RefusalCode::Password),
                                              std::string("Your client sent a password the host cannot use: its "
                                                          "signature does not match.")));
}

// Checks what a client knows after joining: a sealed welcome with the game, slot, rights and data
// set, then a lobby that already shows the player.
TEST_F(PlayerTest, AJoinedPlayerGetsItsWelcomeAndTheLobby) {
    startHost();
    Player player = secured();
    std::optional<Message> const answer = logIn(player, LoginChoices{});
    ASSERT_EQ(outcome(answer), welcome());
    EXPECT_TRUE(answer->sealed);
    Welcome const hello = decoded<Welcome>(*answer);
    EXPECT_EQ(hello.gameName, "Test game");
    EXPECT_EQ(hello.gameId, host->activeGameId());
    EXPECT_EQ(hello.slot, host->slots()[0].id);
    EXPECT_FALSE(hello.admin);
    EXPECT_EQ(hello.dataSet, host->settings().dataSetIdentity);
    std::optional<Message> const lobby = nextOf(player.client, MessageType::Lobby);
    ASSERT_TRUE(lobby);
    EXPECT_EQ(decoded<Lobby>(*lobby).slots[0].player, "Ann");
    // Once logged in, the connection works with the message limit from the host's settings.
    EXPECT_EQ(peer(player.client.peerId)->connection.maxMessageBytes(), host->settings().maxMessageBytes);
}

// Writes everything the host logs to a file, adds the events as text, and searches the whole for
// each password, verifier and proof used. The logins include a good one, a failed takeover and a
// wrong game password, since refusals are likely to quote input.
TEST_F(PlayerTest, NoSecretReachesTheLogOrAnEvent) {
    vastrel::test::TempFolder folder;
    std::filesystem::path const logPath = folder.path() / "host.log";
    // Must come before the host starts, so that the log covers the whole session.
    ASSERT_TRUE(core::openLogFile(logPath));
    // The log level is shared by the whole program, so it is kept here and put back below. Debug
    // lets the most detailed lines into the search.
    core::LogLevel const level = core::logLevel();
    core::setLogLevel(core::LogLevel::Debug);
    HostSettings settings = testSettings();
    settings.joinPassword = "gate pass";
    settings.masterPassword = "crown pass";
    startHost(settings);
    std::vector<std::string> secrets = {"gate pass", "crown pass", "apple pass", "pear pass"};
    LoginChoices ann;
    ann.password = "apple pass";
    ann.masterPassword = "crown pass";
    ASSERT_EQ(join(ann, "gate pass"), welcome());
    LoginChoices wrong = ann;
    wrong.password = "pear pass";
    wrong.sessionToken = 5;
    // The outcomes of this join and the next do not matter; they are made for the lines and events
    // they leave behind.
    join(wrong, "gate pass");
    join(ann, "pear pass");
    host->stop("done");
    pump();
    core::setLogLevel(level);
    // Moves the log to another file, so nothing is still being written to host.log when it is
    // read.
    core::openLogFile(folder.path() / "after.log");
    std::ifstream file(logPath);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (NetEvent const& event : events) text += eventLine(event) + '\n';
    for (HostSession::Slot const& slot : host->slots()) {
        if (!slot.verifier.empty()) secrets.push_back(slot.verifier);
    }
    // The proofs and verifiers players sent, as hex and as their verifier text.
    for (Player const& player : players) {
        // Rebuilds the login that Ann's choices give on each player's connection, to get the
        // values as they would have been sent.
        Login const login = loginOf(player, ann);
        secrets.push_back(login.verifier);
        secrets.push_back(toHex(login.playerProof));
        secrets.push_back(toHex(login.masterProof));
    }
    for (std::string const& secret : secrets) {
        // An empty text is found at position 0 of any string, so it would fail the check without
        // any leak.
        if (!secret.empty()) {
            EXPECT_EQ(text.find(secret), std::string::npos) << secret;
        }
    }
    // Guards against a test that passes because nothing was logged: the refusals must have left
    // their trace.
    EXPECT_NE(text.find("Refused"), std::string::npos);
}

// The check works on the set-up in place and returns a problem, or an empty text when it accepts.
// Here it accepts, and the values left behind show what a client may not decide: the password is
// dropped, the kind becomes human, tier 7 becomes 2, and 300 design types become 250.
TEST(EmpireSetupCheck, TextsAreCleanedAndListsCut) {
    game::Rules const& rules = *game::testing::sampleStateRules();
    game::EmpireSetup setup;
    setup.name = std::string("Em\x01pire") + std::string(100, 'e');
    setup.email = "  ann@example.org\t ";
    setup.password = "pk2:whatever";
    setup.kind = game::kEmpireComputer;
    setup.presetTier = 7;
    setup.designTypes.assign(300, std::string("type\ttwo") + std::string(80, 't'));
    EXPECT_EQ(checkEmpireSetup(rules, game::GameOptions{}, setup), "");
    EXPECT_EQ(setup.name, cleanText(std::string("Em\x01pire") + std::string(100, 'e'), 64));
    EXPECT_EQ(setup.email, "ann@example.org");
    EXPECT_EQ(setup.password, "");
    EXPECT_EQ(setup.kind, game::kEmpireHuman);
    EXPECT_EQ(setup.presetTier, 2u);
    ASSERT_EQ(setup.designTypes.size(), 250u);
    EXPECT_EQ(setup.designTypes[0], cleanText(std::string("type\ttwo") + std::string(80, 't'), 64));
}

// Every text of a custom race, a design and a strategy goes into every
// player's lobby: all are cleaned and cut, not only the empire's own.
TEST(EmpireSetupCheck, RaceDesignAndStrategyTextsAreCleanedToo) {
    game::Rules const& rules = *game::testing::sampleStateRules();
    // Starts with a terminal escape sequence and is far longer than any limit, so both cleaning
    // and cutting are needed to pass.
    std::string const dirty = "\x1b[2J" + std::string(100000, 'x');
    game::EmpireSetup setup;
    setup.race = game::Race{};
    // Refers to the race inside the set-up, so the expectations below see what the check made of
    // it.
    game::Race& race = *setup.race;
    for (std::string* text : {&race.name, &race.style, &race.biology, &race.society, &race.history,
                              &race.native_surface, &race.atmosphere, &race.demeanor, &race.design_name_file}) {
        *text = dirty;
    }
    // These two fields name things on disk, so they get short values with one control character
    // each. It turns into a space: "Insect Art" and "names .txt".
    race.style = "Insect\tArt";
    race.design_name_file = "names\x07.txt";
    race.traits.assign(500, 1);
    game::Design design;
    design.name = "\x1b]0;title\x07" + std::string(200, 'd');
    design.design_type = dirty;
    design.template_name = dirty;
    design.entries.assign(1000, game::DesignEntry{});
    setup.designs.assign(3, design);
    game::Strategy strategy;
    strategy.name = dirty;
    strategy.settings.assign(500, game::StrategySetting{dirty, dirty});
    setup.strategies.push_back(strategy);
    game::GameOptions options;
    // An allowance of 1048576 points keeps the price of the race from deciding the result.
    options.racial_points = 1 << 20;
    EXPECT_EQ(checkEmpireSetup(rules, options, setup), "");
    EXPECT_EQ(race.name, cleanText(dirty, 64));
    EXPECT_EQ(race.style, "Insect Art");
    EXPECT_EQ(race.design_name_file, "names .txt");
    // Descriptions may have 1000 characters, names only 64.
    EXPECT_EQ(race.history, cleanText(dirty, 1000));
    for (std::string const* text : {&race.biology, &race.society, &race.native_surface, &race.atmosphere,
                                    &race.demeanor}) {
        EXPECT_LE(text->size(), 1000u);
        EXPECT_EQ(text->find('\x1b'), std::string::npos);
    }
    EXPECT_LE(race.traits.size(), 64u);
    // The set-up holds copies, so the local design still has its dirty name to compare with.
    for (game::Design const& made : setup.designs) {
        EXPECT_EQ(made.name, cleanText(design.name, 64));
        EXPECT_EQ(made.design_type, cleanText(dirty, 64));
        EXPECT_EQ(made.template_name, cleanText(dirty, 64));
        EXPECT_LE(made.entries.size(), 64u);
    }
    ASSERT_LE(setup.strategies[0].settings.size(), 64u);
    EXPECT_EQ(setup.strategies[0].name, cleanText(dirty, 64));
    EXPECT_EQ(setup.strategies[0].settings[0].value, cleanText(dirty, 64));
}

// Folder and file names another player's program opens, and set-ups too
// large to copy into every lobby, are refused.
TEST(EmpireSetupCheck, PathsAndOversizedSetUpsAreRefused) {
    game::Rules const& rules = *game::testing::sampleStateRules();
    game::GameOptions options;
    options.racial_points = 1 << 20;
    // Each refused row has one bad field, so a failure points to the check that missed it. Taken
    // is true where the set-up must pass.
    struct Case {
        char const* style;
        char const* nameFile;
        char const* picture;
        bool taken;
    };
    // Separators of either kind, a drive colon, a parent folder and a leading space are all
    // refused outright. Unlike control characters, they are not cleaned into something usable.
    for (Case const c : {Case{"Insects", "names.txt", "ship1", true}, Case{"", "", "", true},
                         Case{"../../etc", "", "", false}, Case{"a/b", "", "", false}, Case{"a\\b", "", "", false},
                         Case{"C:", "", "", false}, Case{"..", "", "", false}, Case{" Insects", "", "", false}, Case{"", "../x.txt", "", false},
                         Case{"", "/etc/passwd", "", false}, Case{"", "", "..", false}, Case{"", "", "p/q", false}}) {
        game::EmpireSetup setup;
        setup.race = game::Race{};
        setup.race->style = c.style;
        setup.race->design_name_file = c.nameFile;
        game::Design design;
        design.name = "Scout";
        design.picture = c.picture;
        setup.designs.push_back(design);
        std::string const problem = checkEmpireSetup(rules, options, setup);
        EXPECT_EQ(problem.empty(), c.taken) << c.style << "|" << c.nameFile << "|" << c.picture << ": " << problem;
    }

    game::EmpireSetup many;
    // One past the limit is refused and exactly 250 is accepted. The strategies have a count of
    // their own.
    many.designs.assign(kMostSetupDesigns + 1, game::Design{});
    EXPECT_EQ(checkEmpireSetup(rules, options, many), "An empire may bring at most 250 designs and 250 strategies.");
    many.designs.resize(kMostSetupDesigns);
    EXPECT_EQ(checkEmpireSetup(rules, options, many), "");
    game::EmpireSetup strategies;
    strategies.strategies.assign(kMostSetupStrategies + 1, game::Strategy{});
    EXPECT_NE(checkEmpireSetup(rules, options, strategies), "");

    // Within every count, still too many bytes: 250 designs of 64 entries.
    game::EmpireSetup large;
    // The texts alone make 250 * 4 * 64 = 64000 bytes, just below the limit of 65536; the 250 * 64
    // = 16000 entries take it over. Each single text and list is within its own limit, so only the
    // check of the total can refuse it.
    game::Design big;
    big.name = std::string(64, 'n');
    big.design_type = std::string(64, 't');
    big.template_name = std::string(64, 'm');
    big.picture = std::string(64, 'p');
    big.entries.assign(64, game::DesignEntry{});
    large.designs.assign(kMostSetupDesigns, big);
    std::string const problem = checkEmpireSetup(rules, options, large);
    EXPECT_EQ(problem.rfind("The empire set-up is too large (", 0), 0u) << problem;
    EXPECT_NE(problem.find("at most 65536)."), std::string::npos) << problem;
}

TEST(EmpireSetupCheck, CustomRacesMustFitTheAllowance) {
    game::Rules const& rules = *game::testing::sampleStateRules();
    game::EmpireSetup setup;
    setup.race = game::Race{};
    // The price is taken from the rules themselves, so the test holds whatever the sample data
    // charges. An allowance equal to the price is enough; one point less is refused.
    std::int32_t const price = rules.racialPoints(*setup.race);
    game::GameOptions options;
    options.racial_points = price;
    EXPECT_EQ(checkEmpireSetup(rules, options, setup), "");
    options.racial_points = price - 1;
    EXPECT_EQ(checkEmpireSetup(rules, options, setup), "The custom race costs " + std::to_string(price) +
                                                           " racial points; this game allows " +
                                                           std::to_string(price - 1) + ".");
}

TEST(EmpireSetupCheck, MinisterStylesTakeTheirInstalledForm) {
    // The sample data set with its installation, whose Ai folder holds the styles.
    ruleset::LoadResult loaded = ruleset::loadRuleset(std::filesystem::path(VASTREL_TEST_DATA) / "classic" / "Data");
    ASSERT_TRUE(loaded.ruleset);
    // The game files must be set before the rule set is moved into the rules, which own it from
    // then on.
    loaded.ruleset->gameFiles = ruleset::makeInstallGameFiles(VASTREL_TEST_DATA "/classic", {});
    game::Rules const rules(std::move(*loaded.ruleset), std::filesystem::path{});
    // The style is matched without regard to case and then rewritten in place as the installation
    // spells it. An unknown one is refused.
    std::string style = "bold";
    EXPECT_EQ(checkMinisterStyle(rules, style), "");
    EXPECT_EQ(style, "Bold");
    std::string unknown = "Timid Beyond Words";
    EXPECT_EQ(checkMinisterStyle(rules, unknown), "Unknown minister style 'Timid Beyond Words'.");
    std::string empty;
    EXPECT_EQ(checkMinisterStyle(rules, empty), "");
}

TEST(PasswordMessages, OnlyDifferingWorksOfValidVerifiersAreNamed) {
    // The default work is shared by the whole program, and makeVerifier writes it into the
    // verifier. Changing it between the calls gives two verifiers that differ in their work.
    setDefaultPasswordWork(PasswordWork{8, 1});
    std::string const small = makeVerifier("a", 1);
    setDefaultPasswordWork(PasswordWork{2048, 2});
    std::string const large = makeVerifier("a", 1);
    // Neither verifier uses this third setting, so the figures in the message can come only from
    // the verifiers. 2048 KiB is shown as 2 MiB, and "pass" becomes "passes" above one.
    setDefaultPasswordWork(PasswordWork{131072, 3});
    EXPECT_EQ(passwordWorkMismatch(small, large, "Ann"),
              "Ann's password is kept with an Argon2id work of 8 KiB, 1 pass, but your Vastrel made its key with 2 "
              "MiB, 2 passes. Play with the same Vastrel version as the host.");
    // No message for equal works, nor when either side is not a verifier whose work can be read;
    // other refusals deal with those.
    EXPECT_FALSE(passwordWorkMismatch(small, small, "Ann"));
    EXPECT_FALSE(passwordWorkMismatch(small, "pk2:bad", "Ann"));
    EXPECT_FALSE(passwordWorkMismatch("", large, "Ann"));
}

}  // namespace
}  // namespace vastrel::net
