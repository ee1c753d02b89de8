/*
 * Keeps the path as one growing string with the first error beside it. Entering a key or element
 * notes the old length, and the returned guard cuts the path back to it.
 */
#include "sdk/codec/decode_context.h"

#include "core/format.h"

#include <utility>

namespace vastrel::sdk {

std::string CodecError::text() const {
    if (path.empty()) return message;
    return core::format("{}: {}", path, message);
}

bool DecodeContext::fail(std::string message) {
    if (!error_) error_ = CodecError{path_, std::move(message)};
    return false;
}

PathGuard DecodeContext::enterKey(std::string_view key) {
    // Measured before the dot goes in: entering "b" under "a" gives "a.b", later cut back to
    // length 1.
    std::size_t const length = path_.size();
    if (!path_.empty()) path_ += '.';
    path_ += key;
    return PathGuard(path_, length);
}

PathGuard DecodeContext::enterIndex(std::size_t index) {
    std::size_t const length = path_.size();
    core::formatTo(path_, "[{}]", index);
    return PathGuard(path_, length);
}

CodecError DecodeContext::takeError() {
    if (error_) return std::move(*error_);
    return CodecError{path_, "invalid value"};
}

}  // namespace vastrel::sdk
