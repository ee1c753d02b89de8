#pragma once
// The entry counts an archive's end records claim, read before libzip opens
// the archive. libzip builds a record of every central-directory entry while
// opening (some 150 bytes each), so a 1 GiB archive of empty entries would
// cost several GiB before its count could be checked; reading the claim
// first bounds that.

#include <cstdint>
#include <span>

namespace vastrel::mods::detail {

// The largest entry count that any end-of-central-directory record within
// the last 64 KiB (and 22 bytes) of `bytes` claims, taking the zip64 end
// record each one points to, or that lies before its locator, into account.
// Any record that could be the one a reader picks counts, so no choice
// between them can let a larger claim through. 0 when there is none.
[[nodiscard]] std::uint64_t claimedEntryCount(std::span<std::uint8_t const> bytes) noexcept;

}  // namespace vastrel::mods::detail
