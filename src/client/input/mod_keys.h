#pragma once
// The keys of the mods' own actions: the chord a mod suggests is used only
// when no built-in action and no earlier mod action has it, and the player's
// own choice for an action overrides its suggestion. Also who holds a chord
// and taking one away before it is given elsewhere, for the Controls page.

#include "client/input/key_actions.h"
#include "client/input/mod_key_action.h"

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client {

// The player's bindings of mod actions by action id, in byte-wise id order.
using ModKeyChoices = std::map<std::string, KeyBinding, std::less<>>;

struct ResolvedModKey {
    KeyBinding binding;
    bool chosenByUser = false;  // the binding is the player's choice
    std::string note;           // why the suggestion is not used; empty when nothing to say

    friend bool operator==(ResolvedModKey const&, ResolvedModKey const&) = default;
};

// The mod actions of the run, empty until the mod interface extensions set
// them (taken over, not copied).
void setModKeyBindings(std::vector<classic::ModKeyAction> list);
[[nodiscard]] std::span<classic::ModKeyAction const> modKeyBindings() noexcept;

// One entry per mod action, in its order. Choices first; then, in list
// order, each suggestion that parses to a chord nobody holds yet becomes the
// primary. A suggestion that is no chord gets "{} is not a key this game
// knows", a taken one "{} is the key of {}" (chord, holder's label).
[[nodiscard]] std::vector<ResolvedModKey> resolveModKeyBindings(KeyBindings const& bindings,
                                                                ModKeyChoices const& choices,
                                                                std::span<classic::ModKeyAction const> modKeys);

// The label of the first built-in action (but `exceptAction`), else of the
// first resolved mod action (but the one with id `exceptModId`; empty passes
// over none), that holds the chord; empty when none does or it is empty.
[[nodiscard]] std::string keyChordUser(KeyBindings const& bindings, ModKeyChoices const& choices,
                                       std::span<classic::ModKeyAction const> modKeys, KeyChord const& chord,
                                       std::string_view exceptModId = {},
                                       std::optional<KeyAction> exceptAction = std::nullopt);

// Before the chord goes to `exceptAction` or `exceptModId`: the first other
// built-in action holding it loses it, and every other mod action whose
// resolved binding holds it gets a choice of that binding without it. Gives
// "{} was also used by "{}"; that binding was removed." or, when nobody
// else had it, the empty text.
std::string freeKeyChord(KeyBindings& bindings, ModKeyChoices& choices,
                         std::span<classic::ModKeyAction const> modKeys, KeyChord const& chord,
                         std::string_view exceptModId = {}, std::optional<KeyAction> exceptAction = std::nullopt);

}  // namespace vastrel::client
