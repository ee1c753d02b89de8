// Lessons in the classic mode: a lesson's game started or resumed, the
// tutorial's place kept when the player leaves, the way back to the Learn
// screens, the windows a step works in, the gate of the step and the
// lesson's frame with its two keys (the manual page of the window in front,
// the lesson panel or the classic scenario's page).
#include "client/classic/mode/classic_mode_object.h"

#include "client/app/player_failures.h"
#include "client/classic/front/learn_front_screen.h"
#include "client/classic/kit/classic_pointers.h"
#include "client/classic/kit/screen_id.h"
#include "client/classic/new_game/new_game_start.h"
#include "client/classic/new_game/quick_start.h"
#include "client/classic/session/saved_game_open.h"
#include "client/classic/settings/classic_settings.h"
#include "client/classic/settings/lesson_keeping.h"
#include "client/classic/windows/combat/sample_battles.h"
#include "client/classic/windows/combat/tactical_ui_state.h"
#include "client/input/key_presses.h"
#include "client/settings/settings.h"
#include "core/control_characters.h"
#include "core/format.h"
#include "core/log.h"
#include "core/text_encoding.h"
#include "game/codec/data_set_identity.h"
#include "game/codec/saved_game.h"
#include "client/classic/session/tactical_handover.h"
#include "game/battle/tactical_battle.h"
#include "learn/step_windows.h"
#include "learn/window_vocabulary.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace vastrel::client {
namespace {

using classic::ScreenId;

// "tutorial" or "training game", as the messages name a lesson's kind.
std::string_view kindWords(learn::LessonKind kind) noexcept {
    return kind == learn::LessonKind::Tutorial ? "tutorial" : "training game";
}

// Ends startLesson's message for an id it does not find, so that the reader sees what can be named
// instead. Two tutorials "a" and "b" give "there are: a, b".
std::string installedIds(learn::Library const& library, learn::LessonKind kind) {
    std::vector<learn::Lesson> const& lessons =
        kind == learn::LessonKind::Tutorial ? library.tutorials : library.trainingGames;
    if (lessons.empty()) return "none are installed";
    std::string ids = "there are: ";
    for (std::size_t at = 0; at < lessons.size(); ++at) {
        if (at > 0) ids += ", ";
        ids += lessons[at].id;
    }
    return ids;
}

// The race preset a lesson plays: its own, or the data set's first that is
// no neutral one; empty when there is none.
std::optional<std::string> lessonRace(game::Rules const& rules, learn::Lesson const& lesson) {
    // A race the lesson names must be in the rules. A missing one gives nullopt, which startLesson
    // turns into an error.
    if (!lesson.setup.race.empty()) {
        if (rules.findRacePreset(lesson.setup.race) == nullptr) return std::nullopt;
        return lesson.setup.race;
    }
    for (game::RacePreset const& preset : rules.racePresets) {
        if (!preset.neutral) return preset.name;
    }
    // An empty name is still a value: startLesson goes on to quickStartSetup with it, where
    // nullopt would have stopped the start.
    return std::string();
}

// An area in an open popup, or in a window lying where one of the covered
// rectangles is (its corner within a pixel); an area in a child region
// belongs to the window around it.
bool inPrompt(ImGuiWindow const* drawn, std::vector<classic::CoveredRect> const& covered) {
    if (drawn == nullptr) return false;
    ImGuiWindow const* const window = drawn->RootWindow != nullptr ? drawn->RootWindow : drawn;
    // Dear ImGui gives modal popups the popup flag too, so an area in a modal box counts as well.
    if ((window->Flags & ImGuiWindowFlags_Popup) != 0) return true;
    return std::any_of(covered.begin(), covered.end(), [&](classic::CoveredRect const& rect) {
        // Only the upper left corners are compared, not the sizes: a rectangle at (100, 50)
        // matches a window at (100.5, 49.5), but not one at (102, 50).
        return std::abs(rect.min.x - window->Pos.x) <= 1 && std::abs(rect.min.y - window->Pos.y) <= 1;
    });
}

// The order pick the main window waits for, as lesson conditions name it;
// empty for none and for the picks that give no order.
std::string_view pickingWord(classic::MainWindow::Pick pick) noexcept {
    using Pick = classic::MainWindow::Pick;
    // Every pick is listed and there is no default, so a compiler that warns of unhandled
    // enumerators points here when a pick is added. The return after the switch serves the picks
    // that break out.
    switch (pick) {
        case Pick::MoveTo: return "move-to";
        case Pick::Warp: return "warp";
        case Pick::Colonize: return "colonize";
        case Pick::Attack: return "attack";
        case Pick::Patrol: return "patrol";
        case Pick::LoadCargo: return "load-cargo";
        case Pick::DropCargo: return "drop-cargo";
        case Pick::LaunchUnits: return "launch-units";
        case Pick::RecoverUnits: return "recover-units";
        case Pick::Location: return "location";
        case Pick::None:
        case Pick::Waypoint:
        case Pick::TagMinefield:
        case Pick::UntagMinefield: break;
    }
    return {};
}

}  // namespace

