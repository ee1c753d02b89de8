// The installation search reads the store client's folder from the Windows
// registry: a key this test writes, and its absence.

#include "ruleset/steam_registry.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace vastrel::ruleset {
namespace {

// Writes a value under the current user's registry key, reads it back through the reader and the
// folder search, and checks that absent values give nothing.
constexpr wchar_t kKey[] = L"Software\\Valve\\Steam";

// Holds the value for one scope: the constructor writes it and the destructor deletes it, leaving
// the key itself.
class UserKey {
public:
    explicit UserKey(wchar_t const* value) {
        HKEY key = nullptr;
        if (RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) ==
            ERROR_SUCCESS) {
            // The size is in bytes and includes the terminating null.
            RegSetValueExW(key, L"SteamPath", 0, REG_SZ, reinterpret_cast<BYTE const*>(value),
                           static_cast<DWORD>((wcslen(value) + 1) * sizeof(wchar_t)));
            RegCloseKey(key);
        }
    }
    // A copy would delete the value a second time.
    UserKey(UserKey const&) = delete;
    UserKey& operator=(UserKey const&) = delete;
    ~UserKey() { RegDeleteKeyValueW(HKEY_CURRENT_USER, kKey, L"SteamPath"); }
};

TEST(WindowsRegistry, TheUsersFolderIsRead) {
    UserKey const key(L"C:\\Games\\St\u00E4am");
    std::optional<std::string> const read =
        systemRegistryReader()(RegistryHive::CurrentUser, "Software\\Valve\\Steam", "SteamPath");
    ASSERT_TRUE(read);
    // UTF-8 turns U+00E4 into C3 A4. The literal is split because the hex escape would otherwise
    // swallow the "a" of "am".
    EXPECT_EQ(*read, "C:\\Games\\St\xC3\xA4" "am");
    EXPECT_EQ(steamFolderFromRegistry(), std::filesystem::path(L"C:\\Games\\St\u00E4am"));
}

TEST(WindowsRegistry, AnAbsentValueIsNothing) {
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kKey, L"SteamPath");
    EXPECT_FALSE(systemRegistryReader()(RegistryHive::CurrentUser, "Software\\Valve\\Steam", "SteamPath"));
    EXPECT_FALSE(systemRegistryReader()(RegistryHive::CurrentUser, "Software\\Vastrel\\NoSuchKey", "Value"));
}

}  // namespace
}  // namespace vastrel::ruleset
