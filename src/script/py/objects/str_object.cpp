// str objects and the intern table.
#include "script/py/objects/str_object.h"

#include "script/py/objects/dict.h"
#include "script/py/objects/hash.h"
#include "script/py/objects/heap.h"
#include "script/py/objects/rooted.h"

#include <algorithm>
#include <cstring>

namespace vastrel::script::py {
namespace {

// Builds immutable-length str objects from raw bytes, from joined parts or by repetition, and
// keeps one shared copy of interned text. The builders share one path: work out the byte and code
// point counts, allocate, copy the bytes, then let finishStr derive the end mark, index, hash and
// flags. Only newStr validates UTF-8, since the others copy from existing strs. InternTable keeps
// its strs in a set that is created on first use and held by a heap root. codePointOffset later
// reads the index that finishStr wrote.
constexpr std::uint64_t kMaxBytes = std::uint64_t{1} << 56;

}  // namespace

Type const strType{{&typeType}, "str", type_flags::kNoScan | type_flags::kBaseType, nullptr, nullptr, {}};

// Writes codePoints only on success; after a false return the caller's value is unchanged.
bool checkUtf8(std::string_view bytes, std::uint64_t& codePoints) noexcept {
    auto const* p = reinterpret_cast<unsigned char const*>(bytes.data());
    std::size_t const n = bytes.size();
    std::uint64_t count = 0;
    std::size_t i = 0;
    while (i < n) {
        // Eight ASCII bytes at a time while they last.
        while (n - i >= 8) {
            std::uint64_t eight = 0;
            std::memcpy(&eight, p + i, sizeof eight);
            // A set top bit marks a non-ASCII byte somewhere in the eight, so the code below takes
            // one character and the block test is tried again after it.
            if ((eight & 0x8080808080808080u) != 0) break;
            i += 8;
            count += 8;
        }
        if (i >= n) break;
        unsigned const c = p[i];
        std::size_t extra = 0;
        std::uint32_t value = 0;
        std::uint32_t least = 0;
        if (c < 0x80) {
            ++i;
            ++count;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1, value = c & 0x1F, least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, value = c & 0x0F, least = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, value = c & 0x07, least = 0x10000;
        } else {
            return false;
        }
        // The lead byte and all its continuation bytes must fit: a three-byte lead with two bytes
        // left gives 2 <= 2 and fails before anything past the end is read.
        if (n - i <= extra) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            unsigned const b = p[i + k];
            if ((b & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            value = (value << 6) | (b & 0x3F);
        }
        // Refuses overlong forms (C0 80 decodes to 0, below 0x80), values past the Unicode range
        // and surrogates (ED A0 80 gives 0xD800).
        if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
        i += extra + 1;
        ++count;
    }
    codePoints = count;
    return true;
}

namespace {

// allocateStr and finishStr must get the same answer here, or the index would be written into room
// that was never reserved.
bool needsIndex(std::uint64_t byteLength, std::uint64_t codePoints) noexcept {
    return codePoints != byteLength && codePoints >= kSparseStep;
}

// Room for a str of this size, its bytes still to be written; null when
// there is none.
Str* allocateStr(Heap& heap, std::uint64_t byteLength, std::uint64_t codePoints) {
    bool const indexed = needsIndex(byteLength, codePoints);
    // One four-byte entry per started step, plus up to three bytes of padding to align the first
    // entry.
    std::uint64_t const indexBytes = indexed ? 4 * (codePoints / kSparseStep + 1) + 3 : 0;
    if (byteLength >= kMaxBytes) return nullptr;
    return heap.make<Str>(&strType, static_cast<std::size_t>(byteLength + 1 + indexBytes));
}

// Completes a str whose bytes are written: the end mark, the sparse index,
// the counts and the hash.
void finishStr(Str* str, std::uint64_t byteLength, std::uint64_t codePoints) {
    std::string_view const bytes(str->bytes(), static_cast<std::size_t>(byteLength));
    str->bytes()[byteLength] = 0;
    bool const indexed = needsIndex(byteLength, codePoints);
    str->indexed = indexed ? 1 : 0;
    if (indexed) {
        // The first multiple of four after the end mark: 7 bytes put the index at offset 8, 8
        // bytes put it at 12.
        auto* index = reinterpret_cast<std::uint32_t*>(str->bytes() + ((byteLength + 4) & ~std::uint64_t{3}));
        std::uint64_t n = 0;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            // Continuation bytes start no character, so n counts code points while i counts bytes.
            if ((static_cast<unsigned char>(bytes[i]) & 0xC0) == 0x80) continue;
            if (n % kSparseStep == 0) index[n / kSparseStep] = static_cast<std::uint32_t>(i);
            ++n;
        }
    }
    str->byteLength = byteLength;
    str->length = codePoints;
    str->hash = hashText(bytes);
    str->ascii = codePoints == byteLength ? 1 : 0;
}

}  // namespace

// The view is read again after the allocation, so its memory must stay valid across it.
Str* newStr(Heap& heap, std::string_view bytes, StrOutcome& outcome) {
    std::uint64_t codePoints = 0;
    if (!checkUtf8(bytes, codePoints)) {
        outcome = StrOutcome::BadUtf8;
        return nullptr;
    }
    Str* str = allocateStr(heap, bytes.size(), codePoints);
    if (str == nullptr) {
        outcome = StrOutcome::NoMemory;
        return nullptr;
    }
    if (!bytes.empty()) std::memcpy(str->bytes(), bytes.data(), bytes.size());
    finishStr(str, bytes.size(), codePoints);
    outcome = StrOutcome::Ok;
    return str;
}

// An empty separator word means none, and a count of zero gives the empty str. The words must be
// strs and stay alive through the allocation.
Str* newJoinedStr(Heap& heap, Word separator, Word const* parts, std::size_t count, StrOutcome& outcome) {
    outcome = StrOutcome::NoMemory;
    std::uint64_t bytes = 0;
    std::uint64_t codePoints = 0;
    Str const* sep = separator.isEmpty() ? nullptr : asStr(separator);
    for (std::size_t i = 0; i < count; ++i) {
        bytes += asStr(parts[i])->byteLength;
        codePoints += asStr(parts[i])->length;
        if (i > 0 && sep != nullptr) {
            bytes += sep->byteLength;
            codePoints += sep->length;
        }
        // Checked on every round, so that the sums stop soon after passing the capacity instead of
        // growing until they wrap.
        if (bytes > heap.capacity()) return nullptr;
    }
    Str* str = allocateStr(heap, bytes, codePoints);
    if (str == nullptr) return nullptr;
    // Objects never move: the parts' bytes are where they were.
    char* at = str->bytes();
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0 && sep != nullptr) {
            std::memcpy(at, sep->bytes(), static_cast<std::size_t>(sep->byteLength));
            at += sep->byteLength;
        }
        Str const* part = asStr(parts[i]);
        std::memcpy(at, part->bytes(), static_cast<std::size_t>(part->byteLength));
        at += part->byteLength;
    }
    finishStr(str, bytes, codePoints);
    outcome = StrOutcome::Ok;
    return str;
}