// Gives the error text, or nullopt once the lesson runs. All that can fail comes before startGame,
// so this method leaves the runner and the session as they were when it returns an error. With
// keepPlace false the place is neither checked here nor written on leaving.
std::optional<std::string> ClassicMode::startLesson(learn::LessonKind kind, std::string const& id, bool keepPlace) {
    classic::clearPlayerFailures();
    learn::Lesson const* const lesson = learning->library.findLesson(kind, id);
    if (lesson == nullptr) {
        return core::format("No {} named '{}' ({}).", kindWords(kind), id, installedIds(learning->library, kind));
    }
    std::optional<std::string> const race = lessonRace(*rules, *lesson);
    if (!race) {
        return core::format("The {} '{}' plays the race '{}', which this data set does not have.", kindWords(kind), id,
                            lesson->setup.race);
    }
    std::uint64_t const seed =
        lesson->setup.seed ? static_cast<std::uint64_t>(*lesson->setup.seed) : options.seed;
    game::GameSetup setup = classic::quickStartSetup(*rules, *race, seed, lesson->setup.computerPlayers);
    game::NewGameExtras extras = classic::quickStartExtras();
    // The quick start fills in the whole setup first and the lesson then changes it. The other way
    // round the defaults would take the place of the lesson's settings.
    lesson->setup.applyTo(setup, extras);
    auto started = classic::startNewGame(rules, setup, extras);
    if (!started) return core::format("The {} '{}' could not start its game: {}", kindWords(kind), id, started.error());

    if (keepPlace) {
        if (std::optional<classic::KeptLesson> const kept = classic::lessonProgress(kind, id)) {
            // checkLessonResume gives an error when the kept place no longer fits the lesson, and
            // only then is it forgotten here. A place that still fits outlives a fresh start,
            // until keepLessonPlace writes a later one or the lesson is finished.
            if (classic::checkLessonResume(*lesson, *kept)) classic::forgetLessonProgress(kind, id);
        }
    }
    learn::Lesson copy = *lesson;
    // The game has to be started before the runner is made, since the runner is built on *session_
    // and that must already be the new game.
    startGame(std::move(started).value());
    lessonRunner_ = std::make_unique<classic::LessonRunner>(std::move(copy), *session_, frameTime_);
    offerNextLesson();
    // A step number left from the lesson before would make askStepBattle pass over the step of the
    // same number in this one.
    battleStepSeen_.reset();
    classic::ClassicSettings& chosen = classic::classicSettings();
    // updateLessonGate locks nothing while free play is on, so a lesson started afresh switches it
    // off. The settings are written only when that changed something.
    if (chosen.free_play) {
        chosen.free_play = false;
        (void)classic::saveClassicSettings();
    }
    // Set only after startGame: until then the flag belongs to the lesson being left, and
    // keepLessonPlace reads it.
    keepPlace_ = keepPlace;
    logAfterTurnPending_ = false;
    if (keepPlace) classic::markLessonStarted();
    core::logInfo("Started the {} '{}'", learn::lessonKindName(kind), core::escapeControlCharacters(id));
    return std::nullopt;
}

