#pragma once
// The classic mode itself: between games it shows the front screens; once
// a game starts it owns the game's session, the UI context every classic
// window draws with, the main window and the stack of open windows. It owns
// the data set in use (rules, textures, fonts, music list and the errors by
// source file) and replaces it only when the mods change while no game
// runs. The start-up (classic_mode_start.cpp) makes it; the App drives it
// through the Mode interface, on the main thread only.

#include "client/audiomix/music_playlist.h"
#include "client/classic/front/front_runner.h"
#include "client/classic/front/front_screen.h"
#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/screen.h"
#include "client/classic/kit/screen_id.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/main_window/battle_notice.h"
#include "client/classic/main_window/main_window.h"
#include "client/classic/main_window/net_status.h"
#include "client/classic/main_window/probe_places.h"
#include "client/classic/mode/classic_data.h"
#include "client/classic/mode/classic_mode.h"
#include "client/classic/mode/classic_mode_hooks.h"
#include "client/classic/windows/learn/learning_content.h"
#include "client/classic/mode/lesson_runner.h"
#include "client/classic/mode/lesson_step_audit.h"
#include "client/classic/mode/make_screen.h"
#include "client/classic/mode/window_stack.h"
#include "client/classic/session/classic_scenario.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/session/pbem_files.h"
#include "client/classic/session/pbem_turn.h"
#include "client/classic/windows/parts/colony_type_choice.h"
#include "client/classic/windows/parts/type_list.h"
#include "client/script/probe.h"
#include "client/textures/texture_cache.h"
#include "game/numbers/random.h"
#include "learn/action_log.h"
#include "learn/lesson.h"
#include "learn/library.h"
#include "learn/ui_facts.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct ImGuiWindow;

namespace vastrel::client {

// "The game file {} was not found: the program quits." with the name as
// typed, its control characters escaped.
[[nodiscard]] std::string gameFileNotFoundText(std::string_view gameFile);

// The lesson "--tutorial" or "--training" asks for: the tutorial wins, and
// its "SLUG:N" starts at step index max(N, 1) - 1, N read as atoi reads it.
struct LessonChoice {
    learn::LessonKind kind;
    std::string id;
    std::int32_t stepIndex = 0;
    bool stepGiven = false;  // "SLUG:N"; a tutorial without resumes its kept place
};
[[nodiscard]] std::optional<LessonChoice> lessonChoice(ClassicOptions const& options);

// The classic interface font's size in classic pixels.
inline constexpr float kClassicTextPixels = 13;

// The question the End Turn request asks while "Confirm ending the turn" is on.
inline constexpr char const* kEndTurnQuestion = "End the turn now?";

// A frame longer than this that started a turn step throws away the input
// that came meanwhile.
inline constexpr std::uint64_t kInputFlushNs = 250'000'000;
// Whether the input of the frame is thrown away: the same session is there,
// its step counter moved, no input script plays or is recorded, and the
// frame took longer than kInputFlushNs.
[[nodiscard]] bool dropsFrameInput(bool sameSession, bool stepped, bool probeOn, std::uint64_t frameNs) noexcept;
// Throws away the keyboard state, the queued key, text, mouse button and
// wheel events, and Dear ImGui's queued input, keys and mouse state.
void flushInput();

// The event sound of a frame: the first of the empire's log entries from
// `sounded` on (from the first when the log is shorter, as after a new turn)
// that has one; `sounded` becomes the log's length. Empty for none.
[[nodiscard]] std::string_view frameEventSound(game::Empire const* empire, std::uint64_t& sounded);

// Where the classic screen lies in the window, in device pixels.
struct ClassicViewport {
    float scale = 1;
    float originX = 0;
    float originY = 0;
    float leftMargin = 0;
    float rightEdge = 1024;
};

// The mode is also the probe of input scripts and recordings, handed out
// only while one runs (classic_mode_probe.cpp).
class ClassicMode final : public Mode, private script::Probe {
public:
    explicit ClassicMode(ModeContext context);
    ~ClassicMode() override;
    ClassicMode(ClassicMode const&) = delete;
    ClassicMode& operator=(ClassicMode const&) = delete;

