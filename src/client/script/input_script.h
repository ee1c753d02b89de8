#pragma once
// An input script: a file of steps that play the client through its own
// input (clicks, drags, wheel turns, keys, text), wait for the game and
// check it, with an options line that start-up adds to the command line.
// docs/INPUT_SCRIPTS.md describes the format.

#include "client/input/key_chord.h"
#include "client/script/target.h"

#include "learn/condition.h"
#include "learn/problem.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::script {

enum class StepKind : std::uint8_t {
    Click = 0,
    DoubleClick = 1,
    RightClick = 2,
    MiddleClick = 3,
    Drag = 4,
    Wheel = 5,
    Key = 6,
    Text = 7,
    Wait = 8,       // frames
    WaitStep = 9,   // the lesson's step reached
    WaitTurn = 10,  // the game's turn
    WaitUntil = 11,
    Expect = 12,  // a condition
    ExpectScreen = 13,
    ExpectWindow = 14,
    Screenshot = 15,
    Log = 16,
    ExpectHit = 17,  // what a press at a point of the window does to it
    Audit = 18,      // the lesson step audit of this frame, to the log
    WaitIdle = 19,     // the game waits on the player
    CloseWindow = 20,  // a window closed when it is open
};

// How long a wait waits when its line says nothing.
inline constexpr std::int32_t kDefaultFrameLimit = 600;
// The most frames a step may wait for.
inline constexpr std::int32_t kLargestFrameCount = 1000000;

struct Step {
    StepKind kind = StepKind::Wait;
    std::int32_t line = 0;
    std::string source;  // the line as written, for messages
    Target target;       // of the pointer steps; a drag's start; expect hit's point
    Target to;           // a drag's end
    // Wheel notches (up is positive), frames to wait, the step or turn
    // waited for.
    std::int32_t amount = 0;
    std::int32_t frameLimit = kDefaultFrameLimit;
    // A pointer step that ends in "if shown": passes at once, doing
    // nothing, when its target is not on screen.
    bool ifShown = false;
    KeyChord chord;
    // Typed text, the screen or window expected, the window to close, the
    // hit-test result expected, the screenshot's file name or the line to
    // log.
    std::string text;
    learn::Condition condition;

    friend bool operator==(Step const&, Step const&) = default;
};

struct InputScript {
    std::string name;  // the file's name without its extension
    std::filesystem::path file;
    // The options line, one command-line option a text.
    std::vector<std::string> options;
    std::vector<Step> steps;
};

// Reads the script file (at most core::kSmallFileLimit bytes). Nothing when
// it cannot be read or has any problem, each appended to `problems` with the
// file and its line.
[[nodiscard]] std::optional<InputScript> loadInputScript(std::filesystem::path const& file,
                                                         std::vector<learn::Problem>& problems);

// The same for a text already read; `file` names it in problems.
[[nodiscard]] std::optional<InputScript> parseInputScript(std::string_view text, std::filesystem::path const& file,
                                                          std::vector<learn::Problem>& problems);

// The step as a script line writes it; it reads back as the same step.
[[nodiscard]] std::string stepText(Step const& step);

}  // namespace vastrel::client::script
