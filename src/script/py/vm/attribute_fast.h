#pragma once
// The machine's short ways for reading and assigning attributes of
// instances of classes defined in Python: a value in the instance's dict, or
// a plain function found on the class. They take the class lookups from the
// lookup cache and probe the instance's dict in place, and charge exactly
// what the general way (getAttribute, setAttribute) charges for the same
// access. When an access is not of that kind they return false having
// charged and changed nothing, and the caller goes the general way.

#include "script/py/vm/budget.h"
#include "script/py/vm/class_object.h"
#include "script/py/vm/descriptors.h"
#include "script/py/objects/dict.h"
#include "script/py/vm/exceptions.h"
#include "script/py/vm/lookup_cache.h"
#include "script/py/vm/ops.h"
#include "script/py/vm/runtime.h"
#include "script/py/objects/table_probe.h"
#include "script/py/vm/vm_objects.h"

namespace vastrel::script::py {

namespace attribute_fast_detail {

// An instance whose attributes are read the plain way: of a class defined
// in Python without __getattribute__, and not an exception (those keep
// their dict elsewhere).
[[nodiscard]] inline Type const* plainInstanceType(Word object) noexcept {
    if (!object.isObject()) return nullptr;
    Type const* type = object.asObject()->type;
    if ((type->flags & (type_flags::kHeapType | type_flags::kGetattributeHook)) != type_flags::kHeapType)
        return nullptr;
    if (isExceptionType(type)) return nullptr;
    return type;
}

}  // namespace attribute_fast_detail

// getAttribute for the common case; true when it took the access (`result`
// empty with the exception pending if binding a method failed).
[[nodiscard]] inline bool readInstanceAttribute(Runtime& rt, Word object, Word name, Word& result) {
    Type const* type = attribute_fast_detail::plainInstanceType(object);
    if (type == nullptr) return false;
    Word onClass;
    std::int64_t classCharge = 0;
    if (!cachedLookup(rt.heap(), type, name, onClass, classCharge)) return false;
    if (!onClass.isEmpty() && !isFunction(onClass)) return false;
    Word const dict = as<Instance>(object.asObject())->dict;
    if (!dict.isEmpty()) {
        Table const* table = asTable(dict);
        StrProbe const p = probeStrKey(table, name);
        if (p.unsure) return false;
        if (p.entry >= 0) {
            chargeSilent(rt.budget(), classCharge);
            tableChargeProbes(rt.budget(), table, p.probes);
            result = tableEntryValue(table, p.entry);
            return true;
        }
        if (onClass.isEmpty()) return false;
        chargeSilent(rt.budget(), classCharge);
        tableChargeProbes(rt.budget(), table, p.probes);
    } else {
        if (onClass.isEmpty()) return false;
        chargeSilent(rt.budget(), classCharge);
    }
    result = bindAttribute(rt, onClass, object, typeWord(type));
    return true;
}

// What LoadMethod found: a function to call with the object first, the
// attribute itself to call as it is, or an error (pending).
enum class MethodLoad : std::uint8_t { WithSelf, Plain, Failed };

// LoadMethod: getAttribute's result, charged as getAttribute charges it,
// but without making a bound method for a function found on the class of
// a plain instance, nor for a method of a built-in type.
[[nodiscard]] inline MethodLoad loadMethod(Runtime& rt, Word object, Word name, Word& out) {
    if (Type const* type = attribute_fast_detail::plainInstanceType(object); type != nullptr) {
        Word onClass;
        std::int64_t classCharge = 0;
        if (cachedLookup(rt.heap(), type, name, onClass, classCharge) && isFunction(onClass)) {
            Word const dict = as<Instance>(object.asObject())->dict;
            StrProbe p{};
            bool inDict = false;
            if (!dict.isEmpty()) {
                p = probeStrKey(asTable(dict), name);
                inDict = p.entry >= 0;
            }
            if (!p.unsure) {
                chargeSilent(rt.budget(), classCharge);
                if (!dict.isEmpty()) tableChargeProbes(rt.budget(), asTable(dict), p.probes);
                if (inDict) {
                    out = tableEntryValue(asTable(dict), p.entry);
                    return MethodLoad::Plain;
                }
                out = onClass;
                return MethodLoad::WithSelf;
            }
        }
    } else if (object.isObject() && !isHeapClass(object.asObject()->type)) {
        Type const* type = object.asObject()->type;
        Runtime::NativeMethodEntry& entry = rt.nativeMethodEntry(type, name);
        if (entry.type != type || entry.name != name.asObject()) {
            entry.type = type;
            entry.name = name.asObject();
            entry.function = resolveNativeMethod(type, asStr(name)->text());
        }
        if (entry.function != nullptr) {
            out = Word::object(&entry.function->header);
            return MethodLoad::WithSelf;
        }
    }
    if (!readInstanceAttribute(rt, object, name, out)) out = getAttribute(rt, object, name);
    return out.isEmpty() ? MethodLoad::Failed : MethodLoad::Plain;
}

enum class FastStore : std::uint8_t { NotTaken, Done, Failed };

// setAttribute (with a value) for the common case: no __setattr__, no data
// descriptor of the name on the class, and a dict that already holds the
// name. Failed (the exception pending) only where the general way fails at
// the same step.
[[nodiscard]] inline FastStore replaceInstanceAttribute(Runtime& rt, Word object, Word name, Word value) {
    Type const* type = attribute_fast_detail::plainInstanceType(object);
    if (type == nullptr) return FastStore::NotTaken;
    // The general way asks for this name first of all, so asking here
    // interns (when it must) at the same point; asking again there then
    // finds it interned.
    Word const hookName = specialName(rt, "__setattr__");
    if (hookName.isEmpty()) return FastStore::Failed;
    Word const dict = as<Instance>(object.asObject())->dict;
    if (dict.isEmpty()) return FastStore::NotTaken;
    Word hook;
    std::int64_t hookCharge = 0;
    if (!cachedLookup(rt.heap(), type, hookName, hook, hookCharge) || !hook.isEmpty()) return FastStore::NotTaken;
    Word onClass;
    std::int64_t classCharge = 0;
    if (!cachedLookup(rt.heap(), type, name, onClass, classCharge)) return FastStore::NotTaken;
    if (!onClass.isEmpty() && !isFunction(onClass)) return FastStore::NotTaken;
    auto* table = asTable(dict);
    StrProbe const p = probeStrKey(table, name);
    if (p.unsure || p.entry < 0) return FastStore::NotTaken;
    chargeSilent(rt.budget(), hookCharge);
    chargeSilent(rt.budget(), classCharge);
    tableChargeProbes(rt.budget(), table, p.probes);
    as<WordArray>(table->entries.asObject())->items()[3 * static_cast<std::uint64_t>(p.entry) + 1] = value;
    return FastStore::Done;
}

}  // namespace vastrel::script::py