    // --- The mode interface (classic_mode.cpp). ---
    script::EventOutcome handleEvent(SDL_Event const& event) override;
    // What the lesson's lock makes of a mouse, wheel, key or text event.
    classic::LockVerdict lockVerdict(SDL_Event const& event);
    // A key event as the lock judges it; key 0 when the key is unknown.
    [[nodiscard]] static KeyChord lockChord(SDL_Event const& event);
    // Keeps a press or a key down that the lock let through for the runner.
    void noteLetThrough(SDL_Event const& event);
    std::int32_t exitCode() const override { return checkFailed_; }
    // Ends the program at once between games, in a scripted run and while a
    // turn is worked out; otherwise the player is asked first.
    bool onQuitRequest() override;
    bool update(FrameState const& frame) override;
    void draw(gfx::DrawBatch& batch, std::int32_t width, std::int32_t height) override;
    // What the windows asked for in the frame, and frames while a turn is
    // worked out or a network game waits to hear from its host.
    FrameDemand frameDemand() override;
    void idle() override;
    void rescale() override;
    std::array<float, 4> clearColour() const override { return {0, 0, 0, 1}; }
    script::Probe const* probe() const override;

    // --- The data set and the mods (classic_mode_data.cpp). ---
    [[nodiscard]] mods::EnableRequest modRequest(std::vector<std::string> mods) const;
    // Installs a loaded data set: its errors by source file, the rules, a
    // new texture cache, the sounds' media, the fonts (loaded again only
    // when their files changed), the music list and the session's mods.
    void applyData(ClassicData data);
    // Only while no game runs; the error text, or nothing when the new mods
    // are in force (and stored in the classic settings).
    [[nodiscard]] std::optional<std::string> changeMods(std::vector<std::string> mods);

    // --- Games (classic_mode_game.cpp). ---
    // The session becomes the running game: the old game's windows, context
    // and session go (the session after its turn job), a new UI context and
    // main window are bound to it, the mode's callbacks installed, its sign-in
    // and scenario taken, and the front screen goes.
    void startGame(std::unique_ptr<classic::ClassicSession> started);
    // The game ends for that front screen: its windows, context and session
    // go, its questions are cleared and the front screens' music plays.
    void leaveGame(classic::FrontId front);
    void leaveGame(std::unique_ptr<classic::FrontScreen> next);
    // A play-by-e-mail turn as the game; the error text, or nothing.
    [[nodiscard]] std::optional<std::string> startPbemTurn(classic::OpenedTurnFile& file,
                                                           classic::PbemTurn const& turn);
    // The classic command line with a player number: the game file found,
    // signed in to and started, then "--select" and "--open" applied. False
    // leaves the text to show (none for a refused password) and the exit
    // code: 1 for a game file not found or a start that failed, 2 for a
    // sign-in refused or failed.
    [[nodiscard]] bool signInFromCommandLine(ClassicCommandLine const& line, std::string& text, std::int32_t& exitCode);
    // "--select" once a game runs ("fleet", "moving" or a vehicle id): the
    // main window selects it later in the frame; the error text, or nothing
    // (classic_mode_select.cpp).
    [[nodiscard]] std::optional<std::string> select(std::string const& text);
    // A window by its name ("--open", "NAME:ARG"; "none" opens nothing but
    // keeps the Log window from opening after the turn); the error text, or
    // nothing. An empty name opens nothing.
    [[nodiscard]] std::optional<std::string> openWindowByName(std::string const& name);
    // The computer plays that many whole turns for every empire.
    void playTurns(std::int32_t turns);

