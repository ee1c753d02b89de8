#pragma once
// The operations of bytes beyond the literal object itself: its repr.

#include <string>
#include <string_view>

namespace vastrel::script::py {

// b'...' as repr writes it: printable ASCII as is, \t \n \r \\ and the
// quote escaped, every other byte as \xhh.
void appendBytesRepr(std::string_view bytes, std::string& out);

}  // namespace vastrel::script::py
