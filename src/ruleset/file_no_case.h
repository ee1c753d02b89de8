#pragma once
// The classic installation was made on a system whose file names ignore
// letter case, and its files name one another in whatever case their authors
// typed. Every file and folder of the installation is therefore looked up
// through here, so that a name finds its entry whatever the case on disk.

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vastrel::ruleset {

// The entry of `folder` named `name` (UTF-8): the one spelled exactly so when
// there is one, else the smallest path among the entries equal to it but for
// ASCII letter case, else `folder / name`, which does not exist. Never fails;
// callers find out whether the entry exists by opening or testing it.
[[nodiscard]] std::filesystem::path findFileNoCase(std::filesystem::path const& folder, std::string_view name);

// The entries of one folder, listed once, for a reader that looks up many
// names in it (the 27 files of a data set): each lookup answers as
// findFileNoCase would have when the folder was listed.
class FolderEntries {
public:
    explicit FolderEntries(std::filesystem::path folder);

    [[nodiscard]] std::filesystem::path const& folder() const noexcept { return folder_; }
    [[nodiscard]] std::filesystem::path find(std::string_view name) const;

private:
    std::filesystem::path folder_;
    std::vector<std::pair<std::string, std::filesystem::path>> entries_; // UTF-8 name, path; listing order
};

}  // namespace vastrel::ruleset
