#pragma once
// The check an OGG Vorbis stream's comment header passes before the decoder
// opens it. The decoder takes the header's vendor and comment lengths as
// they come, and a length near 2^31, or one read past the end of the
// packet, makes it write outside its arena; a stream whose comment header
// does not hold together is refused here instead.

#include <cstdint>
#include <span>

namespace vastrel::client::audiomix {

// 0 when the decoder may read the comment header (or will refuse the
// stream before reaching it); otherwise the decoder's own error code for
// what is wrong: the file ends inside the header (unexpected end of file),
// a length claims more room than the arena (out of memory), or the header's
// lengths or pages do not fit together (invalid setup).
[[nodiscard]] int commentHeaderError(std::span<std::uint8_t const> bytes) noexcept;

}  // namespace vastrel::client::audiomix
