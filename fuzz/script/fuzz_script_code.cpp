// Any bytes given to the compiled-code loader, on a small heap: refused with
// a message or loaded, never a crash. What loads is sound and writes back
// to exactly the bytes it came from.
#include "script/py/code.h"
#include "script/py/code_format.h"
#include "script/py/heap.h"
#include "script/py/rooted.h"
#include "script/py/str_object.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <vector>

using namespace vastrel::script::py;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kHeapBytes = 256 * 1024;
    auto block = std::make_unique<std::byte[]>(kHeapBytes);
    Heap heap(block.get(), kHeapBytes);
    InternTable interns(heap);
    Budget budget;
    std::string message;
    Rooted<Code> code(heap);
    CodeFormatOutcome const outcome =
        loadCode(heap, interns, budget, std::span<std::uint8_t const>(data, size), code, message);
    if (outcome != CodeFormatOutcome::Ok) {
        if (message.empty() || code.get() != nullptr) std::abort();
        return 0;
    }
    heap.collect();
    if (!verifyCode(code.get()).empty()) std::abort();
    (void)disassemble(code.get());
    std::vector<std::uint8_t> again;
    if (writeCode(code.get(), again, message) != CodeFormatOutcome::Ok) std::abort();
    if (again.size() != size || !std::equal(again.begin(), again.end(), data)) std::abort();
    return 0;
}
