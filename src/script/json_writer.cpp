#include "core/format.h"
#include "core/text_encoding.h"
#include "core/utf8.h"
#include "script/json.h"

#include <array>
#include <charconv>
#include <vector>

namespace vastrel::script {
namespace {

// What a byte of a text becomes inside quotes: 0 copied as it is, 1 the
// start of a UTF-8 sequence to check, otherwise the letter of its short
// escape, or 'u' for the \u form.
constexpr std::array<char, 256> kEscapes = [] {
    std::array<char, 256> table{};
    for (int c = 0; c < 0x20; ++c) table[c] = 'u';
    table['\b'] = 'b';
    table['\t'] = 't';
    table['\n'] = 'n';
    table['\f'] = 'f';
    table['\r'] = 'r';
    table['"'] = '"';
    table['\\'] = '\\';
    for (int c = 0x80; c < 0x100; ++c) table[c] = 1;
    return table;
}();

// Appends to one output text. On a bad text the recursion unwinds and each
// level adds its step to `steps_`, so the path of the offending part is
// only built when there is one.
class Writer {
public:
    explicit Writer(bool indent) : indent_(indent) {}

    Result<std::string, std::string> run(Value const& value) {
        if (write(value, 0)) return Result<std::string, std::string>::success(std::move(out_));
        std::string path = "the value";
        for (auto step = steps_.rbegin(); step != steps_.rend(); ++step) path += *step;
        // A bad key sits in its own step; the message itself must stay valid
        // UTF-8 to be logged or sent on.
        path = core::narrowToUtf8(core::widenUtf8(path));
        return Result<std::string, std::string>::failure(core::format("{} is not valid UTF-8 text", path));
    }

private:
    bool write(Value const& value, std::size_t level) {
        switch (value.kind()) {
        case ValueKind::Null:
            out_ += "null";
            return true;
        case ValueKind::Bool:
            out_ += value.asBool() ? "true" : "false";
            return true;
        case ValueKind::Int: {
            char digits[24];
            auto const end = std::to_chars(digits, digits + sizeof digits, value.asInt()).ptr;
            out_.append(digits, end);
            return true;
        }
        case ValueKind::String:
            return writeString(value.asString());
        case ValueKind::List:
            return writeList(value.list(), level);
        case ValueKind::Map:
            return writeMap(value.map(), level);
        }
        return true;
    }

    bool writeList(Value::List const& items, std::size_t level) {
        out_ += '[';
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i > 0) out_ += ',';
            breakLine(level + 1);
            if (!write(items[i], level + 1)) {
                steps_.push_back(core::format("[{}]", i));
                return false;
            }
        }
        if (!items.empty()) breakLine(level);
        out_ += ']';
        return true;
    }

    bool writeMap(Value::Map const& entries, std::size_t level) {
        out_ += '{';
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (i > 0) out_ += ',';
            breakLine(level + 1);
            Entry const& entry = entries[i];
            if (!writeString(entry.key)) {
                steps_.push_back(core::format("['{}']", entry.key));
                return false;
            }
            out_ += indent_ ? ": " : ":";
            if (!write(entry.value, level + 1)) {
                steps_.push_back(core::format("['{}']", entry.key));
                return false;
            }
        }
        if (!entries.empty()) breakLine(level);
        out_ += '}';
        return true;
    }

    void breakLine(std::size_t level) {
        if (!indent_) return;
        out_ += '\n';
        out_.append(2 * level, ' ');
    }

    bool writeString(std::string_view text) {
        out_ += '"';
        std::size_t runStart = 0;
        std::size_t pos = 0;
        while (pos < text.size()) {
            auto const byte = static_cast<unsigned char>(text[pos]);
            char const escape = kEscapes[byte];
            if (escape == 0) {
                ++pos;
                continue;
            }
            if (escape == 1) {
                core::DecodedCodePoint const d = core::decodeUtf8(text, pos);
                if (!d.valid) return false;
                pos += d.length;
                continue;
            }
            out_.append(text.substr(runStart, pos - runStart));
            if (escape == 'u') {
                core::formatTo(out_, "\\u{:04x}", static_cast<unsigned>(byte));
            } else {
                out_ += '\\';
                out_ += escape;
            }
            runStart = ++pos;
        }
        out_.append(text.substr(runStart));
        out_ += '"';
        return true;
    }

    bool indent_;
    std::string out_;
    std::vector<std::string> steps_;
};

}  // namespace

Result<std::string, std::string> toJson(Value const& value, bool indent) {
    return Writer(indent).run(value);
}

}  // namespace vastrel::script