    // --- Lessons (classic_mode_lessons.cpp). ---
    // A lesson's game from its beginning: the error text, or nothing once
    // it runs. With `keepPlace`, leaving the game keeps a tutorial's place.
    [[nodiscard]] std::optional<std::string> startLesson(learn::LessonKind kind, std::string const& id,
                                                         bool keepPlace);
    // From the kept place, else from the beginning (with the reason in
    // `lessonMessage` when kept progress could not resume).
    [[nodiscard]] std::optional<std::string> resumeLesson(learn::LessonKind kind, std::string const& id);
    // Saves the running tutorial's game and its step, once, when it was
    // started to keep its place.
    void keepLessonPlace();
    // Tells the runner which lesson its end offers next (none past the last).
    void offerNextLesson();
    // Leaves the game for the Learn screen of tutorials or training games.
    void returnToLearn(learn::LessonKind kind);
    // Opens the windows the current step works in.
    void openStepWindows();
    void askStepBattle();
    // The lock of the current step, once a frame.
    void updateLessonGate(classic::UiContext& ui);
    // What the lock of a step is built from in this frame: the covered
    // rectangles and open popups, the tag areas, the open windows, the keys.
    [[nodiscard]] classic::LessonGateInput lessonGateInput(classic::UiContext const& ui) const;
    // At the end of every game frame of a lesson check: in the sixth frame
    // since the step's windows opened, one "lesson-check" line on standard
    // output (with the audit's lines for "--lesson-audit"), the check's
    // failure kept as the exit code, and the end of the program unless it
    // is to go on (classic_mode_lesson_check.cpp).
    void lessonCheckFrame(classic::UiContext& ui);
    // The audit's lines of that step (0-based) on standard output, flushed.
    void printLessonAudit(classic::UiContext const& ui, std::size_t step) const;
    // What the audit of the step reads of this frame, and its verdict.
    [[nodiscard]] classic::LessonAudit buildLessonAudit(classic::UiContext const& ui, std::size_t step) const;
    // The audit's lines of the step, "lesson-audit {id}:{step number} ..."
    // and the end line with the flags, the unmatched count and the layout.
    [[nodiscard]] std::vector<std::string> lessonAuditTexts(classic::UiContext const& ui, std::size_t step) const;
    // The lesson's frame and its two keys, after the windows.
    void lessonFrame(classic::UiContext& ui, bool mainBlocked);
    // The manual page of the window in front.
    void showManualForFront();
    // The page of the classic scenario the current empire last saw.
    void showScenarioPage(classic::UiContext& ui);
    [[nodiscard]] classic::LessonRunner const* lessonRunner() const noexcept { return lessonRunner_.get(); }
    [[nodiscard]] classic::LessonRunner* lessonRunner() noexcept { return lessonRunner_.get(); }
    [[nodiscard]] classic::InputLock const& lessonGate() const noexcept { return lessonGate_; }
    [[nodiscard]] classic::LockMemory const& lockMemory() const noexcept { return lockMemory_; }
    [[nodiscard]] bool keepsLessonPlace() const noexcept { return keepPlace_; }
    [[nodiscard]] bool keyboardNavSuspended() const noexcept { return keyboardNavSuspended_; }
    // Step windows opened for the lesson check count frames from here.
    [[nodiscard]] std::int32_t checkFrames() const noexcept { return checkFrames_; }
    // The probe's progress tracker brought up to date with the session.
    void refreshProgress();

    [[nodiscard]] bool gameRunning() const noexcept { return session_ != nullptr; }
    [[nodiscard]] classic::ClassicSession* session() const noexcept { return session_.get(); }
    [[nodiscard]] classic::FrontScreen* frontScreen() const noexcept;
    [[nodiscard]] std::vector<classic::ScreenId> openWindowIds() const { return windows_.ids(); }
    // The kind that was on top as the open window of that kind opened.
    [[nodiscard]] std::optional<classic::ScreenId> windowOpener(classic::ScreenId id) const {
        return windows_.openerOf(id);
    }
    [[nodiscard]] bool quitAsked() const noexcept { return quitAsked_; }
    [[nodiscard]] classic::UiContext* uiContext() const noexcept { return ui_.get(); }
    [[nodiscard]] classic::MainWindow const& mainWindow() const noexcept { return mainWindow_; }
    [[nodiscard]] classic::MainWindow& mainWindow() noexcept { return mainWindow_; }
    [[nodiscard]] bool endTurnAsked() const noexcept { return endTurnAsked_; }
    [[nodiscard]] bool mainCovered() const noexcept { return mainCovered_; }
    // The Log window is to open by itself once the turn's sequence allows.
    [[nodiscard]] bool logAfterTurnPending() const noexcept { return logAfterTurnPending_; }
    // The classic scenario of the running game, when it reads without errors.
    [[nodiscard]] std::optional<classic::ClassicScenario> const& scenario() const noexcept { return scenario_; }

