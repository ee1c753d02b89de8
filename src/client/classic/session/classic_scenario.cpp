/*
 * Finds, reads and pages through classic scenarios. loadClassicScenario locates the two files of a
 * name and hands their bytes to readScenarioSettings and readScenarioText, which fill one
 * ClassicScenario and append problems to its two error lists instead of stopping the load. The
 * folder functions decide where to look, enabled classic mods before the installation. The paging
 * functions keep no state: the caller holds an index into the pages in file order, and an index
 * past the end is answered with none or (0, 0).
 */
#include "client/classic/session/classic_scenario.h"

#include "client/classic/session/session_mods.h"
#include "core/files.h"
#include "core/format.h"
#include "core/text_encoding.h"
#include "datafile/data_file.h"
#include "datafile/names.h"
#include "datafile/numbers.h"
#include "datafile/record_reader.h"
#include "game/rules/rules.h"
#include "mods/enable.h"
#include "mods/names.h"
#include "ruleset/file_no_case.h"

#include <algorithm>
#include <system_error>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;

// Its length also cuts the stems in listClassicScenarios, where the lowered spelling is written
// out; the two must change together.
constexpr std::string_view kSettingsSuffix = "_Settings.txt";
constexpr std::string_view kTextSuffix = "_Text.txt";
constexpr std::string_view kParagraphField = "Text Paragraph {}";

// The part after the last '/' or '\\'.
std::string_view lastComponent(std::string_view name) {
    // Both separators count on every platform, so "mods/war\Intro" gives "Intro". A name ending in
    // a separator gives an empty part.
    std::size_t const cut = name.find_last_of("/\\");
    return cut == std::string_view::npos ? name : name.substr(cut + 1);
}

bool isRegularFile(fs::path const& path) {
    // The error_code overload answers false for a path that cannot be examined, where the other
    // overload would throw.
    std::error_code failed;
    return fs::is_regular_file(path, failed);
}

// The file of that name in the folder, in any letter case, when it is one.
std::optional<fs::path> fileInFolder(fs::path const& folder, std::string_view fileName) {
    if (folder.empty()) return std::nullopt;
    fs::path const found = ruleset::findFileNoCase(folder, fileName);
    // The search answers a path even when nothing matches, so this check is what tells a found
    // file from a missing one, and it turns away a folder of that name too.
    if (!isRegularFile(found)) return std::nullopt;
    return found;
}

// One of the two files found and read whole, or the error why not; `path`
// becomes where it was found or expected.
std::optional<std::string> readScenarioFile(std::string const& name, fs::path const& scenarioFolder,
                                                   std::string_view suffix, fs::path& path,
                                                   std::vector<std::string>& errors) {
    std::string_view const stem = lastComponent(name);
    std::string const fileName = core::format("{}{}", stem, suffix);
    std::string const asked = name + std::string(suffix);
    // Keeps its separator: "mods/Intro" splits into "mods/" and "Intro". A bare name leaves this
    // empty, which skips the first lookup below.
    std::string_view const folderPart = std::string_view(name).substr(0, name.size() - stem.size());

    std::optional<fs::path> found;
    if (!folderPart.empty()) found = fileInFolder(core::pathFromUtf8(std::string(folderPart)), fileName);
    if (!found) found = fileInFolder(scenarioFolder, fileName);
    if (!found) {
        // Set on failure too, because scenarioErrorsText takes the file name of its heading from
        // this path. A bare name is expected in the scenario folder, a name with a folder where it
        // was asked for.
        path = folderPart.empty() && !scenarioFolder.empty() ? scenarioFolder / core::pathFromUtf8(fileName)
                                                             : core::pathFromUtf8(asked);
        errors.push_back(core::format("{} was found neither there nor in the scenario folder {}",
                                      core::pathToUtf8(path), core::pathToUtf8(scenarioFolder)));
        return std::nullopt;
    }
    path = *found;
    auto bytes = core::readFileBytes(path, datafile::kDataFileSizeLimit);
    if (!bytes) {
        errors.push_back(core::format("{} cannot be read", fileName));
        return std::nullopt;
    }
    std::vector<std::uint8_t> const& data = bytes.value();
    return std::string(data.begin(), data.end());
}

