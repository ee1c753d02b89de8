// The data files as script values, for the package's tests.
#include "fixture_loader.h"

#include "script/json.h"

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

namespace vastrel::script::pyrun {

namespace {

// The same words as the loader tests/python/run.py gives on CPython, so a
// test file reads alike on both runtimes.
bool isPathUnderRoot(std::string_view path) {
    // A NUL is refused because the system calls take text that ends at the first one: "a.json\0x"
    // would open a.json under another name.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return false;
    for (std::size_t start = 0;;) {
        std::size_t const slash = path.find('/', start);
        // Whole pieces are compared, so "a/../b" is refused at its second piece (start 0, then 2)
        // while "a..b" passes. On the last piece slash is npos, and the oversized count makes
        // substr run to the end.
        if (path.substr(start, slash - start) == "..") return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

}  // namespace

Interpreter::Function fixtureLoader(std::filesystem::path root) {
    // The function owns its copy of the root, so it can be called after the caller's path is gone.
    return [root = std::move(root)](std::span<Value const> arguments) -> Value {
        if (arguments.size() != 1 || !arguments[0].isString())
            throw NativeError("TypeError", "_fixtures.load takes the path of a file under tests/data");
        std::string const& path = arguments[0].asString();
        if (!isPathUnderRoot(path))
            throw NativeError("ValueError", "_fixtures.load: '" + path + "' is not a path under tests/data");
        std::string const unreadable = "_fixtures.load: cannot read tests/data/" + path;
        std::filesystem::path const file = root / path;
        std::error_code error;
        // The error_code overload returns false where the other would throw filesystem_error, so a
        // missing file or a folder reaches the script as a RuntimeError.
        if (!std::filesystem::is_regular_file(file, error)) throw NativeError("RuntimeError", unreadable);
        std::ifstream in(file, std::ios::binary);
        if (!in) throw NativeError("RuntimeError", unreadable);
        std::string const text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) throw NativeError("RuntimeError", unreadable);
        auto parsed = parseJson(text);
        if (!parsed.ok())
            throw NativeError("ValueError", "_fixtures.load: tests/data/" + path + ": " + parsed.error().text());
        return std::move(parsed).value();
    };
}

}  // namespace vastrel::script::pyrun
