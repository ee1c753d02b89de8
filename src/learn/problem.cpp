/*
 * Builds a problem's text by testing the line number first, then the file name.
 */
#include "learn/problem.h"

#include "core/format.h"

namespace vastrel::learn {

std::string Problem::text() const {
    if (line > 0) return core::format("{}:{}: {}", file, line, message);
    if (!file.empty()) return core::format("{}: {}", file, message);
    return message;
}

}  // namespace vastrel::learn