// Splits the field at blanks, tabs and commas. A bad item is reported and skipped while the rest
// are kept: "1, x 300 2" gives players 1 and 2 and two errors. An absent field gives an empty
// list, and such a page never matches in scenarioPageForTurn.
std::vector<std::uint32_t> readPlayers(datafile::RecordReader& reader) {
    std::vector<std::uint32_t> players;
    datafile::Field const* const field = reader.field("For Players", false);
    if (field == nullptr) return players;
    std::string_view rest = field->value();
    while (!rest.empty()) {
        std::size_t const start = rest.find_first_not_of(" \t,");
        // Only separators were left, as after a trailing comma.
        if (start == std::string_view::npos) break;
        rest.remove_prefix(start);
        // The last item has no separator after it, so the search answers npos and the minimum cuts
        // it to the rest's length.
        std::size_t const end = std::min(rest.find_first_of(" \t,"), rest.size());
        std::string_view const item = rest.substr(0, end);
        rest.remove_prefix(end);
        std::optional<std::int64_t> const number = datafile::parseInteger(item);
        if (number && *number >= 0 && *number <= 255) {
            players.push_back(static_cast<std::uint32_t>(*number));
        } else {
            reader.error(core::format("'For Players' should list player numbers, not '{}'", item));
        }
    }
    return players;
}

// Always gives a page, with 0 in place of a negative turn or paragraph count, so that one bad
// field costs neither the page nor its place in the list.
ScenarioPage readPage(datafile::RecordReader& reader) {
    ScenarioPage page;
    (void)reader.integer("ID", true, 0);
    page.series = reader.integer("Series", false, 0);
    page.segment = reader.integer("Segment", false, 0);
    page.turn = reader.integer("Turn", false, 0);
    if (page.turn < 0) {
        reader.error("'Turn' cannot be negative");
        page.turn = 0;
    }
    page.players = readPlayers(reader);
    page.title = reader.text("Text Title", false);
    std::int64_t count = reader.integer("Text Number of Paragraphs", false, 0);
    if (count < 0) {
        reader.error("'Text Number of Paragraphs' cannot be negative");
        count = 0;
    }
    // A count far beyond the paragraphs written is reported once, not per
    // paragraph: a hostile file could ask for 2^31 of them.
    std::int64_t const read = reader.countedEntries("Text Number of Paragraphs", count, {kParagraphField});
    for (std::int64_t i = 1; i <= read; ++i) {
        page.paragraphs.push_back(reader.text(datafile::numberedFieldName(kParagraphField, i), false));
    }
    std::string image = reader.text("Image", true);
    // A written "None" becomes the empty name, the one form of "no picture" a page read here
    // holds.
    if (datafile::sameName(image, "None")) image.clear();
    page.image = std::move(image);
    return page;
}

}  // namespace

// Goes through all packages without stopping at a match, so a later mod's folder replaces an
// earlier one's. The installation is asked only when no classic mod has the folder.
fs::path classicFolder(game::Rules const& rules, std::span<mods::Package const> enabled, std::string_view name) {
    fs::path chosen;
    for (mods::Package const& package : enabled) {
        if (!package.classic) continue;
        fs::path const entry = ruleset::findFileNoCase(package.folder, name);
        std::error_code failed;
        if (fs::is_directory(entry, failed)) chosen = entry;
    }
    if (!chosen.empty() || rules.installFolder.empty()) return chosen;
    // findFileNoCase answers the joined path when nothing matches.
    fs::path const entry = ruleset::findFileNoCase(rules.installFolder, name);
    std::error_code failed;
    return fs::exists(entry, failed) ? entry : fs::path();
}

fs::path classicFolder(game::Rules const& rules, std::string_view name) {
    return classicFolder(rules, mods::enabledPackages(rules), name);
}

fs::path scenarioFolder(game::Rules const& rules) { return classicFolder(rules, sessionMods().packages, "Scenarios"); }

