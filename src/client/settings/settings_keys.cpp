/*
 * Turns the key table of the settings file into bindings in passes: read the entries, place the
 * file's chords, fill the remaining slots with defaults, then write the notes. The result is built
 * in a separate record that starts without the caller's defaults, so a default cannot block a
 * chord the file asks for. Problems are gathered along the way and reported last, when the final
 * chords are known.
 */
#include "client/settings/settings_keys.h"

#include "client/settings/settings_toml.h"
#include "core/control_characters.h"
#include "core/format.h"

#include <array>
#include <optional>

namespace vastrel::client {
namespace {

struct Slot {
    std::optional<KeyChord> wanted;  // what the file asks for; nothing: the default
    std::string problem;             // why the file's text is not taken
    // Set only once the wanted chord is in the result; a slot still false after the first pass
    // tries its default.
    bool placed = false;
};

struct Entry {
    std::array<Slot, 2> slots;
    std::string problem;  // of the entry as a whole
};

Entry readEntry(toml::node const& value) {
    Entry entry;
    toml::array const* const texts = value.as_array();
    if (texts == nullptr) {
        entry.problem = "not a list of key texts such as [\"F5\", \"(none)\"]";
        return entry;
    }
    // A short list is no problem: [\"F5\"] sets the first slot and leaves the second to its
    // default. Elements past the second are ignored.
    for (std::size_t slot = 0; slot < 2 && slot < texts->size(); ++slot) {
        toml::node const& element = (*texts)[slot];
        std::optional<std::string> const written = element.value_exact<std::string>();
        if (!written) {
            entry.slots[slot].problem = core::format("{} is not a key text", shownValue(element));
        } else if (std::optional<KeyChord> const chord = parseKeyChord(*written)) {
            entry.slots[slot].wanted = *chord;
        } else {
            entry.slots[slot].problem = core::format("{} is not a key this game knows", shownValue(element));
        }
    }
    return entry;
}

// The action's number is the index into the arrays here, so ids must stay below kKeyActionCount.
// The lookup of a holder's label also needs the action table to be in id order.
std::size_t row(KeyAction action) { return static_cast<std::size_t>(action); }

KeyChord& slotOf(KeyBindings& bindings, KeyAction action, std::size_t slot) {
    return slot == 0 ? bindings[action].primary : bindings[action].alternative;
}

KeyChord const& slotOf(KeyBindings const& bindings, KeyAction action, std::size_t slot) {
    return slot == 0 ? bindings[action].primary : bindings[action].alternative;
}

}  // namespace

void readKeyBindings(toml::table const& keys, KeyBindings& bindings, std::vector<std::string>& notes) {
    std::span<KeyActionInfo const, kKeyActionCount> const actions = keyActions();
    // Copied because the caller's record is both the source of the defaults and the place of the
    // result.
    KeyBindings const defaults = bindings;
    std::array<Entry, kKeyActionCount> entries;
    std::array<toml::node const*, kKeyActionCount> values{};
    for (KeyActionInfo const& action : actions) {
        values[row(action.id)] = keys.get(action.settingsKey);
        if (values[row(action.id)] != nullptr) entries[row(action.id)] = readEntry(*values[row(action.id)]);
    }

    // The file's own chords first, in the action table's order: the first
    // action to ask for a chord has it.
    KeyBindings placed;
    for (KeyActionInfo const& action : actions) {
        for (std::size_t slot = 0; slot < 2; ++slot) {
            Slot& read = entries[row(action.id)].slots[slot];
            if (!read.wanted) continue;
            if (std::optional<KeyAction> const holder = findKeyConflict(placed, *read.wanted, action.id)) {
                read.problem = core::format("\"{}\" is already the key of \"{}\"", keyChordName(*read.wanted),
                                            actions[row(*holder)].label);
                continue;
            }
            slotOf(placed, action.id, slot) = *read.wanted;
            read.placed = true;
        }
    }
    // Then the defaults of the slots the file does not set, where their
    // chords are still free.
    for (KeyActionInfo const& action : actions) {
        for (std::size_t slot = 0; slot < 2; ++slot) {
            // A slot whose chord was refused comes here as well as one the file never set. If the
            // file gives F5 to one action and F5 is another's default, the first pass has already
            // placed it, so the other's slot gets no fallback.
            if (entries[row(action.id)].slots[slot].placed) continue;
            KeyChord const fallback = slotOf(defaults, action.id, slot);
            if (!findKeyConflict(placed, fallback, action.id)) slotOf(placed, action.id, slot) = fallback;
        }
    }
    // Stored before the notes are written, since they name the chords that the slots ended up
    // with.
    bindings = placed;

    for (KeyActionInfo const& action : actions) {
        Entry const& entry = entries[row(action.id)];
        std::string why = entry.problem;
        for (std::size_t slot = 0; slot < 2; ++slot) {
            if (entry.slots[slot].problem.empty()) continue;
            if (!why.empty()) why += "; ";
            why += entry.slots[slot].problem;
        }
        // Also guards the dereference below: an action absent from the file has a null node, but
        // its entry is empty and so has no problem to tell.
        if (why.empty()) continue;
        notes.push_back(core::format("[controls.keys] {} = {}: {}; \"{}\" keeps {} and {}", action.settingsKey,
                                     shownValue(*values[row(action.id)]), why, action.label,
                                     keyChordName(bindings[action.id].primary),
                                     keyChordName(bindings[action.id].alternative)));
    }
}

}  // namespace vastrel::client
