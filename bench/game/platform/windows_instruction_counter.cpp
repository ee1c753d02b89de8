#include "platform/instruction_counter.h"

namespace vastrel::bench {

// Windows gives an ordinary program no hardware counters: the benchmark
// reports times alone.
InstructionCounter::InstructionCounter() noexcept = default;

InstructionCounter::~InstructionCounter() = default;

std::uint64_t InstructionCounter::read() const noexcept { return 0; }

}  // namespace vastrel::bench
