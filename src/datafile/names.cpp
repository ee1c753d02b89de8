#include "datafile/names.h"
#include "datafile/name_key_into.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace vastrel::datafile {
namespace {

constexpr bool isSpaceOrTab(char c) noexcept { return c == ' ' || c == '\t'; }

constexpr char lowerAscii(char c) noexcept {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr std::uint64_t kEveryByte = 0x0101010101010101ULL;
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
constexpr std::uint64_t kLowBits = 0x7f7f7f7f7f7f7f7fULL;

// The high bit of each byte of `word` that is zero, and of no other.
constexpr std::uint64_t zeroBytes(std::uint64_t word) noexcept {
    return ~(((word & kLowBits) + kLowBits) | word | kLowBits);
}

// Each byte 'A' to 'Z' of `word` lowered; every other byte kept.
constexpr std::uint64_t lowerAsciiBytes(std::uint64_t word) noexcept {
    std::uint64_t const low = word & kLowBits;
    std::uint64_t const atLeastA = low + kEveryByte * (0x80 - 'A');
    std::uint64_t const aboveZ = low + kEveryByte * (0x7f - 'Z');
    std::uint64_t const upper = atLeastA & ~aboveZ & ~word & kHighBits;
    return word | (upper >> 2);
}

// The comparison as the rule reads, one character at a time.
bool sameNameByCharacter(std::string_view a, std::string_view b) noexcept {
    a = trimmed(a);
    b = trimmed(b);
    if (a.empty()) return b.empty();
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (isSpaceOrTab(a[i]) && isSpaceOrTab(b[j])) {
            while (i < a.size() && isSpaceOrTab(a[i])) ++i;
            while (j < b.size() && isSpaceOrTab(b[j])) ++j;
            if (j == b.size()) return i == a.size();
            continue;
        }
        if (lowerAscii(a[i]) != lowerAscii(b[j])) return false;
        ++i;
        ++j;
    }
    return i == a.size() && j == b.size();
}

// Each byte 'A' to 'Z' of a four-byte `word` lowered, as lowerAsciiBytes.
constexpr std::uint32_t lowerAsciiBytes(std::uint32_t word) noexcept {
    return static_cast<std::uint32_t>(lowerAsciiBytes(std::uint64_t{word}));
}

// Where the words `a` and `b` of a name, read at `at`, first differ with
// their letters lowered, given a `difference` that is not zero.
template <typename Word>
std::size_t firstDifferingByte(char const* a, char const* b, std::size_t at, Word difference) noexcept {
    if constexpr (std::endian::native == std::endian::little) {
        (void)a;
        (void)b;
        return at + static_cast<std::size_t>(std::countr_zero(difference) / 8);
    } else {
        std::size_t k = at;
        while (lowerAscii(a[k]) == lowerAscii(b[k])) ++k;
        return k;
    }
}

// The first position below `count` where the names differ with their
// letters lowered; `count` when they agree up to there. Read a word at a
// time; the last word overlaps what was compared before it, which agrees, so
// its first difference is the first of all.
template <typename Word>
std::size_t firstLoweredDifferenceBy(char const* a, char const* b, std::size_t count) noexcept {
    auto const differenceIn = [&](std::size_t at) noexcept -> Word {
        Word wordA = 0;
        Word wordB = 0;
        std::memcpy(&wordA, a + at, sizeof wordA);
        std::memcpy(&wordB, b + at, sizeof wordB);
        return wordA == wordB ? Word{0} : static_cast<Word>(lowerAsciiBytes(wordA) ^ lowerAsciiBytes(wordB));
    };
    std::size_t at = 0;
    for (; at + sizeof(Word) <= count; at += sizeof(Word))
        if (Word const difference = differenceIn(at)) return firstDifferingByte(a, b, at, difference);
    if (at == count) return count;
    at = count - sizeof(Word);
    Word const difference = differenceIn(at);
    return difference == 0 ? count : firstDifferingByte(a, b, at, difference);
}

std::size_t firstLoweredDifference(char const* a, char const* b, std::size_t count) noexcept {
    if (count >= 8) return firstLoweredDifferenceBy<std::uint64_t>(a, b, count);
    if (count >= 4) return firstLoweredDifferenceBy<std::uint32_t>(a, b, count);
    std::size_t k = 0;
    while (k < count && lowerAscii(a[k]) == lowerAscii(b[k])) ++k;
    return k;
}

// Above the space: no blank (control characters below it go to the walk by
// character too, which is always right).
constexpr bool aboveSpace(char c) noexcept { return static_cast<unsigned char>(c) > ' '; }

}  // namespace