// Takes a tutorial up at its kept step: the place is checked against the lesson, its save is
// opened, the game started and the runner moved on. When the check or the save fails, the place is
// forgotten and the lesson starts afresh, with the reason in lessonMessage. An error comes back
// only if that fresh start fails too.
std::optional<std::string> ClassicMode::resumeLesson(learn::LessonKind kind, std::string const& id) {
    classic::clearPlayerFailures();
    learn::Lesson const* const lesson = learning->library.findLesson(kind, id);
    std::optional<classic::KeptLesson> const kept =
        lesson != nullptr ? classic::lessonProgress(kind, id) : std::nullopt;
    // An id the library lacks also ends here, as kept is then empty, and startLesson words the
    // error.
    if (!kept) return startLesson(kind, id, true);

    std::optional<std::string> error = classic::checkLessonResume(*lesson, *kept);
    std::unique_ptr<classic::ClassicSession> session;
    if (!error) {
        classic::BusyPointer const busy;
        classic::OpenedGame opened = classic::openSavedGame(rules, classic::lessonSavePath(kind, id), nullptr);
        if (opened) {
            session = std::move(opened).value();
            // The player goes on at once: no Next Player, no Login To Game.
            session->openedAs = 0;
        } else {
            core::logWarn("{}", opened.error());
            // Kept for whoever wants to know what broke it; the lesson then
            // starts again with a fresh save of its own.
            std::string const name = core::pathToUtf8(classic::lessonSavePath(kind, id).filename());
            std::optional<std::filesystem::path> const aside = classic::keepUnreadableLessonSave(kind, id);
            // These texts carry no full stop, because the end of this method adds ", so the lesson
            // starts again from its first step." to them.
            error = aside ? core::format("Its saved game {} could not be read and is kept as {}", name,
                                         core::pathToUtf8(aside->filename()))
                          : core::format("Its saved game {} could not be read", name);
        }
    }
    if (!error) {
        // When this same lesson is the one running, its place must not be written while the games
        // change. With the flag off keepLessonPlace does nothing, so the save just opened and the
        // step in kept stay as they are.
        if (lessonRunner_ && lessonRunner_->kind() == kind && lessonRunner_->id() == id) keepPlace_ = false;
        learn::Lesson copy = *lesson;
        startGame(std::move(session));
        lessonRunner_ = std::make_unique<classic::LessonRunner>(std::move(copy), *session_, frameTime_);
        // The step comes from resumeStep and not straight from kept, so the log line below asks
        // the runner where it stands. Steps count from 0 in the code and from 1 in messages: step
        // 4 is logged as 5.
        lessonRunner_->moveTo(learn::resumeStep(*lesson, kept->step));
        offerNextLesson();
        battleStepSeen_.reset();
        keepPlace_ = true;
        logAfterTurnPending_ = false;
        classic::markLessonStarted();
        core::logInfo("Resumed the tutorial '{}' at step {}", core::escapeControlCharacters(id),
                      lessonRunner_->reachedStep() + 1);
        return std::nullopt;
    }
    core::logWarn("The tutorial '{}' cannot resume at step {}: {}", core::escapeControlCharacters(id),
                  kept->step + 1, *error);
    // Forgotten before the new start, so that a place which cannot be used is gone even if that
    // start fails.
    classic::forgetLessonProgress(kind, id);
    if (std::optional<std::string> failed = startLesson(kind, id, true)) return failed;
    lessonMessage = *error + ", so the lesson starts again from its first step.";
    return std::nullopt;
}

