#pragma once
// The identity text of a data set: the name of the place its data folder
// lies in, '#', and 16 hex digits of FNV-1a 64 over what the rules were
// built from (the names of the records of the main tables, the number of
// settings and every ".txt" data file of the folder). Only the part after
// the last '#' is compared, so the same data in another folder is the same
// data set.
//
// The full identity adds the mod layer: the digest of the game files the
// data was read through and the mods that change the game, which also show
// in the name as "+N mod(s)". Saved games of format 9 and later carry the
// full identity, older ones the base identity.

#include "game/codec/fnv1a.h"

#include <string>
#include <string_view>

namespace vastrel::game {

class Rules;

// Feeds the base part into `hash` (started at the offset basis by the
// caller) and sets `name`. Reads the data folder afresh on every call;
// files that cannot be listed or read are left out or count as empty.
void hashDataSet(Rules const& rules, Fnv1a64& hash, std::string& name);

// "{name}#{hash:016x}" without the mod layer.
[[nodiscard]] std::string baseDataSetIdentity(Rules const& rules);

// "{name}[+N mod(s)]#{hash:016x}" with the mod layer.
[[nodiscard]] std::string dataSetIdentity(Rules const& rules);

// Whether two identity texts name the same data set: their parts after the
// last '#' are equal byte for byte (a text without '#' counts whole); the
// names before it do not matter. What hosts and packages compare.
[[nodiscard]] bool sameDataSet(std::string_view a, std::string_view b) noexcept;

}  // namespace vastrel::game
