#pragma once
// What changed between two views: the engine function that applies a
// player's commands hands the script the difference of the views before
// and after, so that it sees the effect without reading the whole view.

#include "script/value.h"

#include <optional>

namespace vastrel::sdk {

// {"changed": ..., "removed": ...}: for each key of the new view whose value
// changed, the new value, or for a list of identified records only the new
// and changed records; and per such list the identities of the records that
// are gone. Two values that are not both maps give {"changed": new,
// "removed": {}}. The result shares storage with the new view.
[[nodiscard]] script::Value diffViews(script::Value const& oldView, script::Value const& newView);

// A record's "id", or its "planet" when it has no "id" (colonies); nothing
// when it has neither or is not a map.
[[nodiscard]] std::optional<script::Value> recordIdentity(script::Value const& record);

}  // namespace vastrel::sdk