// The runner holds a copy of its lesson, so the library's own entry is looked up by kind and id
// before nextLesson is asked. An empty title stands for no next lesson.
void ClassicMode::offerNextLesson() {
    if (!lessonRunner_) return;
    learn::Lesson const* const lesson = learning->library.findLesson(lessonRunner_->kind(), lessonRunner_->id());
    learn::Lesson const* const next = lesson != nullptr ? learning->library.nextLesson(*lesson) : nullptr;
    lessonRunner_->offerNextLesson(next != nullptr ? next->title : std::string());
}

// Writes the tutorial's save and its step, for resumeLesson to find. It reads the runner and the
// session, so it has to run before either is dropped or replaced. A failure is logged and not
// tried again.
void ClassicMode::keepLessonPlace() {
    if (!lessonRunner_ || !session_ || !keepPlace_) return;
    // Cleared before anything else, so a second call while the same game is being left does
    // nothing.
    keepPlace_ = false;
    classic::LessonRunner const& runner = *lessonRunner_;
    // Only a tutorial in a local game keeps a place; a training game ends here.
    if (runner.kind() != learn::LessonKind::Tutorial || !session_->isLocalGame()) return;
    std::string const& id = runner.id();
    // A finished tutorial loses its kept place, so the next resume starts it from the first step.
    if (runner.finished()) {
        classic::forgetLessonProgress(runner.kind(), id);
        return;
    }
    std::size_t const step = runner.reachedStep();
    // At the first step there is nothing to keep, and a place kept earlier is left alone.
    if (step == 0) return;
    std::filesystem::path const path = classic::lessonSavePath(runner.kind(), id);
    std::error_code ignored;
    // The error is not looked at here: without the directory the save below cannot be written, and
    // that failure is logged.
    std::filesystem::create_directories(path.parent_path(), ignored);
    game::SavedGameHeader header;
    header.gameName = runner.title();
    header.dataSet = game::dataSetIdentity(*session_->rules);
    // The save goes before the preferences, so that no step is recorded when its save could not be
    // written.
    core::Result<std::monostate, std::string> const saved = game::saveGameFile(path, session_->state, header);
    if (!saved) {
        core::logWarn("Could not keep the place in the tutorial '{}': {}", core::escapeControlCharacters(id),
                      saved.error());
        return;
    }
    // A step number has a meaning only for the lesson as it reads now, so the lesson's fingerprint
    // is kept beside it.
    classic::KeptLesson const kept{static_cast<std::uint32_t>(step), runner.valueFor(step),
                                   learn::lessonFingerprint(runner.lesson())};
    if (!classic::keepLessonProgress(runner.lesson(), kept)) {
        core::logWarn("Could not keep the place in the tutorial '{}': the preferences could not be written",
                      core::escapeControlCharacters(id));
        return;
    }
    core::logInfo("Kept the place in the tutorial '{}' at step {}", core::escapeControlCharacters(id), step + 1);
}

void ClassicMode::returnToLearn(learn::LessonKind kind) {
    // The sign-in state, the questions, the boxes and the music stay as
    // they are, unlike leaving for the main menu.
    dropGame();
    showFront(classic::makeLearnFrontScreen(kind == learn::LessonKind::Training ? "training" : "tutorials"));
}

namespace {

// The combat window the step's first tag of one lies in, if any.
std::optional<std::string_view> stepBattleWindow(learn::Step const& step) {
    std::vector<std::string_view> const named = learn::windowsNamedByStep(step);
    // The highlighted tags go first, then the allowed and then the shown ones. openStepWindows
    // searches in the same order, so both settle on the same combat window.
    for (std::vector<std::string> const* list : {&step.highlight, &step.allow, &step.show}) {
        for (std::string const& tag : *list) {
            std::string_view const window = classic::stepWindowOfTag(tag, named);
            if (classic::isBattleWindow(window)) return window;
        }
    }
    return std::nullopt;
}

}  // namespace

