#include "core/environment.h"

#include "core/platform/windows_text.h"

#include <windows.h>
#include <cstdlib>
#include <cstring>

// The C runtime's wide twin of the arguments it hands main.
extern "C" int __wgetmainargs(int* argc, wchar_t*** argv, wchar_t*** environment, int expandWildcards, int* startInfo);

namespace vastrel::core {

std::optional<std::string> environmentVariable(char const* name) {
    if (name == nullptr) return std::nullopt;
    std::wstring const wideName = platform::wideText(name);
    std::wstring value(256, L'\0');
    while (true) {
        SetLastError(ERROR_SUCCESS);
        DWORD const length = GetEnvironmentVariableW(wideName.c_str(), value.data(), static_cast<DWORD>(value.size()));
        if (length == 0) {
            if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
            return std::string();
        }
        // A value that did not fit gives the size it needs, its zero included.
        if (length < value.size()) return platform::utf8Text(value.data(), length);
        value.assign(length, L'\0');
    }
}

std::vector<std::string> utf8Arguments(int argc, char const* const* argv) {
    std::vector<std::string> args;
    if (argc <= 0 || argv == nullptr) return args;
    // The runtime's narrow arguments are in the ANSI code page, which cannot
    // hold every name: the program's own arguments are read again from the
    // UTF-16 command line. Arguments a caller made itself are UTF-8 already.
    // The runtime hands main a copy of its arguments, so they are known by
    // their texts rather than by their address.
    bool const programsOwn = argc == __argc && __argv != nullptr && [&] {
        for (int i = 0; i < argc; ++i) {
            if (argv[i] == nullptr || __argv[i] == nullptr || std::strcmp(argv[i], __argv[i]) != 0) return false;
        }
        return true;
    }();
    if (programsOwn) {
        // The runtime's own split of the UTF-16 command line, so the wide
        // arguments are the narrow ones, one for one, whatever their quotes.
        int count = 0;
        wchar_t** wide = nullptr;
        wchar_t** environment = nullptr;
        int startInfo = 0;
        if (__wgetmainargs(&count, &wide, &environment, 0, &startInfo) == 0 && wide != nullptr && count == argc) {
            args.reserve(static_cast<std::size_t>(count));
            for (int i = 0; i < count; ++i) args.push_back(platform::utf8Text(wide[i], wcslen(wide[i])));
            return args;
        }
    }
    args.reserve(static_cast<std::size_t>(argc));
    for (int i = 0; i < argc; ++i) args.emplace_back(argv[i] != nullptr ? argv[i] : "");
    return args;
}

}  // namespace vastrel::core
