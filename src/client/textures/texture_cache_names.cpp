// The classic game's pictures by what they show: the file names, sheet cells
// and fallbacks of its planets, components, facilities, icons, events,
// systems, intro screens and race picture sets.
#include "client/textures/texture_cache.h"

#include "core/format.h"
#include "ruleset/ascii.h"
#include "ruleset/tables/hull.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <set>

namespace vastrel::client {

namespace {

constexpr std::string_view kPlanetSheet = "Pictures/Planets/Planets.bmp";
constexpr std::string_view kComponentSheet = "Pictures/Components/Components.bmp";
constexpr std::string_view kFacilitySheet = "Pictures/Facilities/Facility.bmp";
constexpr std::string_view kGeneralSheet = "Pictures/Game/General.bmp";
constexpr std::string_view kMainButtons = "Pictures/Game/Buttons/Main.bmp";
constexpr std::int32_t kIconSide = 36;
constexpr std::int32_t kButtonSide = 34;
// Icons of 20 stand 19 to a row, numbered from 1 on the first.
constexpr std::int32_t kTwentiesPerRow = 19;
constexpr std::int32_t kTwentiesTop = 136;
constexpr std::int32_t kTwentiesSecondRow = 156;

// The order is a priority: ownSetFile returns the first hit, and collectDesignPictures keeps the
// spelling it met first.
constexpr std::array<std::string_view, 2> kRaceFolders = {"Races", "RaceNeutral"};

// A square cell of a sheet at a position worked out in 64 bits: a number
// that puts it beyond what a coordinate holds is no cell.
Picture cellAt(TextureCache& cache, std::string_view sheet, std::int64_t x, std::int64_t y, std::int32_t side,
               bool keyed) {
    constexpr std::int64_t kLargest = std::numeric_limits<std::int32_t>::max();
    // Narrowing first would let a huge number wrap onto a real cell: icon 134,217,728 of 32 pixels
    // lies at 4,294,967,296, which wraps to 0. Whether the cell lies on the sheet is left to
    // region().
    if (x < 0 || y < 0 || x > kLargest || y > kLargest) return {};
    return cache.region(sheet, static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), side, side, keyed);
}

// The set's own file under Races or RaceNeutral, when the media index holds
// one.
std::optional<std::string> ownSetFile(MediaFiles const& media, std::string_view set, std::string_view file) {
    for (std::string_view const folder : kRaceFolders) {
        // The set's name is both folder and file prefix: set "Abc" with "Main.bmp" gives
        // "Pictures/Races/Abc/Abc_Main.bmp".
        std::string path = core::format("Pictures/{}/{}/{}_{}", folder, set, set, file);
        if (media.findPicture(path)) return path;
    }
    return std::nullopt;
}

// Expects text already in lower case; "A.BMP" would not match.
bool endsInPictureExtension(std::string_view lowered) {
    return lowered.ends_with(".bmp") || lowered.ends_with(".png");
}

// The design pictures that the mods' files directly in `folder` offer, named
// "{prefix}Mini_{name}" with a "{prefix}Portrait_{name}" beside it (either
// BMP or PNG), entered under their lower-case form unless already there.
void collectDesignPictures(MediaFiles const& media, std::string const& folder, std::string_view prefix,
                           std::map<std::string, std::string>& names) {
    std::vector<std::string> const listed = media.listModFiles(folder);
    std::set<std::string, std::less<>> lowered;
    // All names are gathered before any is judged, since a portrait may be listed after its map
    // picture.
    for (std::string const& name : listed) lowered.insert(ruleset::asciiLower(name));
    std::string const miniPrefix = ruleset::asciiLower(core::format("{}Mini_", prefix));
    for (std::string const& name : listed) {
        std::size_t const slash = name.rfind('/');
        if (slash != folder.size()) continue;  // deeper in the folder
        std::string_view const base = std::string_view(name).substr(slash + 1);
        std::string const lowBase = ruleset::asciiLower(base);
        // The length test counts the four characters of the extension, so the subtraction that
        // cuts out the name below cannot wrap.
        if (lowBase.size() < miniPrefix.size() + 4 || !lowBase.starts_with(miniPrefix) ||
            !endsInPictureExtension(lowBase)) {
            continue;
        }
        // Cut from the name as listed, to keep its letter case: with prefix "Abc_",
        // "Abc_Mini_Scout.bmp" gives "Scout". Nothing is left of "Abc_Mini_.bmp", which is
        // skipped.
        std::string picture(base.substr(miniPrefix.size(), base.size() - miniPrefix.size() - 4));
        if (picture.empty()) continue;
        std::string const portrait = ruleset::asciiLower(core::format("{}/{}Portrait_{}", folder, prefix, picture));
        // Either extension will do, whatever the map picture's own is, so a PNG can pair with a
        // BMP.
        if (!lowered.contains(portrait + ".bmp") && !lowered.contains(portrait + ".png")) continue;
        std::string key = ruleset::asciiLower(picture);
        // The key is made before this line because the name is moved from here. try_emplace leaves
        // an earlier folder's spelling in place.
        names.try_emplace(std::move(key), std::move(picture));
    }
}

// Event records name their picture with or without its file's extension.
std::string eventPictureFile(std::string_view name) {
    // The length test must come first: for a shorter name, size() - 4 wraps and substr throws.
    // "Boom.PNG" stays as it is, while "Boom" becomes "Boom.bmp".
    if (name.size() > 3 && ruleset::equalIgnoringAsciiCase(name.substr(name.size() - 4), ".png")) {
        return std::string(name);
    }
    return withBmpExtension(name);
}

}  // namespace