    // --- The window stack (classic_mode_windows.cpp). ---
    // Opens the window at once over the others, replacing an open one of
    // its kind; the windows asked for during a frame come here after the
    // windows have drawn.
    void openScreen(classic::ScreenId id, classic::ScreenArgs args);
    // The windows that close with the closed kinds, and theirs.
    void closeChildren(std::vector<classic::ScreenId> closed) { windows_.closeChildren(std::move(closed)); }
    // Whether input to that Dear ImGui window is refused: while the main
    // window is covered its parts but the status buttons, and every classic
    // window but the front one, as the last frame drew them. Never without
    // a game.
    [[nodiscard]] bool isBlocked(ImGuiWindow const* window) const;
    // What makes the windows; tests put in their own.
    classic::ScreenFactory screenFactory = classic::makeScreen;

    // --- The frame (classic_mode_frame.cpp). ---
    // The screen of one frame: the front screens, or the game with its
    // windows and questions, and the requests of the frame carried out;
    // false when the client is to end.
    bool updateFrame(FrameState const& frame);
    // The End Turn of the current empire: the moves shown at once, the
    // sound, every window closed, then the session's end of the turn.
    // Nothing while it is over here, a battle waits or no game runs.
    void endTurn();
    // The steps that later builds fill in.
    ClassicModeHooks hooks = defaultModeHooks();

    // --- Hotseat turn change and sign-in (classic_mode_hotseat.cpp). ---
    // Which sign-in window is due: 0 none, 1 "Next Player", 2 "Login To Game".
    [[nodiscard]] std::uint8_t signInDue() const noexcept { return signIn_; }
    [[nodiscard]] std::uint32_t wrongPasswords() const noexcept { return wrongPasswords_; }
    [[nodiscard]] std::string const& signInError() const noexcept { return signInError_; }
    // Run at the start of each game frame while no sign-in window is due: a
    // new turn or player with more than one human empire in the game hides
    // the game until the next player takes over.
    void hotseatCheck();
    // Nothing of the player before on screen: windows, battles due and the
    // main window's selection go; the view opens on the new
    // player's homeworld.
    void handOverScreen();
    // The windows that take the place of the game screen.
    void drawNextPlayer(classic::UiContext& ui);
    void drawLogin(classic::UiContext& ui);
    // The turn and current empire the hotseat check compares, and whether
    // they count: the game is not over, some human has something to play,
    // and the game is simultaneous or the session can give orders.
    struct SignInKey {
        std::uint32_t turn = 0;
        std::int32_t empire = -1;
        bool counts = false;
    };
    [[nodiscard]] SignInKey signInKey() const;
    // The password field's text, at most 127 bytes; wiped whenever it is
    // checked and when the sign-in window goes.
    std::array<char, 128> passwordInput{};
    // The row of Login To Game chosen; -1 for none.
    std::int32_t loginRow = -1;
    // What "Begin Turn" and "Login" do, as the windows' buttons and Enter
    // call them.
    void beginTurn();
    void login();

    // --- The after-turn sequence (classic_mode_after_turn.cpp). ---
    // Whether each stage may act this frame.
    struct AfterTurnStages {
        bool stopReplay = false;
        bool battles = false;
        bool end = false;
        bool questions = false;
        bool after = false;
        bool replaying = false;
    };
    [[nodiscard]] AfterTurnStages afterTurnFacts(classic::UiContext& ui);
    // One battle window a frame, the finale, the Log window after a turn and
    // the scenario's page of the turn, each when its stage acts.
    void afterTurnActions(classic::UiContext& ui, AfterTurnStages const& stages);
    void showScenarioPageOfTurn(classic::UiContext& ui);
    // No turn is in play and nothing of the turn's start is left to show
    // but behind what waits for the player (a battle, a question, the
    // finale); worked out at the end of each game frame.
    [[nodiscard]] bool waitsOnPlayer(classic::UiContext& ui);
    // The battles of the last turn still to be shown, by number.
    std::deque<std::uint64_t> battleQueue;

    // --- The colony type question (classic_mode_questions.cpp). ---
    // The object whose newly founded colony waits for its type: only in a
    // turn-based game where the session can give orders.
    [[nodiscard]] std::optional<game::ObjectId> colonyAwaitingType() const;
    void drawColonyTypeChoice(classic::UiContext& ui, game::ObjectId object);
    // What the type list answered, as commands to the session.
    void answerColonyTypeChoice(game::ObjectId object, classic::ColonyTypeAnswer const& answer);

