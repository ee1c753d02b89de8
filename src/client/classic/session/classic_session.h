#pragma once
// One running game as the classic windows see it: the shared rules, the
// session's own game state, the empire whose player sits at this computer
// and how the game is played, and everything between the windows and the
// engine: the turn's commands, the engine call in progress with its battle
// question and answers, and the material of the movement replay.
//
// The windows and the classic mode read the members directly; every change
// of the game goes through the operations below, on the frame loop's thread.
// Nothing here draws or touches a window, so sessions run headless.

#include "client/classic/session/pbem_turn.h"
#include "client/classic/session/replay_entry.h"
#include "client/classic/session/tactical_handover.h"
#include "client/classic/session/touched_ids.h"
#include "client/classic/session/turn_job.h"
#include "client/classic/session/turn_transport.h"
#include "core/result.h"
#include "game/codec/saved_game_header.h"
#include "game/commands/records/command.h"
#include "game/commands/records/command_result.h"
#include "game/commands/records/empire_orders.h"
#include "game/model/battle_record.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/vehicle.h"
#include "game/turn/battle.h"
#include "game/turn/turn_options.h"
#include "game/turn/turn_records.h"
#include "game/turn/turn_result.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

// How the game is played. Below Network the game lives on this computer
// alone.
enum class SessionMode : std::uint32_t {
    Local = 0,        // one human player here
    Hotseat = 1,      // several human players share this computer
    Network = 2,      // through a transport to a host
    PlayByEmail = 3,  // one turn opened from a turn file
};

// The engine call the session runs; anything but None is in progress or
// waits for battle answers.
enum class CallKind : std::uint32_t {
    None = 0,
    LiveCommand = 1,      // runLiveCommand
    EndLiveTurn = 2,      // endLiveTurn
    AdvanceLiveGame = 3,  // advanceLiveGame
    ProcessTurn = 4,      // processTurn
};

// A battle of the state's last battle records waiting to be shown to an
// empire.
struct BattleToShow {
    game::EmpireId empire;
    std::uint64_t battle = 0;  // index into the state's battle records

    friend bool operator==(BattleToShow const&, BattleToShow const&) = default;
};

// The vanished vehicles kept for the main window: the newest this many.
inline constexpr std::size_t kMaxLostVehicles = 1000;

// The refusals of commands the session does not let through.
inline constexpr std::string_view kBattleWaits = "A battle waits to be fought first.";
inline constexpr std::string_view kNotYourTurn = "It is not your turn.";
inline constexpr std::string_view kWaitingForOthers = "Waiting for the other players";
inline constexpr std::string_view kOrdersSaved = "This turn's orders are saved; the turn is over here.";

// Whether a session writes the player's files: the history files of its
// turns and its autosaves. A session on a game of its own that must leave
// nothing behind (the combat simulator's sandbox) writes none.
enum class SessionFiles : std::uint8_t {
    Written = 0,
    None = 1,
};

// What collectJob found.
enum class JobCollection : std::uint8_t {
    None,       // no job, or one still running, which is left alone
    Collected,  // the turn's outcome was taken over
    Failed,     // the turn failed and was reported
};

// The next value of the process-wide session counter, from 1 up; every
// session takes one as it is made.
[[nodiscard]] std::uint64_t nextSessionSerial() noexcept;

class ClassicSession {
public:
    // Made on the heap by whoever starts a game, and handed on as an owning
    // pointer. A turn-based game on this computer advances at once until a
    // human must act; a failed engine call there is reported, not thrown.
    ClassicSession(std::shared_ptr<game::Rules const> rules, game::GameState state, game::EmpireId empire,
                   SessionMode mode, SessionFiles files = SessionFiles::Written);
    ClassicSession(ClassicSession const&) = delete;
    ClassicSession& operator=(ClassicSession const&) = delete;
    // Waits for a running turn job first, so that no worker outlives it.
    ~ClassicSession();

    // --- The game as it stands. ---
    // Turn-based, not over, and the session's empire has started its player
    // turn. False in every simultaneous game.
    [[nodiscard]] bool canGiveOrders() const noexcept;
    [[nodiscard]] bool isLocalGame() const noexcept;
    // A game on this computer that goes on without anyone at it.
    [[nodiscard]] bool computersOnly() const noexcept;
    // The game state whose computer players' notes this computer may show:
    // its own for a game here, the hosted game's once the host has made
    // it; none in a game joined over the network or by e-mail, whose notes
    // only the host holds (session_notes.cpp).
    [[nodiscard]] game::GameState const* notesSource() const;

