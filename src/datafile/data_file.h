#pragma once
// One classic data-set text file: either records of "name := value" fields
// between a "*BEGIN*" line and an "*END*" line, or a plain list of lines.
// Everything read remembers where it came from, so that every message about
// a value can point the modder at its file and line.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::datafile {

struct Field {
    std::string name;      // trimmed text before ":="
    std::string value;     // trimmed text after ":=", what the readers read
    std::int32_t line = 0; // 1-based line in its file
    std::string rawValue;  // the value as written, blanks kept, no final CR
    std::string changedBy; // the mod that changed the value; empty when parsed
};

struct Record {
    std::vector<Field> fields; // file order; names may repeat
    std::int32_t line = 0;     // line of the first field
    std::string addedBy;       // the mod that added the whole record

    // The first field whose name is sameName to `name`, or null. Marks nothing.
    [[nodiscard]] Field const* find(std::string_view name) const noexcept;
    [[nodiscard]] Field* find(std::string_view name) noexcept;

    // The value of the first field, which names the record in messages.
    [[nodiscard]] std::string_view recordName() const noexcept;
};

struct DataFile {
    std::string name;            // file-name part of its path, as shown in messages
    std::string source;          // where it came from when not the installation
    bool sectioned = false;      // it had a "*BEGIN*" data section
    std::vector<Record> records; // sectioned files only
    std::vector<std::string> lines; // plain files only: trimmed, non-blank
};

// Never fails: lines that fit no form are ignored.
[[nodiscard]] DataFile parseDataFile(std::string_view bytes, std::string_view name);

struct ReadResult {
    std::optional<DataFile> file; // set when the file could be read
    std::string error;            // "cannot open {}" otherwise

    [[nodiscard]] bool ok() const noexcept { return file.has_value(); }
};

// Reads the whole file as bytes and parses it under its file-name part.
[[nodiscard]] ReadResult readDataFile(std::filesystem::path const& path);

// The file's text as the data set writes it: ISO 8859-1, CR LF line ends,
// `header` as a first line of a sectioned file when it is not empty.
[[nodiscard]] std::string writeDataFile(DataFile const& file, std::string_view header);

}  // namespace vastrel::datafile
