#pragma once
// The flat view of a classic record: one line per field, a full name built
// from the enclosing groups and a value as text, for the summaries and the
// comparison of classic files.
//
// Values keep a text's bytes exactly as the record holds them, so that two
// files compare byte for byte. The texts come from files of others: whoever
// prints a line writes it through core::escapeControlCharacters, which shows
// control characters and bytes that start no UTF-8 sequence as "\xNN".
// Password fields never show their text.

#include "classicfile/classic_real.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vastrel::classicfile {

class FieldList {
public:
    struct Line {
        std::string name;
        std::string value;
    };

    FieldList() = default;
    // The uses map points into the lines, so a list is moved, never copied.
    FieldList(FieldList const&) = delete;
    FieldList& operator=(FieldList const&) = delete;
    FieldList(FieldList&&) noexcept = default;
    FieldList& operator=(FieldList&&) noexcept = default;

    // Appends a line named from the path: the group names and the name
    // joined by " > ", with " #n" from the second use of a full name on.
    void add(std::string_view name, std::string value);
    void addText(std::string_view text, std::string_view name);
    void addBoolean(bool value, std::string_view name);
    void addNumber(std::int64_t value, std::string_view name);
    void addReal(ClassicReal const& real, std::string_view name);
    // "a password" or "no password", never the text.
    void addPassword(std::string_view password, std::string_view name);
    // The line "{name} count" with the list's size.
    template <typename List>
    void addCount(List const& list, std::string_view name) {
        addCountOf(list.size(), name);
    }
    void addCountOf(std::size_t count, std::string_view name);

    void pushPath(std::string name);
    void popPath();

    void setVersion(std::string version) { version_ = std::move(version); }
    [[nodiscard]] std::string const& version() const noexcept { return version_; }
    // The writers' gate: the version texts compared over four characters.
    [[nodiscard]] bool versionAtLeast(std::string_view gate) const noexcept;

    [[nodiscard]] std::deque<Line> const& lines() const noexcept { return lines_; }

private:
    // Lines never move, so the uses map keys views of their names.
    std::deque<Line> lines_;
    std::vector<std::string> path_;
    std::vector<std::size_t> prefixLengths_;
    std::string prefix_;
    std::unordered_map<std::string_view, std::uint32_t> uses_;
    std::string version_ = "1.95";
};

// Opens a group for the length of a scope.
class FieldGroup {
public:
    FieldGroup(FieldList& list, std::string name) : list_(list) { list_.pushPath(std::move(name)); }
    ~FieldGroup() { list_.popPath(); }
    FieldGroup(FieldGroup const&) = delete;
    FieldGroup& operator=(FieldGroup const&) = delete;

private:
    FieldList& list_;
};

}  // namespace vastrel::classicfile