    // --- Computer control (session_computer_control.cpp). ---
    // Hands each listed empire to the computer (true) or back to its human
    // (false), in order; unknown empires are skipped. Refused, with a warning,
    // while a call is pending. The session's own empire tells the host
    // through the turn's orders in network and play-by-e-mail games.
    void setComputerControl(std::vector<std::pair<game::EmpireId, bool>> const& changes);

    // --- State copies the movement replay starts from. ---
    void setKeepStateCopies(bool keep);
    // Run at the start of every engine call.
    void keepStateCopy(CallKind kind);

    // --- Engine calls (session_calls.cpp). ---
    // Starts a call: forgets the last one's answers and questions, keeps a
    // state copy for the replay, and runs it.
    void beginCall(CallKind kind, std::optional<game::cmd::Command> command = std::nullopt);
    // Runs the pending call, for the first time or again with the answers
    // given so far; a whole turn with `threadedJobs` set starts its job and
    // returns at once. An engine failure, or a job that cannot start, is
    // reported here and leaves no call pending; nothing is thrown on.
    void runCall();
    void resumeLiveGame();
    // The options of the live flow for this session's calls; runCall adds
    // its movement-step callback.
    [[nodiscard]] game::LiveOptions liveOptions();
    // Logs the failure, puts the session back as it was before the call (a
    // whole turn's as before the turn) and keeps the reason for the player
    // in `messages` and `statusText` (and in `callMessage` when the call
    // carried a command).
    void reportCallFailure(std::string_view reason);

    // --- The turn job (session_job.cpp). ---
    // Starts the job of the pending whole turn on a copy of the state and
    // the turn's orders; `answers` null settles battles without the humans.
    // Throws std::system_error when the system refuses the job's thread.
    void startJob(std::vector<game::BattleAnswer> const* answers);
    // (done, total) of the job as last reported; (0, 0) without a job.
    // Never waits.
    [[nodiscard]] std::pair<std::uint32_t, std::uint32_t> jobProgress() const noexcept;
    // Run first in every frame's update: takes over a finished job's turn,
    // or reports its failure; a running job is left alone at once.
    JobCollection collectJob();

    // --- The turn cycle (session_turn_cycle.cpp). ---
    // The End Turn of the session's empire, as the game is played: the
    // orders file written, the orders sent or the player turn ended through
    // the transport, the computer passed to the next hotseat player, or the
    // turn processed here. Nothing while the turn is over here or a call is
    // pending.
    void endTurn();
    // Once a frame, also while minimized; never waits: a finished job is
    // taken over, then a state the host sent.
    void update();
    // The state's housekeeping before the next player or the turn's
    // processing on this computer.
    void prepareStateForTurn();
    // The player at this computer is now this empire's.
    void setCurrentEmpire(game::EmpireId playing);
    // Lets the computer play `count` turns for every empire, the session's
    // own too, at once on this thread; fewer when the game ends first.
    void playTurns(int count);
    // Processes the last turn processed here once more, on a copy of the
    // state from before it, only for the callbacks to watch; the session is
    // not changed. False when no turn was processed here yet.
    bool replayLastTurn(game::MovementDayCallback const& onState, game::MovementStepCallback const& onStep);

    // --- After a call (session_after_call.cpp). ---
    // Takes over a call's result: a battle question keeps the call pending;
    // otherwise the call ends and its messages, replay and lost vehicles are
    // taken in.
    void afterTurn(game::TurnResult& result);
    // Forgets the turn's commands and starts the empire's new turn.
    void beginNewTurn();
    // `messages` becomes the texts addressed to the session's empire.
    void collectMessages(std::vector<game::Refusal> const& texts);

    // --- Battles the player answers (session_battles.cpp). ---
    // A combat window's answer to the held question; the pending call runs
    // again with every answer so far. Dropped when no question is held.
    void answerBattle(game::BattleAnswer answer);
    // A combat window starts fighting a tactical battle; one still held is
    // freed.
    void beginTacticalBattle(TacticalBattleHandover handover);
    // The tactical window closes: the pending call's battle is fought to
    // its end and its outcome answers the question; any other is freed.
    void finishTacticalBattle();

