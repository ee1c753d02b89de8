#pragma once
// The port's process-wide state, shared by its source files only.

#include "script/port/port.h"
#include "script/py/objects/heap.h"
#include "script/py/objects/rooted.h"
#include "script/py/vm/runtime.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::script::port::detail {

// Imports through the callbacks: "a.b" is the file "a/b.py", or the package
// "a/b" with its "a/b/__init__.py".
class CallbackFinder final : public py::ModuleFinder {
public:
    [[nodiscard]] bool find(std::string_view name, std::string& source, std::string& fileName) override;
    [[nodiscard]] Load loadCompiled(py::Runtime& rt, std::string_view fileName, py::Rooted<py::Code>& code) override;
};

enum Slot : std::size_t { kFailedSlot, kResultSlot, kSlotCount };

struct State {
    bool initialised = false;
    bool started = false;
    Callbacks callbacks;
    std::optional<py::Heap> heap;
    std::optional<py::Runtime> runtime;
    // The root list grows by doubling; its range follows the array.
    std::vector<Word> roots;
    std::optional<py::RootRange> rootRange;
    Word slots[kSlotCount];
    std::optional<py::RootRange> slotRange;
    int nesting = 0;
    Word budgetInstance;
    Word recursionClass;
    CallbackFinder finder;
};

[[nodiscard]] State& state() noexcept;

}  // namespace vastrel::script::port::detail