std::vector<std::string> listClassicScenarios(fs::path const& folder) {
    std::vector<std::string> names;
    std::error_code failed;
    if (folder.empty() || !fs::is_directory(folder, failed)) return names;
    // A failed step ends the loop and keeps the names found so far. A successful step clears the
    // error code, so an entry that could not be examined does not end the listing.
    for (fs::directory_iterator it(folder, failed), end; !failed && it != end; it.increment(failed)) {
        if (!it->is_regular_file(failed)) continue;
        std::string const fileName = core::pathToUtf8(it->path().filename());
        // A file named by the suffix alone would give an empty scenario name.
        if (fileName.size() <= kSettingsSuffix.size()) continue;
        if (!mods::asciiLowered(fileName).ends_with("_settings.txt")) continue;
        // The suffix has 13 characters in any letter case: "Intro_SETTINGS.TXT" has 18, which
        // leaves "Intro".
        names.push_back(fileName.substr(0, fileName.size() - kSettingsSuffix.size()));
    }
    std::sort(names.begin(), names.end(), [](std::string const& a, std::string const& b) {
        return mods::asciiLowered(a) < mods::asciiLowered(b);
    });
    return names;
}

// Takes the first record only; later ones are ignored. Errors are added to those already in the
// scenario, and a file without a record leaves its fields as they were.
void readScenarioSettings(std::string_view bytes, std::string_view fileName, ClassicScenario& scenario) {
    datafile::DataFile const file = datafile::parseDataFile(bytes, fileName);
    if (!file.sectioned || file.records.empty()) {
        scenario.settingsErrors.push_back(core::format("{}: no record between *BEGIN* and *END*", fileName));
        return;
    }
    datafile::Problems problems;
    {
        // The inner block ends the reader before the problems are copied below, so whatever it
        // reports during its life is among them.
        datafile::RecordReader reader(file, file.records.front(), problems);
        scenario.title = reader.text("Name", true);
        scenario.description = reader.text("Description", true);
        bool const present = reader.has("Starting Game");
        scenario.startingGame = reader.text("Starting Game", false);
        // An absent field is allowed and leaves the name empty; a field written without a value is
        // an error. The text alone cannot tell the two apart, hence the separate test for
        // presence.
        if (present && scenario.startingGame.empty()) reader.error("'Starting Game' names no file");
    }
    scenario.settingsErrors.insert(scenario.settingsErrors.end(), problems.errors.begin(), problems.errors.end());
}

// Appends one page per record, in file order, which the paging functions rely on. Unlike the
// settings, a sectioned file without records is no error and adds no pages.
void readScenarioText(std::string_view bytes, std::string_view fileName, ClassicScenario& scenario) {
    datafile::DataFile const file = datafile::parseDataFile(bytes, fileName);
    if (!file.sectioned) {
        scenario.textErrors.push_back(core::format("{}: no records between *BEGIN* and *END*", fileName));
        return;
    }
    datafile::Problems problems;
    for (datafile::Record const& record : file.records) {
        datafile::RecordReader reader(file, record, problems);
        scenario.pages.push_back(readPage(reader));
    }
    scenario.textErrors.insert(scenario.textErrors.end(), problems.errors.begin(), problems.errors.end());
}

// The two files are read independently: when the settings are missing or broken, the pages are
// still loaded, and the other way round. Callers learn of problems from the error lists, not from
// the return.
ClassicScenario loadClassicScenario(std::string const& name, fs::path const& scenarioFolder) {
    ClassicScenario scenario;
    scenario.name = name;
    scenario.folder = scenarioFolder;
    std::string const stem(lastComponent(name));
    if (std::optional<std::string> const bytes =
            readScenarioFile(name, scenarioFolder, kSettingsSuffix, scenario.settingsPath, scenario.settingsErrors)) {
        readScenarioSettings(*bytes, stem + std::string(kSettingsSuffix), scenario);
    }
    if (std::optional<std::string> const bytes =
            readScenarioFile(name, scenarioFolder, kTextSuffix, scenario.textPath, scenario.textErrors)) {
        readScenarioText(*bytes, stem + std::string(kTextSuffix), scenario);
    }
    return scenario;
}

