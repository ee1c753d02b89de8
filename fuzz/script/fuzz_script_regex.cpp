// Random patterns compiled and run over random texts by the ure module, on
// a small heap under a small budget. Input: one byte of choices, then the
// pattern, a zero byte and the text. Nothing may crash, and every refusal
// is a ValueError, BudgetExceeded or MemoryError.
#include "script/py/vm/exceptions.h"
#include "script/py/objects/heap.h"
#include "script/py/objects/literal_objects.h"
#include "script/py/vm/ops.h"
#include "script/py/objects/rooted.h"
#include "script/py/vm/runtime.h"
#include "script/py/objects/str_object.h"
#include "script/py/vm/vm_objects.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

using namespace vastrel::script::py;

namespace {

// Both branches fail alike: an empty word with the exception left pending. The caller can
// therefore test its three values together and hand any failure to checkRefusal.
Word textWord(Runtime& rt, std::string_view bytes, bool asBytes) {
    if (!asBytes) return rt.newString(bytes);
    Bytes* b = newBytes(rt.heap(), bytes);
    return b == nullptr ? rt.raiseNoMemory() : Word::object(&b->header);
}

// Call only after an empty result, since it takes the pending exception out of the runtime.
// Subclasses of the three types pass too.
void checkRefusal(Runtime& rt) {
    Word const e = rt.takePending();
    Type const* type = typeOfWord(e);
    if (!isSubtype(type, &valueErrorType) && !isSubtype(type, &budgetExceededType) && !isSubtype(type, &memoryErrorType))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    std::uint8_t const choices = data[0];
    std::string_view const rest(reinterpret_cast<char const*>(data + 1), size - 1);
    std::size_t const cut = rest.find('\0');
    // Without a zero byte the whole rest is the pattern and the text is empty. Bytes 03 'a' 'b' 00
    // 'x' give choices 3, pattern "ab" and text "x".
    std::string_view const pattern = rest.substr(0, cut);
    std::string_view const text = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    bool const asBytes = (choices & 1) != 0;
    std::uint64_t ignored = 0;
    // Strings must hold valid UTF-8, so other input is dropped here; bytes objects take it as it
    // is.
    if (!asBytes && (!checkUtf8(pattern, ignored) || !checkUtf8(text, ignored))) return 0;

    constexpr std::size_t kHeapBytes = std::size_t{1} << 20;
    auto block = std::make_unique<std::byte[]>(kHeapBytes);
    Heap heap(block.get(), kHeapBytes);
    Runtime rt(heap);
    rt.setStack(VASTREL_PY_STACK_HERE(), std::size_t{1} << 20);
    if (!rt.startUp()) std::abort();
    RootedWord module(heap, rt.importModule("ure"));
    if (module.get().isEmpty()) std::abort();
    // Set after start-up and import, so that neither eats into it. The high four bits give 20000
    // to 95000: choices 0x35 gives 20000 + 3 * 5000 = 35000.
    rt.budget().remaining = 20000 + (choices >> 4) * 5000;

    // Rooted, because each later allocation on this heap may start a collection while the earlier
    // words are still needed.
    RootedWord p(heap, textWord(rt, pattern, asBytes));
    RootedWord t(heap, textWord(rt, text, asBytes));
    RootedWord repl(heap, textWord(rt, "<\\g<0>>", asBytes));
    if (p.get().isEmpty() || t.get().isEmpty() || repl.get().isEmpty()) {
        checkRefusal(rt);
        return 0;
    }
    static constexpr std::string_view kFunctions[] = {"match", "search", "sub", "split"};
    // Bits 1 and 2 pick the function: choices 5 is bytes mode with index 2, "sub".
    std::string_view const function = kFunctions[(choices >> 1) & 3];
    RootedWord callable(heap);
    {
        Word const name = rt.internString(function);
        if (name.isEmpty()) std::abort();
        callable.set(getAttribute(rt, module.get(), name));
        if (callable.get().isEmpty()) std::abort();
    }
    Word args[3];
    std::size_t count = 0;
    args[count++] = p.get();
    // The replacement goes between pattern and text, and only "sub" takes one.
    if (function == "sub") args[count++] = repl.get();
    args[count++] = t.get();
    Word const result = rt.call(callable.get(), std::span<Word const>(args, count));
    if (result.isEmpty()) checkRefusal(rt);
    // Collects over whatever the run left on the heap. The result is not rooted, so it must not be
    // read after this.
    heap.collect();
    return 0;
}
