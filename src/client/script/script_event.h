#pragma once
// What an input script does to the client in one frame: the events it
// injects through the game's own input, the screenshots to take at the end
// of the frame and the lines to log.

#include "client/input/key_chord.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vastrel::client::script {

enum class EventKind : std::uint8_t {
    // The pointer kinds, with a position.
    PointerMove = 0,
    ButtonDown = 1,
    ButtonUp = 2,
    Wheel = 3,
    KeyDown = 4,
    KeyUp = 5,
    Text = 6,
};

[[nodiscard]] constexpr bool isPointerKind(EventKind kind) noexcept { return kind <= EventKind::Wheel; }

enum class MouseButton : std::uint8_t { Left = 1, Middle = 2, Right = 3 };

struct ScriptEvent {
    EventKind kind = EventKind::PointerMove;
    float x = 0;  // window coordinates
    float y = 0;
    MouseButton button = MouseButton::Left;
    std::uint8_t clicks = 1;  // 2 for the second press of a double click
    float wheel = 0;          // notches, up is positive
    // The key with the modifiers held once the event has happened.
    KeyChord key;
    std::string text;

    friend bool operator==(ScriptEvent const&, ScriptEvent const&) = default;
};

struct ScriptFrame {
    std::vector<ScriptEvent> events;
    std::vector<std::filesystem::path> screenshots;
    std::vector<std::string> lines;
};

// What became of an injected event (the frame loop's answer): Dear ImGui
// had it, the game used it, or the game used it and took the pointer.
enum class EventOutcome : std::uint8_t { Interface = 0, Game = 1, GameWithPointer = 2 };

}  // namespace vastrel::client::script
