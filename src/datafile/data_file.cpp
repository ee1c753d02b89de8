#include "datafile/data_file.h"

#include "core/text_encoding.h"
#include "datafile/latin1.h"
#include "datafile/names.h"

#include <cstring>
#include <fstream>
#include <limits>

namespace vastrel::datafile {
namespace {

// Walks the text line by line, splitting at LF only; the CR of a CR LF end
// stays in the line and is trimmed away with the other blanks.
class LineCursor {
public:
    explicit LineCursor(std::string_view text) noexcept : text_(text) {}

    // The next line, or false after the last one. A final LF gives an empty
    // last line, as does an empty text.
    bool next(std::string_view& line) noexcept {
        if (done_) return false;
        char const* start = text_.data() + pos_;
        std::size_t const left = text_.size() - pos_;
        auto const* lf = left == 0 ? nullptr : static_cast<char const*>(std::memchr(start, '\n', left));
        if (lf == nullptr) {
            line = std::string_view(start, left);
            pos_ = text_.size();
            done_ = true;
        } else {
            line = std::string_view(start, static_cast<std::size_t>(lf - start));
            pos_ += line.size() + 1;
        }
        if (number_ < std::numeric_limits<std::int32_t>::max()) ++number_;
        return true;
    }

    [[nodiscard]] bool atEnd() const noexcept { return done_; }
    [[nodiscard]] std::int32_t number() const noexcept { return number_; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    std::int32_t number_ = 0;
    bool done_ = false;
};

bool startsWith(std::string_view text, std::string_view prefix) noexcept {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

void assignFromLatin1(std::string& out, std::string_view bytes) {
    out.clear();
    appendFromLatin1(out, bytes);
}

// A field line found by the first pass over a section, still as bytes of
// the file.
struct FieldLine {
    std::string_view name; // trimmed
    std::string_view raw;  // after ":=", less one final CR
    std::int32_t line;
};

// Finds the field lines of the section up to its "*END*". The records are
// built in a second pass, once their sizes are known, so that every vector is
// allocated once.
void scanSection(LineCursor& cursor, std::vector<FieldLine>& out) {
    std::string_view line;
    while (cursor.next(line)) {
        if (line.size() < 2) continue;
        if (startsWith(trimmed(line), "*END*")) return;
        std::size_t const mark = line.find(":=");
        if (mark == std::string_view::npos) continue;
        std::string_view const name = trimmed(line.substr(0, mark));
        if (name.empty()) continue;
        std::string_view raw = line.substr(mark + 2);
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        out.push_back({name, raw, cursor.number()});
    }
}

void buildRecords(DataFile& file, std::vector<FieldLine> const& lines) {
    if (lines.empty()) return;
    // Names are compared after conversion to UTF-8, as they are stored, so a
    // key with letters beyond ASCII matches itself.
    std::string const recordKey = fromLatin1(lines.front().name);
    std::string converted;
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view name = lines[i].name;
        if (!isAscii(name)) {
            assignFromLatin1(converted, name);
            name = converted;
        }
        if (i == 0 || sameName(name, recordKey)) starts.push_back(i);
    }
    starts.push_back(lines.size());

    file.records.resize(starts.size() - 1);
    for (std::size_t r = 0; r + 1 < starts.size(); ++r) {
        Record& record = file.records[r];
        record.line = lines[starts[r]].line;
        record.fields.resize(starts[r + 1] - starts[r]);
        for (std::size_t i = starts[r]; i < starts[r + 1]; ++i) {
            Field& field = record.fields[i - starts[r]];
            FieldLine const& source = lines[i];
            assignFromLatin1(field.name, source.name);
            assignFromLatin1(field.value, trimmed(source.raw));
            assignFromLatin1(field.rawValue, source.raw);
            field.line = source.line;
        }
    }
}

void readSection(DataFile& file, LineCursor& cursor) {
    std::vector<FieldLine> lines;
    scanSection(cursor, lines);
    buildRecords(file, lines);
}

void readPlainLines(DataFile& file, std::string_view bytes) {
    LineCursor cursor(bytes);
    std::string_view line;
    while (cursor.next(line)) {
        std::string_view const entry = trimmed(line);
        if (!entry.empty()) file.lines.push_back(fromLatin1(entry));
    }
}

// Writes one line of a file. A line feed inside a text (a value a mod set)
// would otherwise split it and let the value turn into other fields or end
// the section when read back; a CR inside a line is read back as it is.
void appendLine(std::string& out, std::string_view text) {
    std::size_t const start = out.size();
    appendToLatin1(out, text);
    for (std::size_t i = start; i < out.size(); ++i)
        if (out[i] == '\n') out[i] = ' ';
    out.append("\r\n");
}

}  // namespace

Field const* Record::find(std::string_view name) const noexcept {
    for (Field const& field : fields)
        if (sameName(field.name, name)) return &field;
    return nullptr;
}

Field* Record::find(std::string_view name) noexcept {
    for (Field& field : fields)
        if (sameName(field.name, name)) return &field;
    return nullptr;
}

std::string_view Record::recordName() const noexcept {
    return fields.empty() ? std::string_view() : std::string_view(fields.front().value);
}

DataFile parseDataFile(std::string_view bytes, std::string_view name) {
    DataFile file;
    file.name = std::string(name);

    LineCursor cursor(bytes);
    std::string_view line;
    while (cursor.next(line)) {
        std::string_view const text = trimmed(line);
        if (!startsWith(text, "*BEGIN*")) continue;
        // A "*BEGIN*" on the very last line opens nothing: the file is plain.
        if (cursor.atEnd()) break;
        file.sectioned = true;
        readSection(file, cursor);
        return file;
    }
    readPlainLines(file, bytes);
    return file;
}

ReadResult readDataFile(std::filesystem::path const& path) {
    ReadResult result;
    std::error_code ec;
    // A folder opens as a stream on some systems and then reports a size
    // that means nothing: refuse it before reading.
    std::ifstream in;
    if (!std::filesystem::is_directory(path, ec)) in.open(path, std::ios::binary);
    if (!in.is_open()) {
        result.error = "cannot open " + core::pathToUtf8(path);
        return result;
    }
    std::string bytes;
    in.seekg(0, std::ios::end);
    std::streamoff const size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0) {
        bytes.resize(static_cast<std::size_t>(size));
        in.read(bytes.data(), size);
        // A file that shrank while being read keeps what was there.
        bytes.resize(static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) {
        result.error = "cannot open " + core::pathToUtf8(path);
        return result;
    }
    result.file = parseDataFile(bytes, core::pathToUtf8(path.filename()));
    return result;
}

std::string writeDataFile(DataFile const& file, std::string_view header) {
    std::string out;
    if (!file.sectioned) {
        for (std::string const& entry : file.lines) appendLine(out, entry);
        return out;
    }
    if (!header.empty()) appendLine(out, header);
    appendLine(out, "*BEGIN*");
    std::string text;
    for (Record const& record : file.records) {
        appendLine(out, "");
        for (Field const& field : record.fields) {
            text.assign(field.name);
            text.append(field.value.empty() ? " :=" : " := ");
            text.append(field.value);
            appendLine(out, text);
        }
    }
    appendLine(out, "");
    appendLine(out, "*END*");
    return out;
}

}  // namespace vastrel::datafile
