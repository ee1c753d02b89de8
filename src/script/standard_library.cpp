// The standard-library table. It is empty until the library's texts are
// built into the programs.
#include "script/standard_library.h"

namespace vastrel::script {

namespace {

std::span<SourceFile const>& table() noexcept {
    static std::span<SourceFile const> current;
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
