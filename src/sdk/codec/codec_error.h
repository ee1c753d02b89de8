#pragma once
// The one error of the script-value codec and of the queries that read their
// arguments through it: what was refused (the path into the value) and why.

#include "core/result.h"

#include <string>

namespace vastrel::sdk {

struct CodecError {
    std::string path;     // empty for the value itself
    std::string message;  // what is wrong

    // The message alone for an empty path, else "{path}: {message}".
    [[nodiscard]] std::string text() const;

    friend bool operator==(CodecError const&, CodecError const&) = default;
};

// What a public decoding entry gives: the record, or the first refusal.
template <typename T>
using Decoded = core::Result<T, CodecError>;

}  // namespace vastrel::sdk
