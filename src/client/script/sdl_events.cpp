/*
 * Builds the SDL event that stands for a script event, and tells which SDL events count as input.
 * Keys go through the backend's mapping in both directions: sdlKeyOf searches for a scancode and
 * keycode that give the wanted Dear ImGui key, and imguiKeyOf applies the mapping to a key event.
 * toSdlEvent fills the one member of the SDL_Event union that fits the event's kind.
 */
#include "client/script/sdl_events.h"

#include <SDL3/SDL_keyboard.h>

// The platform backend's own mapping, which its header does not declare:
// a script's key must reach Dear ImGui as the key it names.
ImGuiKey ImGui_ImplSDL3_KeyEventToImGuiKey(SDL_Keycode keycode, SDL_Scancode scancode);

namespace vastrel::client::script {
namespace {

// The mapping takes both codes, so the pair that matched is kept together.
struct SdlKey {
    SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
    SDL_Keycode keycode = SDLK_UNKNOWN;
};

// The key of the current keyboard layout that the backend reads as `key`;
// a search rather than a table, so that it follows the backend and the
// layout both.
SdlKey sdlKeyOf(std::int32_t key) {
    // The first match in rising order wins: where two physical keys map to the same Dear ImGui
    // key, the one with the lower scancode is sent.
    for (int code = 0; code < SDL_SCANCODE_COUNT; ++code) {
        auto const scancode = static_cast<SDL_Scancode>(code);
        // The lookup takes no modifiers, so this is the keycode of the key pressed alone; held
        // modifiers travel apart, in the event's mod field.
        SDL_Keycode const keycode = SDL_GetKeyFromScancode(scancode, SDL_KMOD_NONE, false);
        if (ImGui_ImplSDL3_KeyEventToImGuiKey(keycode, scancode) == key) return SdlKey{scancode, keycode};
    }
    // Nothing maps to the key: toSdlEvent still builds a key event, with both codes unknown.
    return {};
}

// Each modifier is given as its left-hand key, so ctrl with shift becomes LCTRL | LSHIFT.
SDL_Keymod modifiersOf(KeyChord const& chord) noexcept {
    SDL_Keymod mod = SDL_KMOD_NONE;
    if (chord.ctrl) mod |= SDL_KMOD_LCTRL;
    if (chord.shift) mod |= SDL_KMOD_LSHIFT;
    if (chord.alt) mod |= SDL_KMOD_LALT;
    return mod;
}

}  // namespace

SDL_Event toSdlEvent(ScriptEvent const& event, SDL_WindowID window) {
    SDL_Event out{};
    switch (event.kind) {
    case EventKind::PointerMove:
        // Every member of the union begins with the type, so setting it here also sets out.type,
        // which isInputEvent switches on.
        out.motion.type = SDL_EVENT_MOUSE_MOTION;
        out.motion.windowID = window;
        out.motion.x = event.x;
        out.motion.y = event.y;
        break;
    case EventKind::ButtonDown:
    case EventKind::ButtonUp:
        out.button.type = event.kind == EventKind::ButtonDown ? SDL_EVENT_MOUSE_BUTTON_DOWN : SDL_EVENT_MOUSE_BUTTON_UP;
        out.button.windowID = window;
        out.button.button = static_cast<Uint8>(event.button);
        out.button.down = event.kind == EventKind::ButtonDown;
        out.button.clicks = event.clicks;
        out.button.x = event.x;
        out.button.y = event.y;
        break;
    case EventKind::Wheel:
        out.wheel.type = SDL_EVENT_MOUSE_WHEEL;
        out.wheel.windowID = window;
        out.wheel.y = event.wheel;
        // With the normal direction, a positive y scrolls away from the user and a negative one
        // towards them.
        out.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        out.wheel.mouse_x = event.x;
        out.wheel.mouse_y = event.y;
        break;
    case EventKind::KeyDown:
    case EventKind::KeyUp: {
        SdlKey const key = sdlKeyOf(event.key.key);
        out.key.type = event.kind == EventKind::KeyDown ? SDL_EVENT_KEY_DOWN : SDL_EVENT_KEY_UP;
        out.key.windowID = window;
        out.key.scancode = key.scancode;
        out.key.key = key.keycode;
        out.key.mod = modifiersOf(event.key);
        out.key.down = event.kind == EventKind::KeyDown;
        break;
    }
    case EventKind::Text:
        out.text.type = SDL_EVENT_TEXT_INPUT;
        out.text.windowID = window;
        out.text.text = event.text.c_str();
        break;
    }
    return out;
}

bool isInputEvent(SDL_Event const& event) noexcept {
    switch (event.type) {
    case SDL_EVENT_WINDOW_MOUSE_ENTER:
    case SDL_EVENT_WINDOW_MOUSE_LEAVE:
    case SDL_EVENT_WINDOW_FOCUS_GAINED:
    case SDL_EVENT_WINDOW_FOCUS_LOST:
    case SDL_EVENT_KEY_DOWN:
    case SDL_EVENT_KEY_UP:
    case SDL_EVENT_TEXT_EDITING:
    case SDL_EVENT_TEXT_INPUT:
    case SDL_EVENT_MOUSE_MOTION:
    case SDL_EVENT_MOUSE_BUTTON_DOWN:
    case SDL_EVENT_MOUSE_BUTTON_UP:
    case SDL_EVENT_MOUSE_WHEEL:
    case SDL_EVENT_FINGER_DOWN:
    case SDL_EVENT_FINGER_UP:
    case SDL_EVENT_FINGER_MOTION: return true;
    // Quitting, resizing the window or a gamepad event, for example, ends here and is not counted
    // as input.
    default: return false;
    }
}

ImGuiKey imguiKeyOf(SDL_KeyboardEvent const& event) noexcept {
    return ImGui_ImplSDL3_KeyEventToImGuiKey(event.key, event.scancode);
}

}  // namespace vastrel::client::script