    // Set by the start-up.
    std::deque<DataErrorReport> dataErrors;
    std::string classicFolder;  // the installation's data folder, UTF-8
    std::vector<std::string> fontFiles;
    bool smallDesktop = false;
    std::optional<std::string> classicModFolder;
    ClassicOptions options;
    std::shared_ptr<game::Rules const> rules;
    std::unique_ptr<TextureCache> textures;
    classic::ClassicFonts fonts;
    // Never null: empty until the start-up loads it.
    std::unique_ptr<classic::LearningContent> learning = std::make_unique<classic::LearningContent>();
    audiomix::MusicPlaylist musicList;
    game::RandomState musicRandom;  // seeded from the steady clock
    std::string frontNotice;
    std::string lessonMessage;  // shown in the "Lesson" box while not empty
    // The notes of a classic saved game converted as it was opened.
    std::vector<std::string> importNotes;
    // The main window's notices of the turn, shown one at a time.
    std::deque<classic::TurnMessage> messageBoxes;
    std::string pendingSelect;
    bool selectGiven = false;
    // The screen shown while no game runs; the start-up sets the first.
    void showFront(std::unique_ptr<classic::FrontScreen> screen);
    // The installed game's mouse pointers, read once by the start-up; while
    // their normal pointer is there they alone are shown, Dear ImGui's own
    // cursor changes held off.
    void loadPointers();
    [[nodiscard]] bool classicPointersShown() const noexcept { return classicPointers_; }

private:
    // The running game goes: the tutorial's place kept, the failure notes
    // cleared, its windows, lesson runner, gate, context and session.
    void dropGame();
    void placeScreen(FrameState const& frame);
    // The mixer takes the classic settings; music on and none playing asks
    // for a track; at most one event sound of the current empire's new log
    // entries; the background music back once the combat replay closed
    // (classic_mode_audio.cpp).
    void updateAudio();
    void playMusic(audiomix::MusicCue cue);
    [[nodiscard]] classic::MenuContext menuContext(double time) const;
    // The front branch: false when a screen asked to quit.
    bool frontFrame(FrameState const& frame);
    // The mods change a front screen asked for (run inside the runner's
    // frame: what it starts is carried out after it).
    void changeModsFor(classic::MenuContext::ModsChange& change);
    bool gameFrame(FrameState const& frame);
    // The End Turn request of the frame and the question it may raise.
    void endTurnRequest();
    void drawEndTurnQuestion();
    // A saved game a window asked for: true when it replaced the game.
    bool openAskedGame();
    // The lesson requests of the game: true when they end the frame.
    bool lessonRequests();
    void drawLessonBox();
    void openWaiting();
    // A battle the session holds with no combat window for it gets one.
    void reopenHeldBattle();
    void closeWindows();
    // The modal windows over the game, each drawn where the frame's order
    // puts it (classic_mode_modals.cpp).
    void drawDataErrors(classic::MenuContext const& menu);
    void drawMessageBox();
    void drawGameCompleted();
    // The notice of the due battle, or its window at once.
    void battleNotice();
    void drawQuitQuestion();
    void drawProgress();
    void drawImportNotice();
    // The front classic window takes the focus back when nothing else holds it.
    void keepFocus();
    [[nodiscard]] bool gameCompleted() const;
    // The session's turn callback.
    void turnEnded();
    [[nodiscard]] std::size_t logEntryCount() const;

