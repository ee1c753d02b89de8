// The classic mode's screen of one frame. Between games the front screens
// run through their runner, which carries out their requests after each
// draw, with the data-error reports over them. In a game a due sign-in
// window takes the place of everything else; otherwise the main window
// draws first, then the turn's message box or "Game Completed", the open
// windows and the combat notice, and what the frame asked for is carried
// out after drawing in a fixed order: the windows asked for, the main
// window's requests, the end of the turn, the quit question and the turn's
// progress, a saved game to open, leaving the game, the lessons, the
// imported-game notice and the focus of the front window.
#include "client/classic/mode/classic_mode_object.h"

#include "client/classic/mode/classic_mode_boxes.h"

#include "client/app/no_boxes.h"
#include "client/app/player_failures.h"
#include "client/audiomix/mixer.h"
#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/classic_pointers.h"
#include "client/classic/kit/message_boxes.h"
#include "client/classic/kit/saved_game_list.h"
#include "client/classic/kit/screen_placement.h"
#include "client/classic/session/history_files.h"
#include "client/classic/session/saved_game_open.h"
#include "client/classic/settings/classic_settings.h"
#include "client/input/hit_test.h"
#include "client/script/ui_items.h"
#include "client/settings/settings.h"
#include "core/log.h"
#include "core/text_encoding.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

