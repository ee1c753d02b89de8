// Not answered yet: the names below refuse as unknown ones do.
#include "sdk/queries/query_arguments.h"
#include "sdk/queries/query_routines.h"

namespace vastrel::sdk {

QueryResult movementQuery(Perspective const&, script::Value const&) {
    return QueryResult::failure(notAQuery("movement"));
}

}  // namespace vastrel::sdk