// Only ".bmp" counts as an extension here, so "Nova.png" becomes "Nova.png.bmp"; callers that
// accept PNG names must test for them first.
std::string withBmpExtension(std::string_view name) {
    if (name.size() > 3 && ruleset::equalIgnoringAsciiCase(name.substr(name.size() - 4), ".bmp")) {
        return std::string(name);
    }
    return core::format("{}.bmp", name);
}

Picture TextureCache::planetPicture(std::int32_t index) {
    // File numbers start at 1. The sum is made in 64 bits so that the largest index does not
    // overflow.
    return picture(core::format("Pictures/Planets/p{:04d}.bmp", std::int64_t{index} + 1), true);
}

Picture TextureCache::planetIcon(std::int32_t index, bool keyed) {
    return tile(kPlanetSheet, index, kIconSide, kIconSide, keyed);
}

Picture TextureCache::componentIcon(std::int32_t n) {
    // Tested before the subtraction, which would overflow for the lowest value. Number 1 is then
    // tile 0, the sheet's top left cell.
    if (n <= 0) return {};
    return tile(kComponentSheet, n - 1, kIconSide, kIconSide, true);
}

Picture TextureCache::componentPicture(std::int32_t n) {
    // Unlike componentIcon this has no range check: 0 simply asks for "Comp_000.bmp". Numbers
    // above 999 use as many digits as they need.
    return picture(core::format("Pictures/Components/Comp_{:03d}.bmp", n), true);
}

Picture TextureCache::facilityIcon(std::int32_t n) {
    if (n <= 0) return {};
    return tile(kFacilitySheet, n - 1, kIconSide, kIconSide, true);
}

Picture TextureCache::facilityPicture(std::int32_t n) {
    return picture(core::format("Pictures/Facilities/Facil_{:03d}.bmp", n), true);
}

Picture TextureCache::generalIcon16(std::int32_t n) {
    // A negative number gives a negative x, which cellAt refuses.
    return cellAt(*this, kGeneralSheet, 16 * std::int64_t{n}, 0, 16, true);
}

Picture TextureCache::generalIcon32(std::int32_t n) {
    return cellAt(*this, kGeneralSheet, 32 * std::int64_t{n}, 32, 32, true);
}

