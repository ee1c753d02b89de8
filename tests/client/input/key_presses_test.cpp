// The shortcut tests on a real Dear ImGui context fed key events the way the
// SDL3 backend feeds them (the key, and the modifier state apart), with no
// window: one frame per step, the tests asked between NewFrame and its end.
#include "client/held_keys.h"

#include "client/input/key_events.h"
#include "client/input/key_presses.h"
#include "client/input/mod_keys.h"

#include <SDL3/SDL_keycode.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <optional>

namespace vastrel::client {
namespace {

using test::Held;

// Takes the modifiers as a Held, so a test can name the same set for the keys it presses and the
// chord it expects.
constexpr KeyChord chord(ImGuiKey key, Held held = {}) { return {key, held.ctrl, held.shift, held.alt}; }

// Two states have to be kept in step: Dear ImGui's context, which knows what is down and newly
// pressed, and the list of repeated keys, which lives outside it. Events are queued first,
// nextFrame() makes them visible, and questions are asked while that frame is open.
class KeyPresses : public ::testing::Test {
protected:
    KeyPresses() : context_(ImGui::CreateContext()) {
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        // With no platform backend, the display size and frame time that it would supply are set
        // by hand; NewFrame needs both.
        io.DisplaySize = ImVec2(800, 600);
        io.DeltaTime = 1.0f / 60.0f;
        // Without this flag Dear ImGui clears the gamepad keys on each frame, and the GamepadStart
        // capture test could not see its press.
        io.BackendFlags |= ImGuiBackendFlags_HasGamepad;
        // No renderer: the font textures Dear ImGui asks for are never made.
        io.BackendFlags |= ImGuiBackendFlags_RendererHasTextures;
        // The list outlives any one context, so it is emptied here and again on destruction to
        // keep tests apart.
        clearRepeatedKeys();
    }
    ~KeyPresses() override {
        // A test usually ends inside an open frame, which is closed before its context goes away.
        if (inFrame_) ImGui::EndFrame();
        ImGui::DestroyContext(context_);
        clearRepeatedKeys();
    }

    // Ends the frame under way and begins the next, after the events queued.
    void nextFrame() {
        if (inFrame_) ImGui::EndFrame();
        // Clearing comes before the new frame, so a repeat counts for one frame only. A test must
        // therefore call noteRepeatedKey after nextFrame(), not before it.
        clearRepeatedKeys();
        ImGui::NewFrame();
        inFrame_ = true;
    }

    // Only queues the event; the key's state changes at the next NewFrame.
    void key(ImGuiKey which, bool down) { ImGui::GetIO().AddKeyEvent(which, down); }

    // Sends all three modifiers, up or down, so hold({}) releases whatever was held.
    void hold(Held held) { test::holdModifiers(held); }

    // The modifiers go down in one frame, the key in the next, as a player
    // presses them; the tests then ask in the key's frame.
    void press(ImGuiKey which, Held held = {}) {
        hold(held);
        nextFrame();
        key(which, true);
        nextFrame();
    }

