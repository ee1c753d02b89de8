// The port's names for the interpreter's identities and its stable sort.
#include "script/port/state.h"

#include "script/py/objects/identity.h"
#include "script/py/objects/list_sort.h"

namespace vastrel::script::port {

std::uint64_t nextObjectId() noexcept { return py::nextObjectId(runtime().heap()); }

std::uint64_t objectId(Word object) {
    py::Runtime& rt = runtime();
    // Words that are no heap objects, such as None or small integers, take their identity from the
    // word itself and skip the memory check.
    if (!object.isObject()) return py::identity(rt.heap(), object);
    std::uint64_t const id = py::objectId(rt.heap(), object);
    // An id of 0 marks failure, so a caller that gets 0 for an object has a MemoryError pending.
    if (id == 0) (void)rt.raiseNoMemory();
    return id;
}

bool stableSort(Word list, Word key, bool reverse) {
    // An empty key word means no key function, which the sort expects as None.
    return py::stableSort(runtime(), list, key.isEmpty() ? Word::none() : key, reverse);
}

}  // namespace vastrel::script::port