// lessonFrame calls this each time it runs a lesson, and battleStepSeen_ makes it act once for a
// step reached.
void ClassicMode::askStepBattle() {
    if (!lessonRunner_ || !ui_ || !session_ || lessonRunner_->finished()) return;
    std::size_t const reached = lessonRunner_->reachedStep();
    if (reached >= lessonRunner_->steps() || battleStepSeen_ == reached) return;
    // Marked before the look at the held battle: a step reached during a battle gets no sample
    // battle when that one ends.
    battleStepSeen_ = reached;
    // A step about a combat window shows a battle there: one reached (or
    // resumed) with none held gets the sample battle, as the check does.
    if (session_->tacticalBattle) return;
    std::optional<std::string_view> const window = stepBattleWindow(lessonRunner_->lesson().steps[reached]);
    // The flag is false for "strategic-combat" alone; the other combat windows pass true.
    if (window) (void)classic::setUpSampleBattle(*ui_, *window != "strategic-combat");
}

// Opens what the current step works in without the player's doing, and starts the count for the
// lesson check. The tactical windows are queued ahead of the step's other windows.
void ClassicMode::openStepWindows() {
    if (!lessonRunner_ || !ui_ || lessonRunner_->reachedStep() >= lessonRunner_->steps()) return;
    learn::Step const& step = lessonRunner_->lesson().steps[lessonRunner_->reachedStep()];
    // The first tag of a combat window asks for a sample battle; the
    // tactical orders and options windows open over it at once.
    std::vector<std::string_view> const named = learn::windowsNamedByStep(step);
    bool battleAsked = false;
    for (std::vector<std::string> const* list : {&step.highlight, &step.allow, &step.show}) {
        for (std::string const& tag : *list) {
            std::string_view const window = classic::stepWindowOfTag(tag, named);
            if (!classic::isBattleWindow(window)) continue;
            // The exchange gives false the first time only, so a step with several combat tags
            // sets up one battle.
            if (!std::exchange(battleAsked, true)) {
                // Tells askStepBattle that this step has had its battle.
                battleStepSeen_ = lessonRunner_->reachedStep();
                (void)classic::setUpSampleBattle(*ui_, window != "strategic-combat");
            }
            if (window == "tactical-orders" || window == "tactical-options") {
                if (std::optional<ScreenId> const id = classic::screenIdFromSlug(window)) {
                    pendingOpens_.emplace_back(*id, classic::ScreenArgs{});
                }
            }
        }
    }
    for (std::string_view const window : classic::stepWindowOrder(step)) {
        std::optional<ScreenId> const id = classic::screenIdFromSlug(window);
        if (id && !windows_.contains(*id)) pendingOpens_.emplace_back(*id, classic::ScreenArgs{});
    }
    openWaiting();
    logAfterTurnPending_ = false;
    // lessonCheckFrame does nothing while this is negative. From 0 it goes up by one a call, and
    // the check runs in the call that finds 5, the sixth.
    checkFrames_ = 0;
}

// Works out what the player may touch in this step. Outside an unfinished tutorial, or with free
// play on, it puts back an empty lock and the keyboard navigation.
void ClassicMode::updateLessonGate(classic::UiContext& ui) {
    bool const applies = lessonRunner_ && lessonRunner_->kind() == learn::LessonKind::Tutorial &&
                         !classic::classicSettings().free_play && !lessonRunner_->finished() &&
                         lessonRunner_->reachedStep() < lessonRunner_->steps();
    bool const imgui = ImGui::GetCurrentContext() != nullptr;
    if (!applies) {
        // Navigation comes back only if this method took it away; had it been off already, it
        // stays off.
        if (keyboardNavSuspended_ && imgui) ImGui::GetIO().ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
        keyboardNavSuspended_ = false;
        lessonGate_ = classic::InputLock{};
        return;
    }
    if (imgui) {
        ImGuiIO& io = ImGui::GetIO();
        // Looked at in every call, so navigation switched on again elsewhere during a step is
        // taken away again and remembered.
        if ((io.ConfigFlags & ImGuiConfigFlags_NavEnableKeyboard) != 0) {
            io.ConfigFlags &= ~ImGuiConfigFlags_NavEnableKeyboard;
            keyboardNavSuspended_ = true;
        }
        if (!io.WantTextInput) ImGui::SetNavCursorVisible(false);
    }
    lessonGate_ = lessonRunner_->gate(lessonGateInput(ui));
}

