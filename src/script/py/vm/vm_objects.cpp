// The types of the machine's own objects and of the values kept without an
// object.
#include "script/py/vm/vm_objects.h"

#include "script/py/objects/big_range.h"
#include "script/py/vm/class_object.h"
#include "script/py/vm/exceptions.h"
#include "script/py/vm/generators.h"
#include "script/py/objects/number_ops.h"
#include "script/py/vm/tracer.h"
#include "script/py/objects/tuple.h"

namespace vastrel::script::py {
namespace {

// Ties the machine's own objects to the tracer and to the type machinery. The trace functions hand
// over the words an object holds, and the type records below point at them, so a visit starts from
// an object's type and ends in one of these functions. Types without a trace function either carry
// kNoScan or leave that slot null. The subtype test at the end reads the base links set in these
// records.
void traceFunction(Object const* self, Tracer& tracer) {
    auto const* f = as<Function>(self);
    tracer.visit(f->code);
    tracer.visit(f->globals);
    tracer.visit(f->name);
    tracer.visit(f->qualifiedName);
    // The defaults, keyword defaults and closure may be empty words, and are passed to visit all
    // the same.
    tracer.visit(f->defaults);
    tracer.visit(f->keywordDefaults);
    tracer.visit(f->closure);
    tracer.visit(f->module);
}

void traceCell(Object const* self, Tracer& tracer) { tracer.visit(as<Cell>(self)->value); }

void traceModule(Object const* self, Tracer& tracer) {
    auto const* m = as<Module>(self);
    tracer.visit(m->name);
    tracer.visit(m->dict);
}

// The function pointer is not visited because native functions are static records, not heap
// objects.
void traceBound(Object const* self, Tracer& tracer) { tracer.visit(as<BoundNative>(self)->self); }

void traceGenerator(Object const* self, Tracer& tracer) {
    tracer.visit(as<Generator>(self)->function);
    // While the generator is suspended its locals and operands live in this word array, so they
    // are reached through it.
    tracer.visit(as<Generator>(self)->frame);
    tracer.visit(as<Generator>(self)->handled);
}

void traceSequenceIterator(Object const* self, Tracer& tracer) {
    tracer.visit(as<SequenceIterator>(self)->sequence);
}

}  // namespace

Type const objectType{{&typeType}, "object", type_flags::kBaseType, nullptr, nullptr, {}};
Type const intType{{&typeType}, "int", type_flags::kBaseType | type_flags::kNoScan, nullptr, nullptr,
                   {.repr = numberRepr, .truth = numberTruth, .unary = numberUnary, .binary = numberBinary,
                    .compare = numberCompare, .getAttribute = numberAttribute}};
// The base link makes bool a subtype of int: isSubtype(&boolType, &intType) steps once from bool
// to int and answers true, while the reverse ends at int's null base and answers false.
Type const boolType{{&typeType}, "bool", 0, &intType, nullptr, {.compare = numberCompare, .getAttribute = numberAttribute}};
Type const noneType{{&typeType}, "NoneType", 0, nullptr, nullptr, {}};
Type const functionType{{&typeType}, "function", 0, nullptr, traceFunction, {}};
Type const cellType{{&typeType}, "cell", 0, nullptr, traceCell, {}};
Type const moduleType{{&typeType}, "module", 0, nullptr, traceModule, {}};
Type const nativeFunctionType{{&typeType}, "builtin_function_or_method", type_flags::kNoScan, nullptr, nullptr, {}};
Type const boundNativeType{{&typeType}, "builtin_function_or_method", 0, nullptr, traceBound, {}};
Type const rangeType{{&typeType}, "range", type_flags::kNoScan, nullptr, nullptr,
                     {.compare = rangeCompare, .getAttribute = rangeAttribute}};
Type const sequenceIteratorType{{&typeType}, "iterator", 0, nullptr, traceSequenceIterator, {}};
Type const generatorType{{&typeType}, "generator", 0, nullptr, traceGenerator,
                         {.repr = generatorRepr, .getAttribute = generatorAttribute}};
Type const rangeIteratorType{{&typeType}, "range_iterator", type_flags::kNoScan, nullptr, nullptr, {}};

bool isSubtype(Type const* type, Type const* base) noexcept {
    // Needed because records such as int have a null base, so the walk below would never reach
    // object.
    if (base == &objectType) return true;
    if (type->has(type_flags::kHeapType)) {
        // Classes defined in Python may have several bases: their order lists them all.
        Tuple const* order = asTuple(reinterpret_cast<ClassObject const*>(type)->mro);
        for (std::uint64_t i = 0; i < order->length; ++i)
            if (order->items()[i] == typeWord(base)) return true;
        // A filled order is the whole answer; only a class whose order is still empty falls
        // through to the base links.
        if (order->length > 0) return false;
    }
    // Starts at the type itself, so every type counts as its own subtype.
    for (Type const* t = type; t != nullptr; t = t->base)
        if (t == base) return true;
    return false;
}

}  // namespace vastrel::script::py
