#pragma once
// A small player's program for the host tests: it greets, runs its side of
// the handshake and logs in as the client session will, each step open to
// the test so that it can send what a real client never would.

#include "host_fixture.h"

#include "net/handshake.h"
#include "net/handshake_labels.h"
#include "net/hex.h"
#include "net/legacy_password.h"
#include "net/password_key.h"
#include "net/verifier.h"

#include <optional>
#include <string>

namespace vastrel::net::test {

struct LoginChoices {
    std::string name = "Ann";
    std::string password;
    std::string masterPassword;
    std::string joinPassword;
    std::uint64_t sessionToken = 1;
    std::string oldPassword;  // sent as its 0.6 form when not empty
    std::vector<mods::ModRef> mods;
    std::optional<std::string> dataSet;   // none: the host's own
    std::optional<std::string> verifier;  // none: the password key's
    PasswordWork work{8, 1};
};

class PlayerTest : public HostTest {
protected:
    struct Player {
        TestClient client;
        BoxKey ephemeral;
        Payload greeting;
        HostGreeting hostGreeting;
        Bytes32 sessionId{};
        bool secured = false;
    };

    // Connects and greets; the greeting as given.
    Player greet(Greeting greeting = {}) {
        Player player;
        player.client = connect();
        player.ephemeral = BoxKey::generate();
        if (greeting.handshakeKey.empty()) {
            greeting.handshakeKey.assign(player.ephemeral.publicKey.begin(), player.ephemeral.publicKey.end());
        }
        if (greeting.version.empty()) greeting.version = std::string(versionText());
        encodeMessage(greeting, player.greeting);
        player.client.connection->send(messageNumber(MessageType::Greeting), player.greeting);
        player.client.connection->flush();
        return player;
    }

    // Greets and runs the handshake with the given game password.
    Player secured(std::string const& joinPassword = {}) {
        Player player = greet();
        std::optional<Message> const reply = next(player.client);
        if (!reply || reply->type != messageNumber(MessageType::HostGreeting)) {
            ADD_FAILURE() << "no host greeting";
            return player;
        }
        player.hostGreeting = decoded<HostGreeting>(*reply);
        Bytes32 const join = joinKey(joinPassword, player.hostGreeting.hostKey, player.hostGreeting.gameId);
        Handshake keys = clientHandshake(player.ephemeral, player.hostGreeting.ephemeralKey,
                                         player.hostGreeting.hostKey, join, player.greeting, reply->payload);
        if (!keys) {
            ADD_FAILURE() << keys.error();
            return player;
        }
        player.client.connection->setKeys(keys.value().sendKey, keys.value().receiveKey);
        player.sessionId = keys.value().sessionId;
        player.secured = true;
        return player;
    }

    Login loginOf(Player const& player, LoginChoices const& choices) {
        Login login;
        login.dataSet = choices.dataSet ? *choices.dataSet : host->settings().dataSetIdentity;
        login.mods = choices.mods;
        login.playerName = choices.name;
        login.sessionToken = choices.sessionToken;
        std::uint64_t const gameId = player.hostGreeting.gameId;
        std::optional<PasswordKey> const key = PasswordKey::derive(choices.password, gameId, choices.work);
        login.verifier = choices.verifier ? *choices.verifier : (key ? verifierText(*key) : std::string());
        login.playerProof = signWithPasswordKey(key, loginProof(player.sessionId, labels::kPlayerRole, choices.name));
        if (!choices.masterPassword.empty()) {
            login.master = true;
            std::optional<PasswordKey> const master = PasswordKey::derive(choices.masterPassword, gameId, choices.work);
            login.masterProof =
                signWithPasswordKey(master, loginProof(player.sessionId, labels::kMasterRole, choices.name));
        }
        if (!choices.oldPassword.empty()) login.oldPassword = legacyPasswordHash(choices.oldPassword);
        return login;
    }

    // Logs in; the first answer that is a Welcome or a Refusal.
    std::optional<Message> logIn(Player& player, LoginChoices const& choices) {
        Login const login = loginOf(player, choices);
        rememberSecrets(choices, login);
        player.client.send(login);
        for (int i = 0; i < 20; ++i) {
            std::optional<Message> message = next(player.client);
            if (!message) return std::nullopt;
            if (message->type == messageNumber(MessageType::Welcome) ||
                message->type == messageNumber(MessageType::Refusal)) {
                return message;
            }
        }
        return std::nullopt;
    }

    // The refusal's code and text, or "welcome" when it was let in.
    std::pair<int, std::string> outcome(std::optional<Message> const& answer) {
        if (!answer) return {-1, "no answer"};
        if (answer->type == messageNumber(MessageType::Welcome)) return {-1, "welcome"};
        Refusal const refusal = decoded<Refusal>(*answer);
        return {refusal.code, refusal.text};
    }

    std::pair<int, std::string> join(LoginChoices const& choices, std::string const& joinPassword = {}) {
        Player player = secured(joinPassword);
        players.push_back(std::move(player));
        return outcome(logIn(players.back(), choices));
    }

    // A player logged in for real (an administrator with the master
    // password), its connection handed to the test.
    TestClient joined(std::string const& name, std::string const& masterPassword = {},
                      std::string const& joinPassword = {}) {
        LoginChoices choices;
        choices.name = name;
        choices.masterPassword = masterPassword;
        choices.sessionToken = ++nextSessionToken;
        std::pair<int, std::string> const answer = join(choices, joinPassword);
        EXPECT_EQ(answer.second, "welcome") << name;
        TestClient client = std::move(players.back().client);
        players.pop_back();
        return client;
    }

    std::vector<Player> players;
    // Every password, old password form, verifier and proof the test's
    // players sent: none may reach an event of the host.
    std::vector<std::string> sentSecrets;

    void rememberSecrets(LoginChoices const& choices, Login const& login) {
        // Short passwords could match ordinary words of an event by chance.
        for (std::string const* text : {&choices.password, &choices.masterPassword, &choices.joinPassword}) {
            if (text->size() >= 8) sentSecrets.push_back(*text);
        }
        for (std::string const* text : {&login.oldPassword, &login.verifier}) {
            if (!text->empty()) sentSecrets.push_back(*text);
        }
        if (login.playerProof != Signature{}) sentSecrets.push_back(toHex(login.playerProof));
        if (login.masterProof != Signature{}) sentSecrets.push_back(toHex(login.masterProof));
    }

    void TearDown() override {
        if (host) pump();
        for (NetEvent const& event : events) {
            std::string const line = eventLine(event);
            for (std::string const& secret : sentSecrets) {
                EXPECT_EQ(line.find(secret), std::string::npos) << "a sent secret reached an event: " << line;
            }
        }
        HostTest::TearDown();
    }
    std::uint64_t nextSessionToken = 1000;
};

}  // namespace vastrel::net::test
