#include "datafile/data_file.h"

#include "core/files.h"
#include "core/format.h"
#include "core/text_encoding.h"
#include "datafile/latin1.h"
#include "datafile/names.h"

#include <cstring>
#include <limits>
#include <unordered_map>

namespace vastrel::datafile {
namespace {

using Bytes = std::vector<std::uint8_t>;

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

// A field line of a section, as parts of the file's text.
struct FieldLine {
    std::string_view name; // trimmed
    std::string_view raw;  // after ":=", less one final CR
    std::int32_t line = 0;
};

// The next field line of the section, or false at its "*END*" or the end of
// the text.
bool nextField(LineCursor& cursor, FieldLine& out) noexcept {
    std::string_view line;
    while (cursor.next(line)) {
        if (line.size() < 2) continue;
        if (startsWith(trimmed(line), "*END*")) return false;
        std::size_t const mark = line.find(":=");
        if (mark == std::string_view::npos) continue;
        std::string_view const name = trimmed(line.substr(0, mark));
        if (name.empty()) continue;
        std::string_view raw = line.substr(mark + 2);
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        // A field keeps its sizes in 32 bits; no file that is read (64 MiB
        // at most) comes near, and a longer line is no field.
        if (static_cast<std::size_t>(raw.data() + raw.size() - name.data()) > std::numeric_limits<std::uint32_t>::max())
            continue;
        out = {name, raw, cursor.number()};
        return true;
    }
    return false;
}

// Every byte from 0x80 up becomes its two UTF-8 bytes, in place: the text
// grows at the end and is rewritten from the back, so a large file never
// exists twice. No byte below 0x80 is made, so lines split alike before and
// after.
void latin1ToUtf8InPlace(Bytes& bytes) {
    if (isAscii(std::string_view(reinterpret_cast<char const*>(bytes.data()), bytes.size()))) return;
    std::size_t high = 0;
    for (std::uint8_t b : bytes) high += b >> 7;
    if (high == 0) return;
    std::size_t const size = bytes.size();
    bytes.resize(size + high);
    std::size_t out = bytes.size();
    for (std::size_t i = size; i-- > 0;) {
        std::uint8_t const b = bytes[i];
        if (b < 0x80) {
            bytes[--out] = b;
        } else {
            bytes[--out] = static_cast<std::uint8_t>(0x80 | (b & 0x3F));
            bytes[--out] = static_cast<std::uint8_t>(0xC0 | (b >> 6));
        }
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

// Builds a DataFile over one text that its records then keep alive.
class FileParser {
public:
    static DataFile parse(std::shared_ptr<Bytes const> const& text, std::string_view name) {
        DataFile file;
        file.name = std::string(name);
        std::string_view const bytes(reinterpret_cast<char const*>(text->data()), text->size());
        file.crOnlyLineEnds =
            bytes.find('\n') == std::string_view::npos && bytes.find('\r') != std::string_view::npos;

        LineCursor cursor(bytes);
        std::string_view line;
        while (cursor.next(line)) {
            if (!startsWith(trimmed(line), "*BEGIN*")) continue;
            // A "*BEGIN*" on the very last line opens nothing: the file is plain.
            if (cursor.atEnd()) break;
            file.sectioned = true;
            readSection(file, cursor, text);
            if (text->size() > kCompactedFileSize) compact(file);
            return file;
        }
        readPlainLines(file, bytes);
        return file;
    }

private:
    // The fields of each record are gathered first, so that every record's
    // fields are allocated once, at their size.
    static void readSection(DataFile& file, LineCursor& cursor, std::shared_ptr<Bytes const> const& text) {
        std::vector<FieldLine> pending;
        auto const flush = [&] {
            if (pending.empty()) return;
            Record& record = file.records.emplace_back();
            record.text_ = text;
            record.line = pending.front().line;
            record.fields.reserve(pending.size());
            for (FieldLine const& field : pending) {
                auto const rawStart = static_cast<std::uint32_t>(field.raw.data() - field.name.data());
                record.fields.emplace_back(Field::InFileText{}, field.name.data(),
                                           static_cast<std::uint32_t>(field.name.size()), rawStart,
                                           static_cast<std::uint32_t>(field.raw.size()), field.line);
            }
            pending.clear();
        };
        FieldLine field;
        std::string_view recordKey;
        while (nextField(cursor, field)) {
            if (recordKey.empty()) {
                recordKey = field.name;
            } else if (sameName(field.name, recordKey)) {
                flush();
            }
            pending.push_back(field);
        }
        flush();
        // The records stay while the file is read into its table: no room
        // to spare for a large one.
        file.records.shrink_to_fit();
    }

    // A large file's fields keep only what they show of its text: each
    // field name once (a table repeats the same few dozen names in every
    // record), then every raw value, in a new text that replaces the file's.
    // Lines, blanks, remarks and the names' repetitions go, which is most
    // of a table; a small file is not worth the time.
    static constexpr std::size_t kCompactedFileSize = std::size_t{4} << 20;

    static void compact(DataFile& file) {
        std::unordered_map<std::string_view, std::uint32_t> names;
        std::size_t namesSize = 0;
        std::size_t rawsSize = 0;
        for (Record const& record : file.records) {
            for (Field const& field : record.fields) {
                if (names.try_emplace(field.name(), static_cast<std::uint32_t>(namesSize)).second)
                    namesSize += field.name().size();
                rawsSize += field.rawValue().size();
            }
        }
        // Offsets from a name to a value stay within 32 bits.
        if (namesSize + rawsSize > std::numeric_limits<std::uint32_t>::max()) return;
        auto text = std::make_shared<Bytes>(namesSize + rawsSize);
        char* const base = reinterpret_cast<char*>(text->data());
        for (auto const& [name, offset] : names) name.copy(base + offset, name.size());
        std::size_t at = namesSize;
        for (Record& record : file.records) {
            for (Field& field : record.fields) {
                if (field.owned()) continue; // none is, straight from the parser
                std::string_view const raw = field.rawValue();
                raw.copy(base + at, raw.size());
                std::uint32_t const nameAt = names.find(field.name())->second;
                field.text_ = base + nameAt;
                field.rawStart_ = static_cast<std::uint32_t>(at - nameAt);
                at += raw.size();
            }
        }
        // The names of the map lie in the old text: drop them before it.
        names.clear();
        std::shared_ptr<Bytes const> const shared = std::move(text);
        for (Record& record : file.records) record.text_ = shared;
    }

    static void readPlainLines(DataFile& file, std::string_view bytes) {
        LineCursor cursor(bytes);
        std::string_view line;
        while (cursor.next(line)) {
            std::string_view const entry = trimmed(line);
            if (!entry.empty()) file.lines.emplace_back(entry);
        }
    }
};

static_assert(sizeof(void*) != 8 || sizeof(Field) == 24, "a data set holds millions of fields");

Field::Field(std::string_view name, std::string_view value, std::int32_t line) : line_(line) {
    std::string raw;
    raw.reserve(value.size() + 1);
    raw.append(" ").append(value);
    own(name, raw, {});
}

Field::Field(InFileText, Field const& sameText)
    : text_(sameText.text_), nameSize_(sameText.nameSize_), rawStart_(sameText.rawStart_),
      rawSize_(sameText.rawSize_), line_(sameText.line_) {
    if (sameText.owned()) {
        text_ = "";
        nameSize_ = rawStart_ = rawSize_ = 0;
        own(sameText.name(), sameText.rawValue(), sameText.changedBy());
    }
}

Field::Field(Field const& other) : line_(other.line_) { own(other.name(), other.rawValue(), other.changedBy()); }

Field::Field(Field&& other) : line_(other.line_) {
    if (other.owned()) {
        text_ = other.text_;
        nameSize_ = other.nameSize_;
        rawStart_ = other.rawStart_;
        rawSize_ = other.rawSize_;
        other.text_ = "";
        other.nameSize_ = other.rawStart_ = other.rawSize_ = 0;
    } else {
        // The texts lie in a record's file text, which this field may outlive.
        own(other.name(), other.rawValue(), {});
    }
}

Field& Field::operator=(Field const& other) {
    if (this != &other) {
        line_ = other.line_;
        own(other.name(), other.rawValue(), other.changedBy());
    }
    return *this;
}

Field& Field::operator=(Field&& other) {
    if (this != &other) {
        Field moved(std::move(other));
        release();
        text_ = moved.text_;
        nameSize_ = moved.nameSize_;
        rawStart_ = moved.rawStart_;
        rawSize_ = moved.rawSize_;
        line_ = moved.line_;
        moved.text_ = "";
        moved.nameSize_ = moved.rawStart_ = moved.rawSize_ = 0;
    }
    return *this;
}

Field::~Field() { release(); }

void Field::release() noexcept {
    if (owned()) delete[] (text_ - sizeof(std::uint32_t));
    text_ = "";
    nameSize_ = rawStart_ = rawSize_ = 0;
}

void Field::own(std::string_view name, std::string_view raw, std::string_view changedBy) {
    // The arguments may be this field's own texts: build before releasing.
    auto const changedSize = static_cast<std::uint32_t>(changedBy.size());
    char* block = new char[sizeof changedSize + name.size() + raw.size() + changedBy.size()];
    std::memcpy(block, &changedSize, sizeof changedSize);
    char* text = block + sizeof changedSize;
    // Texts may be empty views without storage.
    name.copy(text, name.size());
    raw.copy(text + name.size(), raw.size());
    changedBy.copy(text + name.size() + raw.size(), changedBy.size());
    release();
    text_ = text;
    nameSize_ = static_cast<std::uint32_t>(name.size()) | kOwnedBit;
    rawStart_ = static_cast<std::uint32_t>(name.size());
    rawSize_ = static_cast<std::uint32_t>(raw.size());
}

std::string_view Field::value() const noexcept { return trimmed(rawValue()); }

std::string_view Field::changedBy() const noexcept {
    if (!owned()) return {};
    std::uint32_t size = 0;
    std::memcpy(&size, text_ - sizeof size, sizeof size);
    return {text_ + rawStart_ + rawSize_, size};
}

void Field::setValue(std::string_view value) {
    std::string raw;
    raw.reserve(value.size() + 1);
    raw.append(" ").append(value);
    own(name(), raw, changedBy());
}

void Field::setChangedBy(std::string_view mod) { own(name(), rawValue(), mod); }

void Field::rename(std::string_view name) { own(name, rawValue(), changedBy()); }

Record::Record(Record const& other) : line(other.line), addedBy(other.addedBy), text_(other.text_) {
    fields.reserve(other.fields.size());
    for (Field const& field : other.fields) fields.emplace_back(Field::InFileText{}, field);
}

Record& Record::operator=(Record const& other) {
    if (this != &other) *this = Record(other);
    return *this;
}

Field const* Record::find(std::string_view name) const noexcept {
    for (Field const& field : fields)
        if (sameName(field.name(), name)) return &field;
    return nullptr;
}

Field* Record::find(std::string_view name) noexcept {
    for (Field& field : fields)
        if (sameName(field.name(), name)) return &field;
    return nullptr;
}

std::string_view Record::recordName() const noexcept {
    return fields.empty() ? std::string_view() : fields.front().value();
}

namespace {

DataFile parseOwnedBytes(Bytes bytes, std::string_view name) {
    latin1ToUtf8InPlace(bytes);
    auto const text = std::make_shared<Bytes const>(std::move(bytes));
    return FileParser::parse(text, name);
}

std::string cannotOpen(std::filesystem::path const& path) {
    std::string text = "cannot open " + core::pathToUtf8(path);
    std::error_code error;
    std::uintmax_t const size = std::filesystem::file_size(path, error);
    if (!error && size > kDataFileSizeLimit)
        core::formatTo(text, ": it has {} bytes, more than a data-set file may have ({})", size, kDataFileSizeLimit);
    return text;
}

}  // namespace

DataFile parseDataFile(std::string_view bytes, std::string_view name) {
    return parseOwnedBytes(Bytes(bytes.begin(), bytes.end()), name);
}

ReadResult readDataFile(std::filesystem::path const& path) {
    ReadResult result;
    // The reader refuses anything but a regular file before it opens it, so
    // a pipe or a device never blocks or streams without end.
    auto read = core::readFileBytes(path, kDataFileSizeLimit);
    if (!read) {
        result.error = cannotOpen(path);
        return result;
    }
    result.file = parseOwnedBytes(std::move(read).value(), core::pathToUtf8(path.filename()));
    return result;
}

core::Result<std::string, std::string> writeDataFile(DataFile const& file, std::string_view header) {
    using Written = core::Result<std::string, std::string>;
    std::string out;
    if (!file.sectioned) {
        for (std::string const& entry : file.lines) {
            // Written, such an entry is a line above others, which reads back
            // as the start of a data section: the file would change.
            if (startsWith(trimmed(entry), "*BEGIN*"))
                return Written::failure(core::format(
                    "{}: a list of lines cannot hold the line '{}': written back, it would begin a data section",
                    file.name, entry));
            appendLine(out, entry);
        }
        return Written::success(std::move(out));
    }
    if (!header.empty()) appendLine(out, header);
    appendLine(out, "*BEGIN*");
    std::string text;
    for (Record const& record : file.records) {
        appendLine(out, "");
        for (Field const& field : record.fields) {
            if (startsWith(trimmed(field.name()), "*END*"))
                return Written::failure(core::format(
                    "{}: a field cannot be named '{}': written back, it would end the data section", file.name,
                    field.name()));
            std::string_view const value = field.value();
            text.assign(field.name());
            text.append(value.empty() ? " :=" : " := ");
            text.append(value);
            appendLine(out, text);
        }
    }
    appendLine(out, "");
    appendLine(out, "*END*");
    return Written::success(std::move(out));
}

}  // namespace vastrel::datafile
