#pragma once
// The links by which native code registers its roots with the heap: one
// chain of single words (the Rooted handles) and one of word ranges (the
// virtual machine's stacks and frames). Each chain is circular around a
// sentinel kept in the heap, so a link can leave in any order.

#include "script/py/objects/word.h"

#include <cstddef>

namespace vastrel::script::py {

struct RootLink {
    RootLink* prev = this;
    RootLink* next = this;
    Word word;
};

struct RangeLink {
    RangeLink* prev = this;
    RangeLink* next = this;
    Word const* first = nullptr;
    std::size_t count = 0;
};

// Handles live on the C stack and unlink themselves when they go, so the
// sentinel holding a local's address is intended.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
template <typename Link>
void linkAfter(Link& sentinel, Link& link) noexcept {
    link.prev = &sentinel;
    link.next = sentinel.next;
    sentinel.next->prev = &link;
    sentinel.next = &link;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

template <typename Link>
void unlink(Link& link) noexcept {
    link.prev->next = link.next;
    link.next->prev = link.prev;
    link.prev = link.next = &link;
}

}  // namespace vastrel::script::py
