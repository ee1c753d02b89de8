#pragma once
// Reading settings.toml's [controls.keys]: the player's file is taken where
// it can be, but never so that one key does two things. Only the readers of
// settings files include this header; it brings in toml++.

#include "client/input/key_actions.h"

#include <toml++/toml.h>

#include <string>
#include <vector>

namespace vastrel::client {

// Overlays the defaults in `bindings` with the table's entries, one per
// action under its settings key. A chord the file gives to two actions stays
// with the first in the action table; a default whose chord the file gave
// to another action is left out. An entry that is not a list of key texts,
// holds a text that is no key, or asks for a key already taken keeps the
// default of that slot (when it is still free) and adds one note to
// `notes`: "[controls.keys] designs = ...: why, and what the slot keeps".
void readKeyBindings(toml::table const& keys, KeyBindings& bindings, std::vector<std::string>& notes);

}  // namespace vastrel::client
