/*
 * Stands in for the game's folder so that data loading can be tested without a disk. A test fills
 * it with add, which also builds the folder listings; the loader then lists folders and reads
 * files through the ordinary interface. Reads are counted under a lock, and tests query the counts
 * to see what was really loaded again.
 */
#pragma once
// Game files held in memory for the computer-player data tests: folders are
// listed as given (case twins kept) and every read is counted by path.

#include "ruleset/game_files.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace vastrel::game::ai::testing {

class FakeGameFiles : public ruleset::GameFiles {
public:
    explicit FakeGameFiles(std::string identity) : identity_(std::move(identity)) {}

    // Adds a file and every folder on its path.
    void add(std::string const& path, std::string text) {
        files_[path] = std::move(text);
        std::string parent;
        std::string rest = path;
        // Walks the path from the top and ends only through the break at the last part. For
        // "a/b.txt" it enters folder "a" in the root listing, then file "b.txt" in the listing of
        // "a".
        for (auto slash = rest.find('/'); ; slash = rest.find('/')) {
            std::string const name = rest.substr(0, slash);
            bool const folder = slash != std::string::npos;
            auto& entries = folders_[parent];
            bool known = false;
            // Names are compared exactly, so two that differ only in case both stay listed, while
            // adding the same path again replaces its text without a second entry.
            for (auto const& e : entries) known = known || e.name == name;
            if (!known) entries.push_back({name, folder});
            if (!folder) break;
            parent = parent.empty() ? name : parent + "/" + name;
            rest = rest.substr(slash + 1);
        }
    }

    // A path never asked for gives 0. The path must be spelled as the reader spelled it, since
    // case is not folded.
    [[nodiscard]] int reads(std::string const& path) const {
        std::lock_guard const lock(mutex_);
        auto const found = reads_.find(path);
        return found == reads_.end() ? 0 : found->second;
    }
    [[nodiscard]] int totalReads() const {
        std::lock_guard const lock(mutex_);
        int total = 0;
        for (auto const& [path, count] : reads_) total += count;
        return total;
    }

    std::filesystem::path const& root() const override { return root_; }
    std::filesystem::path const& dataFolder() const override { return root_; }
    // Always fails and is not counted; only readGameFile reaches the files held here.
    datafile::ReadResult readFile(std::string_view) const override { return {std::nullopt, "cannot open"}; }
    datafile::ReadResult readGameFile(std::string_view path) const override {
        std::lock_guard const lock(mutex_);
        // Counted before the lookup, so attempts on files that do not exist show up in the totals
        // too.
        ++reads_[std::string(path)];
        auto const found = files_.find(std::string(path));
        if (found == files_.end()) return {std::nullopt, "cannot open"};
        // Parsed anew on each call, so any saving of repeated reads has to come from the code
        // under test.
        return {datafile::parseDataFile(found->second, path), {}};
    }
    std::optional<std::filesystem::path> findGameFile(std::string_view) const override { return std::nullopt; }
    std::vector<ruleset::GameFileEntry> listGameFiles(std::string_view folder) const override {
        // An unknown folder gives an empty list, not an error, and listing does not count as a
        // read.
        auto const found = folders_.find(std::string(folder));
        return found == folders_.end() ? std::vector<ruleset::GameFileEntry>{} : found->second;
    }
    std::string const& identity() const override { return identity_; }
    std::uint64_t digest() const override { return 0; }

private:
    std::string identity_;
    std::filesystem::path root_;
    std::map<std::string, std::string> files_;
    std::map<std::string, std::vector<ruleset::GameFileEntry>> folders_;
    // Mutable like the counters, because reading is const in the interface but still has to record
    // the read.
    mutable std::mutex mutex_;
    mutable std::map<std::string, int> reads_;
};

}  // namespace vastrel::game::ai::testing
