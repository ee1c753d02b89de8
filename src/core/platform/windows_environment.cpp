#include "core/environment.h"

#include "core/platform/windows_text.h"

#include <windows.h>
#include <shellapi.h>
#include <cstdlib>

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
    if (argv == const_cast<char const* const*>(__argv) && argc == __argc) {
        int count = 0;
        if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count); wide != nullptr) {
            if (count == argc) {
                args.reserve(static_cast<std::size_t>(count));
                for (int i = 0; i < count; ++i) args.push_back(platform::utf8Text(wide[i], wcslen(wide[i])));
            }
            LocalFree(wide);
            if (!args.empty()) return args;
        }
    }
    args.reserve(static_cast<std::size_t>(argc));
    for (int i = 0; i < argc; ++i) args.emplace_back(argv[i] != nullptr ? argv[i] : "");
    return args;
}

}  // namespace vastrel::core
