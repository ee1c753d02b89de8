// C3 linearisation of class bases.
#include "script/py/vm/mro.h"

#include "script/py/vm/class_object.h"
#include "script/py/vm/exceptions.h"
#include "script/py/objects/rooted.h"
#include "script/py/vm/runtime.h"
#include "script/py/objects/tuple.h"
#include "script/py/vm/vm_objects.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vastrel::script::py {
namespace {

// A base's own order: its resolution order when defined in Python, else its
// chain of built-in bases ending with object.
std::vector<Word> orderOf(Type const* type) {
    std::vector<Word> out;
    if (isHeapClass(type)) {
        // A class made in Python already carries its full order, itself first, so it is copied as
        // it stands.
        Tuple const* order = asTuple(reinterpret_cast<ClassObject const*>(type)->mro);
        out.assign(order->items(), order->items() + order->length);
        return out;
    }
    for (Type const* t = type; t != nullptr; t = t->base) out.push_back(typeWord(t));
    // A chain of built-in bases may stop before object; adding it lets object end up behind every
    // other class in the merge.
    if (out.back() != typeWord(&objectType)) out.push_back(typeWord(&objectType));
    return out;
}

}  // namespace

Word linearise(Runtime& rt, Word cls, Word bases) {
    // Nothing here allocates until the final tuple: the words stay valid.
    Tuple const* baseTuple = asTuple(bases);
    std::vector<std::vector<Word>> sequences;
    for (std::uint64_t i = 0; i < baseTuple->length; ++i) {
        Word const base = baseTuple->items()[i];
        // This has to run before the merge: with bases (A, A) the last sequence would hold A in
        // its own tail, and the error would speak of an inconsistent order instead.
        for (std::uint64_t j = 0; j < i; ++j)
            if (baseTuple->items()[j] == base)
                return rt.raiseFormat(&typeErrorType, "duplicate base class {}", asTypeObject(base)->name);
        sequences.push_back(orderOf(asTypeObject(base)));
    }
    if (baseTuple->length == 0) sequences.push_back({typeWord(&objectType)});
    // The bases themselves form the last sequence, which is what keeps them in the order of the
    // class statement.
    sequences.emplace_back(baseTuple->items(), baseTuple->items() + baseTuple->length);

    std::vector<Word> result{cls};
    // Sequences are never shortened; start[s] is the index of the head of sequence s, and a start
    // equal to the size marks it as used up.
    std::vector<std::size_t> start(sequences.size(), 0);
    auto inTail = [&](Word w) {
        for (std::size_t s = 0; s < sequences.size(); ++s)
            if (std::find(sequences[s].begin() + static_cast<std::ptrdiff_t>(std::min(start[s] + 1, sequences[s].size())),
                          sequences[s].end(), w) != sequences[s].end())
                return true;
        return false;
    };
    for (;;) {
        Word next;
        bool any = false;
        // The first head that no tail holds wins. For D(B, C) with B(A) and C(A) the sequences are
        // [B, A, object], [C, A, object] and [B, C]: B goes first, A must wait because C's order
        // still has it behind C, then C, A and object follow.
        for (std::size_t s = 0; s < sequences.size() && next.isEmpty(); ++s) {
            if (start[s] >= sequences[s].size()) continue;
            any = true;
            Word const head = sequences[s][start[s]];
            if (!inTail(head)) next = head;
        }
        if (!any) break;
        if (next.isEmpty()) {
            // Every remaining head is blocked by some tail. The message names each such head once,
            // though several sequences may share it.
            std::string names;
            std::vector<Word> listed;
            for (std::size_t s = 0; s < sequences.size(); ++s) {
                if (start[s] >= sequences[s].size()) continue;
                Word const head = sequences[s][start[s]];
                if (std::find(listed.begin(), listed.end(), head) != listed.end()) continue;
                listed.push_back(head);
                if (!names.empty()) names += ", ";
                names += asTypeObject(head)->name;
            }
            return rt.raiseFormat(&typeErrorType,
                                  "Cannot create a consistent method resolution\norder (MRO) for bases {}", names);
        }
        result.push_back(next);
        // The chosen class leaves every sequence it heads; since no tail held it, it can't turn up
        // a second time.
        for (std::size_t s = 0; s < sequences.size(); ++s)
            if (start[s] < sequences[s].size() && sequences[s][start[s]] == next) ++start[s];
    }
    RootedWord keepClass(rt.heap(), cls);
    RootedWord keepBases(rt.heap(), bases);
    Tuple* tuple = newTuple(rt.heap(), result.size());
    if (tuple == nullptr) return rt.raiseNoMemory();
    // Only the class itself could have moved; the bases are kept alive by the
    // rooted tuple and the collector does not move objects.
    result[0] = keepClass.get();
    for (std::size_t i = 0; i < result.size(); ++i) tuple->items()[i] = result[i];
    return Word::object(&tuple->header);
}

}  // namespace vastrel::script::py
