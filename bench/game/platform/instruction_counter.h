#pragma once
// The instructions this thread retires in user space, from the kernel's
// hardware counters. Where the machine or its settings refuse the counter,
// `available` is false and every reading is 0: the benchmark then reports
// times alone.

#include <cstdint>

namespace vastrel::bench {

class InstructionCounter {
public:
    InstructionCounter() noexcept;
    ~InstructionCounter();
    InstructionCounter(InstructionCounter const&) = delete;
    InstructionCounter& operator=(InstructionCounter const&) = delete;

    [[nodiscard]] bool available() const noexcept { return descriptor_ >= 0; }
    // Instructions since the counter was opened.
    [[nodiscard]] std::uint64_t read() const noexcept;

private:
    int descriptor_ = -1;
};

}  // namespace vastrel::bench
