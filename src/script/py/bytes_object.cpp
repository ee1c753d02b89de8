// The operations of bytes beyond the literal object itself.

#include "script/py/bytes_object.h"

#include <fmt/format.h>

namespace vastrel::script::py {

void appendBytesRepr(std::string_view bytes, std::string& out) {
    bool const useDouble = bytes.find('\'') != std::string_view::npos && bytes.find('"') == std::string_view::npos;
    char const quote = useDouble ? '"' : '\'';
    out += 'b';
    out += quote;
    for (char c : bytes) {
        auto const b = static_cast<unsigned char>(c);
        if (c == quote || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (b < 0x20 || b >= 0x7F) {
            out += fmt::format("\\x{:02x}", b);
        } else {
            out += c;
        }
    }
    out += quote;
}

}  // namespace vastrel::script::py
