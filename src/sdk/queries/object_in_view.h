#pragma once
// Whether a perspective may name a space object: it lies in a system of the
// perspective's state that its empire has explored (every system for a
// whole perspective) and is listed among that system's objects.

#include "game/model/galaxy.h"
#include "sdk/views/perspective.h"
#include "sdk/codec/value_forms.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace vastrel::sdk {

// The object, or null for an id of none or one the perspective may not name.
[[nodiscard]] inline game::Object const* objectInView(Perspective const& perspective, std::uint32_t object) {
    game::Galaxy const& galaxy = perspective.state().galaxy;
    if (object == kNoId || object >= galaxy.objects.size()) return nullptr;
    game::Object const& found = galaxy.objects[object];
    game::SystemId const system = found.system;
    if (system.value < 0 || static_cast<std::size_t>(system.value) >= galaxy.systems.size()) return nullptr;
    if (!perspective.options().whole && !perspective.hasExplored(system)) return nullptr;
    auto const& listed = galaxy.systems[static_cast<std::size_t>(system.value)].objects;
    game::ObjectId const id{static_cast<std::int32_t>(object)};
    if (std::find(listed.begin(), listed.end(), id) == listed.end()) return nullptr;
    return &found;
}

}  // namespace vastrel::sdk
