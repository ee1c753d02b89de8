// The stable sort.
#include "script/py/objects/list_sort.h"

#include "script/py/objects/arrays.h"
#include "script/py/vm/exceptions.h"
#include "script/py/objects/list.h"
#include "script/py/vm/ops.h"
#include "script/py/objects/rooted.h"
#include "script/py/vm/runtime.h"
#include "script/py/objects/str_object.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace vastrel::script::py {
namespace {

constexpr std::uint64_t kRun = 8;

// Items and their keys (when a key function was given) that move together.
struct Rows {
    Word* items;
    Word* keys;  // null without a key function
};

class Sorter {
public:
    Sorter(Runtime& rt, bool reverse) : rt_(rt), reverse_(reverse) {}

    // 1 when `a` goes before `b`, 0 when not, -1 when raised. One step charge.
    int before(Word a, Word b) {
        if (!chargeStep(rt_.budget())) {
            rt_.raiseBudgetExceeded();
            return -1;
        }
        if (reverse_) std::swap(a, b);
        // The common kinds answer without building a result object.
        if (a.isSmallInt() && b.isSmallInt()) return a.smallIntValue() < b.smallIntValue() ? 1 : 0;
        if (isStr(a) && isStr(b)) return asStr(a)->text() < asStr(b)->text() ? 1 : 0;
        Word const r = compareOperation(rt_, CompareOp::Less, a, b);
        if (r.isEmpty()) return -1;
        if (r.isBool()) return r == Word::trueWord() ? 1 : 0;
        return truth(rt_, r);
    }

    // Insertion sort of each run of 8; false when raised (the rows then
    // hold every item, some runs partly sorted).
    bool sortRuns(Rows rows, std::uint64_t n) {
        for (std::uint64_t start = 0; start < n; start += kRun) {
            std::uint64_t const end = std::min(n, start + kRun);
            for (std::uint64_t i = start + 1; i < end; ++i) {
                for (std::uint64_t j = i; j > start; --j) {
                    Word const* k = rows.keys != nullptr ? rows.keys : rows.items;
                    int const b = before(k[j], k[j - 1]);
                    if (b < 0) return false;
                    if (b == 0) break;
                    std::swap(rows.items[j], rows.items[j - 1]);
                    if (rows.keys != nullptr) std::swap(rows.keys[j], rows.keys[j - 1]);
                }
            }
        }
        return true;
    }

    // One pass of merges of neighbouring runs of `width` from `from` into
    // `to`; false when raised (`from` is then still complete).
    bool mergePass(Rows from, Rows to, std::uint64_t n, std::uint64_t width) {
        for (std::uint64_t left = 0; left < n; left += 2 * width) {
            std::uint64_t const middle = std::min(n, left + width);
            std::uint64_t const right = std::min(n, left + 2 * width);
            std::uint64_t i = left;
            std::uint64_t j = middle;
            std::uint64_t out = left;
            Word const* k = from.keys != nullptr ? from.keys : from.items;
            while (i < middle && j < right) {
                int const b = before(k[j], k[i]);
                if (b < 0) return false;
                std::uint64_t const take = b == 1 ? j++ : i++;
                to.items[out] = from.items[take];
                if (to.keys != nullptr) to.keys[out] = from.keys[take];
                ++out;
            }
            for (; i < middle; ++i, ++out) {
                to.items[out] = from.items[i];
                if (to.keys != nullptr) to.keys[out] = from.keys[i];
            }
            for (; j < right; ++j, ++out) {
                to.items[out] = from.items[j];
                if (to.keys != nullptr) to.keys[out] = from.keys[j];
            }
        }
        return true;
    }

private:
    Runtime& rt_;
    bool reverse_;
};

WordArray* arrayOf(Word w) noexcept { return as<WordArray>(w.asObject()); }

}  // namespace

bool stableSort(Runtime& rt, Word listWord, Word key, bool reverse) {
    Heap& heap = rt.heap();
    std::uint64_t const n = asList(listWord)->length;
    if (n < 2) return true;
    RootedWord list(heap, listWord);
    RootedWord keyFunction(heap, key.isNone() ? Word() : key);
    RootedWord items(heap, asList(listWord)->storage);

    // The buffers come first, so that running out of memory leaves the list
    // as it was.
    WordArray* temporary = newWordArray(heap, 4);
    if (temporary == nullptr) return rt.raiseNoMemory(), false;
    RootedWord temporaryWord(heap, Word::object(&temporary->header));
    WordArray* spare = newWordArray(heap, n);
    if (spare == nullptr) return rt.raiseNoMemory(), false;
    RootedWord spareItems(heap, Word::object(&spare->header));
    RootedWord keys(heap, Word());
    RootedWord spareKeys(heap, Word());
    if (!keyFunction.get().isEmpty()) {
        WordArray* k = newWordArray(heap, n);
        if (k == nullptr) return rt.raiseNoMemory(), false;
        keys.set(Word::object(&k->header));
        k = newWordArray(heap, n);
        if (k == nullptr) return rt.raiseNoMemory(), false;
        spareKeys.set(Word::object(&k->header));
    }

    // Code running during the sort (keys, comparisons) sees an empty list.
    asList(list.get())->storage = temporaryWord.get();
    asList(list.get())->length = 0;

    Rows primary{arrayOf(items.get())->items(), nullptr};
    Rows secondary{arrayOf(spareItems.get())->items(), nullptr};
    bool ok = true;
    if (!keyFunction.get().isEmpty()) {
        primary.keys = arrayOf(keys.get())->items();
        secondary.keys = arrayOf(spareKeys.get())->items();
        for (std::uint64_t i = 0; i < n && ok; ++i) {
            Word const item = primary.items[i];
            Word const k = rt.call(keyFunction.get(), std::span<Word const>(&item, 1));
            if (k.isEmpty())
                ok = false;
            else
                primary.keys[i] = k;
        }
    }

    Sorter sorter(rt, reverse);
    if (ok) ok = sorter.sortRuns(primary, n);
    // The sorted rows lie in `primary` after every finished pass.
    for (std::uint64_t width = kRun; ok && width < n; width *= 2) {
        ok = sorter.mergePass(primary, secondary, n, width);
        if (ok) std::swap(primary, secondary);
    }
    Word* own = arrayOf(items.get())->items();
    if (primary.items != own) std::copy(primary.items, primary.items + n, own);

    List* l = asList(list.get());
    Word const during = l->storage;
    bool const modified = l->length != 0 || (during != temporaryWord.get() && !during.isEmpty());
    l->storage = items.get();
    l->length = n;
    if (!ok) return false;
    if (modified) {
        rt.raise(&valueErrorType, "list modified during sort");
        return false;
    }
    return true;
}

}  // namespace vastrel::script::py