// The gate, the lesson check and the audit all take their input from here, so they judge the same
// areas. Without an ImGui context the popups and the typing flag are left out.
classic::LessonGateInput ClassicMode::lessonGateInput(classic::UiContext const& ui) const {
    classic::LessonGateInput input;
    for (classic::CoveredRect const& covered : ui.coveredRects) {
        input.covered.push_back(script::Rect{covered.min.x, covered.min.y, covered.max.x, covered.max.y});
    }
    if (ImGuiContext const* const context = ImGui::GetCurrentContext()) {
        for (ImGuiPopupData const& popup : context->OpenPopupStack) {
            // A popup that was asked for but not begun yet has no window and covers nothing.
            if (ImGuiWindow const* const window = popup.Window) {
                // The far corner is position plus size: a popup at (100, 80) of 300 by 200 covers
                // up to (400, 280).
                input.covered.push_back(script::Rect{window->Pos.x, window->Pos.y, window->Pos.x + window->Size.x,
                                                     window->Pos.y + window->Size.y});
            }
        }
        input.typing = ImGui::GetIO().WantTextInput;
    }
    for (classic::TagRecord const& tag : ui.tags) {
        // The prompt mark tells a tag on a box from one lying under it, as the box's rectangle is
        // among the covered ones too.
        input.areas.push_back(classic::TagArea{tag.text, script::Rect{tag.min.x, tag.min.y, tag.max.x, tag.max.y},
                                               tag.mark, inPrompt(tag.window, ui.coveredRects)});
    }
    for (ScreenId const id : windows_.ids()) input.openWindows.emplace_back(classic::screenSlug(id));
    input.keys = settings().keys;
    return input;
}

