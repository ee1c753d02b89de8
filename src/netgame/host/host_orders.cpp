// What joined players send to play: the orders of a simultaneous turn, live
// commands and the end of a live turn, each checked against the player's
// own empire and the open turn before anything is stored or run. A live
// request is all or nothing, and its answer is kept per slot so that a
// request sent again after a reconnection is answered, never run twice.

#include "core/format.h"
#include "game/codec/game_state_codec.h"
#include "game/codec/order_list.h"
#include "game/commands/dispatch/command_entry.h"
#include "netgame/events/command_checks.h"
#include "netgame/host/host_session.h"
#include "netgame/protocol/sending.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace vastrel::net {

namespace {

// Once a slot holds 64 answers, storing the 65th drops the oldest. Dropping one cannot make its
// request run again, because repeats are recognised by lastRequest and not by searching this list.
constexpr std::size_t kMostAnswers = 64;

// One gives "1 command"; zero and larger counts take the plural, so 0 gives "0 commands".
std::string commandCount(std::size_t count) { return core::format("{} command{}", count, count == 1 ? "" : "s"); }

// Moves the elements over one by one and keeps their order. The source is left with moved-from
// elements, so callers pass lists they no longer read.
template <class T>
void appendAll(std::vector<T>& into, std::vector<T>&& from) {
    into.insert(into.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

}  // namespace

// The turn is the number the player sent, not the host's own, so that a refusal can be matched to
// the orders it answers.
void HostSession::Peer::sendOrdersAnswer(std::uint32_t turn, bool accepted, std::string text) {
    sendRecord(connection, OrdersAnswer{turn, accepted, std::move(text)});
}

// Replaces whatever the empire sent before for this turn; nothing is merged. The empire is used as
// an index without a check here, so the caller must have ruled out -1 and other bad values.
// Clearing holdAutomaticTurn_ lets poll and checkTimeouts run the automatic turn again once new
// orders have come in.
void HostSession::storeOrders(std::int32_t empire, std::vector<game::cmd::Command> commands) {
    TurnOrders& entry = orders_[static_cast<std::size_t>(empire)];
    entry.commands = std::move(commands);
    entry.received = true;
    holdAutomaticTurn_ = false;
}

// Each check returns on its first failure with a refusal, and only the last step stores anything,
// so refused orders leave the ones stored earlier in place. An undecodable message is a protocol
// error instead, since it gives no turn to answer for.
void HostSession::handleOrders(Peer& peer, Message const& message) {
    Orders orders;
    std::string error;
    if (!decodeMessage(message.payload, orders, error)) return protocolError(peer, error);
    auto const refuse = [&](std::string text) { peer.sendOrdersAnswer(orders.turn, false, std::move(text)); };
    if (phase_ != HostPhase::Playing || !game_) return refuse("No turn is open.");
    // Judged whatever becomes of the orders.
    checkDesyncReport(peer, orders.stateSerial, orders.stateDigest, orders.sectionDigests);
    if (!game_->options.simultaneous) {
        return refuse("This game is turn-based: commands are carried out as they are given, in your turn.");
    }
    std::int32_t const turn = game_->turn;
    // The turn is checked twice: here as the message states it, and below as the encoded orders
    // state it. Both must equal the open turn.
    if (orders.turn != static_cast<std::uint32_t>(turn)) {
        return refuse(core::format("These orders are for turn {}, but the game is at turn {}.", orders.turn, turn));
    }
    std::int32_t const empire = empireOfSlot(peer.slotId);
    // This must come before empire is used as an index into game_->empires further down.
    if (empire == -1) return refuse("You have no empire in this game.");
    auto decoded = game::decodeOrders(orders.orders);
    if (!decoded.ok()) return refuse("Unreadable orders: " + decoded.error());
    game::EmpireOrders received = std::move(decoded).value();
    if (game::CommandResult const admitted = game::admitOrders(received, game::CommandSource::Player); !admitted.ok) {
        return refuse(admitted.text);
    }
    // The encoded orders name their own empire. It has to be the one belonging to the sender's
    // slot, or a player could give orders for somebody else.
    if (received.empire.value != empire) return refuse("These orders are for another empire.");
    if (received.turn != static_cast<std::uint32_t>(turn)) return refuse("The orders' turn does not match.");
    if (!game_->empires[static_cast<std::size_t>(empire)].isAlive()) return refuse("Your empire is no more.");
    if (!commandsHaveValidVerifiers(received.commands)) {
        return refuse("These orders set a password of a kind the host does not take.");
    }
    // Counted before the commands are moved into storage, as the moved-from list no longer tells
    // how many there were.
    std::size_t const count = received.commands.size();
    storeOrders(empire, std::move(received.commands));
    peer.sendOrdersAnswer(orders.turn, true,
                          core::format("Orders for turn {} received ({} commands).", orders.turn, count));
    addEvent(NetEventKind::OrdersReceived, {}, peer.playerName, peer.slotId, empire,
             static_cast<std::int32_t>(orders.turn));
    sendTurnStatus();
}

// Sends exactly one CommandsAnswer for a decodable request: the stored one for a repeat, otherwise
// a new one through finishAnswer. The checks run from cheap to costly, and the game is touched
// only after all of them have passed.
void HostSession::handleLiveCommands(Peer& peer, Message const& message) {
    LiveCommands commands;
    std::string error;
    if (!decodeMessage(message.payload, commands, error)) return protocolError(peer, error);
    CommandsAnswer answer;
    answer.request = commands.request;
    // Turn 0 stands in the answer while there is no game.
    answer.turn = game_ ? static_cast<std::uint32_t>(game_->turn) : 0;
    answer.done = false;
    Slot* const slot = slotOfPeer(peer);
    // Request numbers must rise within a slot. With lastRequest at 10, request 10 or 7 gets its
    // stored answer and 11 is carried out. A slot whose clientKey is 0 is not covered by this and
    // runs every request it is sent.
    if (slot != nullptr && slot->clientKey != 0 && commands.request <= slot->lastRequest) {
        // Asked again after a reconnection: the answer of then, nothing run.
        return sendRecord(peer.connection, slot->answerFor(commands.request, answer.turn));
    }
    // Holds the answer by reference, so later changes to done and refusals are included, and then
    // moves it away. It can therefore be called only once, which is why nearly every call is also
    // a return.
    auto const finish = [&](std::string text) { finishAnswer(slot, std::move(answer), peer, std::move(text)); };
    if (phase_ != HostPhase::Playing || !game_) return finish("No turn is open.");
    if (game_->options.simultaneous) return finish("This game is simultaneous: send your orders for the turn instead.");
    std::int32_t const empire = empireOfSlot(peer.slotId);
    if (empire == -1) return finish("You have no empire in this game.");
    std::int32_t const turn = game_->turn;
    if (commands.turn != static_cast<std::uint32_t>(turn)) {
        return finish(
            core::format("These commands are for turn {}, but the game is at turn {}.", commands.turn, turn));
    }
    if (currentEmpire() != empire) return finish("It is not your turn.");
    auto decoded = game::decodeOrders(commands.commands);
    if (!decoded.ok()) return finish("Unreadable commands: " + decoded.error());
    game::EmpireOrders received = std::move(decoded).value();
    if (game::CommandResult const admitted = game::admitOrders(received, game::CommandSource::Player); !admitted.ok) {
        return finish(admitted.text);
    }
    if (received.empire.value != empire || received.turn != static_cast<std::uint32_t>(turn)) {
        return finish("These commands are for another empire or turn.");
    }
    if (!commandsHaveValidVerifiers(received.commands)) {
        return finish("These commands set a password of a kind the host does not take.");
    }
    // Has to happen before runLive: the digests describe the state the player gave the commands
    // on, and running them changes the host's state.
    checkDesyncReport(peer, commands.stateSerial, commands.stateDigest, commands.sectionDigests);
    addEvent(NetEventKind::OrdersReceived, commandCount(received.commands.size()), peer.playerName, peer.slotId,
             empire, turn);
    game::TurnResult result;
    // By the time an exception arrives here, runLive has put the old state back and logged the
    // error, so the text can promise that nothing was changed.
    try {
        result = runLive(game::EmpireId(empire), received.commands);
    } catch (std::exception const& failure) {
        return finish(core::format("The host could not carry out these commands ({}); nothing was changed.",
                                   failure.what()));
    }
    // Done means that the request ran, not that each command succeeded. A refused command is
    // reported in the result and does not undo its neighbours; only an exception does that.
    answer.done = true;
    for (game::Refusal const& refusal : result.refusals) {
        // The result can hold refusals of other empires too; this player is told only its own.
        if (refusal.empire.value == empire) answer.refusals.push_back(refusal.text);
    }
    forwardNotices(result);
    finish({});
}

// Follows the same pattern as handleLiveCommands, including the check for repeats, but gathers the
// outcome in text and mayEnd so that all refusals leave through one call.
void HostSession::handleEndTurn(Peer& peer, Message const& message) {
    EndTurn end;
    std::string error;
    if (!decodeMessage(message.payload, end, error)) return protocolError(peer, error);
    CommandsAnswer answer;
    answer.request = end.request;
    answer.turn = game_ ? static_cast<std::uint32_t>(game_->turn) : 0;
    answer.done = false;
    Slot* const slot = slotOfPeer(peer);
    if (slot != nullptr && slot->clientKey != 0 && end.request <= slot->lastRequest) {
        return sendRecord(peer.connection, slot->answerFor(end.request, answer.turn));
    }
    std::int32_t const empire = game_ ? empireOfSlot(peer.slotId) : -1;
    std::string text = "No turn is open.";
    bool mayEnd = false;
    if (phase_ == HostPhase::Playing) {
        // Left empty on purpose: without a game the default text "No turn is open." stands.
        if (!game_) {
        } else if (game_->options.simultaneous) {
            text = "This game is simultaneous: send your orders for the turn instead.";
        } else if (end.turn != static_cast<std::uint32_t>(game_->turn)) {
            text = core::format("The game is at turn {}, not {}.", game_->turn, end.turn);
        } else if (empire == -1 || currentEmpire() != empire) {
            text = "It is not your turn.";
        } else {
            mayEnd = true;
        }
    } else if (game_ && game_->options.simultaneous) {
        text = "This game is simultaneous: send your orders for the turn instead.";
    }
    // A refusal is recorded like a success, so the same request number sent again gets the same
    // refusal even if the turn has become the player's by then.
    if (!mayEnd) return finishAnswer(slot, std::move(answer), peer, std::move(text));
    // Answered before the turn moves on: the player knows its turn ended
    // before the states of the others' turns arrive.
    answer.done = true;
    finishAnswer(slot, std::move(answer), peer, {});
    // The answer has already gone out with done set, so a failure here can only reach the player
    // as a separate notice.
    if (std::optional<std::string> failure = endPlayerTurn(game::EmpireId(empire))) noticeToSlot(empire, *failure);
}

// Stores the answer in the slot before sending it. If the connection breaks during sending, the
// player can ask again with the same request number and still get it. Without a slot the answer is
// sent but not kept.
void HostSession::finishAnswer(Slot* slot, CommandsAnswer answer, Peer& peer, std::string text) {
    answer.text = std::move(text);
    if (slot != nullptr) {
        slot->lastRequest = answer.request;
        slot->answers.push_back(answer);
        while (slot->answers.size() > kMostAnswers) slot->answers.pop_front();
    }
    sendRecord(peer.connection, answer);
}

// Runs the commands in order, each on the state the previous one left, then rebuilds the views of
// the empires concerned and sends them out. If a command or a view throws, the game is put back
// and the exception goes on to the caller.
game::TurnResult HostSession::runLive(game::EmpireId empire, std::span<game::cmd::Command const> commands) {
    // Battles from this index on are taken as new. With 3 before and 5 after, the loop below looks
    // at numbers 3 and 4.
    std::size_t const battlesBefore = game_->battles.size();
    // A full copy, taken before the first command; undo depends on it.
    game::GameState kept = *game_;
    auto const name = [&] {
        auto const index = static_cast<std::size_t>(empire.value);
        return index < game_->empires.size() ? game_->empires[index].name : std::string();
    };
    // The whole request is undone together: none of its commands stays.
    auto const undo = [&](std::string_view why) {
        *game_ = std::move(kept);
        // Logged after the state is restored, so the turn and the empire's name come from the kept
        // state and not from a half-changed one.
        addEvent(NetEventKind::Error, core::format("Turn {}: commands of {} failed: {}", game_->turn, name(), why));
    };
    game::TurnResult combined;
    Replay replay;
    try {
        for (game::cmd::Command const& command : commands) {
            game::TurnResult result =
                engine_.runLiveCommand(*rules_, *game_, empire, command, settings_.explainFailedOrders);
            // Must come before the movement steps are moved into combined below, as the replay is
            // made from them.
            appendReplay(replay, replayForEmpire(empire, result.movementSteps));
            appendAll(combined.refusals, std::move(result.refusals));
            appendAll(combined.entryQuestions, std::move(result.entryQuestions));
            appendAll(combined.turnReports, std::move(result.turnReports));
            appendAll(combined.replayNotes, std::move(result.replayNotes));
            appendAll(combined.movementSteps, std::move(result.movementSteps));
            // At most one question is kept: a later command's battle question replaces an earlier
            // one.
            if (result.battleQuestion) combined.battleQuestion = std::move(result.battleQuestion);
        }
    } catch (std::exception const& failure) {
        undo(failure.what());
        throw;
    }

    // The empires whose view has to be renewed: the acting one first, then those in new battles,
    // each listed once.
    std::vector<std::int32_t> inform{empire.value};
    for (std::size_t b = battlesBefore; b < game_->battles.size(); ++b) {
        for (game::EmpireId const taking : game_->battles[b].participants) {
            bool const exists = taking.value >= 0 && static_cast<std::size_t>(taking.value) < game_->empires.size();
            if (exists && std::find(inform.begin(), inform.end(), taking.value) == inform.end()) {
                inform.push_back(taking.value);
            }
        }
    }
    // Every view is made before any is used, so that one that cannot be
    // made leaves the game, the views and the players as they were.
    std::vector<SharedBytes> views = views_;
    try {
        // One view per empire and one more, so 4 empires need 5. If the count is off, all are
        // encoded anew; otherwise the empires not in inform keep the bytes they share with views_.
        if (views.size() != game_->empires.size() + 1) {
            auto all = encodeViews();
            if (!all.ok()) throw std::runtime_error(all.error());
            views = std::move(all).value();
        }
        for (std::int32_t const x : inform) {
            auto encoded = game::encodeGameState(engine_.empireView(*rules_, *game_, x));
            if (!encoded.ok()) throw std::runtime_error(encoded.error());
            views[static_cast<std::size_t>(x)] =
                std::make_shared<std::vector<std::uint8_t> const>(std::move(encoded).value());
        }
    } catch (std::exception const& failure) {
        undo(failure.what());
        throw;
    }
    // Past the last undo, so a failure above leaves views_ in step with the restored game.
    views_ = std::move(views);

    TurnPackage const package{empire, std::move(replay)};
    for (std::int32_t const x : inform) {
        auto const index = static_cast<std::size_t>(x);
        Slot const* const slot = index < slots_.size() ? &slots_[index] : nullptr;
        addEvent(NetEventKind::StateUpdated, x == empire.value ? "its own commands" : "a battle",
                 slot != nullptr && !slot->computer ? slot->playerName : std::string(), -1, x, game_->turn);
        // The host's own player gets its replay through replay_. It is a copy because the package
        // must stay whole for sendState.
        if (x == empire.value && slot != nullptr && slot->hostOwn) {
            Replay copy = package.replay;
            appendReplay(replay_, std::move(copy));
        }
        if (slot == nullptr) continue;
        Peer* const peer = peerOfSlot(*slot);
        // The replay goes to the acting empire alone; the others in a battle get their new state
        // without it.
        if (peer != nullptr && !peer->closing) sendState(*peer, false, false, x == empire.value ? &package : nullptr);
    }
    return combined;
}

// Sends replay notes as notices to human empires. Notes with an empire number outside the game are
// skipped before it is used as an index.
void HostSession::forwardNotices(game::TurnResult const& result) {
    if (!game_) return;
    for (game::ReplayNote const& note : result.replayNotes) {
        std::int32_t const empire = note.empire.value;
        if (empire < 0 || static_cast<std::size_t>(empire) >= game_->empires.size()) continue;
        if (!game_->empires[static_cast<std::size_t>(empire)].isHuman()) continue;
        noticeToSlot(empire, core::format("{}: {}", note.title, note.text));
    }
}

}  // namespace vastrel::net
