// Any text taken as a UI tag, a key chord, a display name or a condition key
// answers without a crash, and the answers agree with one another.
#include "learn/condition_keys.h"
#include "learn/key_chord.h"
#include "learn/slug.h"
#include "learn/ui_tags.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vastrel::learn;
    std::string_view const text(reinterpret_cast<char const*>(data), size);
    UiTagFamily const* strict = findUiTag(text, false);
    UiTagFamily const* lenient = findUiTag(text, true);
    // A strict match is a lenient one too, and a strict match is a known tag.
    if (strict != nullptr && lenient == nullptr) std::abort();
    bool const known = isKnownUiTag(text);
    if (strict != nullptr && !known) std::abort();
    (void)isKeyChord(text);
    std::string const made = slug(text);
    if (slug(made) != made) std::abort();
    if (made.size() > text.size()) std::abort();
    if (ConditionKeyInfo const* key = findConditionKey(text)) {
        if (key->name != text) std::abort();
        (void)isConditionKeyText(key->key, text);
    }
    return 0;
}
