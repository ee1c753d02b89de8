/*
 * Tests a key chord by stripping modifier prefixes and matching what remains against one character
 * or a table of names, with case significant throughout.
 */
#include "learn/key_chord.h"

#include <algorithm>
#include <array>

namespace vastrel::learn {
namespace {

constexpr std::array<std::string_view, 3> kModifiers{"Ctrl+", "Shift+", "Alt+"};

constexpr std::array<std::string_view, 32> kKeyNames{
    "Enter",     "Escape",   "Space",     "Tab",        "Backspace", "Delete", "Insert", "Home",
    "End",       "PageUp",   "PageDown",  "LeftArrow",  "RightArrow", "UpArrow", "DownArrow", "Comma",
    "Period",    "Minus",    "Equal",     "Slash",      "F1",        "F2",     "F3",     "F4",
    "F5",        "F6",       "F7",        "F8",         "F9",        "F10",    "F11",    "F12",
};

}  // namespace

bool isKeyChord(std::string_view text) noexcept {
    bool stripped = true;
    // Passes repeat until one strips nothing, so the order of modifiers is free: "Alt+Ctrl+S"
    // loses "Alt+" first, "Ctrl+" in the next pass, and leaves "S".
    while (stripped) {
        stripped = false;
        for (std::string_view const modifier : kModifiers) {
            // The strict size test keeps a bare "Ctrl+" whole, and the name table then refuses it.
            if (text.size() > modifier.size() && text.starts_with(modifier)) {
                text.remove_prefix(modifier.size());
                stripped = true;
            }
        }
    }
    if (text.size() == 1) {
        char const c = text.front();
        return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    }
    return std::find(kKeyNames.begin(), kKeyNames.end(), text) != kKeyNames.end();
}

}  // namespace vastrel::learn
