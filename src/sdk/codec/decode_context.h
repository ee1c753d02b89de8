#pragma once
// The state of one decoding: the path of the part being decoded, grown and
// cut back in place as decoders enter and leave map keys and list elements,
// and the first refusal. Only the first error is kept: decoding stops there,
// and a later failure on the way out must not replace it.

#include "sdk/codec/codec_error.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vastrel::sdk {

// Cuts the path back to the length it had when a key or element was
// entered, whichever way the decoder leaves.
class PathGuard {
public:
    PathGuard(std::string& path, std::size_t length) noexcept : path_(path), length_(length) {}
    PathGuard(PathGuard const&) = delete;
    PathGuard& operator=(PathGuard const&) = delete;
    ~PathGuard() { path_.resize(length_); }

private:
    std::string& path_;
    std::size_t length_;
};

class DecodeContext {
public:
    // Records the error at the current path unless one is recorded already;
    // always false, so that a decoder can end with `return context.fail(...)`.
    bool fail(std::string message);

    // Appends ".key" (or "key" at the top) to the path until the guard goes.
    [[nodiscard]] PathGuard enterKey(std::string_view key);
    // Appends "[index]" to the path until the guard goes.
    [[nodiscard]] PathGuard enterIndex(std::size_t index);

    [[nodiscard]] std::string const& path() const noexcept { return path_; }
    [[nodiscard]] std::optional<CodecError> const& error() const noexcept { return error_; }

    // The recorded error, or "invalid value" at the current path when a
    // decoder failed without recording one.
    [[nodiscard]] CodecError takeError();

private:
    std::string path_;
    std::optional<CodecError> error_;
};

// Runs `decode(value, context, record)` from `start` in a fresh context: the
// record on success, the first refusal otherwise; a partly decoded record
// never leaves it.
template <typename T, typename Decode, typename Input>
[[nodiscard]] Decoded<T> decodeEntry(Input const& value, T start, Decode&& decode) {
    DecodeContext context;
    if (decode(value, context, start)) return Decoded<T>::success(std::move(start));
    return Decoded<T>::failure(context.takeError());
}

}  // namespace vastrel::sdk
