#pragma once
// Reads the fields of one record by name. Every typed reader reports a wrong
// value with the place it came from and gives the caller's fallback, so one
// reading of a data set finds all its faults; fields that no reader took are
// counted when the reader goes.

#include "datafile/data_file.h"
#include "datafile/problems.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vastrel::datafile {

class RecordReader {
public:
    // The reader refers to all three and must not outlive them.
    RecordReader(DataFile const& file, Record const& record, Problems& problems);
    ~RecordReader();
    RecordReader(RecordReader const&) = delete;
    RecordReader& operator=(RecordReader const&) = delete;

    [[nodiscard]] DataFile const& file() const noexcept { return file_; }
    [[nodiscard]] Record const& record() const noexcept { return record_; }
    [[nodiscard]] Problems& problems() const noexcept { return problems_; }

    // Whether the record has such a field; marks nothing.
    [[nodiscard]] bool has(std::string_view name) const noexcept;

    // The first matching field, now marked read. When it is absent and not
    // optional: the error "missing field '{}'".
    Field const* field(std::string_view name, bool optional);

    std::string text(std::string_view name, bool optional);
    std::int64_t integer64(std::string_view name, bool optional, std::int64_t fallback);
    std::int32_t integer(std::string_view name, bool optional, std::int32_t fallback);
    bool flag(std::string_view name, bool optional, bool fallback);
    // The value cut at `separator`, each piece stripped of spaces (not tabs),
    // empty pieces dropped.
    std::vector<std::string> list(std::string_view name, char separator, bool optional);
    // The 32-bit numbers of a value separated by spaces, tabs and commas.
    std::vector<std::int32_t> integerList(std::string_view name, bool optional);

    // Every field not yet read, as (name, value) in file order; marks them read.
    std::vector<std::pair<std::string, std::string>> unreadFields();

    // The highest number n for which the record has a field named by one of
    // the patterns with n in place of its "{}" (as numberedFieldName); 0 when
    // there is none. Marks nothing.
    [[nodiscard]] std::int64_t highestNumber(std::initializer_list<std::string_view> patterns) const;

    // Every such number up to `limit`, ascending, each once. Marks nothing.
    [[nodiscard]] std::vector<std::int64_t> presentNumbers(std::initializer_list<std::string_view> patterns,
                                                           std::int64_t limit) const;

    // How many numbered entries to read for a count of `count` taken from the
    // field `countField`: a count from a damaged or hostile file can be far
    // beyond the fields present (2^31), and reading every number up to it
    // costs time and messages per number. Entries are read up to the highest
    // number present plus one more, whose absent fields the caller reports as
    // usual; a count beyond that is reported once here, and the rest are not
    // read. A count of 0 or less gives 0.
    std::int64_t countedEntries(std::string_view countField, std::int64_t count,
                                std::initializer_list<std::string_view> patterns);

    // The numbers of the entries to read for a count of `count` taken from
    // `countField`, ascending, found in one pass over the record: every
    // number up to the count that some field of the patterns uses, a number
    // missing between two of them, and one past the highest (whose absent
    // fields the caller reports as usual). A run of two or more missing
    // numbers is reported here once and not read, and so is a count beyond
    // one past the highest; so one field numbered in the millions costs one
    // message, not one per number. Empty for a count of 0 or less.
    std::vector<std::int64_t> numberedEntries(std::string_view countField, std::int64_t count,
                                              std::initializer_list<std::string_view> patterns);

    // "file:line [record]" and its forms for mods.
    [[nodiscard]] std::string origin() const;
    [[nodiscard]] std::string fieldOrigin(Field const& field) const;

    // Appends "{origin}: {message}".
    void error(std::string_view message);
    void warning(std::string_view message);

private:
    void markRead(Field const& field) noexcept;
    // The first field whose name is sameName to `name`, as Record::find.
    [[nodiscard]] Field const* find(std::string_view name) const noexcept;
    void reportUnread() const;

    DataFile const& file_;
    Record const& record_;
    Problems& problems_;
    [[nodiscard]] bool isRead(std::size_t i) const noexcept { return (readWords_[i >> 6] >> (i & 63)) & 1u; }
    void setRead(std::size_t i) noexcept { readWords_[i >> 6] |= std::uint64_t{1} << (i & 63); }

    // A data set makes one reader for each of its records, and nearly all
    // records are this small: their marks and hashes live in the reader.
    static constexpr std::size_t kInlineFields = 64;

    // One read mark per field of the record.
    std::uint64_t* readWords_ = nullptr;
    std::uint64_t inlineRead_ = 0;
    std::vector<std::uint64_t> heapRead_;
    // A hash of each field's nameKey: a record is searched once per field
    // read, so most names are told apart without comparing them.
    std::uint64_t* nameHashes_ = nullptr;
    std::array<std::uint64_t, kInlineFields> inlineHashes_;
    std::vector<std::uint64_t> heapHashes_;
    std::vector<std::uint32_t> byHash_;
};

}  // namespace vastrel::datafile
