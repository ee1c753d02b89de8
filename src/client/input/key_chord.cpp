#include "client/input/key_chord.h"

#include <imgui.h>

#include <array>

namespace vastrel::client {
namespace {

constexpr std::string_view kNoKey = "(none)";

struct Modifier {
    std::string_view prefix;
    bool KeyChord::*flag;
};

constexpr std::array<Modifier, 3> kModifiers{{
    {"Ctrl+", &KeyChord::ctrl},
    {"Shift+", &KeyChord::shift},
    {"Alt+", &KeyChord::alt},
}};

bool isNamedKey(std::int32_t key) noexcept { return key >= ImGuiKey_NamedKey_BEGIN && key < ImGuiKey_NamedKey_END; }

// The first named key in Dear ImGui's order with exactly this name.
std::optional<std::int32_t> keyNamed(std::string_view name) {
    for (std::int32_t key = ImGuiKey_NamedKey_BEGIN; key < ImGuiKey_NamedKey_END; ++key) {
        if (name == ImGui::GetKeyName(static_cast<ImGuiKey>(key))) return key;
    }
    return std::nullopt;
}

}  // namespace

std::string keyChordName(KeyChord const& chord) {
    if (chord.empty()) return std::string(kNoKey);
    std::string text;
    for (Modifier const& modifier : kModifiers) {
        if (chord.*modifier.flag) text += modifier.prefix;
    }
    // A number that names no key (only a chord made by hand holds one)
    // is written so that reading it back fails rather than asserting here.
    text += isNamedKey(chord.key) ? ImGui::GetKeyName(static_cast<ImGuiKey>(chord.key)) : "Unknown";
    return text;
}

std::optional<KeyChord> parseKeyChord(std::string_view text) {
    if (text.empty() || text == kNoKey) return KeyChord{};
    KeyChord chord;
    for (bool taken = true; taken;) {
        taken = false;
        for (Modifier const& modifier : kModifiers) {
            if (text.size() > modifier.prefix.size() && text.starts_with(modifier.prefix)) {
                text.remove_prefix(modifier.prefix.size());
                chord.*modifier.flag = true;
                taken = true;
            }
        }
    }
    std::optional<std::int32_t> const key = keyNamed(text);
    if (!key) return std::nullopt;
    chord.key = *key;
    return chord;
}

}  // namespace vastrel::client
