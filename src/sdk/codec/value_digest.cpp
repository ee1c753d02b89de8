/*
 * Folds a script value into a running hash by walking it depth first with an explicit stack
 * instead of recursion. Each value gives its kind byte first, then its contents, with a length or
 * count ahead of anything of variable size. The order and width of these bytes define the digest,
 * so changing either changes the result for the same value.
 */
#include "sdk/codec/value_digest.h"

#include <array>
#include <string>
#include <vector>

namespace vastrel::sdk {
namespace {

using script::Value;

void foldByte(game::Fnv1a64& hash, std::uint8_t byte) { hash.update(&byte, 1); }

void foldNumber(game::Fnv1a64& hash, std::uint64_t number) {
    std::array<std::uint8_t, 8> bytes{};
    // Shifting fixes the byte order whatever the machine's own: 258 gives 2, 1, then six zeros.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(number >> (8 * i));
    hash.update(bytes.data(), bytes.size());
}

void foldText(game::Fnv1a64& hash, std::string const& text) {
    // The length first keeps neighbouring texts apart: "ab", "c" and "a", "bc" would otherwise
    // fold the same bytes.
    foldNumber(hash, text.size());
    hash.update(reinterpret_cast<std::uint8_t const*>(text.data()), text.size());
}

// A value still to fold, with the key that comes right before it when it
// is a map entry's. Lists and maps go on an explicit stack, so a deep value
// needs no deep recursion.
struct Pending {
    // Both pointers look into the caller's value, which must stay unchanged during the walk.
    Value const* value;
    std::string const* key;
};

}  // namespace

void hashValue(game::Fnv1a64& hash, Value const& value) {
    std::vector<Pending> pending{Pending{&value, nullptr}};
    while (!pending.empty()) {
        // Copied out before the pop, since later pushes reuse or move the stack's storage.
        Pending const top = pending.back();
        pending.pop_back();
        if (top.key != nullptr) foldText(hash, *top.key);
        Value const& next = *top.value;
        foldByte(hash, static_cast<std::uint8_t>(next.kind()));
        switch (next.kind()) {
            case script::ValueKind::Null: break;
            case script::ValueKind::Bool: foldByte(hash, next.asBool() ? 1 : 0); break;
            case script::ValueKind::Int: foldNumber(hash, static_cast<std::uint64_t>(next.asInt())); break;
            case script::ValueKind::String: foldText(hash, next.asString()); break;
            case script::ValueKind::List: {
                Value::List const& items = next.list();
                foldNumber(hash, items.size());
                // Pushed last to first so that the first element is popped next. For [1, [2, 3],
                // 4] the inner list's elements land above 4, giving the order 1, 2, 3, 4.
                for (std::size_t i = items.size(); i > 0; --i) pending.push_back(Pending{&items[i - 1], nullptr});
                break;
            }
            case script::ValueKind::Map: {
                Value::Map const& entries = next.map();
                foldNumber(hash, entries.size());
                for (std::size_t i = entries.size(); i > 0; --i)
                    pending.push_back(Pending{&entries[i - 1].value, &entries[i - 1].key});
                break;
            }
        }
    }
}

std::uint64_t hashValue(Value const& value) {
    game::Fnv1a64 hash;
    hashValue(hash, value);
    return hash.value();
}

}  // namespace vastrel::sdk
