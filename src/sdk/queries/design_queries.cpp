// Not answered yet: the names below refuse as unknown ones do.
#include "sdk/queries/query_arguments.h"
#include "sdk/queries/query_routines.h"

namespace vastrel::sdk {

QueryResult designFiguresQuery(Perspective const&, script::Value const&) {
    return QueryResult::failure(notAQuery("design_figures"));
}

QueryResult abilitiesQuery(Perspective const&, script::Value const&) {
    return QueryResult::failure(notAQuery("abilities"));
}

}  // namespace vastrel::sdk
