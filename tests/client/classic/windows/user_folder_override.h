#pragma once
// The user folder pointed at a folder of the test's own while the record
// lives, and put back as it was after.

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
        ::setenv("VASTREL_USER_DIR", folder.c_str(), 1);
    }
    ~UserFolderOverride() {
        if (previous_) {
            ::setenv("VASTREL_USER_DIR", previous_->c_str(), 1);
        } else {
            ::unsetenv("VASTREL_USER_DIR");
        }
    }
    UserFolderOverride(UserFolderOverride const&) = delete;
    UserFolderOverride& operator=(UserFolderOverride const&) = delete;

private:
    std::optional<std::string> previous_;
};

}  // namespace vastrel::client::classic::testing
