#include "platform/instruction_counter.h"

#include <linux/perf_event.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>

namespace vastrel::bench {

InstructionCounter::InstructionCounter() noexcept {
    perf_event_attr attributes;
    std::memset(&attributes, 0, sizeof attributes);
    attributes.type = PERF_TYPE_HARDWARE;
    attributes.size = sizeof attributes;
    attributes.config = PERF_COUNT_HW_INSTRUCTIONS;
    // User space only: what the kernel does for the process is not the
    // engine's work, and most machines allow no more to an ordinary user.
    attributes.exclude_kernel = 1;
    attributes.exclude_hv = 1;
    long const opened = syscall(SYS_perf_event_open, &attributes, 0, -1, -1, 0);
    descriptor_ = opened >= 0 ? static_cast<int>(opened) : -1;
}

InstructionCounter::~InstructionCounter() {
    if (descriptor_ >= 0) close(descriptor_);
}

std::uint64_t InstructionCounter::read() const noexcept {
    if (descriptor_ < 0) return 0;
    std::uint64_t count = 0;
    return ::read(descriptor_, &count, sizeof count) == static_cast<ssize_t>(sizeof count) ? count : 0;
}

}  // namespace vastrel::bench
