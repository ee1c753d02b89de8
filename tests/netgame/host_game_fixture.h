#pragma once
// A host on loopback whose players log in for real, and whose game the
// landed engine makes from the lobby on the sample data set (with its
// installation folder, whose race presets the random players need); the
// helpers send what a player's program sends and read what it gets.

#include "test_player.h"

#include "game/codec/game_state_codec.h"
#include "game/codec/order_list.h"
#include "game/codec/state_digest.h"
#include "game/commands/records/command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::net::test {

inline constexpr std::uint64_t kRandomPlayersSalt = 0x510e527fade682d1ULL;

inline std::string emailOf(std::string const& name) { return name + "@example.org"; }

// What an honest client reports of the copy it holds.
struct CopyReport {
    std::uint64_t digest = 0;
    std::vector<std::uint64_t> sections;
};

inline CopyReport reportOf(game::GameState const& copy) { return {game::stateDigest(copy), game::sectionDigests(copy)}; }

inline game::GameState decodedState(State const& state) {
    auto decoded = game::decodeGameState(state.state);
    EXPECT_TRUE(decoded.ok()) << (decoded.ok() ? "" : decoded.error());
    return decoded.ok() ? std::move(decoded).value() : game::GameState{};
}

class HostGameTest : public PlayerTest {
protected:
    std::uint64_t nextToken = 100;

    HostGameTest() { hostRules = sampleInstallationRules(); }

    static HostSettings gameSettings(bool simultaneous = true, std::int32_t slots = 3) {
        HostSettings settings = testSettings();
        settings.playerSlots = slots;
        settings.setup.seed = 4242;
        settings.setup.options.simultaneous = simultaneous;
        return settings;
    }

    // Players logged in with passwords, each with an e-mail address and the
    // race preset given in its set-up, and ready when asked.
    void seat(std::vector<std::string> const& names, bool ready = true, std::string const& preset = {}) {
        for (std::string const& name : names) {
            LoginChoices choices;
            choices.name = name;
            choices.password = name + " secret";
            choices.sessionToken = ++nextToken;
            ASSERT_EQ(join(choices), std::make_pair(-1, std::string("welcome"))) << name;
            SetEmpire setEmpire;
            setEmpire.empire.email = emailOf(name);
            setEmpire.empire.preset = preset;
            players.back().client.send(setEmpire);
            if (ready) players.back().client.send(Ready{true});
        }
        auto const seated = [&] {
            std::size_t done = 0;
            for (HostSession::Slot const& slot : host->slots()) {
                bool const named = std::find(names.begin(), names.end(), slot.playerName) != names.end();
                if (named && !slot.hostOwn && slot.empire.email == emailOf(slot.playerName) && slot.ready == ready) {
                    ++done;
                }
            }
            return done == names.size();
        };
        ASSERT_TRUE(waitUntil(seated, [&] { pump(2); }));
    }

    std::optional<State> stateFor(std::size_t player) {
        std::optional<Message> const message = nextOf(players[player].client, MessageType::State);
        if (!message) return std::nullopt;
        return decoded<State>(*message);
    }

    // Every message the player gets before a marker notice sent after them:
    // what the host sent it, and nothing it did not.
    std::vector<Message> sentTo(std::size_t player) {
        std::int32_t index = -1;
        for (std::size_t i = 0; i < host->slots().size(); ++i) {
            if (host->slots()[i].id == slotIdOf(player)) index = static_cast<std::int32_t>(i);
        }
        host->noticeToSlot(index, "-- marker --");
        std::vector<Message> before;
        for (int i = 0; i < 100; ++i) {
            std::optional<Message> message = next(players[player].client);
            if (!message) {
                ADD_FAILURE() << "no marker";
                break;
            }
            if (message->type == messageNumber(MessageType::Notice) && decoded<Notice>(*message).text == "-- marker --")
                break;
            before.push_back(std::move(*message));
        }
        return before;
    }

    // An Orders message as a player's program makes it, its container
    // naming the empire and turn.
    static Orders ordersMessage(std::int32_t empire, std::uint32_t turn, std::vector<game::cmd::Command> commands = {}) {
        Orders orders;
        orders.turn = turn;
        auto encoded = game::encodeOrders(game::EmpireOrders{game::EmpireId(empire), turn, std::move(commands)});
        EXPECT_TRUE(encoded.ok());
        if (encoded.ok()) orders.orders = std::move(encoded).value();
        return orders;
    }

    OrdersAnswer answerTo(std::size_t player, Orders const& orders) {
        players[player].client.send(orders);
        std::optional<Message> const answer = nextOf(players[player].client, MessageType::OrdersAnswer);
        if (!answer) {
            ADD_FAILURE() << "no answer";
            return {};
        }
        return decoded<OrdersAnswer>(*answer);
    }

    // The player's orders for the open turn, for its own empire.
    void order(std::size_t player, std::vector<game::cmd::Command> commands = {}) {
        auto const turn = static_cast<std::uint32_t>(host->game()->turn);
        OrdersAnswer const answer =
            answerTo(player, ordersMessage(host->empireOfSlot(slotIdOf(player)), turn, std::move(commands)));
        EXPECT_TRUE(answer.accepted) << answer.text;
    }

    // The next CommandsDone of the player.
    CommandsAnswer commandsAnswer(std::size_t player) {
        std::optional<Message> const answer = nextOf(players[player].client, MessageType::CommandsDone);
        if (!answer) {
            ADD_FAILURE() << "no answer";
            return {};
        }
        return decoded<CommandsAnswer>(*answer);
    }

    // Live commands as a player's program sends them: for its own empire and
    // the game's turn unless told otherwise.
    CommandsAnswer live(std::size_t player, std::uint32_t request, std::vector<game::cmd::Command> commands,
                        std::optional<std::int32_t> empire = std::nullopt) {
        auto const turn = static_cast<std::uint32_t>(host->game()->turn);
        LiveCommands message;
        message.turn = turn;
        message.request = request;
        auto encoded = game::encodeOrders(game::EmpireOrders{
            game::EmpireId(empire.value_or(host->empireOfSlot(slotIdOf(player)))), turn, std::move(commands)});
        EXPECT_TRUE(encoded.ok());
        if (encoded.ok()) message.commands = std::move(encoded).value();
        players[player].client.send(message);
        return commandsAnswer(player);
    }

    CommandsAnswer endTurn(std::size_t player, std::uint32_t request, std::optional<std::uint32_t> turn = std::nullopt) {
        players[player].client.send(
            EndTurn{turn.value_or(static_cast<std::uint32_t>(host->game()->turn)), request});
        return commandsAnswer(player);
    }

    std::int32_t slotIdOf(std::size_t player) const {
        HostSession::Peer const* const bound = peer(players[player].client.peerId);
        return bound != nullptr ? bound->slotId : -1;
    }

    HostSession::Peer& peerOf(std::size_t player) { return *host->findPeer(players[player].client.peerId); }

    std::size_t count(NetEventKind kind) const {
        return static_cast<std::size_t>(
            std::count_if(events.begin(), events.end(), [&](NetEvent const& event) { return event.kind == kind; }));
    }

    static std::vector<std::string> types(std::vector<Message> const& messages) {
        std::vector<std::string> names;
        for (Message const& message : messages) names.push_back(std::to_string(message.type));
        return names;
    }
};

}  // namespace vastrel::net::test