// Names from the data set seldom have blanks at their ends, and compared
// names mostly differ at a letter or agree all through. While two names agree
// with their letters lowered, the rule walks both in step (equal runs of
// blanks end together), so the first position where they differ decides the
// answer unless a blank stands there in either name, where runs of different
// lengths or a tab against a space may still match: that case and a blank at
// an end are left to the walk by character. Names that agree as far as the
// shorter goes are the same only when they are as long.
bool sameName(std::string_view a, std::string_view b) noexcept {
    if (a.empty() || b.empty() || !aboveSpace(a.front()) || !aboveSpace(a.back()) || !aboveSpace(b.front()) ||
        !aboveSpace(b.back()))
        return sameNameByCharacter(a, b);
    if (lowerAscii(a.front()) != lowerAscii(b.front())) return false;
    std::size_t const common = a.size() < b.size() ? a.size() : b.size();
    std::size_t const k = firstLoweredDifference(a.data(), b.data(), common);
    if (k == common) return a.size() == b.size();
    if (!isSpaceOrTab(a[k]) && !isSpaceOrTab(b[k])) return false;
    return sameNameByCharacter(a, b);
}

namespace {

// Most names have no tab and no run of blanks inside, so their key is the
// name with its letters lowered: written eight characters at a time. False
// (with `out` partly written) for the other names.
bool writePlainKey(std::string_view name, char* out) noexcept {
    bool lastWasSpace = false;
    // One step of eight characters (fewer at the end, the rest zero).
    auto const step = [&](std::uint64_t& word, std::size_t at, std::size_t count) {
        std::uint64_t const spaces = zeroBytes(word ^ (kEveryByte * ' '));
        std::uint64_t const tabs = zeroBytes(word ^ (kEveryByte * '\t'));
        if (tabs != 0 || (spaces & (spaces << 8)) != 0 || (lastWasSpace && name[at] == ' ')) return false;
        lastWasSpace = name[at + count - 1] == ' ';
        word = lowerAsciiBytes(word);
        return true;
    };
    std::size_t at = 0;
    for (; at + 8 <= name.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, name.data() + at, sizeof word);
        if (!step(word, at, 8)) return false;
        std::memcpy(out + at, &word, sizeof word);
    }
    if (at == name.size()) return true;
    std::size_t const count = name.size() - at;
    char bytes[8] = {};
    std::memcpy(bytes, name.data() + at, count);
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    if (!step(word, at, count)) return false;
    std::memcpy(bytes, &word, sizeof word);
    std::memcpy(out + at, bytes, count);
    return true;
}

}  // namespace

void assignNameKey(std::string& key, std::string_view name) {
    name = trimmed(name);
    // The key is never longer than the trimmed name: written in place.
    key.resize(name.size());
    char* const start = key.data();
    if (writePlainKey(name, start)) return;
    char* out = start;
    bool skipped = false;
    for (char c : name) {
        if (isSpaceOrTab(c)) {
            skipped = true;
            continue;
        }
        if (skipped) *out++ = ' ';
        skipped = false;
        *out++ = lowerAscii(c);
    }
    key.resize(static_cast<std::size_t>(out - start));
}

std::string nameKey(std::string_view name) {
    std::string key;
    assignNameKey(key, name);
    return key;
}

std::string numberedNameKey(std::string_view name) {
    std::string const key = nameKey(name);
    std::string out;
    out.reserve(key.size());
    for (char c : key) {
        if (c >= '0' && c <= '9') {
            if (out.empty() || out.back() != '#') out.push_back('#');
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::string numberedFieldName(std::string_view pattern, long long number) {
    char digits[24];
    auto const [end, ec] = std::to_chars(digits, digits + sizeof digits, number);
    (void)ec;  // 24 characters always hold a long long
    std::string_view const text(digits, static_cast<std::size_t>(end - digits));
    std::size_t const hole = pattern.find("{}");
    if (hole == std::string_view::npos) return std::string(pattern);
    std::string out;
    out.reserve(pattern.size() + text.size());
    out.append(pattern.substr(0, hole)).append(text).append(pattern.substr(hole + 2));
    return out;
}

}  // namespace vastrel::datafile
