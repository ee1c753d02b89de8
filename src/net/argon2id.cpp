/*
 * Runs libargon2 once over the caller's views and turns its result codes into C++ exceptions. The
 * work area passes through two callbacks: one allocates through a function pointer shared by the
 * whole process, the other wipes the area and releases it with std::free. Swapping that pointer
 * therefore affects later calls on every thread.
 */
#include "net/argon2id.h"

#include "core/format.h"

#include <argon2.h>
#include <sodium.h>

#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>
#include <stdexcept>

namespace vastrel::net {

namespace {

void* zeroedArea(std::size_t bytes) { return std::calloc(1, bytes); }

// Atomic, so that a swap on one thread does not race with a derivation on another.
std::atomic<detail::WorkAreaAllocation> allocation{&zeroedArea};

// libargon2's callbacks carry no context, so the allocation in use is global.
int allocateWorkArea(std::uint8_t** memory, std::size_t bytes) {
    *memory = static_cast<std::uint8_t*>(allocation.load()(bytes));
    return *memory == nullptr ? ARGON2_MEMORY_ALLOCATION_ERROR : ARGON2_OK;
}

void freeWorkArea(std::uint8_t* memory, std::size_t bytes) {
    if (memory == nullptr) return;
    // A plain memset just before free could be optimised away; sodium_memzero is not.
    sodium_memzero(memory, bytes);
    std::free(memory);
}

// libargon2 takes 32-bit lengths. Unchecked, a password of 2^32 + 8 bytes would be cut to 8 and
// only its start hashed.
std::uint32_t length32(ByteView bytes, char const* what) {
    if (bytes.size() > std::numeric_limits<std::uint32_t>::max()) {
        throw std::invalid_argument(core::format("Argon2id cannot take a {} of {} bytes.", what, bytes.size()));
    }
    return static_cast<std::uint32_t>(bytes.size());
}

}  // namespace

void argon2id(Bytes32& out, ByteView password, ByteView salt, std::uint32_t memoryKib, std::uint32_t passes) {
    argon2_context context{};
    context.out = out.data();
    context.outlen = static_cast<std::uint32_t>(out.size());
    // Read only: the flag that would let libargon2 clear the password is off.
    context.pwd = const_cast<std::uint8_t*>(password.data());
    context.pwdlen = length32(password, "password");
    context.salt = const_cast<std::uint8_t*>(salt.data());
    context.saltlen = length32(salt, "salt");
    context.t_cost = passes;
    context.m_cost = memoryKib;
    // Lanes and version enter the hash, so changing either gives different keys for the same
    // password.
    context.lanes = 1;
    context.threads = 1;
    context.version = ARGON2_VERSION_13;
    context.allocate_cbk = &allocateWorkArea;
    context.free_cbk = &freeWorkArea;
    context.flags = ARGON2_DEFAULT_FLAGS;

    int const result = argon2_ctx(&context, Argon2_id);
    if (result == ARGON2_MEMORY_ALLOCATION_ERROR) throw std::bad_alloc();
    if (result != ARGON2_OK) {
        sodium_memzero(out.data(), out.size());
        throw std::invalid_argument(core::format("Argon2id refused its parameters: {}.", argon2_error_message(result)));
    }
}

// Returns the previous allocation so that the caller can put it back.
detail::WorkAreaAllocation detail::replaceWorkAreaAllocation(WorkAreaAllocation replacement) noexcept {
    return allocation.exchange(replacement);
}

}  // namespace vastrel::net
