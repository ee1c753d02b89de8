/*
 * Renders a value as short text by walking it recursively and appending to one string shared by
 * all levels. The walk stops soon after the text passes the limit, and that excess is also the
 * only sign that something was cut: finishing then trims to the limit and adds the dots.
 */
#include "script/preview.h"

#include <charconv>
#include <string_view>

namespace vastrel::script {
namespace {

class PreviewWriter {
public:
    explicit PreviewWriter(std::size_t limit) : limit_(limit) {}

    void write(Value const& value) {
        if (full()) return;
        switch (value.kind()) {
        case ValueKind::Null:
            text_ += "null";
            break;
        case ValueKind::Bool:
            text_ += value.asBool() ? "true" : "false";
            break;
        case ValueKind::Int: {
            // The longest 64-bit value, -9223372036854775808, takes 20 characters, so the
            // conversion cannot run out of room.
            char digits[24];
            auto const end = std::to_chars(digits, digits + sizeof digits, value.asInt()).ptr;
            text_.append(digits, end);
            break;
        }
        case ValueKind::String:
            text_ += '"';
            appendCapped(value.asString());
            text_ += '"';
            break;
        case ValueKind::List: {
            text_ += '[';
            bool first = true;
            for (Value const& element : value.list()) {
                if (!first) text_ += ", ";
                first = false;
                write(element);
                // Leaves without the closing bracket, which would lie past the cut anyway; each
                // enclosing level returns the same way.
                if (full()) return;
            }
            text_ += ']';
            break;
        }
        case ValueKind::Map: {
            text_ += '{';
            bool first = true;
            for (Entry const& entry : value.map()) {
                if (!first) text_ += ", ";
                first = false;
                appendCapped(entry.key);
                text_ += ": ";
                write(entry.value);
                if (full()) return;
            }
            text_ += '}';
            break;
        }
        }
    }

    std::string finish() && {
        if (text_.size() > limit_) {
            text_.resize(limit_);
            text_ += "...";
        }
        return std::move(text_);
    }

private:
    // Strictly greater: a text of exactly `limit_` bytes is complete and gets no dots.
    [[nodiscard]] bool full() const noexcept { return text_.size() > limit_; }

    // Only the first limit + 1 bytes can ever show, so a long text is not
    // copied whole just to be cut.
    void appendCapped(std::string_view part) {
        if (full()) return;
        std::size_t room = limit_ - text_.size();
        // With limit 5 and 3 bytes written, room is 2. A 10-byte part gets 3, making 6 bytes and
        // so marking the cut; a 2-byte part fits exactly and marks nothing.
        if (room < part.size()) ++room;
        text_.append(part.substr(0, room));
    }

    std::size_t limit_;
    std::string text_;
};

}  // namespace

std::string preview(Value const& value, std::size_t limit) {
    PreviewWriter writer(limit);
    writer.write(value);
    return std::move(writer).finish();
}

}  // namespace vastrel::script
