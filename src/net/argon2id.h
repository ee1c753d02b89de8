#pragma once
// The Argon2id call behind every password key: version 1.3, one lane, no
// secret key or associated data, a 32-byte tag. Salts of any length from
// 8 bytes up are taken as they are (the password keys use 32).

#include "net/bytes.h"

#include <cstddef>
#include <cstdint>

namespace vastrel::net {

// Writes the Argon2id tag of the password and salt with `memoryKib` blocks of
// 1 KiB and `passes` passes. The work area is allocated in one piece, zeroed,
// and wiped before it is freed. Throws std::bad_alloc when the work area
// cannot be allocated, and std::invalid_argument for what Argon2id itself
// refuses (fewer than 8 blocks, no pass, a salt shorter than 8 bytes); the
// bounds of memory and passes are the caller's to keep.
void argon2id(Bytes32& out, ByteView password, ByteView salt, std::uint32_t memoryKib, std::uint32_t passes);

namespace detail {

// Allocates a work area of `bytes` zeroed bytes that std::free releases, or
// gives null. Replaceable so tests can see an allocation fail; not for
// production use.
using WorkAreaAllocation = void* (*)(std::size_t bytes);
WorkAreaAllocation replaceWorkAreaAllocation(WorkAreaAllocation allocation) noexcept;

}  // namespace detail
}  // namespace vastrel::net
