// Script events as the windowing library's events: each kind with its
// fields, every key a chord can name arriving as that key through the
// platform backend's own mapping, and which events are the player's input.
#include "client/script/sdl_events.h"

#include <gtest/gtest.h>
#include <imgui.h>

namespace vastrel::client::script {
namespace {

// Turns hand-built script events into SDL events with toSdlEvent and checks the fields that come
// out, without opening a window or creating a Dear ImGui context. Keys take a round trip: a chord
// becomes an SDL key event, and imguiKeyOf must lead back to the same key. The last test leaves
// conversion aside and checks which SDL event types isInputEvent accepts. The tests share only
// this window id, which converted events must carry.
constexpr SDL_WindowID kWindow = 7;

// Sets the pointer fields for every kind alike, so a move also carries a button and a click count.
// The wheel amount is left at its default, and a wheel test must set it on the returned event.
ScriptEvent pointer(EventKind kind, float x, float y, MouseButton which = MouseButton::Left, std::uint8_t clicks = 1) {
    ScriptEvent event;
    event.kind = kind;
    event.x = x;
    event.y = y;
    event.button = which;
    event.clicks = clicks;
    return event;
}

TEST(SdlEvents, PointerEventsCarryTheirPlaceAndButton) {
    SDL_Event const moved = toSdlEvent(pointer(EventKind::PointerMove, 12.5f, 30), kWindow);
    EXPECT_EQ(moved.type, SDL_EVENT_MOUSE_MOTION);
    EXPECT_EQ(moved.motion.windowID, kWindow);
    EXPECT_EQ(moved.motion.x, 12.5f);
    EXPECT_EQ(moved.motion.y, 30);

    // Button, click count and place all differ from the helper's defaults or from zero, so a field
    // dropped in conversion shows up here.
    SDL_Event const down = toSdlEvent(pointer(EventKind::ButtonDown, 1, 2, MouseButton::Right, 2), kWindow);
    EXPECT_EQ(down.type, SDL_EVENT_MOUSE_BUTTON_DOWN);
    EXPECT_EQ(down.button.windowID, kWindow);
    EXPECT_EQ(down.button.button, SDL_BUTTON_RIGHT);
    EXPECT_TRUE(down.button.down);
    EXPECT_EQ(down.button.clicks, 2);
    EXPECT_EQ(down.button.x, 1);
    EXPECT_EQ(down.button.y, 2);

    SDL_Event const up = toSdlEvent(pointer(EventKind::ButtonUp, 1, 2, MouseButton::Middle), kWindow);
    EXPECT_EQ(up.type, SDL_EVENT_MOUSE_BUTTON_UP);
    EXPECT_EQ(up.button.button, SDL_BUTTON_MIDDLE);
    EXPECT_FALSE(up.button.down);

    // The script's single wheel amount must land on the vertical axis with its sign kept: -3 gives
    // y = -3 and x = 0. The pointer's place travels in mouse_x and mouse_y.
    ScriptEvent turn = pointer(EventKind::Wheel, 5, 6);
    turn.wheel = -3;
    SDL_Event const wheel = toSdlEvent(turn, kWindow);
    EXPECT_EQ(wheel.type, SDL_EVENT_MOUSE_WHEEL);
    EXPECT_EQ(wheel.wheel.windowID, kWindow);
    EXPECT_EQ(wheel.wheel.y, -3);
    EXPECT_EQ(wheel.wheel.x, 0);
    EXPECT_EQ(wheel.wheel.direction, SDL_MOUSEWHEEL_NORMAL);
    EXPECT_EQ(wheel.wheel.mouse_x, 5);
    EXPECT_EQ(wheel.wheel.mouse_y, 6);
}

TEST(SdlEvents, TextPointsIntoItsScriptEvent) {
    ScriptEvent event;
    event.kind = EventKind::Text;
    event.text = "héllo";
    SDL_Event const text = toSdlEvent(event, kWindow);
    EXPECT_EQ(text.type, SDL_EVENT_TEXT_INPUT);
    EXPECT_EQ(text.text.windowID, kWindow);
    // Both sides are char pointers, so this compares addresses, not letters. The SDL event borrows
    // the script event's string, which must therefore stay alive and unchanged until the SDL event
    // has been handled.
    EXPECT_EQ(text.text.text, event.text.c_str());
}

TEST(SdlEvents, EveryNamedKeyArrivesAsItself) {
    // Every key of Dear ImGui's keyboard range that the backend maps from
    // some key of the layout.
    int mapped = 0;
    // The upper bound works because Dear ImGui numbers its gamepad keys straight after the
    // keyboard ones.
    for (int key = ImGuiKey_NamedKey_BEGIN; key < ImGuiKey_GamepadStart; ++key) {
        ScriptEvent event;
        event.kind = EventKind::KeyDown;
        // The flags after the key are ctrl, shift and alt, so this chord must give the left Ctrl
        // and left Alt modifier bits and no Shift bit.
        event.key = KeyChord{key, true, false, true};
        SDL_Event const down = toSdlEvent(event, kWindow);
        EXPECT_EQ(down.type, SDL_EVENT_KEY_DOWN);
        // A key without a scancode still has to become a key-down event, but has nothing to map
        // back, so it is skipped and not counted.
        if (down.key.scancode == SDL_SCANCODE_UNKNOWN) continue;
        ++mapped;
        EXPECT_EQ(imguiKeyOf(down.key), key) << ImGui::GetKeyName(static_cast<ImGuiKey>(key));
        EXPECT_TRUE(down.key.down);
        EXPECT_EQ(down.key.windowID, kWindow);
        EXPECT_EQ(down.key.mod, SDL_KMOD_LCTRL | SDL_KMOD_LALT);
    }
    // Without this floor the loop would pass even if every key were skipped as unmapped.
    EXPECT_GE(mapped, 100) << "letters, digits, F keys, arrows, keypad and the rest";
    // These keys are named outright, so one that lost its scancode fails here instead of being
    // skipped. A chord without flags must give no modifier bits, even when the key is Ctrl itself.
    for (ImGuiKey const key : {ImGuiKey_A, ImGuiKey_0, ImGuiKey_F12, ImGuiKey_Enter, ImGuiKey_Escape, ImGuiKey_LeftCtrl,
                               ImGuiKey_Keypad5, ImGuiKey_PageDown}) {
        ScriptEvent event;
        event.kind = EventKind::KeyUp;
        event.key = KeyChord{key};
        SDL_Event const up = toSdlEvent(event, kWindow);
        EXPECT_EQ(up.type, SDL_EVENT_KEY_UP);
        EXPECT_FALSE(up.key.down);
        EXPECT_EQ(up.key.mod, SDL_KMOD_NONE);
        EXPECT_EQ(imguiKeyOf(up.key), key) << ImGui::GetKeyName(key);
    }
}

TEST(SdlEvents, InputEventsAreThePlayers) {
    for (SDL_EventType const type :
         {SDL_EVENT_WINDOW_MOUSE_ENTER, SDL_EVENT_WINDOW_MOUSE_LEAVE, SDL_EVENT_WINDOW_FOCUS_GAINED,
          SDL_EVENT_WINDOW_FOCUS_LOST, SDL_EVENT_KEY_DOWN, SDL_EVENT_KEY_UP, SDL_EVENT_TEXT_EDITING,
          SDL_EVENT_TEXT_INPUT, SDL_EVENT_MOUSE_MOTION, SDL_EVENT_MOUSE_BUTTON_DOWN, SDL_EVENT_MOUSE_BUTTON_UP,
          SDL_EVENT_MOUSE_WHEEL, SDL_EVENT_FINGER_DOWN, SDL_EVENT_FINGER_UP, SDL_EVENT_FINGER_MOTION}) {
        // Only the type is set on a zeroed event, so the answer has to come from the type alone.
        SDL_Event event{};
        event.type = type;
        EXPECT_TRUE(isInputEvent(event)) << type;
    }
    // Window events fall on both sides: enter, leave and focus changes count as input above, while
    // closing, resizing and minimizing do not.
    for (SDL_EventType const type : {SDL_EVENT_QUIT, SDL_EVENT_WINDOW_CLOSE_REQUESTED, SDL_EVENT_WINDOW_RESIZED,
                                     SDL_EVENT_WINDOW_MINIMIZED, SDL_EVENT_USER}) {
        SDL_Event event{};
        event.type = type;
        EXPECT_FALSE(isInputEvent(event)) << type;
    }
}

}  // namespace
}  // namespace vastrel::client::script