Picture TextureCache::generalIcon20(std::int32_t n) {
    if (n <= 0) return {};
    // Icon 19 lies at 360, 136 and icon 20 at 0, 156. The remainder keeps x at 360 or less, so the
    // 64-bit care of cellAt is not needed.
    std::int32_t const x = (n - 1) % kTwentiesPerRow * 20;
    return region(kGeneralSheet, x, n < 20 ? kTwentiesTop : kTwentiesSecondRow, 20, 20, true);
}

Picture TextureCache::mainButton(std::int32_t column, std::int32_t row) {
    // Column 2 of row 1 starts at 68, 34. The products are made in 64 bits for cellAt to check.
    return cellAt(*this, kMainButtons, std::int64_t{kButtonSide} * column, std::int64_t{kButtonSide} * row,
                  kButtonSide, false);
}

Picture TextureCache::eventPicture(std::string_view name) {
    // An empty name would otherwise be looked up as "Pictures/Events/.bmp".
    if (name.empty()) return {};
    return picture(core::format("Pictures/Events/{}", eventPictureFile(name)), false);
}

Picture TextureCache::systemFilePicture(std::string_view name) {
    if (name.empty()) return {};
    return picture(core::format("Pictures/Systems/{}", withBmpExtension(name)), false);
}

Picture TextureCache::systemPicture(std::string_view name, std::string_view systemsFolder) {
    // Asked every frame the main window draws: the names are put together
    // on the stack unless they are longer than any the game has.
    bool const hasExtension =
        name.size() > 3 && ruleset::equalIgnoringAsciiCase(name.substr(name.size() - 4), ".bmp");
    std::string_view const extension = hasExtension ? std::string_view() : std::string_view(".bmp");
    std::string_view const fallback = "Starmap.bmp";
    std::array<char, 256> joined{};
    // The folder must bring its own closing slash, as nothing is put between the parts. The
    // returned view lies in `joined` and is overwritten by the next call, so each name is used
    // before the next is made.
    auto const join = [&joined](std::string_view folder, std::string_view file, std::string_view end) {
        std::size_t const size = folder.size() + file.size() + end.size();
        char* at = std::copy(folder.begin(), folder.end(), joined.data());
        at = std::copy(file.begin(), file.end(), at);
        std::copy(end.begin(), end.end(), at);
        return std::string_view(joined.data(), size);
    };
    // join does not check its room, so this test covers both names it may have to build. With the
    // 26 characters of "Pictures/Systems/1024X768/", a name of up to 226 plus ".bmp" still fits in
    // 256.
    if (systemsFolder.size() + std::max(name.size() + extension.size(), fallback.size()) > joined.size()) {
        Picture const own = picture(core::format("{}{}", systemsFolder, withBmpExtension(name)), false);
        if (!own.empty()) return own;
        return picture(core::format("{}{}", systemsFolder, fallback), false);
    }
    Picture const own = picture(join(systemsFolder, name, extension), false);
    // An own picture that is missing or gives no texture both lead to the folder's star map.
    if (!own.empty()) return own;
    return picture(join(systemsFolder, fallback, {}), false);
}

Picture TextureCache::introPicture(bool smallLayout) {
    static std::array<std::string, 2> const kLargeFirst = {"Pictures/Game/Screens/1024X768/Intro.bmp",
                                                           "Pictures/Game/Screens/800X600/Intro.bmp"};
    // Built from the array above, so it has to be declared after it.
    static std::array<std::string, 2> const kSmallFirst = {kLargeFirst[1], kLargeFirst[0]};
    return firstPicture(smallLayout ? kSmallFirst : kLargeFirst, false);
}

std::string const& TextureCache::shipSetPath(std::string_view set, std::string_view file) const {
    // Both levels are searched by view, so a known path costs no new strings. The result refers
    // into map nodes, which stay where they are when others are added; callers rely on this when
    // they hold one path while asking for another.
    auto inSet = shipSetPaths_.find(set);
    if (inSet == shipSetPaths_.end()) inSet = shipSetPaths_.emplace(std::string(set), ShipSetFiles{}).first;
    auto path = inSet->second.find(file);
    if (path == inSet->second.end()) {
        std::optional<std::string> own = ownSetFile(media_, set, file);
        // "Main.bmp" falls back to "Pictures/RaceGeneric/Generic_Main.bmp". That file may not
        // exist, so a returned path is no proof of a picture; callers learn that from
        // holdsPicture() or from an empty result.
        std::string found = own ? std::move(*own) : core::format("Pictures/RaceGeneric/Generic_{}", file);
        path = inSet->second.emplace(std::string(file), std::move(found)).first;
    }
    return path->second;
}

