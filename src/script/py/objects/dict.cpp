// The insertion-ordered hashed table behind dict, OrderedDict, set and
// frozenset.
#include "script/py/objects/dict.h"

#include "script/py/objects/arrays.h"
#include "script/py/objects/heap.h"
#include "script/py/vm/key_hooks.h"
#include "script/py/objects/rooted.h"
#include "script/py/objects/str_object.h"
#include "script/py/objects/table_probe.h"
#include "script/py/vm/tracer.h"

#include <cstring>

namespace vastrel::script::py {
namespace {

void traceTable(Object const* self, Tracer& tracer) {
    auto const* table = as<Table>(self);
    tracer.visit(table->entries);
    tracer.visit(table->index);
}

constexpr std::int32_t kEmptySlot = 0;
constexpr std::int32_t kRemovedSlot = -1;

Word* entryWords(Table const* table) noexcept { return as<WordArray>(table->entries.asObject())->items(); }
std::int32_t* slotsOf(Table const* table) noexcept {
    return reinterpret_cast<std::int32_t*>(as<RawArray>(table->index.asObject())->items());
}

bool isOrdered(Table const* table) noexcept { return table->header.type == &orderedDictType; }

// The charge of one lookup, insertion or removal that looked at `probes`
// slots.
[[gnu::always_inline]] inline void chargeProbes(Budget& budget, Table const* table, std::uint64_t probes) noexcept {
    if (isOrdered(table))
        chargeSilent(budget, static_cast<std::int64_t>(table->used / 8));
    else if (probes > 1)
        chargeSilent(budget, static_cast<std::int64_t>(probes - 1));
}

struct Probe {
    std::int64_t entry = -1;         // the entry found, or -1
    std::uint64_t slot = 0;          // its slot, or the empty slot that ended the probe
    std::int64_t firstRemoved = -1;  // the first removed slot met
    std::uint64_t probes = 0;
};

// Walks the probe sequence of `hash` until `matches` accepts an entry or an
// empty slot ends it. No table is ever full of used and removed slots: the
// index table always has more slots than the entry array has entries.
template <typename Matches>
Probe probe(Table const* table, std::uint32_t hash, Matches&& matches) {
    Probe result;
    if (table->capacity == 0) return result;
    std::uint64_t const mask = table->indexSize - 1;
    std::int32_t const* slots = slotsOf(table);
    Word const* words = entryWords(table);
    std::uint64_t slot = hash & mask;
    for (;;) {
        ++result.probes;
        std::int32_t const value = slots[slot];
        if (value == kEmptySlot) {
            result.slot = slot;
            return result;
        }
        if (value == kRemovedSlot) {
            if (result.firstRemoved < 0) result.firstRemoved = static_cast<std::int64_t>(slot);
        } else {
            std::uint64_t const entry = static_cast<std::uint64_t>(value) - 1;
            Word const* e = words + 3 * entry;
            if (static_cast<std::uint32_t>(e[2].smallIntValue()) == hash && matches(e[0])) {
                result.entry = static_cast<std::int64_t>(entry);
                result.slot = slot;
                return result;
            }
        }
        slot = (slot + 1) & mask;
    }
}

Probe probeKey(Budget& budget, Table const* table, std::uint32_t hash, Word key, int depth = 0) {
    return probe(table, hash, [&](Word k) { return k == key || equalWords(budget, k, key, depth); });
}

// What a stored key whose hash matched but which is not plainly equal to
// the looked-up key makes of it, when either compares in Python.
enum class SlowMatch : std::uint8_t { No, Yes, Raised, Changed };

[[gnu::noinline]] SlowMatch matchInPython(Heap& heap, Table const* table, Word const& stored, Word key,
                                           bool& ranPython) {
    Word const k = stored;
    if (!comparesInPython(key) && !comparesInPython(k)) return SlowMatch::No;
    ranPython = true;
    Word const entries = table->entries;
    // The entry array stays alive, so its address cannot come back as a
    // new array and hide a change.
    RootedWord keepEntries(heap, entries);
    RootedWord keepStored(heap, k);
    int const equal = heap.keyHooks()->equal(heap.keyHooksContext(), k, key);
    if (equal < 0) return SlowMatch::Raised;
    // `stored` still lies in the entry array when that is the same.
    if (table->entries != entries || stored != keepStored.get()) return SlowMatch::Changed;
    return equal == 1 ? SlowMatch::Yes : SlowMatch::No;
}

// The search when Python code takes part: a stored key and a looked-up key
// of which one compares in Python go through the heap's equality hook, and
// a table the hook changed is searched again.
[[gnu::noinline]] bool probeInPython(Heap& heap, Budget& budget, Table const* table, std::uint32_t hash, Word key,
                                     Probe& result, bool& ranPython) {
    for (;;) {
        SlowMatch slow = SlowMatch::No;
        // The matcher sees the stored key in place in the entry array, so
        // that it can tell afterwards whether the entry still holds it.
        result = probe(table, hash, [&](Word const& stored) {
            if (stored == key || equalWords(budget, stored, key)) return true;
            slow = matchInPython(heap, table, stored, key, ranPython);
            return slow != SlowMatch::No;
        });
        if (slow == SlowMatch::Raised) return false;
        if (slow != SlowMatch::Changed) return true;
    }
}

// probeKey for the operations that may run Python code. `ranPython` tells
// whether any did; `raised` that it raised (the exception is pending). The
// table and `key` are rooted by the caller. Built-in keys take the plain
// probe alone: only a stored key of the same hash that is not plainly equal
// can send the search the Python way.
[[gnu::always_inline]] inline Probe probeKeyChecked(Heap& heap, Budget& budget, Table const* table,
                                                    std::uint32_t hash, Word key, bool& ranPython, bool& raised) {
    bool python = false;
    Probe result = probe(table, hash, [&](Word k) {
        if (k == key || equalWords(budget, k, key)) return true;
        python = heap.keyHooks() != nullptr && (comparesInPython(k) || comparesInPython(key));
        return python;
    });
    if (python) raised = !probeInPython(heap, budget, table, hash, key, result, ranPython);
    return result;
}

// The first empty slot of a probe sequence in a table without removed
// slots; counts its probes.
std::uint64_t emptySlotFor(Table const* table, std::uint32_t hash, std::uint64_t& probes) noexcept {
    std::uint64_t const mask = table->indexSize - 1;
    std::int32_t const* slots = slotsOf(table);
    std::uint64_t slot = hash & mask;
    probes = 1;
    while (slots[slot] != kEmptySlot) {
        slot = (slot + 1) & mask;
        ++probes;
    }
    return slot;
}

bool isPrime(std::uint64_t n) noexcept {
    if (n < 2) return false;
    for (std::uint64_t d = 2; d * d <= n; ++d)
        if (n % d == 0) return false;
    return true;
}

// Gives the table fresh storage of `capacity` entries holding its live
// entries in order (`front`, when not -1, moved before all others), holes
// closed. False (table unchanged) when there is no room.
bool rebuild(Heap& heap, Budget& budget, Table* table, std::uint64_t capacity, std::int64_t front = -1) {
    std::uint64_t const indexSize = indexSizeFor(capacity);
    Rooted<WordArray> entries(heap, newWordArray(heap, 3 * capacity));
    if (entries.get() == nullptr) return false;
    RawArray* index = newRawArray(heap, (indexSize + 1) / 2);
    if (index == nullptr) return false;

    Word const* oldWords = table->capacity == 0 ? nullptr : entryWords(table);
    Word* newWords = entries->items();
    auto* slots = reinterpret_cast<std::int32_t*>(index->items());
    // The heap zero-fills in 64-bit words; clearing the slots bytewise
    // makes them plain 32-bit slots to the compiler as well.
    std::memset(slots, 0, indexSize * sizeof(std::int32_t));
    bool const chargeReinsertions = isSetKind(table->header.type) && capacity > table->capacity;
    std::uint64_t count = 0;
    auto place = [&](Word const* e) {
        newWords[3 * count] = e[0];
        newWords[3 * count + 1] = e[1];
        newWords[3 * count + 2] = e[2];
        std::uint64_t const mask = indexSize - 1;
        std::uint64_t slot = static_cast<std::uint32_t>(e[2].smallIntValue()) & mask;
        std::uint64_t probes = 1;
        while (slots[slot] != kEmptySlot) {
            slot = (slot + 1) & mask;
            ++probes;
        }
        slots[slot] = static_cast<std::int32_t>(count + 1);
        if (chargeReinsertions && probes > 1) chargeSilent(budget, static_cast<std::int64_t>(probes - 1));
        ++count;
    };
    if (front >= 0) place(oldWords + 3 * front);
    for (std::uint64_t i = 0; i < table->filled; ++i) {
        Word const* e = oldWords + 3 * i;
        if (e[0].isEmpty() || static_cast<std::int64_t>(i) == front) continue;
        place(e);
    }
    table->entries = entries.word();
    table->index = Word::object(&index->header);
    table->capacity = capacity;
    table->indexSize = indexSize;
    table->filled = count;
    table->used = count;
    return true;
}

// Room for one more entry at the end of the array.
bool makeRoom(Heap& heap, Budget& budget, Table* table) {
    if (table->capacity == 0) return rebuild(heap, budget, table, kTableCapacities[0]);
    if (table->filled < table->capacity) return true;
    std::uint64_t const live = table->used;
    std::uint64_t const capacity =
        live + live / 3 >= table->capacity ? nextTableCapacity(table->capacity) : table->capacity;
    return rebuild(heap, budget, table, capacity);
}

// Appends an entry known to be absent; `slot` is where the probe put it.
void append(Table* table, std::uint64_t slot, Word key, Word value, std::uint32_t hash) noexcept {
    Word* e = entryWords(table) + 3 * table->filled;
    e[0] = key;
    e[1] = value;
    e[2] = Word::smallInt(hash);
    slotsOf(table)[slot] = static_cast<std::int32_t>(table->filled + 1);
    ++table->filled;
    ++table->used;
}

// Inserts a key known absent, with its hash, after a probe that missed.
TableOutcome insertNew(Heap& heap, Budget& budget, Table* table, Probe const& missed, Word key, Word value,
                       std::uint32_t hash) {
    RootedWord keptKey(heap, key);
    RootedWord keptValue(heap, value);
    if (table->capacity != 0 && table->filled < table->capacity) {
        std::uint64_t const slot =
            missed.firstRemoved >= 0 ? static_cast<std::uint64_t>(missed.firstRemoved) : missed.slot;
        append(table, slot, key, value, hash);
        return TableOutcome::Ok;
    }
    if (!makeRoom(heap, budget, table)) return TableOutcome::NoMemory;
    // The rebuilt table has no removed slots: a fresh probe finds the place.
    std::uint64_t probes = 0;
    std::uint64_t const slot = emptySlotFor(table, hash, probes);
    if (!isOrdered(table) && probes > 1) chargeSilent(budget, static_cast<std::int64_t>(probes - 1));
    append(table, slot, keptKey.get(), keptValue.get(), hash);
    return TableOutcome::Ok;
}

void removeAt(Table* table, std::uint64_t slot, std::uint64_t entry) noexcept {
    slotsOf(table)[slot] = kRemovedSlot;
    Word* e = entryWords(table) + 3 * entry;
    e[0] = Word();
    e[1] = Word();
    --table->used;
}

// The slot that points to `entry`.
std::uint64_t slotOfEntry(Table const* table, std::uint64_t entry) noexcept {
    std::uint32_t const hash = entryHash(table, entry);
    std::uint64_t const mask = table->indexSize - 1;
    std::int32_t const* slots = slotsOf(table);
    std::uint64_t slot = hash & mask;
    while (slots[slot] != static_cast<std::int32_t>(entry + 1)) slot = (slot + 1) & mask;
    return slot;
}

// Closes the holes of the entry array where it lies and rebuilds the index
// table over it.
void compactInPlace(Table* table) noexcept {
    Word* words = entryWords(table);
    std::int32_t* slots = slotsOf(table);
    for (std::uint64_t s = 0; s < table->indexSize; ++s) slots[s] = kEmptySlot;
    std::uint64_t count = 0;
    for (std::uint64_t i = 0; i < table->filled; ++i) {
        if (words[3 * i].isEmpty()) continue;
        for (std::uint64_t w = 0; w < 3; ++w) words[3 * count + w] = words[3 * i + w];
        std::uint64_t probes = 0;
        slots[emptySlotFor(table, entryHash(table, count), probes)] = static_cast<std::int32_t>(count + 1);
        ++count;
    }
    for (std::uint64_t i = 3 * count; i < 3 * table->filled; ++i) words[i] = Word();
    table->filled = count;
}

// What a table answers for a key that cannot be hashed; Ok when it can.
TableOutcome hashForTable(Heap& heap, Word key, std::uint32_t& hash) {
    switch (hashWord(heap, key, hash)) {
    case HashOutcome::Ok: return TableOutcome::Ok;
    case HashOutcome::Unhashable: return TableOutcome::Unhashable;
    case HashOutcome::NoMemory: return TableOutcome::NoMemory;
    case HashOutcome::TooDeep: return TableOutcome::TooDeep;
    case HashOutcome::Raised: return TableOutcome::Raised;
    }
    return TableOutcome::Unhashable;
}

}  // namespace

Type const dictType{{&typeType}, "dict", type_flags::kBaseType, nullptr, traceTable, {}};
Type const orderedDictType{{&typeType}, "OrderedDict", type_flags::kBaseType, &dictType, traceTable, {}};
Type const setType{{&typeType}, "set", type_flags::kBaseType, nullptr, traceTable, {}};
Type const frozensetType{{&typeType}, "frozenset", type_flags::kBaseType, nullptr, traceTable, {}};

std::uint64_t nextTableCapacity(std::uint64_t capacity) noexcept {
    for (std::uint64_t c : kTableCapacities)
        if (c > capacity) return c;
    // Past the table, the same rule from its last size on.
    std::uint64_t next = kTableCapacities.back();
    while (next <= capacity) {
        next = (next * 5 + 3) / 4;
        while (!isPrime(next)) ++next;
    }
    return next;
}

Table* newTable(Heap& heap, Type const* type) { return heap.make<Table>(type); }


Word entryKey(Table const* table, std::uint64_t i) noexcept { return entryWords(table)[3 * i]; }
Word entryValue(Table const* table, std::uint64_t i) noexcept { return entryWords(table)[3 * i + 1]; }
std::uint32_t entryHash(Table const* table, std::uint64_t i) noexcept {
    return static_cast<std::uint32_t>(entryWords(table)[3 * i + 2].smallIntValue());
}
std::int32_t indexSlot(Table const* table, std::uint64_t i) noexcept { return slotsOf(table)[i]; }

std::int64_t tableFind(Budget& budget, Table const* table, std::uint32_t hash, Word key, int depth) {
    Probe const p = probeKey(budget, table, hash, key, depth);
    chargeProbes(budget, table, p.probes);
    return p.entry;
}

std::int64_t tableFindText(Budget& budget, Table const* table, std::uint32_t hash, std::string_view bytes) {
    Probe const p = probe(table, hash, [&](Word k) { return isStr(k) && asStr(k)->text() == bytes; });
    chargeProbes(budget, table, p.probes);
    return p.entry;
}

namespace {

// The probe of a str key; `unsure` when a stored key of the same hash is
// not a str, which only the general way can compare.
Probe probeStr(Table const* table, Word key, bool& unsure) noexcept {
    Str const* wanted = asStr(key);
    return probe(table, wanted->hash, [&](Word k) {
        if (k == key) return true;
        if (!isStr(k)) {
            unsure = true;
            return true;
        }
        return asStr(k)->text() == wanted->text();
    });
}

// The probe of a small int key: its hash needs no call, and no Python
// code can take part unless a stored key of the same hash compares in
// Python, which makes the probe `unsure` (the caller then goes the general
// way, this probe having charged nothing). Allocates nothing.
Probe probeSmallInt(Heap const& heap, Budget& budget, Table const* table, Word key, std::uint32_t hash,
                    bool& unsure) {
    return probe(table, hash, [&](Word k) {
        if (k == key || equalWords(budget, k, key)) return true;
        unsure = heap.keyHooks() != nullptr && comparesInPython(k);
        return unsure;
    });
}

}  // namespace

TableOutcome tableGetStr(Budget& budget, Table const* table, Word key, Word& value) noexcept {
    StrProbe const p = probeStrKey(table, key);
    if (p.unsure) return TableOutcome::Unhashable;
    chargeProbes(budget, table, p.probes);
    if (p.entry < 0) return TableOutcome::Missing;
    value = entryValue(table, static_cast<std::uint64_t>(p.entry));
    return TableOutcome::Ok;
}

TableOutcome tableReplaceStr(Budget& budget, Table* table, Word key, Word value) noexcept {
    StrProbe const p = probeStrKey(table, key);
    if (p.unsure) return TableOutcome::Unhashable;
    if (p.entry < 0) return TableOutcome::Missing;
    chargeProbes(budget, table, p.probes);
    entryWords(table)[3 * p.entry + 1] = value;
    return TableOutcome::Ok;
}

TableOutcome tableGetName(Heap& heap, Budget& budget, Word table, Word key, Word& value) {
    if (isStr(key)) {
        TableOutcome const o = tableGetStr(budget, asTable(table), key, value);
        if (o != TableOutcome::Unhashable) return o;
    }
    return tableGet(heap, budget, table, key, value);
}

TableOutcome tableGet(Heap& heap, Budget& budget, Word tableWord, Word key, Word& value) {
    if (key.isSmallInt()) {
        Table const* table = asTable(tableWord);
        bool unsure = false;
        Probe const p = probeSmallInt(heap, budget, table, key, hashInt(key.smallIntValue()), unsure);
        if (!unsure) {
            chargeProbes(budget, table, p.probes);
            if (p.entry < 0) return TableOutcome::Missing;
            value = entryValue(table, static_cast<std::uint64_t>(p.entry));
            return TableOutcome::Ok;
        }
    }
    RootedWord keptTable(heap, tableWord);
    RootedWord keptKey(heap, key);
    std::uint32_t hash = 0;
    if (TableOutcome const failed = hashForTable(heap, key, hash); failed != TableOutcome::Ok) return failed;
    Table const* table = asTable(keptTable.get());
    bool ranPython = false;
    bool raised = false;
    Probe p = probeKeyChecked(heap, budget, table, hash, keptKey.get(), ranPython, raised);
    if (raised) return TableOutcome::Raised;
    chargeProbes(budget, table, p.probes);
    if (p.entry < 0) return TableOutcome::Missing;
    value = entryValue(table, static_cast<std::uint64_t>(p.entry));
    return TableOutcome::Ok;
}

TableOutcome tableSet(Heap& heap, Budget& budget, Word tableWord, Word key, Word value) {
    if (isStr(key)) {
        // Names and other text keys: no hashing and no Python code.
        Table* table = asTable(tableWord);
        bool unsure = false;
        Probe const p = probeStr(table, key, unsure);
        if (!unsure) {
            chargeProbes(budget, table, p.probes);
            bool const keepsValues = isDictKind(table->header.type);
            if (p.entry >= 0) {
                if (keepsValues) entryWords(table)[3 * p.entry + 1] = value;
                return TableOutcome::Ok;
            }
            RootedWord keptTable(heap, tableWord);
            return insertNew(heap, budget, table, p, key, keepsValues ? value : Word::none(), asStr(key)->hash);
        }
    }
    if (key.isSmallInt()) {
        Table* table = asTable(tableWord);
        std::uint32_t const hash = hashInt(key.smallIntValue());
        bool unsure = false;
        Probe const p = probeSmallInt(heap, budget, table, key, hash, unsure);
        if (!unsure) {
            chargeProbes(budget, table, p.probes);
            bool const keepsValues = isDictKind(table->header.type);
            if (p.entry >= 0) {
                if (keepsValues) entryWords(table)[3 * p.entry + 1] = value;
                return TableOutcome::Ok;
            }
            RootedWord keptTable(heap, tableWord);
            return insertNew(heap, budget, table, p, key, keepsValues ? value : Word::none(), hash);
        }
    }
    RootedWord keptTable(heap, tableWord);
    RootedWord keptKey(heap, key);
    RootedWord keptValue(heap, value);
    std::uint32_t hash = 0;
    if (TableOutcome const failed = hashForTable(heap, key, hash); failed != TableOutcome::Ok) return failed;
    Table* table = asTable(keptTable.get());
    bool const keepsValues = isDictKind(table->header.type);
    bool ranPython = false;
    bool raised = false;
    Probe p = probeKeyChecked(heap, budget, table, hash, keptKey.get(), ranPython, raised);
    if (raised) return TableOutcome::Raised;
    chargeProbes(budget, table, p.probes);
    if (p.entry >= 0) {
        if (keepsValues) entryWords(table)[3 * p.entry + 1] = keptValue.get();
        return TableOutcome::Ok;
    }
    // Python code run by the comparisons may have filled the removed slot
    // the probe noted: look for the place afresh.
    if (ranPython) p = probe(table, hash, [](Word) { return false; });
    return insertNew(heap, budget, table, p, keptKey.get(), keepsValues ? keptValue.get() : Word::none(), hash);
}

TableOutcome tableRemove(Heap& heap, Budget& budget, Word tableWord, Word key, Word& value) {
    RootedWord keptTable(heap, tableWord);
    RootedWord keptKey(heap, key);
    std::uint32_t hash = 0;
    if (TableOutcome const failed = hashForTable(heap, key, hash); failed != TableOutcome::Ok) return failed;
    Table* table = asTable(keptTable.get());
    bool ranPython = false;
    bool raised = false;
    Probe p = probeKeyChecked(heap, budget, table, hash, keptKey.get(), ranPython, raised);
    if (raised) return TableOutcome::Raised;
    chargeProbes(budget, table, p.probes);
    if (p.entry < 0) return TableOutcome::Missing;
    value = entryValue(table, static_cast<std::uint64_t>(p.entry));
    removeAt(table, p.slot, static_cast<std::uint64_t>(p.entry));
    return TableOutcome::Ok;
}

void tableClear(Table* table) noexcept {
    table->used = 0;
    table->filled = 0;
    table->capacity = 0;
    table->indexSize = 0;
    table->entries = Word();
    table->index = Word();
}

TableOutcome tablePopEnd(Budget& budget, Table* table, bool first, Word& key, Word& value) {
    if (table->used == 0) return TableOutcome::Missing;
    std::uint64_t entry = 0;
    if (first) {
        while (entryKey(table, entry).isEmpty()) ++entry;
    } else {
        entry = table->filled - 1;
        while (entryKey(table, entry).isEmpty()) --entry;
    }
    chargeProbes(budget, table, 1);
    key = entryKey(table, entry);
    value = entryValue(table, entry);
    removeAt(table, slotOfEntry(table, entry), entry);
    // Popping from an end scans over the holes earlier pops left there;
    // closing them once they outnumber the live entries keeps popping
    // everything linear.
    std::uint64_t const holes = table->filled - table->used;
    if (holes > 8 && holes > table->used) compactInPlace(table);
    return TableOutcome::Ok;
}

TableOutcome tableMoveToEnd(Heap& heap, Budget& budget, Word tableWord, Word key, bool last) {
    RootedWord keptTable(heap, tableWord);
    RootedWord keptKey(heap, key);
    std::uint32_t hash = 0;
    if (TableOutcome const failed = hashForTable(heap, key, hash); failed != TableOutcome::Ok) return failed;
    Table* table = asTable(keptTable.get());
    bool ranPython = false;
    bool raised = false;
    Probe p = probeKeyChecked(heap, budget, table, hash, keptKey.get(), ranPython, raised);
    if (raised) return TableOutcome::Raised;
    chargeProbes(budget, table, p.probes);
    if (p.entry < 0) return TableOutcome::Missing;
    auto const entry = static_cast<std::uint64_t>(p.entry);
    if (!last) return rebuild(heap, budget, table, table->capacity, p.entry) ? TableOutcome::Ok : TableOutcome::NoMemory;
    if (entry + 1 == table->filled) return TableOutcome::Ok;
    RootedWord keptValue(heap, entryValue(table, entry));
    // The entry keeps the key it holds, which may be another object equal
    // to the one asked for.
    RootedWord storedKey(heap, entryKey(table, entry));
    // Make room first, so that failing leaves the order as it was.
    if (table->filled == table->capacity) {
        if (!makeRoom(heap, budget, table)) return TableOutcome::NoMemory;
    }
    // The rebuild may have moved the entry; its place is found again by
    // the key's identity, without a further charge.
    Probe const found = probe(table, hash, [&](Word k) { return k == storedKey.get(); });
    removeAt(table, found.slot, static_cast<std::uint64_t>(found.entry));
    // Now absent: the probe gives the place an insertion would take.
    Probe const missed = probe(table, hash, [](Word) { return false; });
    return insertNew(heap, budget, table, missed, storedKey.get(), keptValue.get(), hash);
}

Table* tableCopy(Heap& heap, Budget& budget, Word source, Type const* type) {
    RootedWord keptSource(heap, source);
    Rooted<Table> copy(heap, newTable(heap, type));
    if (copy.get() == nullptr) return nullptr;
    Table const* from = asTable(source);
    if (from->used == 0) return copy.get();
    std::uint64_t capacity = kTableCapacities[0];
    while (capacity < from->used) capacity = nextTableCapacity(capacity);
    // The rebuild reads the live entries through a copy of the source's
    // record and gives that copy the new storage, which then moves over.
    Table view = *from;
    view.header.type = type;
    if (!rebuild(heap, budget, &view, capacity)) return nullptr;
    Table* target = copy.get();
    target->entries = view.entries;
    target->index = view.index;
    target->capacity = view.capacity;
    target->indexSize = view.indexSize;
    target->filled = view.filled;
    target->used = view.used;
    if (!isDictKind(type)) {
        Word* words = entryWords(target);
        for (std::uint64_t i = 0; i < target->filled; ++i) words[3 * i + 1] = Word::none();
    }
    return target;
}

bool tableNext(Table const* table, std::uint64_t& position, Word& key, Word& value) noexcept {
    while (position < table->filled) {
        std::uint64_t const i = position++;
        Word const k = entryKey(table, i);
        if (k.isEmpty()) continue;
        key = k;
        value = entryValue(table, i);
        return true;
    }
    return false;
}

}  // namespace vastrel::script::py
