/*
 * An installation is served from an index built at construction, while data-set files go by name
 * through the Data folder itself. Both `readDataSetFile` forms and the class's `readFile` end in
 * the same name check, so a refused name is never opened. Apart from the digest, which is worked
 * out on first request, the object's state is fixed by its constructor.
 */
#include "core/format.h"
#include "core/text_encoding.h"
#include "ruleset/file_no_case.h"
#include "ruleset/game_files.h"

#include <algorithm>
#include <mutex>

namespace vastrel::ruleset {
namespace {

namespace fs = std::filesystem;

// Separators are unified so that `C:\Game` and `C:/Game` give the same identity; letter case is
// kept.
std::string identityPart(fs::path const& path) {
    std::string text = core::pathToUtf8(path);
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

class InstallGameFiles final : public GameFiles {
public:
    // The parameters are moved from, so the later initializers read the members instead.
    InstallGameFiles(fs::path root, fs::path dataFolder)
        : root_(std::move(root)),
          dataFolder_(std::move(dataFolder)),
          index_(indexGameFiles(root_)),
          identity_(core::format("install|{}|{}", identityPart(root_), identityPart(dataFolder_))) {}

    fs::path const& root() const override { return root_; }
    fs::path const& dataFolder() const override { return dataFolder_; }
    std::string const& identity() const override { return identity_; }

    datafile::ReadResult readFile(std::string_view name) const override { return readDataSetFile(dataFolder_, name); }

    // The index decides whether the file exists, as of the walk; the content is read from disk on
    // each call.
    datafile::ReadResult readGameFile(std::string_view path) const override {
        std::optional<fs::path> const file = index_.find(path);
        if (!file) {
            datafile::ReadResult result;
            result.error = core::format("{}: no such file in the game folder", path);
            return result;
        }
        return datafile::readDataFile(*file);
    }

    std::optional<fs::path> findGameFile(std::string_view path) const override { return index_.find(path); }

    std::vector<GameFileEntry> listGameFiles(std::string_view folder) const override {
        GameFolderListing listing;
        index_.listInto(folder, listing);
        return entriesOf(listing);
    }

    std::uint64_t digest() const override {
        // Concurrent first callers wait for one computation and then read the same value. Should
        // it throw, the flag stays unset and the next call tries again.
        std::call_once(digestOnce_, [this] { digest_ = gameFilesDigest(index_); });
        return digest_;
    }

private:
    // Members are initialized in this order: `index_` needs `root_`, and `identity_` needs both
    // folders, so they must stay below them.
    fs::path root_;
    fs::path dataFolder_;
    GameFileIndex index_;
    std::string identity_;
    mutable std::once_flag digestOnce_;
    mutable std::uint64_t digest_ = 0;
};

// Joining an absolute path to a folder discards the folder, so the name is checked before any join
// that leads to an open.
bool isPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string_view::npos;
}

}  // namespace

datafile::ReadResult readDataSetFile(FolderEntries const& folder, std::string_view name) {
    if (!isPlainFileName(name)) {
        datafile::ReadResult refused;
        refused.error = "cannot open " + core::pathToUtf8(folder.folder() / core::pathFromUtf8(name));
        return refused;
    }
    return datafile::readDataFile(folder.find(name));
}

// Lists the whole folder for one name; callers with many names should make one `FolderEntries` and
// use the other form.
datafile::ReadResult readDataSetFile(fs::path const& folder, std::string_view name) {
    return readDataSetFile(FolderEntries(folder), name);
}

std::shared_ptr<GameFiles const> makeInstallGameFiles(fs::path root, fs::path dataFolder) {
    // The lookup must run before `root` is moved from below. Without a Data folder on disk it
    // still yields root / "Data", so later reads report the missing files; with both arguments
    // empty the folder stays empty.
    if (dataFolder.empty() && !root.empty()) dataFolder = findFileNoCase(root, "Data");
    return std::make_shared<InstallGameFiles const>(std::move(root), std::move(dataFolder));
}

}  // namespace vastrel::ruleset