    ModeContext context_;
    ClassicViewport viewport_;
    float pixelRatio_ = 1;
    double frameTime_ = 0;  // the last frame's UI time
    std::unique_ptr<classic::FrontRunner> fronts_;
    std::unique_ptr<classic::ClassicSession> session_;
    std::unique_ptr<classic::UiContext> ui_;
    classic::MainWindow mainWindow_;
    classic::WindowStack windows_;
    classic::StatusBarsState statusBars_;  // the network and play-by-e-mail bars'
    std::vector<std::pair<classic::ScreenId, classic::ScreenArgs>> pendingOpens_;
    classic::FrontScreenFactory pendingFront_;  // after a change of mods
    std::unique_ptr<classic::ClassicSession> modsSession_;  // opened after a change of mods
    std::optional<classic::ClassicScenario> scenario_;
    std::uint64_t soundedEntries_ = 0;
    std::uint64_t attentionFloor_ = 0;
    bool combatMusicOn_ = false;
    bool replayWasRunning_ = false;
    bool replaySkipAllowed_ = false;
    bool logAfterTurnPending_ = false;
    bool scenarioPagePending_ = false;
    // The game frames in a row that ended waiting on the player with the
    // same windows and boxes shown. The probe is idle after three: a window
    // opened at the end of a frame is first drawn in the next, and Dear
    // ImGui shows it whole, its items where they are, only in the one
    // after.
    std::uint64_t idleFrames_ = 0;
    std::uint64_t shownDigest_ = 0;  // of the windows and boxes of the last frame
    bool battleNoticeUp_ = false;    // the battle's notice was drawn this frame
    bool endTurnAsked_ = false;
    bool mainCovered_ = false;
    bool lessonBoxShown_ = false;
    bool classicPointers_ = false;
    bool quitAsked_ = false;
    std::optional<classic::BattleKey> lastBattleKey_;
    bool battleNoticeShown_ = false;
    bool progressShown_ = false;
    bool importShown_ = false;
    bool quitNow_ = false;
    std::int32_t checkFailed_ = 0;
    // The sign-in state (classic_mode_hotseat.cpp).
    bool signInFrame();
    // The password field emptied, Dear ImGui's copies of it too.
    void forgetPassword();
    // The current empire's turn as seen: the Next Player window is not
    // raised for it again.
    void markSeen();
    std::uint8_t signIn_ = 0;
    std::uint32_t seenTurn_ = 0;
    std::int32_t seenEmpire_ = -1;
    bool seenValid_ = false;
    std::string signInError_;
    std::uint32_t wrongPasswords_ = 0;
    std::uint8_t signInShown_ = 0;  // the sign-in window drawn in the last frame, as signIn_
    std::uint32_t passwordFieldId_ = 0;
    bool refocusPassword_ = false;

    // The colony type question's list, set up once per new colony.
    classic::TypeList colonyTypeList_;
    bool colonyTypeListReady_ = false;
    game::ObjectId colonyTypeListObject_;
    bool colonyTypeShown_ = false;

    // Lessons.
    std::optional<classic::FrontRunner::LessonRequest> pendingLesson_;  // asked for by a front screen
    std::unique_ptr<classic::LessonRunner> lessonRunner_;
    // The step whose battle was last asked for, so a step asks once.
    std::optional<std::size_t> battleStepSeen_;
    bool keepPlace_ = false;
    classic::InputLock lessonGate_;
    classic::LockMemory lockMemory_;  // outlives the lock's rebuilds
    // What the lock let through since the last frame, for the runner.
    std::optional<script::Point> passedClick_;
    std::string passedChord_;
    bool keyboardNavSuspended_ = false;
    std::int32_t checkFrames_ = -1;

    // The probe (classic_mode_probe.cpp): the lesson input of the frame and
    // the player's progress, kept only while a script plays or is recorded.
    learn::UiFacts interfaceFacts_;
    learn::ActionLog progressTracker_;
    learn::Mark startSnapshot_;
    std::uint64_t trackedChangeCount_ = ~std::uint64_t{0};
    [[nodiscard]] classic::LayoutInWindow placed() const noexcept;

    std::vector<std::string> lessonAudit() const override;
    std::vector<script::Rect> tagAreas(std::string_view tag) const override;
    std::vector<std::string> tagNames() const override;
    script::Point toWindow(float x, float y) const override;
    float windowScale() const override;
    std::vector<script::Rect> sectorAreas(script::Target const& target, std::string& error) const override;
    std::vector<script::Rect> systemAreas(script::Target const& target, std::string& error) const override;
    std::string placeAt(script::Point point) const override;
    std::string screen() const override;
    std::vector<std::string> openWindows() const override;
    std::optional<script::LessonState> lesson() const override;
    std::optional<std::int32_t> turn() const override;
    std::vector<std::string> logEntries() const override;
    bool typing() const override;
    bool idle() const override;
    std::string pointerText() const override;
    std::optional<bool> holds(learn::Condition const& condition, learn::Mark const& baseline,
                              std::string& error) const override;
    learn::Mark snapshot(bool atStart) const override;
    std::optional<std::int64_t> quantity(learn::ConditionKey key, learn::Mark const& baseline) const override;
};

}  // namespace vastrel::client
