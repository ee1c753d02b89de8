// Adding the package's files to an interpreter, the check of the native
// modules' names, and the digest of the texts the program carries.
#include "script/package.h"

#include <fmt/format.h>

#include <string>

namespace vastrel::script {

namespace {

void mix(std::uint64_t& hash, std::string_view bytes) noexcept {
    // The length first, so that no two tables with the same bytes in other
    // places hash alike.
    std::uint64_t length = bytes.size();
    // The length goes in as eight bytes, lowest first, whatever the machine's byte order or size
    // of std::size_t. Without it the pairs "ab", "c" and "a", "bc" would hash alike.
    for (int i = 0; i < 8; ++i, length >>= 8) {
        hash ^= length & 0xFF;
        hash *= 0x100000001b3ULL;
    }
    for (char c : bytes) {
        // Through unsigned char, since a negative char would be sign-extended and flip the upper
        // bits of the hash as well.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
}

}  // namespace

core::Result<Interpreter::Nothing, Error> addModuleFiles(Interpreter& interpreter, std::span<SourceFile const> files,
                                                         std::string_view origin) {
    using R = core::Result<Interpreter::Nothing, Error>;
    for (SourceFile const& file : files) {
        // Files accepted before a refusal stay added; nothing is undone here.
        auto added = interpreter.addModule(file.path, std::string(file.text));
        if (!added.ok()) {
            Error error = added.error();
            error.message = fmt::format("{}: {}", origin, error.message);
            return R::failure(std::move(error));
        }
    }
    return R::success(Interpreter::Nothing{});
}

core::Result<Interpreter::Nothing, Error> addPackage(Interpreter& interpreter) {
    return addModuleFiles(interpreter, sdk::packageSources(), kPackageOrigin);
}

core::Result<Interpreter::Nothing, Error> addPackage(Interpreter& interpreter, std::span<SourceFile const> files) {
    return addModuleFiles(interpreter, files, kPackageOrigin);
}

bool isNativeModulePath(std::string_view path) noexcept {
    std::size_t const slash = path.find('/');
    std::string_view top = path.substr(0, slash);
    // The ending is cut only from a file at the top level: "_vastrel.py" gives "_vastrel", while
    // "_vastrel_ui/x.py" already gave "_vastrel_ui". The comparison below is of whole names, so
    // "_vastrel_x.py" does not match.
    if (slash == std::string_view::npos && top.ends_with(".py")) top.remove_suffix(3);
    for (std::string_view name : kNativeModuleNames)
        if (top == name) return true;
    return false;
}

std::uint64_t embeddedTextsDigest() noexcept {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (std::span<SourceFile const> table : {sdk::packageSources(), detail::embeddedStandardLibrary()}) {
        // The count marks where one table ends, so moving the last package file to the front of
        // the library table changes the digest. The order of the files counts too.
        mix(hash, std::to_string(table.size()));
        for (SourceFile const& file : table) {
            mix(hash, file.path);
            mix(hash, file.text);
        }
    }
    return hash;
}

}  // namespace vastrel::script
