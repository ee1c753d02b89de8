#pragma once
// The way from the hashed tables back into the interpreter: keys that are
// instances of classes defined in Python hash and compare through their own
// __hash__ and __eq__, which only the runtime can call. The tables know the
// runtime only through these two functions, which the runtime hands to its
// heap; a heap without them (a bare table in a test) treats such keys by
// identity.

#include "script/py/objects/word.h"

#include <cstdint>

namespace vastrel::script::py {

enum class HashOutcome : std::uint8_t;

struct KeyHooks {
    // The key's hash from its class; anything but Ok leaves the exception
    // pending (Raised) or says what the table should raise.
    HashOutcome (*hash)(void* context, Word key, std::uint32_t& hash) = nullptr;
    // Python's == of a stored key (left) and a looked-up key: 1 equal,
    // 0 not, -1 raised.
    int (*equal)(void* context, Word stored, Word key) = nullptr;
};

// The hooks of the interpreter's runtime (user_keys.cpp).
extern KeyHooks const runtimeKeyHooks;

}  // namespace vastrel::script::py