Str* newRepeatedStr(Heap& heap, Word unit, std::uint64_t times, StrOutcome& outcome) {
    outcome = StrOutcome::NoMemory;
    std::uint64_t const unitBytes = asStr(unit)->byteLength;
    // Dividing avoids an overflowing product: with capacity 100 and a 3-byte unit, 34 times is
    // refused because 34 > 33.
    if (unitBytes != 0 && times > heap.capacity() / unitBytes) return nullptr;
    std::uint64_t const byteLength = unitBytes * times;
    Str* str = allocateStr(heap, byteLength, asStr(unit)->length * times);
    if (str == nullptr) return nullptr;
    // Objects never move, so the unit's bytes are where they were.
    char* bytes = str->bytes();
    // With zero times there is no room for even one unit, so nothing may be copied.
    if (byteLength > 0) std::memcpy(bytes, asStr(unit)->bytes(), static_cast<std::size_t>(unitBytes));
    for (std::uint64_t done = unitBytes; done < byteLength;) {
        // The filled part doubles each round without overlapping its source: 3 bytes five times
        // grows 3, 6, 12, then 15.
        std::uint64_t const copy = std::min(done, byteLength - done);
        std::memcpy(bytes + done, bytes, static_cast<std::size_t>(copy));
        done += copy;
    }
    finishStr(str, byteLength, asStr(unit)->length * times);
    outcome = StrOutcome::Ok;
    return str;
}

