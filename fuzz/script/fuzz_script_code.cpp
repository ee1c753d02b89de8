// Any bytes given to the compiled-code loader, on a small heap: refused with
// a message or loaded, never a crash. What loads is sound, writes back to
// exactly the bytes it came from, and then runs on the virtual machine with
// a small budget, depth and C stack allowance: whatever it does, it ends
// with a result or a Python exception, and leaves a heap the collector can
// walk. So the machine is fuzzed as well as the loader.
#include "script/py/compiler/code.h"
#include "script/py/compiler/code_format.h"
#include "script/py/vm/exceptions.h"
#include "script/py/objects/heap.h"
#include "script/py/objects/rooted.h"
#include "script/py/vm/runtime.h"
#include "script/py/objects/str_object.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <vector>

using namespace vastrel::script::py;

namespace {

constexpr std::size_t kHeapBytes = 1024 * 1024;
constexpr std::int64_t kRunBudget = 20'000;
constexpr std::uint64_t kRunDepth = 40;
constexpr std::size_t kCStackBytes = 256 * 1024;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto block = std::make_unique<std::byte[]>(kHeapBytes);
    Heap heap(block.get(), kHeapBytes);
    RuntimeOptions options;
    options.maxDepth = kRunDepth;
    options.stackWords = std::size_t{1} << 16;
    Runtime rt(heap, options);
    if (!rt.startUp()) std::abort();
    rt.setStack(VASTREL_PY_STACK_HERE(), kCStackBytes);
    Budget budget;
    std::string message;
    Rooted<Code> code(heap);
    CodeFormatOutcome const outcome =
        loadCode(heap, rt.interns(), budget, std::span<std::uint8_t const>(data, size), code, message);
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

    // Verified code runs: as a module named __main__, without a way to
    // import files, printing to nowhere.
    std::string printed;
    rt.setOutput([&printed](std::string_view bytes) {
        if (printed.size() < 4096) printed.append(bytes.substr(0, 4096 - printed.size()));
    });
    rt.resetForCall();
    rt.budget().remaining = kRunBudget;
    Word const module = rt.runModule(code.get(), "__main__", "<fuzz>");
    rt.budget().remaining = kUnmetered;
    if (module.isEmpty()) {
        RootedWord exception(heap, rt.takePending());
        if (!isException(exception.get())) std::abort();
        // Writing the failure must not fail in any other way.
        std::string traceback;
        std::string last;
        (void)formatTraceback(rt, exception.get(), traceback);
        (void)exceptionLastLine(rt, exception.get(), last);
    } else if (rt.hasPending()) {
        std::abort();
    }
    heap.collect();
    return 0;
}
