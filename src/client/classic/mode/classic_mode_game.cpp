// Starting and leaving a game in the classic mode, and whole turns played
// by the computer as the command line asks.
#include "client/classic/mode/classic_mode_object.h"

#include "client/app/player_failures.h"
#include "client/audiomix/music_playlist.h"
#include "client/classic/session/pbem_session.h"
#include "client/classic/session/session_passwords.h"
#include "core/control_characters.h"
#include "core/format.h"
#include "core/log.h"
#include "core/text_encoding.h"
#include "game/model/empire.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace vastrel::client {
namespace {

// The text with the control characters of each line escaped, its line
// breaks kept.
std::string escapedLines(std::string_view text) {
    std::string shown;
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t const end = std::min(text.find('\n', start), text.size());
        if (start != 0) shown += '\n';
        core::appendEscapingControlCharacters(shown, text.substr(start, end - start));
        start = end + 1;
    }
    return shown;
}

}  // namespace

void ClassicMode::startGame(std::unique_ptr<classic::ClassicSession> started) {
    keepLessonPlace();
    // Windows go before the context they draw with, last opened first.
    closeWindows();
    lessonRunner_.reset();
    lessonGate_ = classic::InputLock{};
    // The context points at the session: the old one goes first, then the
    // old session, whose end waits for its turn job.
    ui_.reset();
    session_ = std::move(started);
    ui_ = std::make_unique<classic::UiContext>();
    ui_->session = session_.get();
    ui_->textures = textures.get();
    ui_->fonts = &fonts;
    ui_->app = context_.app;
    session_->onCommand = [this](game::cmd::Command const& command) {
        if (lessonRunner_) lessonRunner_->takeCommand(command);
        if (options.probeOn) progressTracker_.commands.push_back(command);
    };
    if (options.probeOn) {
        progressTracker_ = learn::ActionLog{};
        interfaceFacts_ = learn::UiFacts{};
        progressTracker_.update(session_->state, session_->empire);
        trackedChangeCount_ = session_->changeCounter;
        startSnapshot_ = learn::takeMark(*session_->rules, session_->state, session_->empire, progressTracker_, 0, 0);
    }
    // Kept until no window draws, so that a window opened by another never
    // replaces it under its own draw.
    ui_->opener = [this](classic::ScreenId id, classic::ScreenArgs args) {
        pendingOpens_.emplace_back(id, std::move(args));
    };
    session_->onTurnBegins = [this] { turnEnded(); };
    mainWindow_ = classic::MainWindow{};
    mainWindow_.startingSelection(*ui_);
    // The entries of the turn loaded make no sound.
    soundedEntries_ = logEntryCount();
    importNotes = std::exchange(session_->importNotes, {});
    quitAsked_ = false;
    endTurnAsked_ = false;
    messageBoxes.clear();
    lastBattleKey_.reset();
    battleNoticeShown_ = false;
    // Without input scripts a turn is worked out beside the frames; with
    // them, within the frame that ends it, so that the next step sees it.
    session_->threadedJobs = !options.probeOn;
    fronts_.reset();

    scenario_.reset();
    game::GameState const& state = session_->state;
    bool const scenarioGame = state.classic_scenario != 0 && !state.classic_scenario_name.empty();
    if (scenarioGame) {
        classic::ClassicScenario read =
            classic::loadClassicScenario(state.classic_scenario_name, classic::scenarioFolder(*rules));
        if (read.readWithoutErrors()) {
            scenario_ = std::move(read);
        } else {
            core::logWarn("The scenario {} cannot show its pages:\n{}",
                          core::escapeControlCharacters(state.classic_scenario_name),
                          escapedLines(classic::scenarioErrorsText(read)));
        }
    }
    ui_->scenarioTextAvailable = scenario_.has_value();
    scenarioPagePending_ = scenarioGame && session_->mode == classic::SessionMode::PlayByEmail;

    // Who plays: the opened game's request, and the turn a loaded game was
    // saved at counts as seen, so that its player is not asked again.
    std::uint32_t request = std::exchange(session_->openedAs, 0u);
    signIn_ = 0;
    forgetPassword();
    signInError_.clear();
    wrongPasswords_ = 0;
    loginRow = -1;
    signInShown_ = 0;
    if (session_->fromSavedGame) {
        markSeen();
    } else {
        seenValid_ = false;
    }
    // An autosave of a game of one player hands over to nobody: the Next
    // Player screen only stands guard before that player's password.
    if (request == 1 && session_->mode != classic::SessionMode::Hotseat) {
        game::Empire const* const empire = session_->state.findEmpire(session_->empire);
        if (empire == nullptr || !classic::empireHasPassword(*session_, *empire)) request = 0;
    }
    if (request == 1 || request == 2) signIn_ = static_cast<std::uint8_t>(request);
}

void ClassicMode::turnEnded() {
    playMusic(audiomix::MusicCue::NewTurn);
    logAfterTurnPending_ = true;
    replaySkipAllowed_ = true;
    scenarioPagePending_ = true;
    // The session reports the turn's battles after this.
    battleQueue.clear();
}

void ClassicMode::leaveGame(classic::FrontId front) { leaveGame(classic::makeFrontScreen(front)); }

void ClassicMode::dropGame() {
    keepLessonPlace();
    classic::clearPlayerFailures();
    closeWindows();
    lessonRunner_.reset();
    lessonGate_ = classic::InputLock{};
    ui_.reset();
    session_.reset();
}

void ClassicMode::leaveGame(std::unique_ptr<classic::FrontScreen> next) {
    dropGame();
    forgetPassword();
    signIn_ = 0;
    signInShown_ = 0;
    battleQueue.clear();
    quitAsked_ = false;
    endTurnAsked_ = false;
    messageBoxes.clear();
    showFront(std::move(next));
    playMusic(audiomix::MusicCue::BeforeGame);
}

std::optional<std::string> ClassicMode::startPbemTurn(classic::OpenedTurnFile& file, classic::PbemTurn const& turn) {
    startGame(classic::openPbemTurn(rules, file, turn, core::pathToUtf8(classic::draftsFolder())));
    if (options.pbemEndTurn) {
        session_->endTurn();
        if (!session_->pbemError.empty()) return session_->pbemError;
        std::printf("Orders saved to %s\n", session_->ordersPath.c_str());
        std::fflush(stdout);
        if (options.quitAfterEndTurn) quitNow_ = true;
    }
    if (!options.open.empty() && !classic::frontScreenByName(options.open)) {
        std::optional<classic::ScreenId> const id = classic::screenIdByName(options.open);
        if (!id) return core::format("Unknown window '{}'", options.open);
        ui_->openScreen(*id, classic::ScreenArgs{});
    }
    return std::nullopt;
}

void ClassicMode::playTurns(std::int32_t turns) {
    if (session_ && turns > 0) session_->playTurns(turns);
}

}  // namespace vastrel::client
