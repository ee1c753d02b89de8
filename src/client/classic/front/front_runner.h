#pragma once
// Front screens shown one at a time, with their requests carried out after
// each draw in a fixed order: a handed-over session is started; a screen
// given to setFront replaces the current one (dropped while a game runs);
// then either a mods change (when no game runs), or a lesson (when none
// runs), or else the game music (when a game now runs) and a screen
// identifier (when none runs); last, quit. A screen may so ask for its own
// replacement and finish its frame: it is destroyed only afterwards.
//
// What becomes of a game, a lesson or a mods change is the owner's: the
// runner holds the session and hands the other two to its hooks.

#include "client/classic/front/front_screen.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace vastrel::client::classic {

class FrontRunner {
public:
    struct LessonRequest {
        learn::LessonKind kind;
        std::string id;
        bool resume = false;
    };

    explicit FrontRunner(std::unique_ptr<FrontScreen> first);
    ~FrontRunner();
    FrontRunner(FrontRunner const&) = delete;
    FrontRunner& operator=(FrontRunner const&) = delete;

    // One frame without a game: the current screen drawn with `frame` (its
    // requests replaced by the runner's own), then its requests carried out.
    // With a game running nothing is drawn and only waiting requests stay.
    void frame(MenuContext frame);

    [[nodiscard]] FrontScreen* current() const noexcept { return current_.get(); }
    [[nodiscard]] ClassicSession* session() const noexcept { return session_.get(); }
    // The game handed over, for the owner to run; the runner shows front
    // screens again from the next frame.
    std::unique_ptr<ClassicSession> takeSession();
    [[nodiscard]] bool quitRequested() const noexcept { return quit_; }
    [[nodiscard]] bool gameMusicRequested() const noexcept { return gameMusic_; }
    [[nodiscard]] std::optional<FrontId> waitingFront() const noexcept { return front_; }
    // 0 once quit was asked for.
    [[nodiscard]] int exitCode() const noexcept { return quit_ ? 0 : 1; }

    // The notice given to every screen, such as a lesson's failure.
    std::string notice;
    // A lesson to start or resume: its failure, or nothing when it started;
    // a runner without an owner for lessons refuses them.
    std::function<std::optional<std::string>(LessonRequest const&)> lessons;
    // A mods change; a runner without an owner for it refuses it.
    std::function<void(MenuContext::ModsChange&)> mods;

private:
    void actOnRequests();

    std::unique_ptr<FrontScreen> current_;
    std::unique_ptr<ClassicSession> session_;
    std::unique_ptr<ClassicSession> handed_;
    std::unique_ptr<FrontScreen> given_;
    std::optional<FrontId> front_;
    std::optional<LessonRequest> lesson_;
    std::optional<MenuContext::ModsChange> modsChange_;
    bool music_ = false;
    bool gameMusic_ = false;
    bool quit_ = false;
};

}  // namespace vastrel::client::classic
