/*
 * Does nothing: the standard streams are left as they are.
 */
#include "core/standard_streams.h"

namespace vastrel::core {

void prepareStandardStreams() noexcept {}

}  // namespace vastrel::core