    // --- Questions and battles (session_questions.cpp). ---
    // The player's answer to the first "Attack Sector" question: 1 enters and
    // attacks, 0 declines.
    void answerQuestion(std::uint8_t choice);
    // The "Attack Sector" questions to ask now: the pending call's, else in
    // the own turn the state's, else none.
    [[nodiscard]] std::vector<game::EntryQuestion> const& sectorQuestions() const noexcept;
    void collectBattlesToShow();
    // The battle indices waiting for the current empire; the whole list is
    // emptied.
    [[nodiscard]] std::vector<std::uint64_t> takeBattlesToShow();

    // --- The movement replay (session_replay.cpp). ---
    // Adds the steps reported during the call and the result's events and
    // messages, each once even when a stopped call ran again.
    void addReplaySteps(game::TurnResult const& result, bool afterLiveFlow, bool stoppedAtQuestion);
    void snapshotVehicles(game::GameState const& before);
    void noteLostVehicles(std::vector<game::MovementStep> const& steps);

    // --- Commands (session_submit.cpp). ---
    // The windows' one way to give a command: routed as the game is played,
    // told to `onCommand` when accepted, and in a game played elsewhere its
    // vehicles and objects noted for the turn.
    [[nodiscard]] game::CommandResult submit(game::cmd::Command const& command);
    // Refused while the turn is over here, a battle waits or it is another
    // empire's turn; a simultaneous game applies it at once as the player's
    // own and keeps it for the turn's orders; a turn-based game here runs it
    // through the live flow; a turn-based network game applies it and hands
    // it to the host.
    [[nodiscard]] game::CommandResult routeCommand(game::cmd::Command const& command);
    // Appends an accepted command to the turn's commands; a new interface
    // options command replaces the one given before.
    void keepTurnCommand(game::cmd::Command const& command);
    // Empties the turn's commands and what they touched.
    void clearTurnCommands();

    // --- Minister flags of a game played elsewhere (session_ministers.cpp). ---
    // Notes the ids in the turn's touched lists, each once, and sends the
    // flags of the new ones while they are to be sent again. Nothing in a
    // game on this computer.
    void noteTouched(std::vector<game::VehicleId> const& vehicles, std::vector<game::ObjectId> const& objects);
    // After computer control changed: each touched vehicle and colony of the
    // session's empire sends its present minister flag once.
    void resendMinisterFlags();

    // --- History files, saving and autosave (session_saving.cpp). ---
    // Writes the history files of a call's result: its player logs, into
    // historyFolder().
    void writeHistory(game::TurnResult const& result);
    // Saves the state as "AutoSav{}" in savedGamesFolder(), with the history
    // files beside it, when this is a game on this computer and the state's
    // interval and turn ask for a save; the path written, or none. A failure
    // is logged and shown in `statusText`; the game goes on.
    std::optional<std::filesystem::path> autosave(game::GameState const& saved);
    // Saves the session's state under that name, as the player asks; the
    // writer's reason when it fails. The path is remembered as the game saved
    // last.
    core::Result<std::monostate, std::string> saveGame(std::filesystem::path const& path, std::string_view name);
    // The same for any state, marked as an autosave or not.
    core::Result<std::monostate, std::string> saveGame(std::filesystem::path const& path, std::string_view name,
                                                       game::GameState const& saved, bool autosaved);
    // The game options window's autosave interval: 0 (none), 1, 2, 3, 5 or
    // 10 turns, in a game on this computer only; false, nothing changed,
    // otherwise.
    bool setAutosaveInterval(std::int32_t turns);

    // --- Play-by-e-mail turns (session_pbem.cpp). ---
    // Keeps the turn's commands so far as the open turn's draft in
    // `draftsFolder`; the path written, or why not.
    [[nodiscard]] core::Result<std::filesystem::path, std::string> saveDraft();

