// `type`, the type of the built-in type records.
#include "script/py/object.h"

namespace vastrel::script::py {

Type const typeType{{&typeType}, "type", type_flags::kBaseType, nullptr, nullptr, {}};

}  // namespace vastrel::script::py