namespace vastrel::client {
namespace {

using classic::ScreenId;

// A click of any mouse button or a press of any key but a modifier.
bool anyPress() {
    for (int button = 0; button < ImGuiMouseButton_COUNT; ++button) {
        if (ImGui::IsMouseClicked(button)) return true;
    }
    for (int at = ImGuiKey_Keyboard_BEGIN; at < ImGuiKey_Keyboard_END; ++at) {
        auto const key = static_cast<ImGuiKey>(at);
        if (!ImGui::IsLRModKey(key) && ImGui::IsKeyPressed(key, false)) return true;
    }
    return false;
}

}  // namespace

bool ClassicMode::updateFrame(FrameState const& frame) {
    if (textures) {
        textures->setFilter(settings().sharp_pixels ? gfx::TextureFilter::Nearest : gfx::TextureFilter::Linear);
        textures->setUiScale(viewport_.scale);
    }
    return session_ ? gameFrame(frame) : frontFrame(frame);
}

bool ClassicMode::frontFrame(FrameState const& frame) {
    if (!fronts_) showFront(classic::makeFrontScreen(classic::FrontId::Intro));
    // With the title bar hidden, the classic screen's top 36 rows move the
    // window. The placement is in window points already.
    addDragRegion({0, 0}, {ImGui::GetIO().DisplaySize.x, viewport_.scale * 36 + viewport_.originY});
    {
        script::UiScope const scope("front");
        classic::MenuContext const menu = menuContext(frame.time);
        fronts_->frame(menu);
        if (!fronts_->session()) drawDataErrors(menu);
    }
    bool const quit = fronts_->quitRequested();
    bool const gameMusic = fronts_->gameMusicRequested();
    if (fronts_->session() != nullptr) {
        // The runner holds a second session of the frame no more: the one
        // it was handed last replaced it.
        startGame(fronts_->takeSession());
        if (gameMusic) playMusic(audiomix::MusicCue::GameStarted);
    } else if (modsSession_) {
        startGame(std::move(modsSession_));
        playMusic(audiomix::MusicCue::GameStarted);
    } else if (pendingLesson_) {
        classic::FrontRunner::LessonRequest const asked = *std::exchange(pendingLesson_, std::nullopt);
        if (std::optional<std::string> failed = hooks.lesson(asked.kind, asked.id, asked.resume)) {
            frontNotice = *failed;
            showFront(classic::makeFrontScreen(classic::FrontId::Intro));
        } else {
            playMusic(audiomix::MusicCue::GameStarted);
        }
    } else if (pendingFront_) {
        // A change of mods asked for the screen that follows it; the runner
        // has finished with the screen that asked.
        classic::FrontScreenFactory const next = std::exchange(pendingFront_, {});
        if (!quit) showFront(next());
    }
    return !quit;
}

void ClassicMode::changeModsFor(classic::MenuContext::ModsChange& change) {
    std::optional<std::string> failed;
    {
        classic::BusyPointer const busy;
        failed = changeMods(change.mods);
    }
    if (failed) {
        if (change.onError) change.onError(*failed);
        return;
    }
    classic::FrontScreenFactory next = change.nextScreen;
    if (!next) next = [] { return classic::makeFrontScreen(classic::FrontId::Intro); };
    if (!change.savedGame.empty()) {
        std::filesystem::path const path = core::pathFromUtf8(change.savedGame);
        classic::OpenedGame opened = classic::openSavedGame(rules, path, nullptr);
        if (opened) {
            (void)classic::copyClassicPlayerFiles(path, classic::historyFolder());
            modsSession_ = std::move(opened).value();
            return;
        }
        frontNotice = opened.error();
    }
    pendingFront_ = std::move(next);
}

bool ClassicMode::gameFrame(FrameState const& frame) {
    // A window under the one that takes the input gets no hover either.
    if (ImGuiContext* const imgui = ImGui::GetCurrentContext()) {
        for (ImGuiWindow** hovered : {&imgui->HoveredWindow, &imgui->HoveredWindowUnderMovingWindow}) {
            if (isBlocked(*hovered)) *hovered = nullptr;
        }
    }
    classic::ScreenPlacement placement;
    placement.scale = viewport_.scale;
    placement.originX = viewport_.originX;
    placement.originY = viewport_.originY;
    placement.visibleLeft = viewport_.leftMargin;
    placement.visibleRight = viewport_.rightEdge;
    ui_->beginFrame(placement, pixelRatio_, frame.time, frame.deltaTime, settings().text_scale);
    ui_->lessonRunning = lessonRunner_ != nullptr;
    // What the lesson's gate let through since the last frame; without a
    // runner it is dropped.
    if (std::optional<script::Point> const click = std::exchange(passedClick_, std::nullopt); click && lessonRunner_) {
        lessonRunner_->takeClick(*click, frame.time);
    }
    if (std::string chord = std::exchange(passedChord_, {}); !chord.empty() && lessonRunner_) {
        lessonRunner_->takeChord(std::move(chord), frame.time);
    }
    learn::Library const& library = learning->library;
    bool const anyLearning =
        !library.tutorials.empty() || !library.trainingGames.empty() || !library.manualPages.empty();
    ui_->learningContent = anyLearning ? learning.get() : nullptr;
    ui_->lessonLocked = lessonGate_.on;
    ui_->scenario = scenario_ ? &*scenario_ : nullptr;
    classic::ClassicSettings const& chosen = classic::classicSettings();
    bool const recordMoves = chosen.show_movement_lines && chosen.animate_system_movement;
    if (session_->keepStateCopies != recordMoves) session_->setKeepStateCopies(recordMoves);
    session_->update();
    ui_->session = session_.get();
    refreshProgress();
    script::UiScope const mainScope("main");
    if (!pendingSelect.empty() && !select(pendingSelect)) pendingSelect.clear();

    if (signIn_ == 0) hotseatCheck();
    if (signIn_ != 0) {
        lessonGate_ = classic::InputLock{};
        // The sign-in waits for the player's password.
        ++idleFrames_;
        return signInFrame();
    }
    signInShown_ = 0;
    reopenHeldBattle();
    battleNoticeUp_ = false;
    for (std::uint64_t const battle : session_->takeBattlesToShow()) battleQueue.push_back(battle);

    // A window or question that came up while the moves were replayed
    // holds them until it is gone.
    std::uint64_t const attention = windows_.size() + messageBoxes.size() + pendingOpens_.size() +
                                    (endTurnAsked_ ? 1 : 0) + (quitAsked_ ? 1 : 0);
    attentionFloor_ = replayWasRunning_ ? std::min(attentionFloor_, attention) : attention;
    if (replayWasRunning_ && attention > attentionFloor_ && mainWindow_.playbackClock.last >= 0) {
        // The playback's clock takes no time from this frame.
        mainWindow_.playbackClock.last = ui_->time;
    }

    // The turn's messages, battles and questions wait for the moves before
    // them; each stage acts once those before it are done.
    AfterTurnStages const stages = afterTurnFacts(*ui_);
    replayWasRunning_ = stages.replaying;
    for (classic::TurnMessage& notice : std::exchange(mainWindow_.turnMessages, {})) {
        messageBoxes.push_back(std::move(notice));
    }
    bool cutShort = false;
    if (stages.stopReplay && messageBoxes.empty() && anyPress()) {
        mainWindow_.playback.finishAll();
        replaySkipAllowed_ = false;
        cutShort = true;
        core::logInfo("The moves of the turn were shown at once");
    } else {
        afterTurnActions(*ui_, stages);
    }

    bool const jobRunning = session_->job && !session_->job->done.load();
    bool const combatNotice = stages.battles && session_->battleQuestion.has_value() && !session_->tacticalBattle;
    bool const attackSector =
        windows_.empty() && stages.questions && !session_->sectorQuestions().empty() && !combatNotice;
    std::optional<game::ObjectId> const awaiting =
        windows_.empty() && stages.questions && !attackSector && !combatNotice ? colonyAwaitingType() : std::nullopt;
    bool const completed = gameCompleted();
    // A question, box or popup over everything: the lesson's keys wait too.
    bool const boxShown = combatNotice || attackSector || awaiting.has_value() || cutShort || stages.stopReplay ||
                          endTurnAsked_ || !lessonMessage.empty() || !importNotes.empty() || !messageBoxes.empty() ||
                          completed || jobRunning || quitAsked_ || anyPopupOpen();
    mainCovered_ = boxShown || !windows_.empty() || session_->tacticalBattle != nullptr;
    mainWindow_.onlyWindowsCover = !boxShown && session_->tacticalBattle == nullptr;

    ui_->behindTopWindow = mainCovered_;
    mainWindow_.draw(*ui_, mainCovered_);
    hooks.statusBars();
    if (attackSector) hooks.attackSector(*ui_);
    if (awaiting) drawColonyTypeChoice(*ui_, *awaiting);
    colonyTypeShown_ = colonyTypeShown_ && awaiting.has_value();
    ui_->behindTopWindow = false;
    if (!combatNotice) drawMessageBox();
    // The turn's last messages come first.
    if (windows_.empty() && stages.end && !combatNotice && completed && messageBoxes.empty()) drawGameCompleted();
    windows_.draw(*ui_);
    if (combatNotice) battleNotice();
    lessonFrame(*ui_, boxShown);
    openWaiting();
    mainWindow_.applyRequests(*ui_);
    endTurnRequest();
    if (quitAsked_ && !jobRunning && !options.probeOn) drawQuitQuestion();
    bool const jobShown = session_->job && !session_->job->done.load();
    if (jobShown) drawProgress();
    progressShown_ = jobShown;
    if (!cutShort) afterTurnActions(*ui_, afterTurnFacts(*ui_));
    // What is shown: a frame that opened or closed a window, a box or a
    // popup starts the count again.
    std::uint64_t shown = session_->changeCounter * 31 + messageBoxes.size();
    for (classic::ScreenId const id : windows_.ids()) shown = shown * 131 + static_cast<std::uint64_t>(id) + 1;
    shown = shown * 4 + (battleNoticeUp_ ? 2 : 0) + (anyPopupOpen() ? 1 : 0);
    bool const steady = shown == shownDigest_;
    shownDigest_ = shown;
    idleFrames_ = steady && waitsOnPlayer(*ui_) ? idleFrames_ + 1 : 0;
    if (openAskedGame()) return true;
    if (std::exchange(ui_->leaveToMainMenu, false)) {
        leaveGame(classic::FrontId::Intro);
        return true;
    }
    if (std::exchange(ui_->leaveToGameSetup, false)) {
        leaveGame(classic::FrontId::NewGame);
        return true;
    }
    if (lessonRequests()) return true;
    drawLessonBox();
    if (!importNotes.empty()) drawImportNotice();
    importShown_ = !importNotes.empty();
    keepFocus();
    updateLessonGate(*ui_);
    if (options.lessonCheck) lessonCheckFrame(*ui_);
    return !ui_->quitProgram && !quitNow_;
}

void ClassicMode::endTurnRequest() {
    // A request made while something covers the main window is dropped.
    if (std::exchange(ui_->endTurnRequested, false) && !mainCovered_) {
        game::Empire const* const empire = session_->state.findEmpire(session_->empire);
        if (empire == nullptr || empire->interface_settings.confirm_end_turn == 0) {
            endTurn();
        } else if (classic::noBoxes()) {
            classic::logNoBox("End Turn", "No");
        } else {
            endTurnAsked_ = true;
        }
    }
    if (endTurnAsked_) drawEndTurnQuestion();
}

void ClassicMode::drawEndTurnQuestion() {
    constexpr char const* kTitle = "End Turn";
    if (!anyPopupOpen()) ImGui::OpenPopup(kTitle);
    float const scale = viewport_.scale;
    float const textScale = settings().text_scale;
    placeCentredBox(viewport_, 300, textScale);
    ImGui::PushFont(fonts.body, kClassicTextPixels * scale * textScale);
    std::optional<bool> answer;
    if (ImGui::BeginPopupModal(kTitle, nullptr, kBoxFlags)) {
        ImGui::TextUnformatted(kEndTurnQuestion);
        script::recordLastItem(kEndTurnQuestion);
        answer = yesNoButtons(scale);
        if (answer) {
            ImGui::CloseCurrentPopup();
            endTurnAsked_ = false;
        }
        ImGui::EndPopup();
    }
    ImGui::PopFont();
    if (answer == true) endTurn();
}

void ClassicMode::endTurn() {
    if (!session_ || session_->turnOver || session_->tacticalBattle || session_->battleQuestion) return;
    mainWindow_.playback.finishAll();
    audiomix::mixer().playSound("endturn");
    closeWindows();
    classic::BusyPointer const busy;
    session_->endTurn();
}

bool ClassicMode::openAskedGame() {
    if (!ui_->gameToOpen) return false;
    std::filesystem::path const path = *std::exchange(ui_->gameToOpen, std::nullopt);
    classic::clearPlayerFailures();
    if (std::unique_ptr<classic::FrontScreen> modsScreen = hooks.savedGameModsScreen(path, rules.get())) {
        leaveGame(std::move(modsScreen));
        return true;
    }
    classic::OpenedGame opened = [&] {
        classic::BusyPointer const busy;
        return classic::openSavedGame(rules, path, nullptr);
    }();
    if (!opened) {
        // The running game goes on; the window says why.
        classic::logUnreadable(path, opened.error());
        classic::ScreenArgs args;
        args.text = classic::unreadableText(path, opened.error());
        pendingOpens_.emplace_back(classic::ScreenId::LoadGame, std::move(args));
        openWaiting();
        return false;
    }
    (void)classic::copyClassicPlayerFiles(path, classic::historyFolder());
    startGame(std::move(opened).value());
    return true;
}

bool ClassicMode::lessonRequests() {
    bool resume = false;
    std::optional<classic::LessonRequest> asked = std::exchange(ui_->lessonStartRequest, std::nullopt);
    if (!asked && lessonRunner_) {
        // What the lesson panel asked for.
        classic::LessonAsk const ask = lessonRunner_->takeAsk();
        learn::LessonKind const kind = lessonRunner_->kind();
        std::string const id = lessonRunner_->id();
        std::optional<std::string> failed;
        switch (ask) {
        case classic::LessonAsk::None: break;
        case classic::LessonAsk::BackToLearn: returnToLearn(kind); return true;
        case classic::LessonAsk::StartAgain: failed = startLesson(kind, id, true); break;
        case classic::LessonAsk::NextLesson:
            if (learn::Lesson const* const lesson = learning->library.findLesson(kind, id)) {
                if (learn::Lesson const* const next = learning->library.nextLesson(*lesson)) {
                    failed = startLesson(next->kind, next->id, true);
                }
            }
            break;
        }
        if (failed) lessonMessage = *failed;
        if (ask != classic::LessonAsk::None) return true;
    }
    if (!asked) {
        asked = std::exchange(ui_->lessonResumeRequest, std::nullopt);
        resume = true;
    }
    if (!asked) return false;
    // A lesson that starts replaces this game; one that fails says why here.
    if (std::optional<std::string> failed = hooks.lesson(asked->kind, asked->id, resume)) lessonMessage = *failed;
    return true;
}

void ClassicMode::drawLessonBox() {
    if (lessonMessage.empty()) {
        lessonBoxShown_ = false;
        return;
    }
    classic::ClassicLayout const& layout = classic::classicLayout(classic::smallScreenLayout());
    float const scale = viewport_.scale;
    float const wide = static_cast<float>(layout.width);
    float const high = static_cast<float>(layout.height);
    ImGui::SetNextWindowPos(screenPoint(viewport_, std::floor((wide - 400) / 2), high * 320 / 768));
    ImGui::SetNextWindowSizeConstraints(ImVec2(400 * scale, 0), ImVec2(400 * scale, FLT_MAX));
    if (!std::exchange(lessonBoxShown_, true)) ImGui::SetNextWindowFocus();
    ImGui::PushFont(fonts.body, kClassicTextPixels * scale * settings().text_scale);
    if (ImGui::Begin("Lesson", nullptr, kBoxFlags)) {
        ImGui::TextWrapped("%s", lessonMessage.c_str());
        script::recordLastItem(lessonMessage);
        bool const ok = ImGui::Button("OK", ImVec2(120 * scale, 26 * scale));
        script::recordLastItem("OK");
        if (ok || classic::confirmKeys()) lessonMessage.clear();
    }
    ImGui::End();
    ImGui::PopFont();
}

}  // namespace vastrel::client
