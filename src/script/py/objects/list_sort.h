#pragma once
// The stable sort behind list.sort and sorted(): insertion sort of runs of
// 8, then bottom-up merges. Every comparison takes a step charge, so the
// number of comparisons is part of what a script pays and must stay the
// same from one version to the next: never swap the algorithm for another.

#include "script/py/objects/word.h"

namespace vastrel::script::py {

class Runtime;

// Sorts the list in place by `key` (empty or None for the items
// themselves), in reverse when asked. While it runs the list looks empty;
// afterwards it holds all its items whatever happened. False with the
// exception set (also "list modified during sort", with the items sorted).
[[nodiscard]] bool stableSort(Runtime& rt, Word list, Word key, bool reverse);

}  // namespace vastrel::script::py
