// str objects and the intern table.
#include "script/py/str_object.h"

#include "script/py/dict.h"
#include "script/py/hash.h"
#include "script/py/heap.h"
#include "script/py/rooted.h"

#include <cstring>

namespace vastrel::script::py {
namespace {

// Checked in newStr before the allocation size is added up, so that the text, its terminating zero
// and the sparse index cannot overflow the sum.
constexpr std::uint64_t kMaxBytes = std::uint64_t{1} << 56;

}  // namespace

Type const strType{{&typeType}, "str", type_flags::kNoScan | type_flags::kBaseType, nullptr, nullptr, {}};

// Strict decoding in one pass. The count is written only on success, and empty input succeeds with
// zero.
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
            // The mask picks the top bit of each byte. On a non-ASCII byte the code below decodes
            // one code point, then the outer loop tries eight bytes again.
            if ((eight & 0x8080808080808080u) != 0) break;
            i += 8;
            count += 8;
        }
        // The eight-byte loop can stop exactly at the end, as with 16 ASCII bytes; p[i] would then
        // lie outside the text.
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
            // `least` is the smallest value that needs this length, so a longer spelling than
            // necessary is refused: C0 AF decodes to 0x2F, below 0x80.
            extra = 1, value = c & 0x1F, least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, value = c & 0x0F, least = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, value = c & 0x07, least = 0x10000;
        } else {
            // A continuation byte with no lead before it, or a byte from 0xF8 up.
            return false;
        }
        // n - i counts the lead byte too. E2 82 at the end leaves 2 with extra 2, so the sequence
        // is cut short.
        if (n - i <= extra) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            unsigned const b = p[i + k];
            if ((b & 0xC0) != 0x80) return false;
            value = (value << 6) | (b & 0x3F);
        }
        // E2 82 AC gives 2, then 0x82, then 0x20AC and passes; ED A0 80 gives 0xD800, a surrogate,
        // and fails.
        if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
        i += extra + 1;
        ++count;
    }
    codePoints = count;
    return true;
}

// `bytes` is read again after the allocation, so it must stay valid across a collection. Null
// comes with the reason in `outcome`.
Str* newStr(Heap& heap, std::string_view bytes, StrOutcome& outcome) {
    std::uint64_t codePoints = 0;
    if (!checkUtf8(bytes, codePoints)) {
        outcome = StrOutcome::BadUtf8;
        return nullptr;
    }
    // ASCII text needs no index, since offset and position agree; text shorter than one step is
    // quick to walk.
    bool const indexed = codePoints != bytes.size() && codePoints >= kSparseStep;
    // One 4-byte entry for each started step, plus up to 3 bytes of padding. A length that is an
    // exact multiple of the step leaves the last entry unfilled.
    std::size_t const indexBytes = indexed ? 4 * (codePoints / kSparseStep + 1) + 3 : 0;
    Str* str = bytes.size() < kMaxBytes ? heap.make<Str>(&strType, bytes.size() + 1 + indexBytes) : nullptr;
    if (str == nullptr) {
        outcome = StrOutcome::NoMemory;
        return nullptr;
    }
    if (!bytes.empty()) std::memcpy(str->bytes(), bytes.data(), bytes.size());
    str->bytes()[bytes.size()] = 0;
    str->indexed = indexed ? 1 : 0;
    if (indexed) {
        // Rounds up past the terminating zero to a multiple of 4: 10 bytes put the zero at 10 and
        // the index at 12, 12 bytes put the index at 16.
        auto* index = reinterpret_cast<std::uint32_t*>(str->bytes() + ((bytes.size() + 4) & ~std::size_t{3}));
        std::uint64_t n = 0;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if ((static_cast<unsigned char>(bytes[i]) & 0xC0) == 0x80) continue;
            if (n % kSparseStep == 0) index[n / kSparseStep] = static_cast<std::uint32_t>(i);
            ++n;
        }
    }
    str->byteLength = bytes.size();
    str->length = codePoints;
    // InternTable::find probes with hashText of the raw bytes, so the stored hash must come from
    // the same function.
    str->hash = hashText(bytes);
    str->ascii = codePoints == bytes.size() ? 1 : 0;
    outcome = StrOutcome::Ok;
    return str;
}

Word InternTable::set() const noexcept { return haveRoot_ ? heap_.root(root_) : Word(); }

// Makes the set on first use. After a failure haveRoot_ stays false, so a later call tries again.
bool InternTable::ensureSet() {
    if (haveRoot_) return true;
    // Growing the root list may collect: the new set stays rooted till then.
    Rooted<Table> table(heap_, newTable(heap_, &setType));
    if (table.get() == nullptr) return false;
    // Read before addRoot, because the new root takes the position that is the count now.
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

// Callers must go on with the returned object, which is an earlier equal string if there is one.
// Null means the set could not be made or grown.
Str* InternTable::intern(Str* str) {
    if (str->interned != 0) return str;
    Rooted<Str> kept(heap_, str);
    if (Str* known = find(str->text()); known != nullptr) return known;
    if (!ensureSet()) return nullptr;
    Budget uncharged;
    if (tableSet(heap_, uncharged, set(), kept.word(), Word::none()) != TableOutcome::Ok) return nullptr;
    // Marked only once the set holds it: a mark set before a failed insertion would make the next
    // call return early with a string the set lacks.
    kept->interned = 1;
    return kept.get();
}

// Reuses an interned string but does not intern a new one, so two calls with the same unknown text
// give two objects.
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
    if (interned == nullptr) outcome = StrOutcome::NoMemory;
    return interned;
}

// An index equal to the length gives the byte length. ASCII strings return the index unchanged, so
// the caller keeps it in range.
std::size_t codePointOffset(Str const* s, std::uint64_t index) noexcept {
    if (s->ascii != 0) return static_cast<std::size_t>(index);
    std::string_view const text = s->text();
    std::size_t offset = 0;
    std::uint64_t n = 0;
    // The end position is excluded because its entry may be the unfilled one; it is reached by
    // walking from the start.
    if (std::uint32_t const* sparse = s->sparseIndex(); sparse != nullptr && index < s->length) {
        // For an index of two steps plus 5, entry 2 gives the offset of code point 2 *
        // kSparseStep, and the loop walks the remaining 5.
        offset = sparse[index / kSparseStep];
        n = index - index % kSparseStep;
    }
    for (; n < index && offset < text.size(); ++n) {
        ++offset;
        while (offset < text.size() && (static_cast<unsigned char>(text[offset]) & 0xC0) == 0x80) ++offset;
    }
    return offset;
}

}  // namespace vastrel::script::py
