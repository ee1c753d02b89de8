#pragma once
// A user folder of the test's own, chosen as the player's would be; the
// session tests' preferences are read before it is set, so that they stay
// the defaults.

#include "client/sample_game.h"

#include "core/text_encoding.h"
#include "support/test_files.h"

#include <filesystem>
#include <set>
#include <string>
#include <system_error>

namespace vastrel::client::classic::testing {

struct TestUserFolder {
    test::TempFolder temp;
    bool settingsRead = ((void)sessionSettings(), true);
    test::ScopedVariable variable{"VASTREL_USER_DIR", core::pathToUtf8(temp.path())};

    [[nodiscard]] std::filesystem::path saves() const { return temp.path() / "saves"; }
    [[nodiscard]] std::filesystem::path history() const { return temp.path() / "History"; }
    // The names of the files in the saves folder.
    [[nodiscard]] std::set<std::string> saved() const {
        std::set<std::string> names;
        std::error_code error;
        for (std::filesystem::directory_iterator entries(saves(), error), end; !error && entries != end; ++entries) {
            names.insert(entries->path().filename().string());
        }
        return names;
    }
};

}  // namespace vastrel::client::classic::testing
