// Turn control on the host: one guarded runner for every step of a
// turn-based game's live flow, ending and skipping players' turns, the host's
// own player's commands and orders, the turn time limit, and saving.

#include "core/format.h"
#include "game/codec/saved_game.h"
#include "game/commands/dispatch/command_entry.h"
#include "netgame/events/command_checks.h"
#include "netgame/host/host_session.h"
#include "netgame/protocol/sending.h"

#include <algorithm>
#include <exception>
#include <map>

namespace vastrel::net {

namespace {

// The limit is per empire and per call of reportRefusals, which sums up whatever goes beyond it in
// one last notice.
constexpr std::size_t kRefusalNotices = 10;

std::string commandCount(std::size_t count) { return core::format("{} command{}", count, count == 1 ? "" : "s"); }

}  // namespace

// Runs the step on the live game and either keeps all of it or puts the earlier state back.
// Returns nothing on success and a text for the caller on failure. The step may throw; a
// std::exception is caught here and handled as a failure.
std::optional<std::string> HostSession::runLiveStep(LiveStep const& step) {
    if (!game_) return std::string("No turn is open.");
    // Noted before the step changes the game: the end of this method compares against both to see
    // what moved on.
    std::int32_t const empireBefore = currentEmpire();
    std::int32_t const turnBefore = game_->turn;
    // The players learn that the host is busy before the work begins: no
    // message is answered while the engine runs.
    turnStatus_.processing = true;
    Payload busy;
    encodeMessage(turnStatus_, busy);
    broadcast(MessageType::TurnStatus, busy);
    flushAll();
    addEvent(NetEventKind::Processing, {}, {}, -1, empireBefore, turnBefore);

    // The step works on *game_ in place, so this full copy is the only way back. The lambda below
    // moves it into the game again, which works once; each caller returns right after it.
    game::GameState kept = *game_;
    auto const failed = [&](std::string_view why) {
        *game_ = std::move(kept);
        turnStatus_.processing = false;
        sendTurnStatus();
        std::string text = core::format("Turn {} could not go on ({}); nothing was changed.", turnBefore, why);
        addEvent(NetEventKind::Error, text);
        noticeToAll(text);
        return text;
    };
    game::TurnResult result;
    std::vector<game::MovementStep> steps;
    try {
        result = step();
        steps = std::move(result.movementSteps);
        // Not entered when the game is over, when a turn is already open or when no person plays.
        // In the last case the game stays where the step left it.
        if (game_->game_over == 0 && game_->player_turn.started == 0 && hasHumanPlayer()) {
            // Nobody's turn is open but a person plays: on to the next
            // human turn, whose movement is the one handed on.
            game::TurnResult advanced = engine_.advanceLiveGame(*rules_, *game_, liveOptions());
            // Refusals and replay notes of both runs are joined, so those of the step itself are
            // not lost, while the movement steps are replaced.
            result.refusals.insert(result.refusals.end(), advanced.refusals.begin(), advanced.refusals.end());
            result.replayNotes.insert(result.replayNotes.end(), advanced.replayNotes.begin(),
                                      advanced.replayNotes.end());
            steps = std::move(advanced.movementSteps);
        }
    } catch (std::exception const& error) {
        return failed(error.what());
    }
    // The views first: a step whose views cannot be made is undone before
    // anyone hears of it.
    auto views = encodeViews();
    // The last point where the step is undone. views_ is replaced only after it, so a failure
    // leaves the earlier views in place beside the restored game.
    if (!views.ok()) return failed(views.error());
    // Uses the turn from before the step: the game may have moved on, but the refused commands
    // belong to the old turn.
    reportRefusals(result, turnBefore);
    forwardNotices(result);
    views_ = std::move(views).value();
    if (game_->game_over != 0) endGame();
    armTurnDeadline();

    // Asked again, because the step may have passed the turn to another empire. A negative value
    // means that no empire's turn is open.
    std::int32_t const whose = currentEmpire();
    std::optional<TurnPackage> package;
    if (whose >= 0 && game_->empires[static_cast<std::size_t>(whose)].isHuman()) {
        game::LiveOptions const options = liveOptions();
        game::EmpireId const id(whose);
        // A human empire that the computer plays at the moment gets no package, as nobody is about
        // to take that turn.
        if (std::find(options.computerPlays.begin(), options.computerPlays.end(), id) == options.computerPlays.end()) {
            package = TurnPackage{id, replayForEmpire(id, steps)};
        }
    }
    broadcastState(false, package ? &*package : nullptr);
    sendTurnStatus();
    if (game_->turn != turnBefore) addEvent(NetEventKind::NewTurn, {}, {}, -1, -1, game_->turn);
    // Both are compared because one alone can miss a change: with a single player, empire 0
    // follows itself from turn 5 to turn 6.
    if (whose != empireBefore || game_->turn != turnBefore) reportPlayerTurn();
    return std::nullopt;
}

void HostSession::reportPlayerTurn() {
    std::int32_t const whose = currentEmpire();
    // With no open turn the event still goes out, with an empty player name and the negative
    // empire number.
    std::string player = whose >= 0 ? slotPlayerName(static_cast<std::size_t>(whose)) : std::string();
    addEvent(NetEventKind::PlayerTurn, {}, std::move(player), -1, whose, game_->turn);
}

std::optional<std::string> HostSession::endPlayerTurn(game::EmpireId empire) {
    if (phase_ != HostPhase::Playing || !game_) return std::string("No turn is open.");
    if (game_->options.simultaneous) return std::string("This game is simultaneous: submit orders for the turn instead.");
    // Only the empire whose turn is open can end it, so a late or repeated request is turned away
    // before runLiveStep tells the players that the host is busy.
    if (empire.isNone() || currentEmpire() != empire.value) return std::string("It is not that empire's turn.");
    return runLiveStep([&] { return engine_.endLiveTurn(*rules_, *game_, empire, liveOptions()); });
}

std::optional<std::string> HostSession::skipPlayerTurn() {
    if (phase_ != HostPhase::Playing || !game_) return std::string("No turn is open.");
    std::int32_t const whose = currentEmpire();
    // With no single empire's turn to finish, the game is simply advanced. Otherwise the computer
    // finishes the open turn through endLiveTurn.
    if (game_->options.simultaneous || whose < 0) {
        addEvent(NetEventKind::Info, core::format("Turn {}: playing on without the players.", game_->turn));
        return runLiveStep([&] { return engine_.advanceLiveGame(*rules_, *game_, liveOptions()); });
    }
    addEvent(NetEventKind::Info, core::format("Turn {}: the computer plays the rest of {}'s turn.", game_->turn,
                                              game_->empires[static_cast<std::size_t>(whose)].name));
    // This turn only: the slot's own computer control stays as it is.
    return runLiveStep([&] {
        // A local copy of the options. runLiveStep calls liveOptions() afresh for its own checks,
        // so the empire added here does not count there as played by the computer.
        game::LiveOptions options = liveOptions();
        game::EmpireId const id(whose);
        if (std::find(options.computerPlays.begin(), options.computerPlays.end(), id) == options.computerPlays.end()) {
            options.computerPlays.push_back(id);
        }
        return engine_.endLiveTurn(*rules_, *game_, id, options);
    });
}

void HostSession::broadcastState(bool started, TurnPackage const* package) {
    for (std::unique_ptr<Peer> const& peer : peers_) {
        if (peer->joined && !peer->closing) sendState(*peer, started, false, package);
    }
    // The host's own player has no peer in the loop above, so its part of the replay is added to
    // replay_ here, and only if the package is for the host's own slot.
    if (package == nullptr || package->empire.isNone() || !game_) return;
    auto const index = static_cast<std::size_t>(package->empire.value);
    if (index < slots_.size() && slots_[index].hostOwn) {
        // The package is const and may not be changed, while appendReplay is given something it
        // can move from, hence the copy.
        Replay copy = package->replay;
        appendReplay(replay_, std::move(copy));
    }
}

void HostSession::reportRefusals(game::TurnResult const& result, std::int32_t turn) {
    if (!game_) return;
    // Holds pointers to the texts inside result, which stays alive for the whole call. Refusals
    // that name no empire are left out.
    std::map<std::int32_t, std::vector<std::string const*>> byEmpire;
    for (game::Refusal const& refusal : result.refusals) {
        if (refusal.empire.isSome()) byEmpire[refusal.empire.value].push_back(&refusal.text);
    }
    for (auto const& [empire, texts] : byEmpire) {
        if (empire < 0 || static_cast<std::size_t>(empire) >= game_->empires.size()) continue;
        if (!game_->empires[static_cast<std::size_t>(empire)].isHuman()) continue;
        // With 13 refusals the player gets ten notices and then one saying that 3 more commands
        // were refused.
        for (std::size_t i = 0; i < texts.size() && i < kRefusalNotices; ++i) {
            noticeToSlot(empire, core::format("Turn {}: a command was refused: {}", turn, *texts[i]));
        }
        if (texts.size() > kRefusalNotices) {
            noticeToSlot(empire,
                         core::format("Turn {}: {} more commands were refused.", turn, texts.size() - kRefusalNotices));
        }
    }
}

// The host's own player is bound to its own empire, as a peer is to its
// slot's: the host cannot play another player's turn or replace its orders
// this way (computer control is the host's tool for other empires).
std::int32_t HostSession::hostOwnEmpire(std::int32_t empire) const noexcept {
    // The range is tested first, so a caller that gets anything but -1 can use it as an index into
    // the empires.
    if (!game_ || empire < 0 || static_cast<std::size_t>(empire) >= game_->empires.size()) return -1;
    return empire == hostEmpire() ? empire : -1;
}

std::string HostSession::hostPlayerNameOf(std::int32_t empire) const {
    // A negative number turns into a huge index, fails the bounds test and ends up as "host", as
    // does a slot without a name.
    auto const index = static_cast<std::size_t>(empire);
    std::string name = index < slots_.size() ? slots_[index].playerName : std::string();
    return name.empty() ? std::string("host") : name;
}

core::Result<game::TurnResult, std::string> HostSession::runHostCommands(std::int32_t empire,
                                                                         std::vector<game::cmd::Command> commands) {
    using Outcome = core::Result<game::TurnResult, std::string>;
    if (phase_ != HostPhase::Playing || !game_) return Outcome::failure("No turn is open.");
    if (game_->options.simultaneous) {
        return Outcome::failure("This game is simultaneous: submit orders for the turn instead.");
    }
    // Another player's empire gets the same answer as a number out of range, and gets it before
    // the question of whose turn it is.
    if (hostOwnEmpire(empire) == -1) return Outcome::failure("No such empire.");
    if (currentEmpire() != empire) return Outcome::failure("It is not that empire's turn.");
    // Stamped with the current turn, as the caller gives none. The commands are moved in here, so
    // from now on only given.commands may be used.
    game::EmpireOrders given{game::EmpireId(empire), static_cast<std::uint32_t>(game_->turn), std::move(commands)};
    if (game::CommandResult const admitted = game::admitOrders(given, game::CommandSource::Player); !admitted.ok) {
        return Outcome::failure(admitted.text);
    }
    if (!commandsHaveValidVerifiers(given.commands)) {
        return Outcome::failure("These commands set a password of a kind the host does not take.");
    }
    auto const index = static_cast<std::size_t>(empire);
    // Reported before the commands run, so the event stands even if runLive then throws.
    addEvent(NetEventKind::OrdersReceived, commandCount(given.commands.size()), hostPlayerNameOf(empire),
             index < slots_.size() ? slots_[index].id : -1, empire, game_->turn);
    try {
        return Outcome::success(runLive(game::EmpireId(empire), given.commands));
    } catch (std::exception const& error) {
        return Outcome::failure(
            core::format("The commands could not be carried out ({}); nothing was changed.", error.what()));
    }
}

std::optional<std::string> HostSession::submitHostOrders(game::EmpireOrders orders) {
    if (phase_ != HostPhase::Playing || !game_) return std::string("No turn is open.");
    if (!game_->options.simultaneous) {
        return std::string("This game is turn-based: play the commands in the empire's turn.");
    }
    std::int32_t const empire = hostOwnEmpire(orders.empire.value);
    if (empire == -1) return std::string("No such empire.");
    // Orders drawn up for turn 11 are refused once the game is at turn 12, as they were planned on
    // an older state.
    if (orders.turn != static_cast<std::uint32_t>(game_->turn)) {
        return core::format("These orders are for turn {}, but the game is at turn {}.", orders.turn, game_->turn);
    }
    if (game::CommandResult const admitted = game::admitOrders(orders, game::CommandSource::Player); !admitted.ok) {
        return admitted.text;
    }
    if (!commandsHaveValidVerifiers(orders.commands)) {
        return std::string("These orders set a password of a kind the host does not take.");
    }
    // Orders are only stored here, not played. The commands are moved away, so this has to come
    // after the checks that read them.
    storeOrders(empire, std::move(orders.commands));
    auto const index = static_cast<std::size_t>(empire);
    addEvent(NetEventKind::OrdersReceived, {}, hostPlayerNameOf(empire), index < slots_.size() ? slots_[index].id : -1,
             empire, game_->turn);
    sendTurnStatus();
    return std::nullopt;
}

void HostSession::setTurnTimeLimit(std::int32_t seconds) {
    // Negative values become 0: a call with -5 stores 0.
    settings_.turnTimeout = std::max(seconds, 0);
    // Outside play only the setting changes. During play the deadline is armed again at once and
    // the new status is sent, so the open turn is affected too.
    if (phase_ == HostPhase::Playing) {
        armTurnDeadline();
        sendTurnStatus();
    }
    if (phase_ != HostPhase::Stopped) lobbyChanged();
}

std::optional<std::string> HostSession::save(std::filesystem::path const& path) const {
    // Failure comes back as a text and success as an empty optional, as in the turn methods above.
    if (!game_) return std::string("There is no game to save yet.");
    auto const saved = game::saveGameFile(path, *game_, savedGameHeader());
    if (!saved.ok()) return saved.error();
    return std::nullopt;
}

game::SavedGameHeader HostSession::savedGameHeader() const {
    game::SavedGameHeader header;
    header.gameName = settings_.gameName;
    header.dataSet = settings_.dataSetIdentity;
    header.gameId = activeGameId_;
    header.masterVerifier = activeMasterVerifier_;
    if (game_) {
        for (std::size_t i = 0; i < game_->empires.size(); ++i) {
            // One entry per empire, so that the list lines up with the empires by index. A
            // computer's slot or a missing one gives an empty name: with Ann, a computer and Bo,
            // the list is "Ann", "", "Bo".
            bool const seated = i < slots_.size() && !slots_[i].computer;
            header.playerNames.push_back(seated ? slots_[i].playerName : std::string());
        }
    }
    return header;
}

}  // namespace vastrel::net