Word InternTable::set() const noexcept { return haveRoot_ ? heap_.root(root_) : Word(); }

bool InternTable::ensureSet() {
    if (haveRoot_) return true;
    // Growing the root list may collect: the new set stays rooted till then.
    Rooted<Table> table(heap_, newTable(heap_, &setType));
    if (table.get() == nullptr) return false;
    // Read before addRoot, as the count is then the position the new root takes.
    std::size_t const index = heap_.rootCount();
    if (!heap_.addRoot(table.word())) return false;
    root_ = index;
    haveRoot_ = true;
    return true;
}

std::uint64_t InternTable::size() const noexcept { return haveRoot_ ? asTable(set())->used : 0; }

Str* InternTable::find(std::string_view bytes) const {
    if (!haveRoot_) return nullptr;
    Table const* table = asTable(set());
    Budget uncharged;
    std::int64_t const entry = tableFindText(uncharged, table, hashText(bytes), bytes);
    return entry < 0 ? nullptr : asStr(entryKey(table, static_cast<std::uint64_t>(entry)));
}

// The result may be another str with the same text, so callers must go on with the returned one.
// Null means the set could not be made or extended.
Str* InternTable::intern(Str* str) {
    if (str->interned != 0) return str;
    Rooted<Str> kept(heap_, str);
    if (Str* known = find(str->text()); known != nullptr) return known;
    if (!ensureSet()) return nullptr;
    Budget uncharged;
    if (tableSet(heap_, uncharged, set(), kept.word(), Word::none()) != TableOutcome::Ok) return nullptr;
    // Set only after the insert succeeds; otherwise the early return above would pass off a str
    // that is not in the set.
    kept->interned = 1;
    return kept.get();
}

// A miss creates a str but does not add it to the set.
Str* InternTable::text(std::string_view bytes, StrOutcome& outcome) {
    if (Str* known = find(bytes); known != nullptr) {
        outcome = StrOutcome::Ok;
        return known;
    }
    return newStr(heap_, bytes, outcome);
}

Str* InternTable::internText(std::string_view bytes, StrOutcome& outcome) {
    Str* str = text(bytes, outcome);
    if (str == nullptr || str->interned != 0) return str;
    Str* interned = intern(str);
    // text() has already reported Ok, so the failure has to replace it.
    if (interned == nullptr) outcome = StrOutcome::NoMemory;
    return interned;
}

// For ASCII text the index is returned unchecked; otherwise an index past the end gives the byte
// length.
std::size_t codePointOffset(Str const* s, std::uint64_t index) noexcept {
    if (s->ascii != 0) return static_cast<std::size_t>(index);
    std::string_view const text = s->text();
    std::size_t offset = 0;
    std::uint64_t n = 0;
    // An index equal to the length is left out because its entry may never have been written; the
    // walk then starts from offset 0.
    if (std::uint32_t const* sparse = s->sparseIndex(); sparse != nullptr && index < s->length) {
        offset = sparse[index / kSparseStep];
        // Index 2 * kSparseStep + 5 starts from entry 2 and walks five characters.
        n = index - index % kSparseStep;
    }
    for (; n < index && offset < text.size(); ++n) {
        ++offset;
        while (offset < text.size() && (static_cast<unsigned char>(text[offset]) & 0xC0) == 0x80) ++offset;
    }
    return offset;
}

}  // namespace vastrel::script::py