    // Whether something other than the action holds the exact chord, as the
    // main game window asks.
    ChordClaimed claimedIn(KeyBindings const& bindings) {
        // The bindings are captured by reference and must outlive the returned function. A
        // non-empty user means the chord is taken.
        return [&bindings](KeyChord const& held) { return !keyChordUser(bindings, {}, {}, held).empty(); };
    }

private:
    ImGuiContext* context_;
    bool inFrame_ = false;
};

// Ctrl+Shift+C has no default holder, so it is reduced to Shift+C, the chord of ClearTags. Once
// some action holds the exact chord, the reduced form must give way.
TEST_F(KeyPresses, ShiftChordFiresOnCtrlShiftOnlyWhileThatChordIsFree) {
    KeyBindings bindings = defaultKeyBindings();
    press(ImGuiKey_C, {.ctrl = true, .shift = true});
    EXPECT_TRUE(actionTriggered(bindings, KeyAction::ClearTags, false, claimedIn(bindings)));
    EXPECT_TRUE(actionTriggered(bindings, KeyAction::ClearTags, false)) << "nothing to ask: not claimed";
    EXPECT_FALSE(actionPressed(bindings, KeyAction::ClearTags)) << "the strict test wants the modifiers exactly";
    EXPECT_FALSE(actionTriggered(bindings, KeyAction::NextColony, false, claimedIn(bindings)))
        << "Ctrl+C is not the reduced form of Ctrl+Shift+C";
    EXPECT_FALSE(actionTriggered(bindings, KeyAction::Colonize, false, claimedIn(bindings)))
        << "a chord without modifiers never fires while one is held";

    // Asked again in the same frame, where the key still counts as newly pressed. Help now holds
    // the exact chord and fires, even though claimedIn reports that chord as taken; the claim only
    // blocks the reduced match.
    setKeyChord(bindings, KeyAction::Help, 1, chord(ImGuiKey_C, {.ctrl = true, .shift = true}));
    EXPECT_FALSE(actionTriggered(bindings, KeyAction::ClearTags, false, claimedIn(bindings)));
    EXPECT_TRUE(actionTriggered(bindings, KeyAction::Help, false, claimedIn(bindings)));
    EXPECT_TRUE(actionPressed(bindings, KeyAction::Help));
}

// Ctrl+Alt+N reduces to Alt+N, not Ctrl+N, so of the three actions on the N key only LessonNext
// fires. The strict test refuses it, since Ctrl is down as well.
TEST_F(KeyPresses, CtrlChordNeverFiresWithAltAlsoHeld) {
    KeyBindings const bindings = defaultKeyBindings();
    press(ImGuiKey_N, {.ctrl = true, .alt = true});
    EXPECT_FALSE(actionTriggered(bindings, KeyAction::NextShip, false, claimedIn(bindings)));
    EXPECT_FALSE(actionPressed(bindings, KeyAction::NextShip));
    EXPECT_FALSE(actionTriggered(bindings, KeyAction::Rename, false, claimedIn(bindings)));
    EXPECT_TRUE(actionTriggered(bindings, KeyAction::LessonNext, false, claimedIn(bindings)))
        << "Alt+N fires on what AltGr+N gives";
    EXPECT_FALSE(actionPressed(bindings, KeyAction::LessonNext));
}

TEST_F(KeyPresses, StrictTestWantsExactModifiersAndTriesBothSlots) {
    KeyBindings const bindings = defaultKeyBindings();
    press(ImGuiKey_Enter, {.alt = true});
    EXPECT_TRUE(actionPressed(bindings, KeyAction::ToggleFullscreen));
    EXPECT_FALSE(actionPressed(bindings, KeyAction::EndTurn));
    EXPECT_TRUE(chord(ImGuiKey_Enter, {.alt = true}).pressed());
    EXPECT_FALSE(chord(ImGuiKey_Enter).pressed());

    // Enter has to go up before it can be pressed anew. press() then also lets Alt go, because it
    // is called with no modifiers, and runs a frame before the key goes down again.
    key(ImGuiKey_Enter, false);
    press(ImGuiKey_Enter);
    EXPECT_TRUE(actionPressed(bindings, KeyAction::EndTurn)) << "the alternative";
    EXPECT_FALSE(actionPressed(bindings, KeyAction::ToggleFullscreen));
    EXPECT_FALSE(KeyChord{}.pressed()) << "an empty chord is never pressed";
}

// In the frame of the first press the repeat argument makes no difference. After that a held key
// fires only if a repeat was noted for this frame and the caller allows repeats.
TEST_F(KeyPresses, HeldKeyFiresAgainOnlyOnRepeatedFramesAndOnlyWhenAllowed) {
    KeyBindings const bindings = defaultKeyBindings();
    press(ImGuiKey_I, {.ctrl = true});
    EXPECT_TRUE(actionTriggered(bindings, KeyAction::ReplayStep, false));
    EXPECT_TRUE(actionTriggered(bindings, KeyAction::ReplayStep, true));

    nextFrame();
    noteRepeatedKey(ImGuiKey_I);  // the system repeated it this frame
    EXPECT_FALSE(actionTriggered(bindings, KeyAction::ReplayStep, false));
    EXPECT_TRUE(actionTriggered(bindings, KeyAction::ReplayStep, true));
    EXPECT_FALSE(actionPressed(bindings, KeyAction::ReplayStep)) << "the strict test never counts a repeat";
    EXPECT_FALSE(chord(ImGuiKey_I, {.ctrl = true}).pressed());

    nextFrame();  // still held, no repeat this frame
    EXPECT_FALSE(actionTriggered(bindings, KeyAction::ReplayStep, true));

    hold({});  // Ctrl let go: the repeat now has the wrong modifiers
    nextFrame();
    noteRepeatedKey(ImGuiKey_I);
    EXPECT_FALSE(actionTriggered(bindings, KeyAction::ReplayStep, true));
}

TEST_F(KeyPresses, NothingFiresWhileATextFieldHasTheKeyboard) {
    KeyBindings const bindings = defaultKeyBindings();
    char buffer[32] = "";
    bool focus = true;
    // Focus is requested once, for the widget that follows; later calls only keep the field alive.
    auto drawField = [&] {
        ImGui::Begin("field");
        if (focus) ImGui::SetKeyboardFocusHere();
        focus = false;
        ImGui::InputText("##text", buffer, sizeof buffer);
        ImGui::End();
    };
    // Focus and WantTextInput take effect some frames after the request, so up to five frames are
    // drawn. The assertion after the loop stops the test if the field never got the keyboard.
    for (int frame = 0; frame < 5 && !ImGui::GetIO().WantTextInput; ++frame) {
        nextFrame();
        drawField();
    }
    ASSERT_TRUE(ImGui::GetIO().WantTextInput);

    // The field stays active only while it is drawn every frame.
    key(ImGuiKey_F1, true);
    // The questions come before this frame's drawField(). The field still has the keyboard from
    // the frame before, and F1 is newly pressed.
    nextFrame();
    EXPECT_FALSE(actionPressed(bindings, KeyAction::Help));
    EXPECT_FALSE(actionTriggered(bindings, KeyAction::Help, true));
    EXPECT_FALSE(chord(ImGuiKey_F1).pressed());
    EXPECT_EQ(pressedKeyChord(), chord(ImGuiKey_F1)) << "a key capture still sees the key";
    drawField();
    EXPECT_TRUE(ImGui::GetIO().WantTextInput);
}

// holdModifiers also sends LeftCtrl as a key of its own, yet capture must wait for another key.
// Otherwise, binding Ctrl+K would end as soon as Ctrl went down.
TEST_F(KeyPresses, ModifierAloneIsNoChord) {
    hold({.ctrl = true});
    nextFrame();
    EXPECT_EQ(pressedKeyChord(), std::nullopt);
    nextFrame();
    EXPECT_EQ(pressedKeyChord(), std::nullopt);

    key(ImGuiKey_K, true);
    nextFrame();
    EXPECT_EQ(pressedKeyChord(), chord(ImGuiKey_K, {.ctrl = true}));
    EXPECT_TRUE(chord(ImGuiKey_K, {.ctrl = true}).pressed());
    EXPECT_FALSE(chord(ImGuiKey_K).pressed());

    nextFrame();
    EXPECT_EQ(pressedKeyChord(), std::nullopt) << "held, not pressed again";
}

TEST_F(KeyPresses, CaptureTakesGamepadKeysButNotTheMouse) {
    ImGui::GetIO().AddMouseButtonEvent(ImGuiMouseButton_Left, true);
    nextFrame();
    // Shows that Dear ImGui did see the click as a key press, so the empty capture below comes
    // from leaving the mouse out and not from a lost event.
    EXPECT_TRUE(ImGui::IsKeyPressed(ImGuiKey_MouseLeft, false));
    EXPECT_EQ(pressedKeyChord(), std::nullopt);

    key(ImGuiKey_GamepadStart, true);
    nextFrame();
    EXPECT_EQ(pressedKeyChord(), chord(ImGuiKey_GamepadStart));

    // Both go down in the same frame, and A has the lower key number. GamepadStart is still held
    // but no longer newly pressed, so it does not compete.
    key(ImGuiKey_A, true);
    key(ImGuiKey_Z, true);
    nextFrame();
    EXPECT_EQ(pressedKeyChord(), chord(ImGuiKey_A)) << "the first in Dear ImGui's order";
}

// The right Alt bit is added when the mode bit is set and the other bits are kept. A state without
// the mode bit comes back unchanged.
TEST(KeyEvents, AltGrCountsAsRightAlt) {
    EXPECT_EQ(altGrAsRightAlt(SDL_KMOD_NONE), SDL_KMOD_NONE);
    EXPECT_EQ(altGrAsRightAlt(SDL_KMOD_MODE), SDL_KMOD_MODE | SDL_KMOD_RALT);
    EXPECT_EQ(altGrAsRightAlt(SDL_KMOD_MODE | SDL_KMOD_LCTRL), SDL_KMOD_MODE | SDL_KMOD_LCTRL | SDL_KMOD_RALT);
    EXPECT_EQ(altGrAsRightAlt(SDL_KMOD_LSHIFT | SDL_KMOD_CAPS), SDL_KMOD_LSHIFT | SDL_KMOD_CAPS);
    EXPECT_EQ(altGrAsRightAlt(SDL_KMOD_RALT), SDL_KMOD_RALT);
}

// Key 0 is no key and is not recorded. Noting a key twice needs just one clear. No context exists
// here, so the list must work without one.
TEST(KeyEvents, RepeatedKeysLastOneFrame) {
    clearRepeatedKeys();
    noteRepeatedKey(0);
    EXPECT_FALSE(keyRepeatedThisFrame(0));
    noteRepeatedKey(ImGuiKey_Space);
    noteRepeatedKey(ImGuiKey_Space);
    EXPECT_TRUE(keyRepeatedThisFrame(ImGuiKey_Space));
    EXPECT_FALSE(keyRepeatedThisFrame(ImGuiKey_Enter));
    clearRepeatedKeys();
    EXPECT_FALSE(keyRepeatedThisFrame(ImGuiKey_Space));
}

// Shift wins over Alt, and Alt over Ctrl: all three held reduce to Shift, Ctrl+Alt to Alt. A
// single modifier or none stays as it is, and the key is untouched.
TEST(KeyModifiers, ReducedToOne) {
    struct Case {
        Held held;
        Held reduced;
    };
    for (Case const& c : {Case{{}, {}},
                          Case{{.ctrl = true}, {.ctrl = true}},
                          Case{{.shift = true}, {.shift = true}},
                          Case{{.alt = true}, {.alt = true}},
                          Case{{.ctrl = true, .shift = true}, {.shift = true}},
                          Case{{.ctrl = true, .alt = true}, {.alt = true}},
                          Case{{.shift = true, .alt = true}, {.shift = true}},
                          Case{{.ctrl = true, .shift = true, .alt = true}, {.shift = true}}}) {
        EXPECT_EQ(reduceModifiers(chord(ImGuiKey_Q, c.held)), chord(ImGuiKey_Q, c.reduced))
            << c.held.ctrl << c.held.shift << c.held.alt;
    }
}

}  // namespace
}  // namespace vastrel::client
