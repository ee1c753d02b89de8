// The hosted game's creation from the lobby and the turns of a simultaneous
// game: whether the game can start, making it with its random players, the
// turn run on every empire's orders at once, the time limit, and what the
// live flow is handed.

#include "core/format.h"
#include "game/galaxy/random_empires.h"
#include "game/numbers/random.h"
#include "netgame/host/host_session.h"
#include "netgame/protocol/sending.h"

#include <algorithm>
#include <chrono>
#include <exception>

namespace vastrel::net {

namespace {

// Mixed into the setup's seed for the random players, so that their draws
// are not those the new game makes of the same seed.
constexpr std::uint64_t kRandomPlayersSalt = 0x510e527fade682d1ULL;

// Empty when the winner's number is not that of an empire, as with -1 for nobody.
std::string winnerText(game::GameState const& game) {
    std::int32_t const winner = game.winner.value;
    if (winner < 0 || static_cast<std::size_t>(winner) >= game.empires.size()) return {};
    return core::format("{} wins", game.empires[static_cast<std::size_t>(winner)].name);
}

// Gives -1 for every number outside the list, so the GameOver event never carries an index that
// fits no empire.
std::int32_t winnerOf(game::GameState const& game) {
    std::int32_t const winner = game.winner.value;
    return winner >= 0 && static_cast<std::size_t>(winner) < game.empires.size() ? winner : -1;
}

// One entry per empire, each at the index of its own number. turnFailed and allOrdersIn index
// orders_ by empire and depend on this.
std::vector<TurnOrders> emptyOrders(game::GameState const& game) {
    std::vector<TurnOrders> orders(game.empires.size());
    for (std::size_t i = 0; i < orders.size(); ++i) orders[i].empire = game::EmpireId(static_cast<std::int32_t>(i));
    return orders;
}

}  // namespace

// Passes over free human slots, since createGame drops them, and counts computer slots as empires:
// one computer and one free slot are enough to start. Force waives readiness only, never a lost
// connection.
std::string HostSession::checkStart(bool force) const {
    if (phase_ != HostPhase::Lobby) return "The game has already started.";
    std::size_t empires = 0;
    for (Slot const& slot : slots_) {
        if (!slot.computer) {
            if (slot.playerName.empty()) continue;
            if (!slot.connected) return core::format("{} is not connected.", slot.playerName);
            if (!force && !slot.ready) return core::format("{} is not ready.", slot.playerName);
        }
        ++empires;
    }
    if (empires == 0) return "The game needs at least one empire.";
    return {};
}

// Draws the random players and appends them as computer slots, so that createGame then treats them
// like the others. The presets already taken and the number of empires so far go into the draw.
void HostSession::addRandomPlayers() {
    std::size_t taken = 0;
    std::vector<std::string> presets;
    for (Slot const& slot : slots_) {
        if (!slot.computer && slot.playerName.empty()) continue;
        ++taken;
        if (!slot.empire.preset.empty()) presets.push_back(slot.empire.preset);
    }
    // The same setup and slots give the same players on every host.
    game::Random random = game::RandomState::fromSeed(settings_.setup.seed ^ kRandomPlayersSalt);
    std::vector<game::EmpireSetup> drawn =
        game::randomComputerEmpires(*rules_, settings_.randomLevel, settings_.randomComputers,
                                    settings_.randomNeutrals, taken, presets,
                                    settings_.setup.options.racial_points, random);
    std::size_t added = 0;
    for (game::EmpireSetup& empire : drawn) {
        // Free human slots count against the most slots too, though the
        // game drops them: the lobby never holds more.
        if (slots_.size() >= kMostSlots) break;
        Slot slot;
        slot.id = nextSlotId_++;
        slot.computer = true;
        slot.ready = true;
        slot.empire = std::move(empire);
        slots_.push_back(std::move(slot));
        ++added;
    }
    if (added > 0) {
        addEvent(NetEventKind::Info, core::format("{} random computer and neutral players join the game.", added));
    }
}

// Creates the game from a copy of the settings, then moves the host into play, and tells the
// players only once their views are encoded. That encoding is the last step that can fail, and up
// to there the slots, game, orders and phase can be put back.
std::optional<std::string> HostSession::createGame(bool force) {
    if (std::string problem = checkStart(force); !problem.empty()) return problem;
    // A copy, so the empires and option flags written below do not end up in the lobby's settings.
    game::GameSetup setup = settings_.setup;
    // Must be read before the random players are added: with the counter at 4, the slots numbered
    // 4 and up are the random ones.
    std::int32_t const firstRandomId = nextSlotId_;
    if (settings_.randomComputers || settings_.randomNeutrals) addRandomPlayers();

    setup.empires.clear();
    for (Slot const& slot : slots_) {
        if (!slot.computer && slot.playerName.empty()) continue;
        game::EmpireSetup empire = slot.empire;
        if (slot.computer) {
            if (empire.kind != game::kEmpireNeutral) empire.kind = game::kEmpireComputer;
            empire.password.clear();
            if (slot.id >= firstRandomId) {
                std::vector<std::uint8_t>& marks = setup.options.option_flags;
                // The position among the empires, not in slots_: with a player, a free slot and a
                // random player, the random one has position 1, so the marks grow to two entries
                // and the second is set.
                std::size_t const position = setup.empires.size();
                if (marks.size() <= position) marks.resize(position + 1, 0);
                marks[position] = 1;
            }
        } else {
            empire.kind = game::kEmpireHuman;
            // What goes into the password field is the verifier the slot holds.
            empire.password = slot.verifier;
        }
        setup.empires.push_back(std::move(empire));
    }

    std::string why;
    std::optional<game::GameState> made;
    try {
        // The engine may report a failure or throw; both ways leave made empty and end in the same
        // message.
        auto outcome = engine_.newGame(*rules_, setup);
        if (outcome.ok()) {
            made = std::move(outcome).value();
        } else {
            why = outcome.error();
        }
    } catch (std::exception const& error) {
        why = error.what();
    }
    auto const failed = [&](std::string const& reason) {
        std::string text = "Could not create the game: " + reason;
        addEvent(NetEventKind::Error, text);
        return text;
    };
    if (!made) return failed(why);

    // Kept only to undo the creation when the views cannot be made.
    std::vector<Slot> keptSlots = slots_;
    // Drops the same slots the loop above passed over, so from here on slot i belongs to empire i.
    // setAiControl, liveOptions and allOrdersIn rely on that.
    std::erase_if(slots_, [](Slot const& slot) { return !slot.computer && slot.playerName.empty(); });
    game_ = std::move(*made);
    orders_ = emptyOrders(*game_);
    phase_ = HostPhase::Playing;
    for (std::size_t i = 0; i < slots_.size() && i < game_->empires.size(); ++i) {
        // The lobby shows the name the created game holds, which need not be the one in the
        // set-up.
        slots_[i].empire.name = game_->empires[i].name;
    }
    bool const turnBased = !game_->options.simultaneous;
    game::TurnResult first;
    if (turnBased) {
        // The computers play their turns before the first human one.
        try {
            first = engine_.advanceLiveGame(*rules_, *game_, liveOptions());
        } catch (std::exception const& error) {
            // A throw here is reported but does not undo the creation.
            addEvent(NetEventKind::Error, core::format("The first turns could not be played: {}", error.what()));
        }
        // The computers' first turns can already end the game, so the phase is settled before the
        // deadline is set and the status goes out.
        if (game_->game_over != 0) phase_ = HostPhase::Over;
    }
    auto views = encodeViews();
    if (!views.ok()) {
        slots_ = std::move(keptSlots);
        game_.reset();
        orders_.clear();
        phase_ = HostPhase::Lobby;
        return failed(views.error());
    }
    views_ = std::move(views).value();
    lobbyChanged();
    // Comes before sendTurnStatus, because it refreshes the status that is sent there.
    armTurnDeadline();
    for (std::unique_ptr<Peer> const& peer : peers_) {
        if (peer->joined && !peer->closing) sendState(*peer, true, false);
    }
    sendTurnStatus();
    // HostAutosave answers this event with the first save, so the game has to be complete by now.
    addEvent(NetEventKind::GameStarted,
             core::format("{} empires{}", game_->empires.size(), turnBased ? ", turn-based" : ""), {}, -1, -1,
             game_->turn);
    if (turnBased) {
        reportRefusals(first, game_->turn);
        reportPlayerTurn();
    }
    return std::nullopt;
}

// Processes one turn of a simultaneous game as a whole or not at all: the state is copied, the
// orders are taken out, and a failure in the engine or in encoding the views goes to turnFailed,
// which puts both back.
std::optional<std::string> HostSession::runTurn() {
    if (phase_ != HostPhase::Playing || !game_) return std::string("No turn is open.");
    // In a turn-based game, processing the turn means skipping the open player's turn.
    if (!game_->options.simultaneous) return skipPlayerTurn();

    std::int32_t const turn = game_->turn;
    turnStatus_.processing = true;
    Payload busy;
    encodeMessage(turnStatus_, busy);
    broadcast(MessageType::TurnStatus, busy);
    // Flushed at once, because the engine call below holds the host up until it returns and the
    // players should see the busy mark before that.
    flushAll();
    addEvent(NetEventKind::Processing, {}, {}, -1, -1, turn);

    std::vector<game::EmpireOrders> taken;
    for (TurnOrders& entry : orders_) {
        // Empires that sent nothing are left out, so the count in the report is of real senders.
        if (!entry.received) continue;
        taken.push_back(game::EmpireOrders{entry.empire, static_cast<std::uint32_t>(turn), std::move(entry.commands)});
        entry.commands.clear();
        entry.received = false;
    }
    std::size_t const sent = taken.size();
    // The engine changes the state in place and may throw halfway through, so undoing takes a full
    // copy.
    game::GameState kept = *game_;
    // Read before processing, which may set the mark itself. If turn 40 sets it, the game stays
    // open; the run of turn 41 finds it set here and ends the game.
    bool const wasLastTurn = game_->last_turn != 0;

    game::TurnOptions options;
    options.playForIdleHumans = true;
    options.explainFailedOrders = settings_.explainFailedOrders;
    game::TurnResult result;
    try {
        result = engine_.processTurn(*rules_, *game_, taken, options);
    } catch (std::exception const& error) {
        return turnFailed(turn, error.what(), std::move(kept), std::move(taken));
    }
    // The engine only marks the last turn when a victory condition is met;
    // the game ends once that turn has been processed.
    if (wasLastTurn) game_->game_over = 1;
    // Resets take effect with the turn: the verifier is what the new state
    // holds, so the views are made after them.
    for (PendingReset const& reset : pendingResets_) {
        if (reset.empire >= 0 && static_cast<std::size_t>(reset.empire) < game_->empires.size()) {
            game_->empires[static_cast<std::size_t>(reset.empire)].password_check = reset.verifier;
        }
    }
    auto views = encodeViews();
    // The kept state also holds the old password checks, and the pending resets are cleared only
    // further down, so after a failure they wait for the next attempt.
    if (!views.ok()) return turnFailed(turn, views.error(), std::move(kept), std::move(taken));

    holdAutomaticTurn_ = false;
    reportRefusals(result, turn);
    addEvent(NetEventKind::Info, core::format("Turn {} processed: {} empires sent orders, {} commands refused.", turn,
                                              sent, result.refusals.size()));
    pendingResets_.clear();
    orders_ = emptyOrders(*game_);
    views_ = std::move(views).value();
    if (game_->game_over != 0) {
        // Sets the phase to Over before armTurnDeadline runs, which then clears the deadline
        // instead of setting a new one.
        endGame();
    } else if (game_->last_turn != 0 && !wasLastTurn) {
        addEvent(NetEventKind::Info,
                 "A victory condition is met: the game is complete. Turns may still be processed, but no empire "
                 "produces, researches or builds any more and the computer players do nothing.");
    }
    armTurnDeadline();
    // Sent only after the new views are in place and the status has been refreshed.
    for (std::unique_ptr<Peer> const& peer : peers_) {
        if (peer->joined && !peer->closing) sendState(*peer, false, false);
    }
    sendTurnStatus();
    addEvent(NetEventKind::NewTurn, {}, {}, -1, -1, game_->turn);
    return std::nullopt;
}

// Undoes a failed turn. The engine saw the orders as const, so the commands are still whole and go
// back to their empires marked as received; the players need not send them again.
std::string HostSession::turnFailed(std::int32_t turn, std::string_view why, game::GameState&& kept,
                                    std::vector<game::EmpireOrders>&& taken) {
    *game_ = std::move(kept);
    for (game::EmpireOrders& orders : taken) {
        auto const index = static_cast<std::size_t>(orders.empire.value);
        // Skips an empire number that has no entry, which also catches a negative one, as the cast
        // makes it very large.
        if (index >= orders_.size()) continue;
        orders_[index].commands = std::move(orders.commands);
        orders_[index].received = true;
    }
    // Without this, allOrdersIn would go on returning false and the players would keep seeing a
    // turn in progress.
    turnStatus_.processing = false;
    sendTurnStatus();
    std::string text = core::format("Processing turn {} failed ({}); the turn was not processed.", turn, why);
    addEvent(NetEventKind::Error, text);
    noticeToAll(text);
    return text;
}

// Waits only for living human empires that the computer does not play. With one such empire whose
// orders are in, a dead human one and a computer one, the answer is true. An empire without a slot
// still counts as needing orders.
bool HostSession::allOrdersIn() const {
    if (!game_ || turnStatus_.processing || !game_->options.simultaneous || game_->empires.empty()) return false;
    bool needed = false;
    for (std::size_t i = 0; i < game_->empires.size(); ++i) {
        game::Empire const& empire = game_->empires[i];
        bool const needsOrders =
            empire.isHuman() && empire.isAlive() && (i >= slots_.size() || !slots_[i].computerPlays);
        if (!needsOrders) continue;
        needed = true;
        if (i >= orders_.size() || !orders_[i].received) return false;
    }
    // A game the computer alone plays never runs a turn by itself.
    return needed;
}

// Starts the clock for a new turn: a timeout of 300 sets the deadline 300 seconds from now, while
// 0 or less, or a game not in play, leaves none. It also lifts the hold a failed automatic turn
// has set.
void HostSession::armTurnDeadline() {
    if (phase_ == HostPhase::Playing && settings_.turnTimeout > 0) {
        turnDeadline_ = clockNow(clock_) + std::chrono::seconds(settings_.turnTimeout);
    } else {
        turnDeadline_.reset();
    }
    holdAutomaticTurn_ = false;
    turnStatus_.processing = false;
    refreshTurnStatus();
}

// Lists the people's empires that the computer plays for now, by slot index. Slots that are
// computers themselves are left out, as the game already has them as computer empires.
game::LiveOptions HostSession::liveOptions() const {
    game::LiveOptions options;
    if (game_) {
        std::size_t const count = std::min(slots_.size(), game_->empires.size());
        for (std::size_t i = 0; i < count; ++i) {
            if (!slots_[i].computer && slots_[i].computerPlays) {
                options.computerPlays.push_back(game::EmpireId(static_cast<std::int32_t>(i)));
            }
        }
    }
    options.stopWithoutHumans = false;
    options.explainFailedOrders = settings_.explainFailedOrders;
    return options;
}

// Tells whether a living human empire is still played by a person. It asks liveOptions for the
// list, so it judges by what the engine is handed.
bool HostSession::hasHumanPlayer() const {
    if (!game_) return false;
    game::LiveOptions const options = liveOptions();
    for (std::size_t i = 0; i < game_->empires.size(); ++i) {
        game::Empire const& empire = game_->empires[i];
        game::EmpireId const id(static_cast<std::int32_t>(i));
        if (empire.isAlive() && empire.isHuman() &&
            std::find(options.computerPlays.begin(), options.computerPlays.end(), id) == options.computerPlays.end()) {
            return true;
        }
    }
    return false;
}

// Needs a game to exist, as the winner and turn are read from it.
void HostSession::endGame() {
    phase_ = HostPhase::Over;
    addEvent(NetEventKind::GameOver, winnerText(*game_), {}, -1, winnerOf(*game_), game_->turn);
}

void HostSession::noticeToAll(std::string_view text) {
    for (std::unique_ptr<Peer> const& peer : peers_) {
        if (peer->joined && !peer->closing) sendText(peer->connection, MessageType::Notice, text);
    }
}

void HostSession::noticeToOthers(Peer const& about, std::string_view text) {
    for (std::unique_ptr<Peer> const& peer : peers_) {
        // Compares addresses, so exactly the peer the text is about is passed over, whatever its
        // name.
        if (peer.get() != &about && peer->joined && !peer->closing) sendText(peer->connection, MessageType::Notice, text);
    }
}

// A turn the pump runs by itself, once all orders are in or time is up.
void HostSession::runAutomaticTurn() {
    if (std::optional<std::string> failure = runTurn()) {
        addEvent(NetEventKind::Error, std::move(*failure));
        // Marks the failed turn as held, so it is not to be run automatically again;
        // armTurnDeadline or a processed turn lifts the mark.
        holdAutomaticTurn_ = true;
    }
}

// Asks for more than checkStart does: a free human slot holds the start back here, while a start
// by hand would simply drop it.
void HostSession::startAutomatically() {
    bool const named = std::all_of(slots_.begin(), slots_.end(),
                                   [](Slot const& slot) { return slot.computer || !slot.playerName.empty(); });
    if (!named || !checkStart(false).empty()) return;
    std::optional<std::string> const failure = createGame(false);
    if (!failure) return;
    for (Slot& slot : slots_) {
        // checkStart(false) refuses while a connected player is not ready, so the same failing
        // start is not repeated until the players declare themselves ready again.
        if (!slot.computer && !slot.hostOwn) slot.ready = false;
    }
    noticeToAll("The game could not be created: " + *failure);
    lobbyChanged();
}

}  // namespace vastrel::net
