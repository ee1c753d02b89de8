/*
 * Binds a fixed table of names to one shared perspective and answers a query by finding its name
 * there. The constructor moves the perspective into shared ownership and gives each entry's
 * function its own pointer to it; run then scans the entries in table order.
 */
#include "sdk/queries/queries.h"

#include "sdk/queries/query_arguments.h"
#include "sdk/queries/query_routines.h"

#include <array>
#include <utility>

namespace vastrel::sdk {

namespace {

// Scripts and bots see this order (it is the order of their QUERIES list).
constexpr std::array<QueryName, 8> kQueryNames{{
    {"path", &pathQuery},
    {"movement", &movementQuery},
    {"design_figures", &designFiguresQuery},
    {"abilities", &abilitiesQuery},
    {"queue_forecast", &queueForecastQuery},
    {"research_forecast", &researchForecastQuery},
    {"colonize_problem", &colonizeProblemQuery},
    {"queue_item_problem", &queueItemProblemQuery},
}};

}  // namespace

// The table has static storage, so the span stays valid without any Queries object.
std::span<QueryName const> queryNames() noexcept { return kQueryNames; }

Queries::Queries(Perspective perspective)
    : perspective_(std::make_shared<Perspective const>(std::move(perspective))) {
    entries_.reserve(kQueryNames.size());
    for (QueryName const& query : kQueryNames) {
        // Captures the pointer and routine by value, not `this`, so the functions don't depend on
        // where the Queries object lives.
        entries_.push_back(QueryEntry{
            query.name, [shared = perspective_, routine = query.routine](script::Value const& argument) {
                return routine(*shared, argument);
            }});
    }
}

QueryResult Queries::run(std::string_view name, script::Value const& argument) const {
    for (QueryEntry const& entry : entries_)
        if (entry.name == name) return entry.function(argument);
    return QueryResult::failure(notAQuery(name));
}

}  // namespace vastrel::sdk