// Answers the keys, gathers what the interface shows into UiFacts and hands that to the runner,
// together with the lock updateLessonGate left in lessonGate_. Without a lesson it ends early,
// unless the probe wants the facts.
void ClassicMode::lessonFrame(classic::UiContext& ui, bool mainBlocked) {
    KeyBindings const& keys = settings().keys;
    bool const imgui = ImGui::GetCurrentContext() != nullptr;
    if (imgui && !mainBlocked && actionPressed(keys, KeyAction::ContextHelp)) showManualForFront();
    // Both requests are taken and cleared in every call, even when nothing answers them, so an old
    // one cannot take effect later.
    bool const toggle = std::exchange(ui.toggleLessonPanel, false);
    bool const scenarioAsked = std::exchange(ui.openScenarioText, false);
    bool const lessonKey = imgui && actionPressed(keys, KeyAction::LessonText);
    if (!lessonRunner_) {
        // A request through ui shows the page even while the main window is blocked; the key does
        // so only when it is not.
        if (scenarioAsked || (!mainBlocked && lessonKey)) showScenarioPage(ui);
        if (!options.probeOn) return;
    }
    learn::UiFacts facts;
    for (ScreenId const id : windows_.ids()) facts.openWindows.emplace_back(classic::screenSlug(id));
    facts.selectionSerial = mainWindow_.selectionSerial;
    facts.selectionKinds = mainWindow_.selectionWords(ui);
    facts.movementLines = classic::classicSettings().show_movement_lines;
    facts.battleOrders = classic::tacticalOrderLog();
    if (mainWindow_.vehicle) facts.selectedVehicle = *mainWindow_.vehicle;
    // With the designer closed its facts keep their defaults, so what is left of an earlier design
    // cannot meet a step's condition. The simulator's facts below follow the same rule.
    if (ui.designer.open) {
        facts.designWindowOpen = true;
        facts.designComponents = ui.designer.components;
        facts.designHullChosen = ui.designer.sizePicked;
        facts.designTypeChosen = ui.designer.designType;
        facts.designNamed = ui.designer.named;
        facts.designVehicle = ui.designer.vehicle;
    }
    if (ui.simulator.shown) {
        facts.simulatorOwners = ui.simulator.owners;
        facts.simulatorItems = ui.simulator.items;
        facts.simulatorOwner = ui.simulator.owner;
    }
    facts.draftMessageType = ui.messageDraft.messageType;
    facts.draftTreaty = ui.messageDraft.treaty;
    // The tabs and filters on show are the window tabs among the toggle
    // items drawn on; each once, in the order drawn.
    for (std::string const& tag : ui.selectedTags) {
        if (learn::isWindowTab(tag) && std::find(facts.tabs.begin(), facts.tabs.end(), tag) == facts.tabs.end()) {
            facts.tabs.push_back(tag);
        }
    }
    facts.picking = pickingWord(mainWindow_.pick);
    if (windows_.contains(ScreenId::TacticalCombat) && session_ && session_->tacticalBattle &&
        session_->tacticalBattle->battle) {
        classic::TacticalUiState const& battleUi = classic::tacticalUiState();
        // The window's state counts only if its owner is the serial of the battle held now, so an
        // earlier battle that was begun does not count for this one.
        facts.battleBegun = battleUi.owner == session_->tacticalBattle->serial && battleUi.begun;
        // A round below zero is told as turn 0: -1 gives 0, while 3 stays 3.
        facts.battleTurn = std::max(session_->tacticalBattle->battle->round(), 0);
    }
    if (options.probeOn) interfaceFacts_ = facts;
    if (!lessonRunner_) return;
    // The request and the key in the same frame count as one change, not two that cancel out.
    if (toggle || lessonKey) lessonRunner_->showPanel(!lessonRunner_->panelShown());
    // The facts are gathered by now, so a battle set up here shows in them from the next frame on.
    askStepBattle();
    script::UiScope const scope("lesson");
    lessonRunner_->frame(ui, facts, lessonGate_);
}

void ClassicMode::showManualForFront() {
    std::vector<ScreenId> const open = windows_.ids();
    // The last id is taken as the window in front. With the manual itself there the key does
    // nothing, so the page being read stays.
    if (!open.empty() && open.back() == ScreenId::Manual) return;
    std::string_view const front = open.empty() ? std::string_view("main") : classic::screenSlug(open.back());
    learn::ManualPage const* const page = learning->library.pageForWindow(front);
    classic::ScreenArgs args;
    // Without a page for the window the manual still opens, with no page named.
    if (page != nullptr) args.text = page->slug;
    openScreen(ScreenId::Manual, std::move(args));
}

void ClassicMode::showScenarioPage(classic::UiContext&) {
    // A running lesson goes before the scenario, whose page is then not shown. A page window
    // already open is left as it is.
    if (!scenario_ || scenario_->pages.empty() || lessonRunner_ || !session_ || windows_.contains(ScreenId::ScenarioText)) {
        return;
    }
    game::Empire const* const empire = session_->state.findEmpire(session_->empire);
    std::int16_t const kept = empire != nullptr ? empire->interface_settings.scenario_page : 1;
    // Page numbers start at 1, and anything lower is read as 1 before the cast: -1 would otherwise
    // turn into 65535.
    std::optional<std::size_t> const page =
        classic::scenarioPageByNumber(scenario_->pages, static_cast<std::uint16_t>(kept < 1 ? 1 : kept));
    if (!page) return;
    classic::ScreenArgs args;
    // The window gets the position in the list of pages, not the page number.
    args.index = static_cast<std::int32_t>(*page);
    openScreen(ScreenId::ScenarioText, std::move(args));
}

}  // namespace vastrel::client
