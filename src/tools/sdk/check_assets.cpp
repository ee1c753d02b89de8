/*
 * Checks a mod's pictures, icon numbers and sounds against the loaded game data and the media
 * index, and appends each finding to the caller's warnings or errors. checkModAssets builds one
 * Context and hands it to three passes: hull records, icon cell numbers, then the package's own
 * files. The hull pass has to come before the file pass, because it collects the bitmap names that
 * race picture file names are later compared with. Records are reported on when the mod's label
 * marks them or the relevant field, so oddities of the installed game stay out of the report.
 */
#include "tools/sdk/check_assets.h"

#include "core/control_characters.h"
#include "core/files.h"
#include "core/format.h"
#include "core/log.h"
#include "datafile/names.h"
#include "datafile/numbers.h"
#include "media/audio_info.h"
#include "media/media_files.h"
#include "media/picture_info.h"
#include "mods/catalog.h"
#include "mods/names.h"
#include "mods/record_edits.h"
#include "ruleset/game_paths.h"

#include <algorithm>
#include <array>
#include <optional>

namespace vastrel::sdktool {

namespace {

namespace fs = std::filesystem;
using core::escapeControlCharacters;

// Race picture names that belong to unit groups and not to a hull. They are compared with a
// lower-cased file stem, so entries must be lower case.
constexpr std::array<std::string_view, 7> kUnitGroupPictures{
    "fleet", "fightergroup", "minegroup", "satellitegroup", "troopgroup", "dronegroup", "weaponplatformgroup"};
constexpr std::array<std::string_view, 2> kHullPictureKinds{"Mini", "Portrait"};
// Matched against a lower-cased path. The closing slash makes the whole folder name match, so
// "pictures/racesold/" is not taken for "pictures/races/".
constexpr std::array<std::string_view, 3> kRacePictureFolders{"pictures/races/", "pictures/raceneutral/",
                                                              "pictures/racegeneric/"};
constexpr std::array<std::string_view, 2> kRacePicturePrefixes{"mini_", "portrait_"};
constexpr std::array<std::string_view, 4> kMediaFolders{"pictures", "sounds", "music", "fonts"};

// Ties a numeric field of a data file to the picture sheet whose cells that number selects.
struct IconSheet {
    std::string_view dataFile;
    std::string_view field;
    std::string_view sheet;
};
constexpr std::array<IconSheet, 2> kIconSheets{{
    {"Components.txt", "Pic Num", "Pictures/Components/Components.bmp"},
    {"Facility.txt", "Pic Num", "Pictures/Facilities/Facility.bmp"},
}};
// Width and height of one square cell: a sheet of 720x360 pixels holds 20 x 10 = 200 cells.
constexpr std::int64_t kIconCellPixels = 36;

constexpr std::string_view kPrimary = "Primary Bitmap Name";
constexpr std::string_view kAlternate = "Alternate Bitmap Name";

bool isTextOrNotes(std::string_view extension) { return extension == ".txt" || extension == ".md"; }

// Expects a lower-cased folder and a lower-cased extension with its dot. An empty extension is in
// none of the lists, so a file without one is refused.
bool readsExtension(std::string_view folder, std::string_view extension) {
    static constexpr std::array<std::string_view, 4> kPictures{".bmp", ".png", ".cur", ".ani"};
    static constexpr std::array<std::string_view, 3> kSounds{".wav", ".mp3", ".ogg"};
    static constexpr std::array<std::string_view, 4> kFonts{".fon", ".fnt", ".ttf", ".otf"};
    auto const in = [&](auto const& list) { return std::find(list.begin(), list.end(), extension) != list.end(); };
    if (folder == "pictures") return in(kPictures);
    if (folder == "sounds" || folder == "music") return in(kSounds);
    if (folder == "fonts") return in(kFonts);
    return false;
}

// What the checked mod wrote carries its label: "mod <id>" followed by the
// end, a comma, a colon or a blank, so that mod "ships" does not claim what
// mod "ships-extra" wrote.
class ModLabel {
public:
    explicit ModLabel(std::string_view id) : label_(core::format("mod {}", id)) {}
    [[nodiscard]] bool marks(std::string_view origin) const {
        if (!origin.starts_with(label_)) return false;
        if (origin.size() == label_.size()) return true;
        // In range, because the origin starts with the label and is not of equal length, so at
        // least one more character follows.
        char const next = origin[label_.size()];
        return next == ',' || next == ':' || next == ' ';
    }

private:
    std::string label_;
};

// Who wrote a record: the mod that added it, or the source of the whole file when the record names
// no adder.
std::string recordOrigin(datafile::DataFile const& file, datafile::Record const& record) {
    return !record.addedBy.empty() ? record.addedBy : file.source;
}

// Catches a record the mod did not add but changed in this one field. A field that is absent
// counts as not marked.
bool fieldMarked(ModLabel const& label, datafile::Record const& record, std::string_view name) {
    datafile::Field const* const field = record.find(name);
    return field != nullptr && label.marks(field->changedBy());
}

// State shared by the passes of one check. The package, game data and both lists are references,
// so they must outlive it. It is filled by position in checkModAssets, so a new or moved member
// means changing that initializer too.
struct Context {
    mods::Package const& package;
    mods::GameData const& gameData;
    client::MediaFiles media;
    ModLabel label;
    std::set<std::string> raceFolders;
    std::set<std::string> hullPictures;
    std::vector<std::string>& warnings;
    std::vector<std::string>& errors;
};

// Does two jobs in one walk over the hull records: gathers the bitmap names of all of them for
// checkRacePictureName, and warns about missing pictures for those the mod added or whose bitmap
// names it changed.
void checkHullPictures(Context& c) {
    for (datafile::DataFile const* file : c.gameData.dataFiles()) {
        if (!datafile::sameName(file->name, "VehicleSize.txt")) continue;
        for (datafile::Record const& record : file->records) {
            datafile::Field const* const primary = record.find(kPrimary);
            datafile::Field const* const alternate = record.find(kAlternate);
            // Gathered before the origin test below, so that a mod may ship pictures for hulls it
            // did not write. Lower-cased because file stems are compared in lower case.
            if (primary != nullptr) c.hullPictures.insert(mods::asciiLowered(primary->value()));
            if (alternate != nullptr) c.hullPictures.insert(mods::asciiLowered(alternate->value()));
            std::string const origin = recordOrigin(*file, record);
            if (!c.label.marks(origin) && !fieldMarked(c.label, record, kPrimary) &&
                !fieldMarked(c.label, record, kAlternate)) {
                continue;
            }
            std::string_view const primaryName = primary != nullptr ? primary->value() : std::string_view();
            for (std::string_view const kind : kHullPictureKinds) {
                // Mini and Portrait are judged separately, so one hull can give two warnings. A
                // hull without the primary field is not looked up at all and is reported with an
                // empty name.
                if (primary != nullptr && hasRacePicture(c.media, c.raceFolders, kind, primaryName)) continue;
                // A picture under the alternate name does not silence the warning; it only adds
                // the tail that tells which picture is shown instead.
                bool const alternateFound =
                    alternate != nullptr && hasRacePicture(c.media, c.raceFolders, kind, alternate->value());
                std::string const shownPrimary = escapeControlCharacters(primaryName);
                std::string const tail =
                    alternateFound ? core::format(": the game shows its Alternate Bitmap Name's, '{}'",
                                                  escapeControlCharacters(alternate->value()))
                                   : std::string();
                c.warnings.push_back(core::format(
                    "{}: the hull [{}] has no {} picture '{}' (looked for Pictures/RaceGeneric/Generic_{}_{}.bmp and in "
                    "the race folders){}",
                    origin.empty() ? std::string("VehicleSize.txt") : escapeControlCharacters(origin),
                    escapeControlCharacters(mods::recordName(record)), kind, shownPrimary, kind, shownPrimary, tail));
            }
        }
    }
}

// Counts the whole cells of a sheet, or gives nothing when the sheet is not found or its size
// cannot be read. The installed game's sheet is measured in preference to the one the index finds
// first.
std::optional<std::int64_t> sheetCells(Context const& c, std::string_view sheet) {
    std::optional<fs::path> const found = c.media.findPicture(sheet);
    if (!found) return std::nullopt;
    std::optional<fs::path> const installed = c.media.findInstalledPicture(sheet);
    std::optional<client::PictureSize> const size = client::readPictureSize(installed ? *installed : *found);
    if (!size) return std::nullopt;
    // Each side is divided before multiplying, so a partial cell at an edge does not count:
    // 730x360 still gives 20 x 10 = 200.
    return std::int64_t{size->width / kIconCellPixels} * std::int64_t{size->height / kIconCellPixels};
}

void checkIconCells(Context const& c) {
    for (IconSheet const& row : kIconSheets) {
        // Kept apart from `cells` so that a sheet that could not be measured is also remembered
        // and not tried again for each record. The sheet is opened only once a marked record holds
        // an integer.
        bool counted = false;
        std::optional<std::int64_t> cells;
        for (datafile::DataFile const* file : c.gameData.dataFiles()) {
            if (!datafile::sameName(file->name, row.dataFile)) continue;
            for (datafile::Record const& record : file->records) {
                if (!c.label.marks(recordOrigin(*file, record)) && !fieldMarked(c.label, record, row.field)) continue;
                datafile::Field const* const field = record.find(row.field);
                if (field == nullptr) continue;
                std::optional<std::int64_t> const number = datafile::parseInteger(field->value());
                if (!number) continue;
                if (!counted) {
                    cells = sheetCells(c, row.sheet);
                    counted = true;
                }
                // Cell numbers start at 1: with 200 cells, 1 and 200 pass while 0 and 201 are
                // warned about. With an unknown cell count nothing is reported.
                if (!cells || (*number >= 1 && *number <= *cells)) continue;
                c.warnings.push_back(core::format("{} [{}]: Pic Num {} is not a cell of {} ({} cells)", row.dataFile,
                                                  escapeControlCharacters(mods::recordName(record)), *number, row.sheet,
                                                  *cells));
            }
        }
    }
}

// An unreadable picture is an error; a misleading name or an awkward size is only a warning. `r`
// is the path as the game would ask for it, in its own letter case, while `extension` is already
// lower-cased.
void checkPicture(Context& c, mods::PackageFile const& file, std::string const& shown, std::string_view r,
                  std::string_view extension) {
    client::PictureInfoResult const info = client::readPictureInfo(file.path);
    if (!info) {
        c.errors.push_back(core::format("{}: the picture cannot be read: {}", shown, info.error()));
        return;
    }
    client::PictureInfo const& picture = info.value();
    if (extension == ".png" && picture.kind != client::PictureKind::Png) {
        c.warnings.push_back(core::format("{}: it is named .png but holds {} data: it is read, without a PNG's transparency",
                                          shown, client::pictureKindName(picture.kind)));
    }
    // Sizes are looked up by the game's .bmp name, so a .png stands in for the .bmp of the same
    // stem. Both endings are four characters long, which makes the fixed replacement fit, also for
    // ".PNG".
    std::string gameName(r);
    if (extension == ".png") gameName.replace(gameName.size() - 4, 4, ".bmp");
    // The size fixed for the kind of picture goes first; the installed picture of the same name
    // serves only when there is none.
    std::optional<client::PictureSize> reference = client::expectedPictureSize(gameName);
    std::string_view referenceName = "its kind's";
    if (!reference) {
        if (std::optional<fs::path> const installed = c.media.findInstalledPicture(gameName)) {
            reference = client::readPictureSize(*installed);
            referenceName = "the installed game's";
        }
    }
    // Without a reference there is nothing to compare. The test for positive sides also keeps the
    // divisions and remainders below from dividing by zero.
    if (!reference || reference->width <= 0 || reference->height <= 0) return;
    std::int32_t const w = picture.width;
    std::int32_t const h = picture.height;
    std::int32_t const rw = reference->width;
    std::int32_t const rh = reference->height;
    if (w == rw && h == rh) return;
    // Against a 36x36 reference, 72x72 passes silently, 36x20 is smaller, 54x54 leaves a remainder
    // of 18, and 72x36 divides evenly but by 2 and 1, so its proportions differ and it is warned
    // about.
    if (w < rw || h < rh) {
        c.warnings.push_back(core::format("{}: it is {}x{}, smaller than {} {}x{}: it is drawn stretched to that size",
                                          shown, w, h, referenceName, rw, rh));
    } else if (w % rw != 0 || h % rh != 0 || w / rw != h / rh) {
        c.warnings.push_back(core::format(
            "{}: it is {}x{}, not a whole multiple of {} {}x{}: it is drawn scaled to {}x{} and may look uneven", shown,
            w, h, referenceName, rw, rh, rw, rh));
    }
}

// What of a sound file the check reads: its marks and an OGG stream's
// headers lie at its start, so a file of any size costs at most this much.
constexpr std::uint64_t kSoundHeadBytes = std::uint64_t{1} << 20;
// Headers longer than the head (a long comment, such as embedded cover art)
// are read up to this much.
constexpr std::uint64_t kSoundHeadersBytes = std::uint64_t{64} << 20;

// OGG headers are parsed and a WAV's mark is tested; other files that reach this, such as .mp3 or
// notes in a sound folder, need only be readable.
void checkSound(Context& c, mods::PackageFile const& file, std::string const& shown, std::string_view extension) {
    auto head = core::readFileHead(file.path, kSoundHeadBytes);
    if (!head) {
        c.errors.push_back(core::format("{}: it cannot be read", shown));
        return;
    }
    if (extension == ".ogg") {
        auto info = client::audiomix::readOggInfo(head.value());
        // A head shorter than the limit was the whole file, so reading again could add nothing.
        // Only a full head is retried with the larger limit, and if that read fails the first
        // error stands.
        if (!info && head.value().size() == kSoundHeadBytes) {
            if (auto longer = core::readFileHead(file.path, kSoundHeadersBytes)) {
                info = client::audiomix::readOggInfo(longer.value());
            }
        }
        if (!info) c.errors.push_back(core::format("{}: the OGG Vorbis file cannot be read: {}", shown, info.error()));
    } else if (extension == ".wav" && !client::audiomix::isWav(head.value())) {
        c.errors.push_back(core::format("{}: it is not a WAV file", shown));
    }
}

// Warns about a race picture whose name matches no hull and no unit group. It reads
// `c.hullPictures`, so checkHullPictures must have run. `lower` is the lower-cased path without
// "assets/".
void checkRacePictureName(Context& c, std::string const& shown, std::string_view lower) {
    bool const inRaceFolder = std::any_of(kRacePictureFolders.begin(), kRacePictureFolders.end(),
                                          [&](std::string_view folder) { return lower.starts_with(folder); });
    if (!inRaceFolder) return;
    std::string_view stem = lower.substr(lower.rfind('/') + 1);
    if (std::size_t const dot = stem.rfind('.'); dot != std::string_view::npos) stem = stem.substr(0, dot);
    for (std::string_view const prefix : kRacePicturePrefixes) {
        // The prefix may stand anywhere in the stem, as a race name comes before it:
        // "generic_mini_escort" has "mini_" at 8, which leaves "escort". A stem with neither
        // prefix is not reported.
        std::size_t const at = stem.find(prefix);
        if (at == std::string_view::npos) continue;
        std::string const name(stem.substr(at + prefix.size()));
        if (c.hullPictures.contains(name)) continue;
        if (std::find(kUnitGroupPictures.begin(), kUnitGroupPictures.end(), name) != kUnitGroupPictures.end()) continue;
        c.warnings.push_back(core::format(
            "{}: no hull's Primary or Alternate Bitmap Name is '{}': only designs that choose it as their own picture "
            "show it",
            shown, escapeControlCharacters(name)));
    }
}

// Sorts one package file by folder and extension and passes it to the check for its kind. The
// tests run from the most general exemption to the most specific, and each early return keeps a
// file from being reported twice.
void checkFile(Context& c, mods::PackageFile const& file) {
    std::string_view r = file.relPath;
    if (!c.package.classic) {
        // Seven characters are the length of "assets/". Files of a package that is not classic
        // which lie outside that folder are no assets and are skipped; a classic package's paths
        // are used from its root.
        if (!mods::asciiLowered(r.substr(0, 7)).starts_with("assets/")) return;
        r.remove_prefix(7);
    }
    std::string const lower = mods::asciiLowered(r);
    std::string_view const l = lower;
    std::size_t const lastSlash = l.rfind('/');
    std::string_view const last = lastSlash == std::string_view::npos ? l : l.substr(lastSlash + 1);
    std::size_t const dot = last.rfind('.');
    std::string_view const extension = dot == std::string_view::npos ? std::string_view() : last.substr(dot);
    bool const nested = l.find('/') != std::string_view::npos;
    // With no slash in the path this is the whole file name, which is why `nested` is kept
    // separately.
    std::string_view const top = l.substr(0, l.find('/'));
    std::string const shown = escapeControlCharacters(file.relPath);

    if (ruleset::isGameFilePath(r)) return;
    if (!nested && isTextOrNotes(extension)) return;
    if (std::find(kMediaFolders.begin(), kMediaFolders.end(), top) == kMediaFolders.end()) {
        // Loose files beside a classic package's folders are passed over, while the same file
        // directly under assets/ is warned about.
        if (c.package.classic && !nested) return;
        c.warnings.push_back(core::format(
            "{}: the game reads pictures, sounds, music and fonts only (Pictures/, Sounds/, Music/, Fonts/)", shown));
        return;
    }
    // Has to come before the extension test below, which would turn this warning with its advice
    // into an error about the format.
    if (top == "pictures" && (extension == ".jpg" || extension == ".jpeg")) {
        c.warnings.push_back(core::format(
            "{}: the game asks for pictures by names ending in .bmp (or .png), so it never finds this one: rename it to "
            ".bmp (JPEG inside is fine) or make it a PNG",
            shown));
        return;
    }
    if (!readsExtension(top, extension) && !isTextOrNotes(extension)) {
        c.errors.push_back(core::format("{}: a {} file is not a format the game reads here", shown,
                                        extension.empty() ? std::string("nameless") : escapeControlCharacters(extension)));
        return;
    }
    // Cursors and fonts are accepted by extension alone and are not opened.
    if (top == "pictures" && (extension == ".bmp" || extension == ".png")) {
        checkPicture(c, file, shown, r, extension);
    } else if (top == "sounds" || top == "music") {
        checkSound(c, file, shown, extension);
    }
    checkRacePictureName(c, shown, l);
}

// The index the client would build over the installed game and the mods.
// Its log lines belong in the client's log: here the report says what the
// check found, and the tool's standard error stays for its own failures.
class WarningsOnly {
public:
    WarningsOnly() : level_(core::logLevel()) {
        // Only ever makes the log quieter: a level already at or above Warn is left as it is.
        if (level_ < core::LogLevel::Warn) core::setLogLevel(core::LogLevel::Warn);
    }
    // A copy would set the saved level a second time, at a moment of its own, so copying is ruled
    // out.
    WarningsOnly(WarningsOnly const&) = delete;
    WarningsOnly& operator=(WarningsOnly const&) = delete;
    ~WarningsOnly() { core::setLogLevel(level_); }

private:
    core::LogLevel level_;
};

client::MediaFiles mediaFiles(fs::path const& gameFolder, std::span<mods::Package const> resolvedPackages) {
    // Must be declared before the index is built and live until the return; its destructor then
    // puts the former log level back on every way out.
    WarningsOnly const quiet;
    client::MediaFiles media(gameFolder);
    for (mods::Package const& resolved : resolvedPackages) {
        fs::path const folder = mods::assetsFolder(resolved);
        // Mods are added in the order of the span, and one with no assets folder adds nothing.
        if (!folder.empty()) media.addModFiles(folder, mods::idAndVersion(resolved));
    }
    return media;
}

}  // namespace

bool hasRacePicture(client::MediaFiles const& media, std::set<std::string> const& raceFolders, std::string_view kind,
                    std::string_view name) {
    if (media.findPicture(core::format("Pictures/RaceGeneric/Generic_{}_{}.bmp", kind, name))) return true;
    for (std::string const& race : raceFolders) {
        // The race folder's name is also the start of the file name: for "Alpha", "Mini" and
        // "Escort" the path is Pictures/Races/Alpha/Alpha_Mini_Escort.bmp.
        if (media.findPicture(core::format("Pictures/Races/{}/{}_{}_{}.bmp", race, race, kind, name))) return true;
    }
    return false;
}

void checkModAssets(mods::Package const& package, mods::GameData const& gameData, fs::path const& gameFolder,
                    std::span<mods::Package const> resolvedPackages, std::vector<std::string>& warnings,
                    std::vector<std::string>& errors) {
    Context c{package, gameData, mediaFiles(gameFolder, resolvedPackages), ModLabel(package.manifest.id), {}, {},
              warnings, errors};
    // Must be filled before checkHullPictures, which would otherwise look for generic pictures
    // alone and warn about hulls whose pictures lie in a race folder. The listing comes from the
    // game data; plain files in it are left out.
    for (ruleset::GameFileEntry const& entry : gameData.listGameFiles("Pictures/Races")) {
        if (entry.isFolder) c.raceFolders.insert(entry.name);
    }
    checkHullPictures(c);
    checkIconCells(c);
    for (mods::PackageFile const& file : package.files) checkFile(c, file);
}

}  // namespace vastrel::sdktool
