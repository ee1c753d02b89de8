/*
 * Turns a data folder and a mod request into the rules, media index, packages and errors the
 * classic mode runs on. loadClassicData enables the mods first, reads the data set with them
 * second, and builds rules and media only when neither step refused. A refusal is a heading with a
 * capped list of problems. dataErrorReports groups a list of errors by the source name at the
 * start of each.
 */
#include "client/classic/mode/classic_data.h"

#include "core/executable.h"
#include "core/format.h"
#include "core/log.h"
#include "core/text_encoding.h"
#include "core/user_folder.h"
#include "game/ai/data/field_reads.h"
#include "game/rules/rules.h"
#include "mods/catalog.h"
#include "mods/load_data_set.h"
#include "mods/mod_comparison.h"
#include "mods/mod_identity.h"
#include "ruleset/ascii.h"

#include <algorithm>
#include <span>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;

// A heading, then one line per entry for the first few; a line feed ends
// the heading so that a message box shows the entries as a block of their
// own.
std::string refusalText(std::string text, std::span<std::string const> entries) {
    std::size_t const shown = std::min(entries.size(), kMaxRefusalLines);
    for (std::size_t i = 0; i < shown; ++i) {
        // The break comes before each entry, so after a heading that ends in its own line feed
        // there is one empty line.
        text += '\n';
        text += entries[i];
    }
    return text;
}

}  // namespace

fs::path classicGameFolder(fs::path const& dataFolder) {
    // The letter case of the last folder does not matter: "Game/DATA" gives "Game", while
    // "Game/Files" comes back unchanged.
    return ruleset::asciiLower(dataFolder.filename().string()) == "data" ? dataFolder.parent_path() : dataFolder;
}

mods::EnableRequest classicModRequest(ClassicOptions const& options, std::vector<std::string> mods) {
    fs::path const user = core::userFolder();
    mods::EnableRequest request;
    request.requested = std::move(mods);
    request.folders.modsFolder =
        options.modsDir.empty() ? mods::modsFolder(user) : core::pathFromUtf8(options.modsDir);
    if (!options.noBundledMods) request.folders.bundledFolder = mods::bundledModsFolder(core::executablePath());
    request.cacheFolder = mods::modCacheFolder(user);
    return request;
}

core::Result<ClassicData, std::string> loadClassicData(fs::path const& folder, mods::EnableRequest const& request,
                                                       std::optional<std::string> const& classicModFolder) {
    using Loaded = core::Result<ClassicData, std::string>;
    std::string const folderText = core::pathToUtf8(folder);
    mods::EnabledMods enabled = mods::enableMods(request);
    if (!enabled) return Loaded::failure(refusalText("The mods could not be loaded:\n", enabled.error()));
    std::vector<mods::Package> packages = std::move(enabled).value();

    fs::path const game = classicGameFolder(folder);
    mods::LoadedDataSet loaded = mods::loadDataSet(game, folder, packages, nullptr, game::ai::aiFieldsNotRead);
    std::vector<std::string> errors = std::move(loaded.problems.errors);
    // Without mods, a rule set that was read with three errors still loads; with one mod enabled,
    // a single error refuses it. A missing rule set refuses in both cases.
    if (!loaded.ruleset || (!packages.empty() && !errors.empty())) {
        std::string const heading =
            packages.empty()
                ? core::format("The data set at {} has errors:\n", folderText)
                : core::format("The data set at {} with the mods {} has errors:\n", folderText,
                               mods::modListText(mods::modRefs(packages)));
        // The rule set can be missing with no error reported, and the heading needs at least one
        // line under it.
        if (errors.empty()) errors.push_back("the data set could not be read");
        return Loaded::failure(refusalText(heading, errors));
    }
    // Errors get this far only when no mods are enabled, so a result that holds packages has an
    // empty error list.
    for (std::string const& error : errors) core::logWarn("Data file error: {}", error);

    auto rules = std::make_shared<game::Rules const>(std::move(*loaded.ruleset), game);
    MediaFiles media(game);
    if (classicModFolder) media.setModFolder(*classicModFolder);
    for (mods::Package const& package : packages) {
        core::logInfo("Mod {} ({}) from {}", mods::idAndVersion(package), mods::contentsText(package),
                      core::pathToUtf8(package.folder));
        for (std::string const& note : package.notes) core::logWarn("Mod {}: {}", package.manifest.id, note);
        fs::path const assets = mods::assetsFolder(package);
        // A package with no assets folder stays in the list of enabled mods but adds nothing to
        // the media index.
        if (!assets.empty()) media.addModFiles(assets, mods::idAndVersion(package));
    }
    return Loaded::success(ClassicData{std::move(rules), std::move(media), std::move(packages), std::move(errors)});
}

std::string_view errorSourceName(std::string_view error) noexcept {
    // "units.txt: bad number" and "units.txt 12: bad number" both give "units.txt". The result is
    // a view into the error's own text and must not outlive it.
    std::size_t const end = error.find_first_of(" :");
    return end == std::string_view::npos ? error : error.substr(0, end);
}

std::deque<DataErrorReport> dataErrorReports(fs::path const& classicFolder, std::vector<std::string> const& errors) {
    std::deque<DataErrorReport> reports;
    for (std::string const& error : errors) {
        std::string_view const name = errorSourceName(error);
        // Looks through all reports made so far, not just the last: errors from a, b and a again
        // give two reports, the first with two lines.
        auto report = std::find_if(reports.begin(), reports.end(),
                                   [&](DataErrorReport const& made) { return made.name == name; });
        if (report == reports.end()) {
            reports.push_back({std::string(name), core::pathToUtf8(classicFolder / core::pathFromUtf8(name)), {}});
            // push_back invalidates a deque's iterators, so the one from the search has to be
            // taken anew before it is used below.
            report = std::prev(reports.end());
        }
        report->lines.push_back(error);
    }
    return reports;
}

}  // namespace vastrel::client