bool TextureCache::holdsPicture(std::string_view name) const {
    auto known = held_.find(name);
    // A "no" is kept as well, so names that are not held are not asked for again either.
    if (known == held_.end()) known = held_.emplace(std::string(name), media_.findPicture(name).has_value()).first;
    return known->second;
}

std::string_view TextureCache::setFile(std::string_view prefix, std::string_view name) const {
    // The buffer is shared by all calls, so the returned view holds only until the next one.
    // Passing it straight to shipSetPath is fine, as that copies the name when it files a new
    // path.
    setFile_.clear();
    setFile_ += prefix;
    setFile_ += name;
    setFile_ += ".bmp";
    return setFile_;
}

Picture TextureCache::shipSetPicture(std::string_view set, std::string_view file, bool genericFallback) {
    if (genericFallback) return picture(shipSetPath(set, file), false);
    // shipSetPath cannot serve here, because its answer does not tell the set's own file from the
    // generic one.
    std::optional<std::string> const own = ownSetFile(media_, set, file);
    return own ? picture(*own, false) : Picture{};
}

Picture TextureCache::raceEmblem(std::string_view set, bool large) {
    std::string const& main = shipSetPath(set, "Main.bmp");
    // The small emblem stands right of the large one, from x 26 to 40, so the picture must be at
    // least 40 logical pixels wide to have it.
    return large ? region(main, 0, 0, 26, 18, false) : region(main, 26, 0, 14, 10, false);
}

Picture TextureCache::racePortrait(std::string_view set) {
    return picture(shipSetPath(set, "Race_Portrait.bmp"), false);
}

Picture TextureCache::populationIcon(std::string_view set) { return picture(shipSetPath(set, "Pop_Mini.bmp"), true); }

std::optional<std::uint32_t> TextureCache::raceColor(std::string_view set) {
    // The kept value may itself be none, so a set without a usable Main.bmp is sampled only once.
    if (auto const known = raceColours_.find(set); known != raceColours_.end()) return known->second;
    SizedImage const& main = image(shipSetPath(set, "Main.bmp"), false);
    std::optional<std::uint32_t> colour;
    // At 29 by 14 logical pixels the sampled point is sure to lie inside the picture.
    if (main.width > 0 && main.height > 0 && main.logicalWidth >= 29 && main.logicalHeight >= 14) {
        // The classic point 28.5, 13.5 in the picture's own pixels, which a
        // mod's larger Main.bmp has more of.
        auto const x = std::min<std::int64_t>(
            static_cast<std::int64_t>(std::floor(main.width * 28.5 / main.logicalWidth)), main.width - 1);
        // A Main.bmp of 40 by 18 is sampled at 28, 13; one of 80 by 36 pixels shown at that same
        // size is sampled at 57, 27. The minimum keeps the result on the last row.
        auto const y = std::min<std::int64_t>(
            static_cast<std::int64_t>(std::floor(main.height * 13.5 / main.logicalHeight)), main.height - 1);
        // Pixels are four bytes each, row after row: 57, 27 in a picture 80 wide is pixel 2217, at
        // byte 8868.
        std::size_t const at = static_cast<std::size_t>((y * main.width + x) * 4);
        // Bytes 255, 128, 0 give 0xFF8000; the fourth byte is left out.
        colour = std::uint32_t{main.pixels[at]} << 16 | std::uint32_t{main.pixels[at + 1]} << 8 | main.pixels[at + 2];
    }
    raceColours_.emplace(std::string(set), colour);
    return colour;
}

