#pragma once
// The stack part of a crash report: one line per frame, each a module's
// file name and the offset into it, or the bare address outside every
// module.

#include "client/crash/crash_text.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vastrel::client {

inline constexpr std::size_t kMaxStackFrames = 64;
inline constexpr std::size_t kModuleNameBytes = 260;
inline constexpr std::size_t kFrameLineBytes = kModuleNameBytes + 40;

struct FrameModule {
    std::string_view path;  // the module's file
    std::uintptr_t base = 0;
};

// "  {name}+{offset}\n" with the part of the path after its last slash (no
// name when it is not valid UTF-8), or "  {address}\n" without a module;
// numbers in lower-case hexadecimal after "0x".
[[nodiscard]] CrashText<kFrameLineBytes> frameLine(std::uintptr_t address, FrameModule const* module) noexcept;

// "Stack:" and at most 64 frames: of the interrupted code when a signal
// handler's context is given, else of the calling thread from this call on.
void writeStack(void* signalContext) noexcept;

}  // namespace vastrel::client
