// The standard-library table: the texts built into the program, unless a
// test put another table in their place.
#include "script/standard_library.h"

#include "script/texts/embedded.h"

namespace vastrel::script {

namespace {

std::span<SourceFile const>& table() noexcept {
    static std::span<SourceFile const> current = detail::embeddedStandardLibrary();
    return current;
}

}  // namespace

std::span<SourceFile const> standardLibrarySources() noexcept { return table(); }

namespace testing {

std::span<SourceFile const> replaceStandardLibrary(std::span<SourceFile const> replacement) noexcept {
    std::span<SourceFile const> const previous = table();
    table() = replacement;
    return previous;
}

}  // namespace testing

}  // namespace vastrel::script
