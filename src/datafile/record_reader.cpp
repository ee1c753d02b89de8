/*
 * Reads the fields of one record by name, converts their values, and keeps account of which fields
 * were asked for. The constructor hashes the field names, find looks a name up by hash, and field
 * marks what it finds as read; the typed readers go through field and then parse the value. Bad
 * input does not stop a reader: it adds a message to the shared Problems and gives a fallback or
 * leaves the entry out. When the reader is destroyed, the fields still unmarked are reported as
 * unread, so all reading must be done by then.
 */
#include "datafile/record_reader.h"

#include "core/format.h"
#include "datafile/names.h"
#include "datafile/numbers.h"
#include "datafile/numbered_fields.h"

#include <algorithm>
#include <limits>

namespace vastrel::datafile {
namespace {

bool fitsInt32(std::int64_t v) noexcept {
    return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}

// Only the space is stripped, so a tab at either end stays. The result is a view into the caller's
// text.
std::string_view stripSpaces(std::string_view text) noexcept {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Records up to this many fields are searched field by field; larger ones
// (a damaged or hostile file) through their fields ordered by hash.
constexpr std::size_t kScannedFields = 64;

// A hash of the nameKey of `name`, made without building the key, so that
// names that are sameName hash alike: a Fletcher sum of its letters and
// signs (blanks left out, ASCII letters lowered) with their count. It runs
// for every field of a data set and every field asked for, so it is kept to
// additions; names that differ but hash alike are told apart by comparing.
std::uint64_t nameHash(std::string_view name) noexcept {
    // The running sum of sums makes the order of letters count: "ab" gives sums 97 and 195, so
    // 292, while "ba" gives 98 and 195, so 293. Unsigned overflow just wraps, the same way for
    // equal names.
    std::uint32_t sum = 0;
    std::uint32_t sumOfSums = 0;
    std::uint32_t count = 0;
    for (char c : name) {
        // Blanks must not count, since runs of different length may still be the same name. "a b"
        // and "ab" therefore hash alike and are told apart by matches.
        if (isBlank(c)) continue;
        auto b = static_cast<unsigned char>(c);
        // Without a branch: the cast wraps characters below 'A' to large values, so the test holds
        // for 'A' to 'Z' only and sets bit 32 for them (65 becomes 97).
        b |= static_cast<unsigned char>((static_cast<unsigned char>(b - 'A') < 26u) << 5);
        sum += b;
        sumOfSums += sum;
        ++count;
    }
    return (std::uint64_t{sumOfSums} << 32) ^ (std::uint64_t{sum} << 16) ^ count;
}

// sameName, asked first whether the names are spelled alike, as the names
// a reader asks for nearly always are in the file.
bool matches(std::string_view fieldName, std::string_view name) noexcept {
    return fieldName == name || sameName(fieldName, name);
}

}  // namespace

RecordReader::RecordReader(DataFile const& file, Record const& record, Problems& problems)
    : file_(file), record_(record), problems_(problems) {
    std::size_t const count = record.fields.size();
    // These two pointers refer to the reader's own members or to its vectors, so the vectors must
    // not be resized after this setup.
    readWords_ = &inlineRead_;
    nameHashes_ = inlineHashes_.data();
    if (count > kInlineFields) {
        // Rounded up to whole 64-bit words: 64 fields need one word, 65 need two.
        heapRead_.assign((count + 63) / 64, 0);
        readWords_ = heapRead_.data();
        heapHashes_.resize(count);
        nameHashes_ = heapHashes_.data();
    }
    for (std::size_t i = 0; i < count; ++i) nameHashes_[i] = nameHash(record.fields[i].name());
    if (count > kScannedFields) {
        byHash_.resize(count);
        for (std::size_t i = 0; i < count; ++i) byHash_[i] = static_cast<std::uint32_t>(i);
        // Positions are sorted and nameHashes_ stays in record order. The tie on position is
        // needed because std::sort does not keep equal elements in order, and find relies on file
        // order within one hash.
        std::sort(byHash_.begin(), byHash_.end(), [this](std::uint32_t a, std::uint32_t b) {
            return nameHashes_[a] != nameHashes_[b] ? nameHashes_[a] < nameHashes_[b] : a < b;
        });
    }
}

// Gives the first field of that name, or null. It marks nothing as read.
Field const* RecordReader::find(std::string_view name) const noexcept {
    std::uint64_t const hash = nameHash(name);
    // byHash_ is filled only above kScannedFields, so empty means a small record, or one with no
    // fields.
    if (byHash_.empty()) {
        for (std::size_t i = 0; i < record_.fields.size(); ++i)
            if (nameHashes_[i] == hash && matches(record_.fields[i].name(), name)) return &record_.fields[i];
        return nullptr;
    }
    // Equal names hash alike, and fields of one hash are in file order, so
    // the first that matches is the first of its name in the record.
    auto it = std::lower_bound(byHash_.begin(), byHash_.end(), hash,
                               [this](std::uint32_t i, std::uint64_t h) { return nameHashes_[i] < h; });
    for (; it != byHash_.end() && nameHashes_[*it] == hash; ++it)
        if (matches(record_.fields[*it].name(), name)) return &record_.fields[*it];
    return nullptr;
}

// The report is written into the caller's Problems here, so that object must outlive the reader.
RecordReader::~RecordReader() {
    try {
        reportUnread();
    } catch (...) {
        // Only an allocation can fail here; losing a count beats terminating.
    }
}

void RecordReader::reportUnread() const {
    // Since find stops at the first field of a name, a later duplicate stays unread and is counted
    // here even when the first was read.
    for (std::size_t i = 0; i < record_.fields.size(); ++i) {
        if (isRead(i)) continue;
        Field const& field = record_.fields[i];
        ++problems_.unreadFields[core::format("{}: {}", file_.name, field.name())];
        if (!field.changedBy().empty())
            problems_.unreadModFields.push_back({file_.name, std::string(record_.recordName()),
                                                 std::string(field.name()), std::string(field.changedBy())});
    }
}

void RecordReader::markRead(Field const& field) noexcept {
    // The position comes from pointer arithmetic, so the field must be an element of
    // record_.fields itself, not a copy.
    setRead(static_cast<std::size_t>(&field - record_.fields.data()));
}

// Asking this does not count as reading: a field only tested for is still reported as unread.
bool RecordReader::has(std::string_view name) const noexcept { return find(name) != nullptr; }

// A null result is possible whether or not the field is optional; `optional` only silences the
// error. A found field counts as read even if its value later fails to parse.
Field const* RecordReader::field(std::string_view name, bool optional) {
    Field const* found = find(name);
    if (found != nullptr) {
        markRead(*found);
    } else if (!optional) {
        error(core::format("missing field '{}'", name));
    }
    return found;
}

std::string RecordReader::text(std::string_view name, bool optional) {
    Field const* f = field(name, optional);
    return f != nullptr ? std::string(f->value()) : std::string();
}

std::int64_t RecordReader::integer64(std::string_view name, bool optional, std::int64_t fallback) {
    Field const* f = field(name, optional);
    // An empty value takes the fallback without an error, even for a required field.
    if (f == nullptr || f->value().empty()) return fallback;
    if (auto const value = parseInteger(f->value())) return *value;
    problems_.errors.push_back(
        core::format("{}: '{}' should be a whole number, not '{}'", fieldOrigin(*f), f->name(), f->value()));
    return fallback;
}

std::int32_t RecordReader::integer(std::string_view name, bool optional, std::int32_t fallback) {
    // The fallback passes through integer64 and always fits, so only a parsed value can fail the
    // range check: 3000000000 gives an error and the fallback.
    std::int64_t const value = integer64(name, optional, fallback);
    if (fitsInt32(value)) return static_cast<std::int32_t>(value);
    error(core::format("'{}' is out of range", name));
    return fallback;
}

bool RecordReader::flag(std::string_view name, bool optional, bool fallback) {
    Field const* f = field(name, optional);
    if (f == nullptr || f->value().empty()) return fallback;
    if (auto const value = parseBool(f->value())) return *value;
    problems_.errors.push_back(
        core::format("{}: '{}' should be True or False, not '{}'", fieldOrigin(*f), f->name(), f->value()));
    return fallback;
}

std::vector<std::string> RecordReader::list(std::string_view name, char separator, bool optional) {
    std::vector<std::string> pieces;
    Field const* f = field(name, optional);
    if (f == nullptr) return pieces;
    std::string_view rest = f->value();
    // Empty pieces are dropped: "a; b;;c" cut at ';' gives a, b and c. With no separator left, cut
    // is npos and the substr takes the whole rest.
    while (!rest.empty()) {
        std::size_t const cut = rest.find(separator);
        std::string_view const piece = stripSpaces(rest.substr(0, cut));
        if (!piece.empty()) pieces.emplace_back(piece);
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
    }
    return pieces;
}

// Rejected entries are left out, so later ones move up: "1, x 3" gives 1 and 3 with one error for
// 'x'. A number beyond 32 bits gets the same error.
std::vector<std::int32_t> RecordReader::integerList(std::string_view name, bool optional) {
    std::vector<std::int32_t> numbers;
    Field const* f = field(name, optional);
    if (f == nullptr) return numbers;
    auto const isSeparator = [](char c) { return c == ' ' || c == '\t' || c == ','; };
    std::string_view const value = f->value();
    std::size_t i = 0;
    while (i < value.size()) {
        if (isSeparator(value[i])) {
            ++i;
            continue;
        }
        // value[i] is no separator here, so the token has at least one character and the loop
        // moves on each time.
        std::size_t end = i;
        while (end < value.size() && !isSeparator(value[end])) ++end;
        std::string_view const token = value.substr(i, end - i);
        auto const number = parseInteger(token);
        if (number && fitsInt32(*number)) {
            numbers.push_back(static_cast<std::int32_t>(*number));
        } else {
            problems_.errors.push_back(
                core::format("{}: '{}' has a non-numeric entry '{}'", fieldOrigin(*f), f->name(), token));
        }
        i = end;
    }
    return numbers;
}

std::vector<std::pair<std::string, std::string>> RecordReader::unreadFields() {
    std::vector<std::pair<std::string, std::string>> out;
    for (std::size_t i = 0; i < record_.fields.size(); ++i) {
        if (isRead(i)) continue;
        // Handing a field out marks it as read, so a second call returns nothing new and the
        // destructor does not report it.
        setRead(i);
        out.emplace_back(record_.fields[i].name(), record_.fields[i].value());
    }
    return out;
}

std::vector<std::int64_t> RecordReader::presentNumbers(std::initializer_list<std::string_view> patterns,
                                                       std::int64_t limit) const {
    return numberedFieldsPresent(record_, patterns, limit);
}

std::int64_t RecordReader::highestNumber(std::initializer_list<std::string_view> patterns) const {
    return highestNumberedField(record_, patterns);
}

std::int64_t RecordReader::countedEntries(std::string_view countField, std::int64_t count,
                                          std::initializer_list<std::string_view> patterns) {
    if (count <= 0) return 0;
    // One entry is always within reach, so the common single entry needs no
    // search of the record.
    if (count == 1) return 1;
    std::int64_t const present = highestNumber(patterns);
    // Compared as count - 1 because present + 1 could overflow. With entries up to 3, a count of 4
    // passes unchanged, while 10 is reported and becomes 4.
    if (count - 1 <= present) return count;
    error(core::format("'{}' is {}, but the record has entries only up to {}; the rest are not read",
                       countField, count, present));
    return present + 1;
}

std::vector<std::int64_t> RecordReader::numberedEntries(std::string_view countField, std::int64_t count,
                                                        std::initializer_list<std::string_view> patterns) {
    // With a count of 9 and numbers 1, 2, 4 and 8 present, the result is 1, 2, 3, 4, 8, 9: the
    // single gap at 3 is filled, 5 to 7 are reported as missing, and 9 is the one entry past the
    // highest.
    std::vector<std::int64_t> entries;
    if (count <= 0) return entries;
    if (count == 1) return {1};
    std::vector<std::int64_t> const present = presentNumbers(patterns, count);
    std::int64_t const highest = present.empty() ? 0 : present.back();
    std::int64_t const last = std::min(count, highest + 1);
    if (count > last)
        error(core::format("'{}' is {}, but the record has entries only up to {}; the rest are not read",
                           countField, count, highest));
    // Each number present adds at most itself and one filled gap, and the final entry adds one
    // more.
    entries.reserve(present.size() * 2 + 1);
    std::int64_t expected = 1;
    auto const reach = [&](std::int64_t number) {
        if (number - expected == 1) {
            entries.push_back(expected);
        } else if (number - expected > 1) {
            error(core::format("'{}' is {}, but its entries {} to {} are missing; they are not read", countField,
                               count, expected, number - 1));
        }
        entries.push_back(number);
        expected = number + 1;
    };
    for (std::int64_t number : present) reach(number);
    if (highest < last) reach(last);
    return entries;
}

std::string RecordReader::origin() const {
    std::string_view const recordName = record_.recordName();
    if (!record_.addedBy.empty()) return core::format("{} [{}] ({})", file_.name, recordName, record_.addedBy);
    std::string text = file_.source.empty()
                           ? core::format("{}:{} [{}]", file_.name, record_.line, recordName)
                           : core::format("{}:{} [{}] ({})", file_.name, record_.line, recordName, file_.source);
    Field const* changed = nullptr;
    // The loop runs to the end on purpose of the result: with several changed fields, the last one
    // in the record names the mod.
    for (Field const& field : record_.fields)
        if (!field.changedBy().empty()) changed = &field;
    if (changed != nullptr) core::formatTo(text, " (changed by {})", changed->changedBy());
    return text;
}

std::string RecordReader::fieldOrigin(Field const& field) const {
    // The mod that changed the field comes before the one that added the record; a file line is
    // given only when neither applies.
    if (!field.changedBy().empty())
        return core::format("{} [{}] ({})", file_.name, record_.recordName(), field.changedBy());
    if (!record_.addedBy.empty()) return origin();
    return file_.source.empty() ? core::format("{}:{}", file_.name, field.line())
                                : core::format("{}:{} ({})", file_.name, field.line(), file_.source);
}

// Places the message at the record; the readers that reject a value use fieldOrigin instead, to
// point at the field.
void RecordReader::error(std::string_view message) {
    problems_.errors.push_back(core::format("{}: {}", origin(), message));
}

void RecordReader::warning(std::string_view message) {
    problems_.warnings.push_back(core::format("{}: {}", origin(), message));
}

}  // namespace vastrel::datafile
