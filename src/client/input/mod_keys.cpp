/*
 * Works out which keys the actions of mods really have beside the built-in ones, and takes a chord
 * away from its holders when it is wanted elsewhere. The user's choices and the built-in bindings
 * come from the caller; the list of mod actions installed for the run is the only state kept here.
 * Both keyChordUser and freeKeyChord go through resolveModKeyBindings, so they see suggested keys
 * that took effect as well as chosen ones.
 */
#include "client/input/mod_keys.h"

#include "core/format.h"

namespace vastrel::client {
namespace {

std::vector<classic::ModKeyAction>& runModKeys() {
    static std::vector<classic::ModKeyAction> list;
    return list;
}

bool passedOver(classic::ModKeyAction const& action, std::string_view exceptModId) {
    return !exceptModId.empty() && action.id == exceptModId;
}

void removeChord(KeyBinding& binding, KeyChord const& chord) {
    if (binding.primary == chord) binding.primary = {};
    if (binding.alternative == chord) binding.alternative = {};
}

}  // namespace

// Replaces the whole list, so spans handed out earlier by modKeyBindings must no longer be used.
void setModKeyBindings(std::vector<classic::ModKeyAction> list) { runModKeys() = std::move(list); }

std::span<classic::ModKeyAction const> modKeyBindings() noexcept { return runModKeys(); }

std::vector<ResolvedModKey> resolveModKeyBindings(KeyBindings const& bindings, ModKeyChoices const& choices,
                                                  std::span<classic::ModKeyAction const> modKeys) {
    std::vector<ResolvedModKey> resolved(modKeys.size());
    // All choices go in before any suggestion is tried, so a choice wins wherever it stands in the
    // list. If the first action suggests Ctrl+G and the user gave Ctrl+G to the second, the first
    // gets a note and no key.
    for (std::size_t i = 0; i < modKeys.size(); ++i) {
        if (auto const choice = choices.find(modKeys[i].id); choice != choices.end()) {
            resolved[i].binding = choice->second;
            // Set even when the chosen binding is empty, so an action the user cleared does not
            // fall back to its suggestion.
            resolved[i].chosenByUser = true;
        }
    }
    for (std::size_t i = 0; i < modKeys.size(); ++i) {
        std::string const& suggested = modKeys[i].suggestedKey;
        if (resolved[i].chosenByUser || suggested.empty()) continue;
        std::optional<KeyChord> const chord = parseKeyChord(suggested);
        if (!chord || chord->empty()) {
            resolved[i].note = core::format("{} is not a key this game knows", suggested);
            continue;
        }
        std::string_view user;
        if (std::optional<KeyAction> const action = findKeyConflict(bindings, *chord)) {
            user = keyActions()[static_cast<std::size_t>(*action)].label;
        } else {
            // Suggestions further down the list are not placed yet, so of two actions suggesting
            // the same free chord the earlier one gets it.
            for (std::size_t other = 0; other < modKeys.size(); ++other) {
                if (other != i && resolved[other].binding.holds(*chord)) {
                    user = modKeys[other].label;
                    break;
                }
            }
        }
        if (user.empty()) {
            resolved[i].binding.primary = *chord;
        } else {
            resolved[i].note = core::format("{} is the key of {}", keyChordName(*chord), user);
        }
    }
    return resolved;
}

std::string keyChordUser(KeyBindings const& bindings, ModKeyChoices const& choices,
                         std::span<classic::ModKeyAction const> modKeys, KeyChord const& chord,
                         std::string_view exceptModId, std::optional<KeyAction> exceptAction) {
    if (chord.empty()) return {};
    if (std::optional<KeyAction> const action = findKeyConflict(bindings, chord, exceptAction)) {
        return std::string(keyActions()[static_cast<std::size_t>(*action)].label);
    }
    std::vector<ResolvedModKey> const resolved = resolveModKeyBindings(bindings, choices, modKeys);
    for (std::size_t i = 0; i < modKeys.size(); ++i) {
        if (!passedOver(modKeys[i], exceptModId) && resolved[i].binding.holds(chord)) return modKeys[i].label;
    }
    return {};
}

std::string freeKeyChord(KeyBindings& bindings, ModKeyChoices& choices,
                         std::span<classic::ModKeyAction const> modKeys, KeyChord const& chord,
                         std::string_view exceptModId, std::optional<KeyAction> exceptAction) {
    if (chord.empty()) return {};
    // Asked before anything is removed, since afterwards the holder could no longer be found. The
    // note names one holder, built-in actions first.
    std::string const user = keyChordUser(bindings, choices, modKeys, chord, exceptModId, exceptAction);
    std::string note;
    if (!user.empty()) {
        note = core::format("{} was also used by \"{}\"; that binding was removed.", keyChordName(chord), user);
    }
    if (std::optional<KeyAction> const action = findKeyConflict(bindings, chord, exceptAction)) {
        removeChord(bindings[*action], chord);
    }
    // Resolved after the built-in change: a suggestion that the built-in
    // action kept off the chord would take it now, and so is fixed as a
    // choice without it like any other holder.
    std::vector<ResolvedModKey> const resolved = resolveModKeyBindings(bindings, choices, modKeys);
    for (std::size_t i = 0; i < modKeys.size(); ++i) {
        if (passedOver(modKeys[i], exceptModId) || !resolved[i].binding.holds(chord)) continue;
        // Only the wanted chord goes; a chord in the other slot stays. Storing the result as a
        // choice keeps the suggestion from returning at the next resolve.
        KeyBinding kept = resolved[i].binding;
        removeChord(kept, chord);
        choices.insert_or_assign(modKeys[i].id, kept);
    }
    return note;
}

}  // namespace vastrel::client
