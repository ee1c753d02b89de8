#pragma once
// One classic data-set text file: either records of "name := value" fields
// between a "*BEGIN*" line and an "*END*" line, or a plain list of lines.
// Everything read remembers where it came from, so that every message about
// a value can point the modder at its file and line.
//
// A data set's tables run to millions of fields in a large mod, so a parsed
// field does not copy its texts: it refers to them in the file's text, which
// the records keep alive. A field copied or moved out of its record, made by
// code or changed takes texts of its own, so no field ever outlives its
// texts.

#include "core/result.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::datafile {

class Field {
public:
    Field() noexcept = default;
    // A field that no file holds (a mod's addition, a test): the raw value
    // is written as the data set writes it, a blank and the value.
    Field(std::string_view name, std::string_view value, std::int32_t line = 0);
    Field(Field const& other);
    Field(Field&& other);
    Field& operator=(Field const& other);
    Field& operator=(Field&& other);
    ~Field();

    // The trimmed text before ":=".
    [[nodiscard]] std::string_view name() const noexcept { return {text_, nameSize_ & ~kOwnedBit}; }
    // The trimmed text after ":=": what the readers read.
    [[nodiscard]] std::string_view value() const noexcept;
    // The value as written: blanks kept, no final CR.
    [[nodiscard]] std::string_view rawValue() const noexcept { return {text_ + rawStart_, rawSize_}; }
    // 1-based line in its file; 0 for a field made by code.
    [[nodiscard]] std::int32_t line() const noexcept { return line_; }
    // The mod that changed the value; empty when parsed.
    [[nodiscard]] std::string_view changedBy() const noexcept;

    // A new value; the raw value becomes a blank and the value.
    void setValue(std::string_view value);
    void setChangedBy(std::string_view mod);
    // A new name; the raw value, line and changed-by text stay (a numbered
    // field renumbered).
    void rename(std::string_view name);

    // Made only by the parser and by a record copying its own fields: a
    // field whose texts lie in a file's text that its record keeps alive.
    class InFileText {
        friend struct Record;
        friend class FileParser;
        InFileText() = default;
    };
    Field(InFileText, char const* text, std::uint32_t nameSize, std::uint32_t rawStart, std::uint32_t rawSize,
          std::int32_t line) noexcept
        : text_(text), nameSize_(nameSize), rawStart_(rawStart), rawSize_(rawSize), line_(line) {}
    Field(InFileText, Field const& sameText);

private:
    friend class FileParser;

    // Set in nameSize_ when the texts are the field's own: one block of the
    // changed-by text's length, the name, the raw value and the changed-by
    // text, of which text_ points at the name. A data set holds millions of
    // fields, so a field is kept to 24 bytes.
    static constexpr std::uint32_t kOwnedBit = 0x80000000u;

    [[nodiscard]] bool owned() const noexcept { return (nameSize_ & kOwnedBit) != 0; }
    // Takes texts of its own: copies of these, which may be its current ones.
    void own(std::string_view name, std::string_view raw, std::string_view changedBy);
    void release() noexcept;

    char const* text_ = "";
    std::uint32_t nameSize_ = 0;
    std::uint32_t rawStart_ = 0; // from text_
    std::uint32_t rawSize_ = 0;
    std::int32_t line_ = 0;
};

struct Record {
    std::vector<Field> fields; // file order; names may repeat
    std::int32_t line = 0;     // line of the first field
    std::string addedBy;       // the mod that added the whole record

    Record() = default;
    // A copy shares the file's text with the original.
    Record(Record const& other);
    Record(Record&& other) noexcept = default;
    Record& operator=(Record const& other);
    Record& operator=(Record&& other) noexcept = default;
    ~Record() = default;

    // The first field whose name is sameName to `name`, or null. Marks nothing.
    [[nodiscard]] Field const* find(std::string_view name) const noexcept;
    [[nodiscard]] Field* find(std::string_view name) noexcept;

    // The value of the first field, which names the record in messages.
    [[nodiscard]] std::string_view recordName() const noexcept;

private:
    friend class FileParser;
    std::shared_ptr<void const> text_; // the file's text its parsed fields refer to
};

struct DataFile {
    std::string name;            // file-name part of its path, as shown in messages
    std::string source;          // where it came from when not the installation
    bool sectioned = false;      // it had a "*BEGIN*" data section
    std::vector<Record> records; // sectioned files only
    std::vector<std::string> lines; // plain files only: trimmed, non-blank
    // The file has CR but no LF: its lines, ended by CR only, were read as
    // one line, which its reader may want to explain.
    bool crOnlyLineEnds = false;
};

// Never fails: lines that fit no form are ignored.
[[nodiscard]] DataFile parseDataFile(std::string_view bytes, std::string_view name);

// Far above any data-set file (the classic game's largest is a few MB), and
// low enough that a huge or endless file cannot exhaust memory.
inline constexpr std::uint64_t kDataFileSizeLimit = std::uint64_t{64} << 20;

struct ReadResult {
    std::optional<DataFile> file; // set when the file could be read
    std::string error;            // "cannot open {}" otherwise

    [[nodiscard]] bool ok() const noexcept { return file.has_value(); }
};

// Reads the whole file as bytes and parses it under its file-name part.
// Only a regular file of at most kDataFileSizeLimit bytes is read; a folder,
// a pipe, a device or a socket cannot be opened, and fails at once.
[[nodiscard]] ReadResult readDataFile(std::filesystem::path const& path);

// The file's text as the data set writes it: ISO 8859-1, CR LF line ends,
// `header` as a first line of a sectioned file when it is not empty. Fails
// for a file that the format cannot express, which would read back other
// than it is.
[[nodiscard]] core::Result<std::string, std::string> writeDataFile(DataFile const& file, std::string_view header);

}  // namespace vastrel::datafile
