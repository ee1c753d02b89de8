// Lists.
#include "script/py/objects/list.h"

#include "script/py/objects/arrays.h"
#include "script/py/objects/heap.h"
#include "script/py/objects/rooted.h"
#include "script/py/vm/tracer.h"

namespace vastrel::script::py {
namespace {

// Keeps a list's items in a separate word array that the list object points to, so growing swaps
// the array while the list stays where it is. The operations that add items call reserve before
// they change anything, which is why a failure leaves the list as it was. Since reserve may
// allocate, and so collect and replace the array, item pointers are fetched only after it.
void traceList(Object const* self, Tracer& tracer) { tracer.visit(as<List>(self)->storage); }

constexpr std::uint64_t kMaxItems = (std::uint64_t{1} << 60) / sizeof(Word);

// Makes room for `need` items, growing to need + need/8 + 4.
bool reserve(Heap& heap, Word listWord, std::uint64_t need) {
    List* list = asList(listWord);
    if (need <= list->room()) return true;
    // Bounds the byte size near 2^60, so neither the growth sum nor the size in bytes can
    // overflow.
    if (need > kMaxItems) return false;
    RootedWord keptList(heap, listWord);
    // Needing 1 item gives room for 5, needing 6 gives 10, and needing 11 gives 16.
    std::uint64_t const room = need + need / 8 + 4;
    WordArray* array = newWordArray(heap, room);
    if (array == nullptr) return false;
    Word const* old = list->items();
    for (std::uint64_t i = 0; i < list->length; ++i) array->items()[i] = old[i];
    list->storage = Word::object(&array->header);
    return true;
}

}  // namespace

Type const listType{{&typeType}, "list", type_flags::kBaseType, nullptr, traceList, {}};

Word* List::items() const noexcept {
    return storage.isEmpty() ? nullptr : as<WordArray>(storage.asObject())->items();
}
std::uint64_t List::room() const noexcept {
    return storage.isEmpty() ? 0 : as<WordArray>(storage.asObject())->capacity;
}

List* newList(Heap& heap, std::uint64_t length) {
    if (length > kMaxItems) return nullptr;
    // Rooted because allocating the item array may collect while nothing else refers to the new
    // list.
    Rooted<List> list(heap, heap.make<List>(&listType));
    if (list.get() == nullptr) return nullptr;
    if (length == 0) return list.get();
    WordArray* array = newWordArray(heap, length);
    if (array == nullptr) return nullptr;
    for (std::uint64_t i = 0; i < length; ++i) array->items()[i] = Word::none();
    list->storage = Word::object(&array->header);
    list->length = length;
    return list.get();
}

bool listAppend(Heap& heap, Word listWord, Word item) {
    // The item is not in the list yet, so without this root a collection in reserve could reclaim
    // it.
    RootedWord keptItem(heap, item);
    List* list = asList(listWord);
    if (!reserve(heap, listWord, list->length + 1)) return false;
    list->items()[list->length++] = keptItem.get();
    return true;
}

bool listInsert(Heap& heap, Word listWord, std::uint64_t index, Word item) {
    RootedWord keptItem(heap, item);
    List* list = asList(listWord);
    // An index past the end appends: 9 in a list of 3 becomes 3.
    if (index > list->length) index = list->length;
    if (!reserve(heap, listWord, list->length + 1)) return false;
    Word* items = list->items();
    // Runs from the back, so each item is moved before its place is overwritten.
    for (std::uint64_t i = list->length; i > index; --i) items[i] = items[i - 1];
    items[index] = keptItem.get();
    ++list->length;
    return true;
}

// The list no longer refers to the returned item, so a caller that goes on to allocate must root
// it first.
Word listRemoveAt(List* list, std::uint64_t index) noexcept {
    Word* items = list->items();
    Word const item = items[index];
    for (std::uint64_t i = index + 1; i < list->length; ++i) items[i - 1] = items[i];
    items[--list->length] = Word();
    return item;
}

bool listReplace(Heap& heap, Word listWord, std::uint64_t start, std::uint64_t count, Word const* with,
                 std::uint64_t n) {
    List* list = asList(listWord);
    std::uint64_t const length = list->length;
    // With length 10, start 2 and count 3, an n of 5 gives a new length of 12 and a tail of 5
    // items.
    std::uint64_t const newLength = length - count + n;
    if (!reserve(heap, listWord, newLength)) return false;
    Word* items = list->items();
    if (items == nullptr) return true;  // nothing was there and nothing comes
    std::uint64_t const tail = length - start - count;
    if (n > count) {
        // In that example items 5 to 9 move to 7 to 11, last first, because the ranges overlap.
        for (std::uint64_t i = tail; i-- > 0;) items[start + n + i] = items[start + count + i];
    } else if (n < count) {
        // With n = 1 instead, items 5 to 9 move down to 3 to 7, first one first, and places 8 and
        // 9 are emptied.
        for (std::uint64_t i = 0; i < tail; ++i) items[start + n + i] = items[start + count + i];
        for (std::uint64_t i = newLength; i < length; ++i) items[i] = Word();
    }
    for (std::uint64_t i = 0; i < n; ++i) items[start + i] = with[i];
    list->length = newLength;
    return true;
}

// Drops the array as well as the items, so the next append allocates anew.
void listClear(List* list) noexcept {
    list->length = 0;
    list->storage = Word();
}

List* listCopy(Heap& heap, Word source) {
    RootedWord keptSource(heap, source);
    List* copy = newList(heap, asList(source)->length);
    if (copy == nullptr) return nullptr;
    List const* from = asList(keptSource.get());
    // Nothing allocates after newList, so the copy needs no root.
    for (std::uint64_t i = 0; i < from->length; ++i) copy->items()[i] = from->items()[i];
    return copy;
}

}  // namespace vastrel::script::py
