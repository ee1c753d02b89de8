#pragma once
// The special methods of the built-in containers as attributes (__len__,
// __getitem__, __setitem__, __delitem__, __contains__), so that
// d.__getitem__ can be handed on as a function, dict.__setitem__(d, k, v)
// called through the type, and super().__setitem__ reach the container
// inside a subclass instance. They do what len(), d[k], d[k] = v, del d[k]
// and `in` do.

#include "script/py/objects/object.h"

#include <string_view>

namespace vastrel::script::py {

struct NativeFunction;

// The method of that name for instances of `type`; null when the type has
// none (sets are not subscriptable; only lists, bytearrays and dicts take
// assignment and deletion).
[[nodiscard]] NativeFunction const* findContainerDunder(Type const* type, std::string_view name) noexcept;

}  // namespace vastrel::script::py
