#pragma once
// The named queries scripts and bots ask of their perspective: a fixed
// table of eight names, each bound to a routine over one shared, read-only
// perspective. A query function copied out of the table keeps the
// perspective alive by itself, so it stays usable after the `Queries` that
// made it is gone.

#include "script/value.h"
#include "sdk/codec/codec_error.h"
#include "sdk/views/perspective.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace vastrel::sdk {

// A query's answer, or why its argument was refused.
using QueryResult = Decoded<script::Value>;

// What every query is: a plain function of the perspective and the
// argument. It keeps nothing between calls and changes nothing.
using QueryRoutine = QueryResult (*)(Perspective const& perspective, script::Value const& argument);

// A routine bound to the shared perspective.
using QueryFunction = std::function<QueryResult(script::Value const& argument)>;

struct QueryEntry {
    std::string_view name;
    QueryFunction function;
};

// The names and routines in table order (query_routines.h declares them).
struct QueryName {
    std::string_view name;
    QueryRoutine routine;
};
[[nodiscard]] std::span<QueryName const> queryNames() noexcept;

class Queries {
public:
    explicit Queries(Perspective perspective);

    // The entry whose name equals `name` byte for byte, called with the
    // argument; "'{name}' is not a query" when none does.
    [[nodiscard]] QueryResult run(std::string_view name, script::Value const& argument) const;

    [[nodiscard]] std::span<QueryEntry const> entries() const noexcept { return entries_; }
    [[nodiscard]] Perspective const& perspective() const noexcept { return *perspective_; }

private:
    std::shared_ptr<Perspective const> perspective_;
    std::vector<QueryEntry> entries_;
};

}  // namespace vastrel::sdk
