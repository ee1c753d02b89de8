// Not answered yet: the names below refuse as unknown ones do.
#include "sdk/queries/query_arguments.h"
#include "sdk/queries/query_routines.h"

namespace vastrel::sdk {

QueryResult researchForecastQuery(Perspective const&, script::Value const&) {
    return QueryResult::failure(notAQuery("research_forecast"));
}

}  // namespace vastrel::sdk
