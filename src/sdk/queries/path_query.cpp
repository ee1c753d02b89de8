// Not answered yet: the names below refuse as unknown ones do.
#include "sdk/queries/query_arguments.h"
#include "sdk/queries/query_routines.h"

namespace vastrel::sdk {

QueryResult pathQuery(Perspective const&, script::Value const&) {
    return QueryResult::failure(notAQuery("path"));
}

}  // namespace vastrel::sdk
