#pragma once
// A digest of a script value: its alternative, then its contents, folded
// into FNV-1a 64. Nothing but the value's contents counts (a map's entry
// order included), so equal values give equal digests on every computer;
// the script players' journal recognises a request by it.

#include "game/codec/fnv1a.h"
#include "script/value.h"

#include <cstdint>

namespace vastrel::sdk {

// Folds the value into the running hash: the alternative as one byte (0
// null ... 5 map); a flag as 1 or 0; a whole number as its 8 bytes, least
// significant first; a text as its length (8 bytes) and its bytes; a list
// as its count and each element; a map as its count and per entry the key's
// length and bytes, then its value.
void hashValue(game::Fnv1a64& hash, script::Value const& value);

// From the FNV-1a 64 offset basis.
[[nodiscard]] std::uint64_t hashValue(script::Value const& value);

}  // namespace vastrel::sdk
