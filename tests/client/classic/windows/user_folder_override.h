#pragma once
// The user folder pointed at a folder of the test's own while the record
// lives, and put back as it was after.

#include "core/text_encoding.h"
#include "support/this_process.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace vastrel::client::classic::testing {

class UserFolderOverride {
public:
    explicit UserFolderOverride(std::filesystem::path const& folder) {
        char const* const before = std::getenv("VASTREL_USER_DIR");
        if (before != nullptr) previous_ = before;
        vastrel::test::setVariable("VASTREL_USER_DIR", vastrel::core::pathToUtf8(folder));
    }
    ~UserFolderOverride() {
        if (previous_) {
            vastrel::test::setVariable("VASTREL_USER_DIR", std::string(previous_->c_str()));
        } else {
            vastrel::test::setVariable("VASTREL_USER_DIR", std::nullopt);
        }
    }
    UserFolderOverride(UserFolderOverride const&) = delete;
    UserFolderOverride& operator=(UserFolderOverride const&) = delete;

private:
    std::optional<std::string> previous_;
};

}  // namespace vastrel::client::classic::testing#include "support/this_process.h"