std::string scenarioErrorsText(ClassicScenario const& scenario) {
    std::string text;
    auto add = [&text](std::string_view heading, fs::path const& path, std::vector<std::string> const& errors) {
        if (errors.empty()) return;
        // The line break goes before the second block only, so the text neither starts nor ends
        // with one.
        if (!text.empty()) text += '\n';
        core::formatTo(text, "{}: {}", heading, core::pathToUtf8(path.filename()));
        for (std::string const& error : errors) {
            text += "\n  ";
            text += error;
        }
    };
    add("Scenario Settings Errors", scenario.settingsPath, scenario.settingsErrors);
    add("Scenario Text Errors", scenario.textPath, scenario.textErrors);
    return text;
}

// The whole last component must match: "mods/Tutorial" does, "Tutorial 2" does not.
bool isClassicTutorial(std::string_view name) { return mods::asciiLowered(lastComponent(name)) == "tutorial"; }

fs::path scenarioStartingGame(ClassicScenario const& scenario) {
    // Any folder written in the settings is dropped, so the game is looked for in the scenario's
    // own folder only.
    std::string_view const file = lastComponent(scenario.startingGame);
    if (std::optional<fs::path> found = fileInFolder(scenario.folder, file)) return *found;
    return scenario.folder / core::pathFromUtf8(std::string(file));
}

ScenarioStart classicScenarioStart(std::string const& scenarioPath) {
    return ScenarioStart{true, isClassicTutorial(scenarioPath), scenarioPath};
}

std::optional<std::string> scenarioImageName(ScenarioPage const& page) {
    std::string_view const image = page.image;
    if (image.empty() || datafile::sameName(image, "None")) return std::nullopt;
    bool const rooted = image.front() == '/' || image.front() == '\\';
    bool const drive = image.size() >= 2 && image[1] == ':';
    // Two dots anywhere refuse the name, even inside a word as in "a..b". The drive test looks at
    // the second character, so "C:art" is refused without a slash as well.
    if (rooted || drive || image.find("..") != std::string_view::npos) return std::nullopt;
    return core::format("Scenarios/{}", image);
}

// The first match in file order wins, so where several pages share a turn and a player, the one
// written first comes up and the others are reached by paging.
std::optional<std::size_t> scenarioPageForTurn(std::span<ScenarioPage const> pages, std::int32_t turn,
                                               std::uint32_t player) {
    for (std::size_t i = 0; i < pages.size(); ++i) {
        ScenarioPage const& page = pages[i];
        if (page.turn != turn) continue;
        if (std::find(page.players.begin(), page.players.end(), player) != page.players.end()) return i;
    }
    return std::nullopt;
}

// The segment alone decides and the series is not compared, so the pages of a series must stand
// together in the file, the first with segment 1 or less. Index 0 is turned away before the
// subtraction could wrap.
std::optional<std::size_t> previousScenarioPage(std::span<ScenarioPage const> pages, std::size_t index) {
    if (index == 0 || index >= pages.size() || pages[index].segment <= 1) return std::nullopt;
    return index - 1;
}

std::optional<std::size_t> nextScenarioPage(std::span<ScenarioPage const> pages, std::size_t index) {
    // The first test also covers the largest index, for which index + 1 would wrap to 0 and pass
    // the second.
    if (index >= pages.size() || index + 1 >= pages.size()) return std::nullopt;
    // Only the direct neighbour is looked at; pages of the same series further on, behind another
    // series, are not reached.
    if (pages[index + 1].series != pages[index].series) return std::nullopt;
    return index + 1;
}

std::optional<std::size_t> scenarioPageByNumber(std::span<ScenarioPage const> pages, std::uint16_t number) {
    // Numbers 0 and 1 both give index 0, and 3 gives index 2. Without pages even these answer
    // none.
    std::size_t const index = number == 0 ? 0 : std::size_t{number} - 1;
    if (index >= pages.size()) return std::nullopt;
    return index;
}

// Counts the pages of the series wherever they stand in the list. With series 1, 1, 2, 1, index 1
// gives (2, 3) and index 3 gives (3, 3).
std::pair<std::size_t, std::size_t> scenarioPagePosition(std::span<ScenarioPage const> pages, std::size_t index) {
    if (index >= pages.size()) return {0, 0};
    std::int32_t const series = pages[index].series;
    std::size_t position = 0;
    std::size_t total = 0;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (pages[i].series != series) continue;
        ++total;
        if (i <= index) ++position;
    }
    return {position, total};
}

}  // namespace vastrel::client::classic
