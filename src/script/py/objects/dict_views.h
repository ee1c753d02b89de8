#pragma once
// The views of a dict (keys(), values(), items()) and the iterators over
// dicts, sets and views. An iterator remembers the table's size when it
// starts and refuses to go on once the size changed.

#include "script/py/objects/object.h"
#include "script/py/objects/word.h"

#include <span>
#include <string_view>

namespace vastrel::script::py {

class Runtime;
struct NativeFunction;

extern Type const dictKeysType;
extern Type const dictValuesType;
extern Type const dictItemsType;
extern Type const dictKeyIteratorType;
extern Type const dictValueIteratorType;
extern Type const dictItemIteratorType;
extern Type const dictReverseKeyIteratorType;
extern Type const dictReverseValueIteratorType;
extern Type const dictReverseItemIteratorType;
extern Type const setIteratorType;

enum class ViewKind : std::uint8_t { Keys, Values, Items };

// d.keys(), d.values(), d.items() (no arguments).
[[nodiscard]] Word makeDictView(Runtime& rt, Word dict, std::span<Word const> arguments, ViewKind kind);
// set.add until the set methods arrive; null for other names.
[[nodiscard]] NativeFunction const* findSetMethod(std::string_view name) noexcept;
// reversed() of a dict or of one of its views.
[[nodiscard]] Word reversedDict(Runtime& rt, Word dictOrView);
[[nodiscard]] bool isDictView(Word w) noexcept;
// dict(), set() and frozenset() with their arguments: dict from a mapping
// or an iterable of pairs and keywords, the sets from any iterable.
[[nodiscard]] Word constructTable(Runtime& rt, Type const* type, std::span<Word const> arguments, Word keywordNames);
// An iterator over the keys of a dict or the items of a set.
[[nodiscard]] Word tableIterator(Runtime& rt, Word table);

}  // namespace vastrel::script::py
