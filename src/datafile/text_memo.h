#pragma once
// Answers kept by the exact text they were worked out from. The turn looks
// the same few data-set names up again and again (an ability's name, a
// setting's, a trigger's), and each lookup first files the name under its
// key: a memo of the texts met skips that and the search after it. An
// answer that depends on more than the text carries what it was worked out
// from, for the asker to check; an entry is dropped only to make room for
// another text.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace vastrel::datafile {

template <typename Value, std::size_t Slots = 256>
class TextMemo {
public:
    static_assert(Slots != 0 && (Slots & (Slots - 1)) == 0, "a power of two");

    // The answer kept for exactly this text, or null.
    [[nodiscard]] Value const* find(std::string_view text) const noexcept {
        Entry const& entry = entries_[slotOf(text)];
        return entry.kept && std::string_view(entry.text) == text ? &entry.value : nullptr;
    }
    [[nodiscard]] Value* find(std::string_view text) noexcept {
        Entry& entry = entries_[slotOf(text)];
        return entry.kept && std::string_view(entry.text) == text ? &entry.value : nullptr;
    }

    // Keeps the answer for the text, in place of the one its slot held.
    Value& keep(std::string_view text, Value value) {
        Entry& entry = entries_[slotOf(text)];
        entry.text.assign(text);
        entry.value = std::move(value);
        entry.kept = true;
        return entry.value;
    }

private:
    struct Entry {
        bool kept = false;
        std::string text;
        Value value{};
    };

    // Three words of the text (its first, middle and last eight bytes,
    // overlapping in a short one) and its length, each folded in with a
    // multiply: a few steps whatever the length, and the names of one family
    // ("... Planet Minerals", "... Planet Organics", "Mood Happy Modifier")
    // land apart. Texts that share a slot only take each other's place.
    [[nodiscard]] static std::size_t slotOf(std::string_view text) noexcept {
        std::size_t const size = text.size();
        char const* const data = text.data();
        std::uint64_t head = 0;
        std::uint64_t middle = 0;
        std::uint64_t tail = 0;
        if (size >= 8) {
            head = wordAt(data);
            middle = wordAt(data + size / 2 - 4);
            tail = wordAt(data + size - 8);
        } else {
            for (std::size_t at = 0; at < size; ++at) head = head << 8 | static_cast<unsigned char>(data[at]);
        }
        std::uint64_t hash = (head ^ size) * 0xC2B2AE3D27D4EB4FULL;
        hash = (hash ^ (hash >> 29) ^ middle) * 0x9E3779B97F4A7C15ULL;
        hash = (hash ^ (hash >> 32) ^ tail) * 0xC2B2AE3D27D4EB4FULL;
        return static_cast<std::size_t>(hash >> 40) & (Slots - 1);
    }

    [[nodiscard]] static std::uint64_t wordAt(char const* at) noexcept {
        std::uint64_t word = 0;
        std::memcpy(&word, at, sizeof word);
        return word;
    }

    std::array<Entry, Slots> entries_{};
};

}  // namespace vastrel::datafile
