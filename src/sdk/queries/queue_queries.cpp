// Not answered yet: the names below refuse as unknown ones do.
#include "sdk/queries/query_arguments.h"
#include "sdk/queries/query_routines.h"

namespace vastrel::sdk {

QueryResult queueForecastQuery(Perspective const&, script::Value const&) {
    return QueryResult::failure(notAQuery("queue_forecast"));
}

QueryResult queueItemProblemQuery(Perspective const&, script::Value const&) {
    return QueryResult::failure(notAQuery("queue_item_problem"));
}

}  // namespace vastrel::sdk
