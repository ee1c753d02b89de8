#include "client/crash/platform/crash_box.h"

#include "client/crash/crash_message.h"

#include <windows.h>

#include <string>

namespace vastrel::client::platform {
namespace {

// The crash message as UTF-16 with its terminator, made at installation;
// empty when it does not convert or fit, so the box then shows no text.
constexpr int kBoxTextUnits = 2048;
constinit wchar_t gText[kBoxTextUnits] = {};

}  // namespace

bool prepareCrashBox(std::filesystem::path const& logPath) {
    std::string const text = crashMessage(logPath);
    gText[0] = L'\0';
    int const units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                                          gText, kBoxTextUnits - 1);
    gText[units > 0 ? units : 0] = L'\0';
    return true;
}

void showCrashBox() noexcept {
    MessageBoxW(nullptr, gText, L"Vastrel", MB_OK | MB_ICONERROR | MB_TASKMODAL | MB_SETFOREGROUND | MB_TOPMOST);
}

}  // namespace vastrel::client::platform
