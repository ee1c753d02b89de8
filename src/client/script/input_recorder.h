#pragma once
// Records what the player does as an input script to start one from:
// clicks, drags and wheel turns on what they hit (an item by its label, a
// lesson tag, a sector or system of the main view, else a point), keys as
// chords and typed text, with a wait wherever the lesson's step or the
// game's turn moved on. Text typed into a password field is never written:
// such a step is an empty text step with a comment.

#include "client/script/probe.h"

#include <SDL3/SDL_events.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client::script {

class InputRecorder {
public:
    // `options` are the run's options to repeat in the options line; only
    // those an input script may set are written.
    InputRecorder(std::filesystem::path file, std::vector<std::string> options);

    [[nodiscard]] std::filesystem::path const& file() const noexcept { return file_; }

    // Once a frame, before its events.
    void recordFrame(Probe const& probe, double time);
    // An input event as the player (or a script) gave it.
    void recordEvent(SDL_Event const& event, Probe const& probe, double time);

    // The recording so far, as save writes it.
    [[nodiscard]] std::string text() const;
    // False with "cannot write {}" when the file cannot be written; a
    // missing folder is not made.
    [[nodiscard]] bool save(std::string& error) const;

private:
    struct Press {
        std::uint8_t button = 0;
        Point at;
        Target target;
        bool second = false;  // of a double click
    };
    struct PendingText {
        std::string text;
        bool password = false;
    };
    struct PendingWheel {
        Target target;
        float notches = 0;
        double time = 0;
    };

    void add(std::string line);
    void flushPending();
    [[nodiscard]] std::vector<std::string> pendingLines() const;
    void buttonUp(SDL_MouseButtonEvent const& event, Probe const& probe);
    void wheel(SDL_MouseWheelEvent const& event, Probe const& probe, double time);
    void keyDown(SDL_KeyboardEvent const& event, Probe const& probe);
    void typed(char const* text);

    std::filesystem::path file_;
    std::vector<std::string> options_;
    std::vector<std::string> lines_;
    std::optional<Press> press_;
    std::optional<PendingText> text_;
    std::optional<PendingWheel> wheel_;
    // The line of the last click and what it hit, for a double click.
    std::optional<std::size_t> lastClick_;
    Target lastClickTarget_;
    bool observed_ = false;
    std::optional<std::uint64_t> lastStep_;
    std::optional<std::int32_t> lastTurn_;
};

// What a recording names the place at a window point: the topmost recorded
// item there, else the main view's sector or system, else a tagged area,
// else the point in layout units. A click on a tagged area keeps its offset
// from the area's centre.
[[nodiscard]] Target targetAt(Probe const& probe, Point point);

}  // namespace vastrel::client::script
