// `type`, the type of the built-in type records.
#include "script/py/objects/object.h"

namespace vastrel::script::py {

// Classes defined in Python are type records on the heap with words of
// their own (class_object.cpp).
void traceTypeRecord(Object const* self, Tracer& tracer);

Type const typeType{{&typeType}, "type", type_flags::kBaseType, nullptr, traceTypeRecord, {}};

}  // namespace vastrel::script::py
