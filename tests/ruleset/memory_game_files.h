#pragma once
// Game files held in memory, for loader tests that care about the content of
// a few data-set files and not about the disk.

#include "datafile/data_file.h"
#include "ruleset/ascii.h"
#include "ruleset/data_set_files.h"
#include "ruleset/game_files.h"
#include "ruleset/load.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace vastrel::ruleset::testing {

inline constexpr std::string_view kEmptySection = "*BEGIN*\n*END*\n";

class MemoryGameFiles final : public GameFiles {
public:
    explicit MemoryGameFiles(std::map<std::string, std::string> files) : files_(std::move(files)) {}

    std::filesystem::path const& root() const override { return root_; }
    std::filesystem::path const& dataFolder() const override { return data_; }
    std::string const& identity() const override { return identity_; }
    std::uint64_t digest() const override { return 0; }
    std::optional<std::filesystem::path> findGameFile(std::string_view) const override { return std::nullopt; }
    std::vector<GameFileEntry> listGameFiles(std::string_view) const override { return {}; }
    datafile::ReadResult readGameFile(std::string_view path) const override { return readFile(path); }

    datafile::ReadResult readFile(std::string_view name) const override {
        for (auto const& [fileName, text] : files_)
            if (equalIgnoringAsciiCase(fileName, name)) return {datafile::parseDataFile(text, fileName), {}};
        return {std::nullopt, "cannot open memory/" + std::string(name)};
    }

private:
    std::map<std::string, std::string> files_;
    std::filesystem::path root_ = "memory";
    std::filesystem::path data_ = "memory/Data";
    std::string identity_ = "memory";
};

// Two tech areas that the other files' records can require.
inline constexpr std::string_view kDefaultTechAreas =
    "*BEGIN*\n"
    "Name := Physics\nGroup := Science\nMaximum Level := 5\nLevel Cost := 100\n"
    "Name := Biology\nGroup := Science\nMaximum Level := 4\nLevel Cost := 200\n"
    "*END*\n";

// Every data-set file present: the given texts, the default tech areas, and
// an empty data section for the rest, so that only the given files report.
inline std::shared_ptr<GameFiles const> dataSet(std::map<std::string, std::string> const& texts) {
    std::map<std::string, std::string> files;
    for (DataSetFile const& file : dataSetFiles()) files[std::string(file.name)] = std::string(kEmptySection);
    files["TechArea.txt"] = std::string(kDefaultTechAreas);
    for (auto const& [name, text] : texts) files[name] = text;
    return std::make_shared<MemoryGameFiles const>(std::move(files));
}

inline LoadResult loadTexts(std::map<std::string, std::string> const& texts, LoadOptions const& options = {}) {
    return loadRuleset(dataSet(texts), options);
}

}  // namespace vastrel::ruleset::testing
