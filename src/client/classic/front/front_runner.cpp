/*
 * Runs one front screen at a time until a game session exists. During a draw, the menu callbacks
 * only store what the screen asks for; the requests are acted on once the draw has returned. This
 * order matters because replacing the current screen destroys it, which must not happen inside its
 * own draw.
 */
#include "client/classic/front/front_runner.h"

#include "client/classic/session/classic_session.h"

#include <utility>

namespace vastrel::client::classic {

FrontRunner::FrontRunner(std::unique_ptr<FrontScreen> first) : current_(std::move(first)) {}

FrontRunner::~FrontRunner() = default;

// Leaves the stored session null, so the next frame draws the current screen again; returns null
// when there is no session.
std::unique_ptr<ClassicSession> FrontRunner::takeSession() { return std::move(session_); }

void FrontRunner::frame(MenuContext menu) {
    if (!session_ && current_) {
        // The notice is copied in before each draw, so one set by a failed lesson shows up from
        // the next frame.
        menu.notice = notice;
        menu.startGame = [this](std::unique_ptr<ClassicSession> session) { handed_ = std::move(session); };
        menu.showFront = [this](FrontId id) { front_ = id; };
        menu.quit = [this] { quit_ = true; };
        menu.gameMusic = [this] { music_ = true; };
        menu.startLesson = [this](learn::LessonKind kind, std::string id) {
            lesson_ = LessonRequest{kind, std::move(id), false};
        };
        menu.resumeLesson = [this](learn::LessonKind kind, std::string id) {
            lesson_ = LessonRequest{kind, std::move(id), true};
        };
        menu.setFront = [this](std::unique_ptr<FrontScreen> screen) { given_ = std::move(screen); };
        menu.changeMods = [this](MenuContext::ModsChange change) { modsChange_ = std::move(change); };
        current_->draw(menu);
    }
    actOnRequests();
}

void FrontRunner::actOnRequests() {
    // Done first, so that a session handed over in this frame already counts as running below.
    if (handed_) session_ = std::move(handed_);
    bool const running = session_ != nullptr;
    if (given_) {
        if (running) {
            given_.reset();
        } else {
            current_ = std::move(given_);
        }
    }
    if (modsChange_ && !running) {
        // Moved out and cleared before the call, since a moved-from optional still holds a value
        // and would trigger again next frame.
        MenuContext::ModsChange change = std::move(*modsChange_);
        modsChange_.reset();
        if (mods) {
            mods(change);
        } else if (change.onError) {
            change.onError("The mods cannot be changed here.");
        }
    } else if (!lesson_ || running) {
        // A music request counts only if a session is running by now; otherwise it is dropped.
        if (running && music_) gameMusic_ = true;
        music_ = false;
        if (front_ && !running) {
            // If no screen is made, the current one stays.
            if (std::unique_ptr<FrontScreen> made = makeFrontScreen(*front_)) current_ = std::move(made);
            front_.reset();
        }
    } else {
        // A lesson wins over a screen asked for in the same frame.
        std::optional<std::string> const failed =
            lessons ? lessons(*lesson_) : std::optional<std::string>("Lessons cannot be started here.");
        lesson_.reset();
        // An empty result means the lesson started; a string is the reason it did not.
        if (failed) {
            notice = *failed;
            current_ = makeFrontScreen(FrontId::Intro);
        }
    }
}

}  // namespace vastrel::client::classic