Picture TextureCache::namedMini(std::string_view set, std::string_view name, bool keyed, std::int32_t direction) {
    // The set's own, neutral or generic file is chosen first, then rotated() reduces the direction
    // and finds or makes the texture.
    return rotated(shipSetPath(set, setFile("Mini_", name)), direction, keyed);
}

Picture TextureCache::namedPortrait(std::string_view set, std::string_view name) {
    return picture(shipSetPath(set, setFile("Portrait_", name)), true);
}

bool TextureCache::hasDesignMini(std::string_view set, std::string_view designPicture) const {
    // The path may be the generic set's, so a generic picture of that name counts as well.
    return !designPicture.empty() && holdsPicture(shipSetPath(set, setFile("Mini_", designPicture)));
}

Picture TextureCache::hullMini(std::string_view set, game::Hull const& hull, bool keyed, std::int32_t direction) {
    // Refers to the filed path, not to the buffer of setFile, so it survives the call for the
    // alternate name below.
    std::string const& primary = shipSetPath(set, setFile("Mini_", hull.primaryBitmapName));
    // Asking the index first keeps rotated() from loading a file that is not there, so a hull
    // drawn by its alternate name leaves no failure for the primary one.
    if (holdsPicture(primary)) {
        if (Picture const turned = rotated(primary, direction, keyed); !turned.empty()) return turned;
    }
    std::string const& alternate = shipSetPath(set, setFile("Mini_", hull.alternateBitmapName));
    if (holdsPicture(alternate)) {
        if (Picture const turned = rotated(alternate, direction, keyed); !turned.empty()) return turned;
    }
    media_.noteMissing(primary);
    return {};
}

Picture TextureCache::vehicleMini(std::string_view set, game::Hull const& hull, std::string_view designPicture,
                                  bool keyed, std::int32_t direction) {
    if (hasDesignMini(set, designPicture)) {
        Picture const own = rotated(shipSetPath(set, setFile("Mini_", designPicture)), direction, keyed);
        // A design picture that is held but gives no texture falls through to the hull's.
        if (!own.empty()) return own;
    }
    return hullMini(set, hull, keyed, direction);
}

Picture TextureCache::hullPortrait(std::string_view set, game::Hull const& hull) {
    // Goes to picture() without asking the index first, unlike hullMini, so a missing primary
    // portrait is handled there as a failed picture before the alternate is tried.
    Picture const primary = picture(shipSetPath(set, setFile("Portrait_", hull.primaryBitmapName)), true);
    if (!primary.empty()) return primary;
    return picture(shipSetPath(set, setFile("Portrait_", hull.alternateBitmapName)), true);
}

Picture TextureCache::designPortrait(std::string_view set, game::Hull const& hull, std::string_view designPicture) {
    if (!designPicture.empty()) {
        std::string const& own = shipSetPath(set, setFile("Portrait_", designPicture));
        // Many design names may have only a map picture; testing first sends those to the hull's
        // portrait without a failed load.
        if (holdsPicture(own)) {
            if (Picture const shown = picture(own, true); !shown.empty()) return shown;
        }
    }
    return hullPortrait(set, hull);
}

std::vector<std::string> TextureCache::designPictureNames(std::string_view set) const {
    std::map<std::string, std::string> names;
    // Without a set name there are no race folders to list, and only the generic pictures are
    // offered.
    if (!set.empty()) {
        std::string const prefix = core::format("{}_", set);
        for (std::string_view const folder : kRaceFolders) {
            collectDesignPictures(media_, core::format("Pictures/{}/{}", folder, set), prefix, names);
        }
    }
    // Listed last, so the set's own spelling wins: "Scout" under Races and "SCOUT" here give one
    // entry, "Scout".
    collectDesignPictures(media_, "Pictures/RaceGeneric", "Generic_", names);
    std::vector<std::string> result;
    result.reserve(names.size());
    // The map is already sorted by the lower-case keys, which are dropped here; only the names as
    // spelled are returned.
    for (auto& [key, name] : names) result.push_back(std::move(name));
    return result;
}

}  // namespace vastrel::client