    // Told of every command the session accepts.
    std::function<void(game::cmd::Command const&)> onCommand;
    // Run when a new turn begins for the session.
    std::function<void()> onTurnBegins;
    // Whole turns run as a job on a worker thread; else at once on the
    // calling thread.
    bool threadedJobs = false;
    std::unique_ptr<TurnJob> job;  // the running or finished turn job
    std::shared_ptr<game::Rules const> rules;
    game::GameState state;
    game::EmpireId empire;  // whose player sits at this computer now
    SessionMode mode = SessionMode::Local;
    SessionFiles files = SessionFiles::Written;  // None: no history file and no autosave, ever
    std::uint64_t gameId = 0;  // 0: the game has none
    std::vector<std::string> importNotes;
    bool startedFromScenario = false;
    std::string masterVerifier;  // empty: no master password
    // Grows at every change the windows must redraw for; starts at 1.
    std::uint64_t changeCounter = 1;
    std::uint64_t callCount = 0;  // engine calls run
    // Unique in the process; with changeCounter it names one version of
    // this session's state for caches of derived values.
    std::uint64_t serial = 0;
    std::vector<game::cmd::Command> turnCommands;  // accepted this turn, in order
    bool ministerResend = false;
    std::vector<game::VehicleId> touchedVehicles;
    std::vector<game::VehicleId> ministerSentVehicles;
    std::vector<game::ObjectId> touchedObjects;
    std::vector<game::ObjectId> ministerSentObjects;
    std::vector<std::uint8_t> empireFlags;  // one per empire: hotseat turns ended
    bool turnOver = false;                  // commands are refused until a new turn
    std::unique_ptr<TurnTransport> transport;  // a network game's way to its host; else none
    std::vector<std::string> messages;         // of the last calls, for the session's empire
    std::vector<game::MovementStep> callSteps;
    std::vector<ReplayEntry> replay;                // at most kMaxReplayEntries
    std::vector<game::Vehicle> vehicleSnapshot;     // humans' vehicles before a call
    std::vector<game::Vehicle> lostVehicles;        // at their last positions; at most kMaxLostVehicles
    std::uint64_t replayStepsTaken = 0;
    std::uint64_t replayEventsTaken = 0;
    std::uint64_t replayMessagesTaken = 0;
    std::string statusText;
    std::uint32_t lastAutosaveTurn = 0;  // the turn the live flow's callback saw last
    // The sign-in request of an opened game, which the classic mode takes
    // as the game starts: 0 none, 1 the next player's password ("Next
    // Player"), 2 who plays ("Login To Game"). A sign-in made before the
    // game starts, or a lesson's game, clears it.
    std::uint32_t openedAs = 0;
    bool fromSavedGame = false;
    game::SavedGameHeader header;
    std::vector<BattleToShow> battlesToShow;
    CallKind callKind = CallKind::None;
    std::optional<game::cmd::Command> callCommand;
    std::vector<game::EmpireOrders> jobOrders;
    std::uint64_t battleBase = 0;  // battle records when the call began
    std::vector<game::BattleAnswer> battleAnswers;
    std::vector<game::EntryQuestion> pendingQuestions;
    bool callOk = true;
    std::string callMessage;
    std::optional<game::BattleQuestion> battleQuestion;
    std::unique_ptr<TacticalBattleHandover> tacticalBattle;  // held for a combat window
    std::vector<game::BattleRecord> newBattles;  // fought in windows during the pending call
    std::optional<PbemTurn> pbemTurn;  // present while a turn file is open
    std::string ordersPath;
    std::string pbemError;
    std::string draftsFolder;
    std::uint64_t draftCommandCount = 0;
    std::shared_ptr<game::GameState> previousState;  // before the last local turn was processed
    std::vector<game::EmpireOrders> lastTurnOrders;
    bool keepStateCopies = false;
    std::shared_ptr<game::GameState const> callStateCopy;  // where the replay starts
    bool newTurnMark = false;
    std::uint64_t copyRevision = 0;  // the changeCounter callStateCopy belongs to
    // Told of every state offered for an autosave, saved or not; tests count
    // them through it.
    std::function<void(game::GameState const&)> autosaveHook;
    // Told of every result whose history files are written.
    std::function<void(game::TurnResult const&)> historyHook;

private:
    // The engine entry of the pending call; an exception leaves it.
    game::TurnResult runEngine(game::MovementStepCallback const& onStep,
                               std::vector<game::BattleAnswer> const* answers);
    // afterTurn's handling of a result holding a battle question.
    void storeQuestion(game::TurnResult& result, CallKind kind);
    // Queues the battle records from `first` on in which the session's
    // empire took part.
    void queueBattlesFrom(std::size_t first);
    // The tactical battles fought in windows against the records the call
    // ended with; a missing one is only logged. Then they are forgotten.
    void checkTacticalResults();
    // update's taking over of a state the host sent.
    void takeTurnBasedState(game::GameState received);
    void takeSimultaneousState(game::GameState received);

    // A walk of resendMinisterFlags runs: the nested ones its commands start
    // leave the rest of the list to it.
    bool resendingMinisters_ = false;
};

}  // namespace vastrel::client::classic
