/*
 * Holds the vocabulary of screen tags and decides whether a text belongs to it. Fixed tags, window
 * tabs, order tags and choice families are joined in one Tables object, which the first lookup
 * that needs it builds and later calls only read. findUiTag searches the families alone.
 * isKnownUiTag tries the window prefix, the families and the close suffix, then takes off part
 * suffixes one by one, and asks the plain list last. The order button functions read a constant
 * array and do not touch the tables.
 */
#include "learn/ui_tags.h"

#include "game/ai/data/ai_vocabulary.h"
#include "game/model/message.h"
#include "learn/name_tables.h"
#include "learn/slug.h"
#include "learn/window_vocabulary.h"

#include <algorithm>
#include <array>
#include <deque>
#include <string>

namespace vastrel::learn {
namespace {

// The size must follow the entries: one too many does not compile, but one too few leaves an empty
// view at the end, which would make the empty text a listed tag. The texts are literals, so the
// tables may view them without a copy.
constexpr std::array<std::string_view, 123> kFixedTags{
    "command:game-menu",
    "command:designs",
    "command:planets",
    "command:colonies",
    "command:ships",
    "command:queues",
    "command:research",
    "command:empires",
    "command:log",
    "command:empire-status",
    "command:help",
    "button:end-turn",
    "status:empire",
    "status:leader",
    "status:date",
    "status:resources",
    "status:minerals",
    "status:organics",
    "status:radioactives",
    "status:lesson",
    "status:scenario",
    "panel:system",
    "panel:report",
    "panel:galaxy",
    "panel:commands",
    "panel:orders",
    "panel:report-tabs",
    "cycle:ship",
    "cycle:fleet",
    "cycle:colony",
    "sector:home",
    "report:colony",
    "pick-object:list",
    "research:areas",
    "research:headings",
    "research:points",
    "research:queue",
    "research:tech-tree",
    "set-queue:available",
    "set-queue:queue",
    "set-queue:rate",
    "queues:list",
    "designs:list",
    "designs:details",
    "designs:create",
    "designs:copy",
    "designs:edit",
    "designs:upgrade",
    "designs:simulator",
    "create-design:hull",
    "create-design:type",
    "create-design:name",
    "create-design:suggest",
    "create-design:figures",
    "create-design:on-design",
    "create-design:components",
    "create-design:warnings",
    "create-design:details",
    "create-design:save",
    "fleet-transfer:ships",
    "fleet-transfer:fleets",
    "fleet-transfer:create-fleet",
    "launch-recover:carriers",
    "launch-recover:groups",
    "combat-simulator:vehicles",
    "combat-simulator:items",
    "combat-simulator:owners",
    "combat-simulator:strategies",
    "combat-simulator:begin",
    "tactical-combat:map",
    "tactical-combat:title",
    "tactical-combat:piece",
    "tactical-combat:weapons",
    "tactical-combat:target",
    "tactical-combat:options",
    "tactical-combat:orders",
    "tactical-combat:auto",
    "tactical-combat:end-turn",
    "strategic-combat:begin",
    "strategic-combat:forces",
    "galaxy-map:map",
    "galaxy-map:overlays",
    "planets:list",
    "planets:filters",
    "planets:no-sys-to-avoid",
    "planets:send-colony-ship",
    "colonies:list",
    "research:divide-evenly",
    "research:repeat",
    "log:messages",
    "log:details",
    "log:categories",
    "log:send-reply",
    "empires:list",
    "empires:intelligence",
    "empires:treaty-grid",
    "empires:scores",
    "empires:victory-conditions",
    "empires:our-race",
    "intelligence:projects",
    "intelligence:queue",
    "tech-tree:list",
    "tech-tree:export",
    "strategies:list",
    "strategies:pages",
    "strategies:page",
    "view-orders:list",
    "empire-status:budget",
    "empire-status:net",
    "communicate:message-type",
    "communicate:treaty",
    "communicate:tone",
    "communicate:text",
    "communicate:send",
    "lesson:panel",
    "lesson:back",
    "lesson:next",
    "lesson:read-more",
    "lesson:more",
    "lesson:hide",
    "lesson:free-play",
    "lesson:leave",
    "help:tabs",
};

// Each slug also becomes a tag in Tables: {"Wpt", "move-to-waypoint"} gives
// "order:move-to-waypoint". Changing a slug therefore changes the tag that lesson files have to
// use.
constexpr std::array<OrderButton, 40> kOrderButtons{{
    {"Move", "move-to"},
    {"Warp", "warp"},
    {"Wpt", "move-to-waypoint"},
    {"Colonize", "colonize"},
    {"Attack", "attack"},
    {"Fleet", "fleet-transfer"},
    {"Supply", "resupply"},
    {"Repair", "repair"},
    {"Clear", "clear-orders"},
    {"Queue", "build-queue"},
    {"Cargo", "cargo-transfer"},
    {"Units", "launch-recover"},
    {"Load", "load-cargo"},
    {"Drop", "drop-cargo"},
    {"LaunchRemote", "launch-remote"},
    {"RecoverRemote", "recover-remote"},
    {"Sentry", "sentry"},
    {"Explore", "explore"},
    {"Patrol", "patrol"},
    {"Repeat", "repeat-orders"},
    {"Stellar", "stellar-manipulation"},
    {"Name", "rename"},
    {"Scrap", "scrap"},
    {"Strategy", "strategy"},
    {"Orders", "view-orders"},
    {"Sweep", "sweep-mines"},
    {"ScrapFacilities", "scrap-facilities"},
    {"Jettison", "jettison"},
    {"Cloak", "cloak"},
    {"Decloak", "decloak"},
    {"UseComponent", "use-component"},
    {"UseFacility", "use-facility"},
    {"Abandon", "abandon-planet"},
    {"Convert", "convert-resources"},
    {"Minister", "minister"},
    {"ReplayPlay", "replay-play"},
    {"ReplayShip", "replay-ship"},
    {"ReplayStep", "replay-step"},
    {"ReplayRewind", "replay-rewind"},
    {"Mods", "mod-orders"},
}};

// The texts the tables view: built once, never freed before exit. A deque
// keeps its elements in place as it grows, so views of them stay valid.
struct Tables {
    std::deque<std::string> store;
    std::vector<std::string_view> knownTags;
    std::vector<UiTagFamily> families;

    // Takes over a text made at run time and returns a view of the stored copy. A short string may
    // hold its characters inside the object itself, so a container that moves its elements would
    // break such views. Copying a Tables would also leave the copy's views pointing into the first
    // one's store.
    std::string_view keep(std::string text) { return store.emplace_back(std::move(text)); }

    Tables() {
        knownTags.assign(kFixedTags.begin(), kFixedTags.end());
        // These views go in directly, since they point at literals; the "order:" texts below are
        // joined here and need keep().
        for (std::string_view const tab : windowTabs()) knownTags.push_back(tab);
        for (OrderButton const& button : kOrderButtons) knownTags.push_back(keep("order:" + std::string(button.slug)));

        auto const vehicleTypes = vehicleTypeSlugs();
        std::vector<std::string_view> designTypes;
        // The slugs are new strings, so they are kept before a family may view them.
        for (std::string_view const name : game::ai::designTypeNames()) designTypes.push_back(keep(slug(name)));
        std::vector<std::string_view> messageTypes;
        for (int type = 0; type < game::kMessageTypeCount; ++type) {
            messageTypes.push_back(keep(slug(game::messageTypeName(static_cast<std::uint8_t>(type)))));
        }
        std::vector<std::string_view> treaties{"none"};
        for (std::string_view const id : treatyIds()) treaties.push_back(id);
        std::vector<std::string_view> races;
        for (int n = 1; n <= 10; ++n) races.push_back(keep("race-" + std::to_string(n)));
        std::vector<std::string_view> picks;
        // The picks are the texts "1" to "12". A strict lookup thus knows "intelligence:pick:12"
        // but not "intelligence:pick:13"; a lenient one takes both, because that family is open.
        for (int n = 1; n <= 12; ++n) picks.push_back(keep(std::to_string(n)));

        // Each row has two flags that are easily swapped: the one before the description is
        // inChooser, the one after it is open. A prefix is written without its last colon, which
        // findUiTag checks itself.
        families = {
            {"designs:create", {vehicleTypes.begin(), vehicleTypes.end()}, true,
             "Designs: the vehicle types Create asks for (Select Vehicle Type)", false},
            {"create-design:hull", {"smallest", "other"}, true,
             "Create Design: the Size list's hulls, the smallest (the least kT, the first of equals) and the others",
             false},
            {"create-design:type", designTypes, true,
             "Create Design: the Design Type list, by design type (`attack-ship`, `colony-rock`, ...)", true},
            {"set-queue:available", {"named", "other"}, false, "Set Construction Queue: the rows of what can be built",
             false},
            {"fleet-transfer:ships", {"named", "other"}, false,
             "Fleet Transfer: the ships outside fleets (by their design)", false},
            {"combat-simulator:items", {"named", "other"}, false, "Combat Simulator: the rows of Items to choose", false},
            {"combat-simulator:owners", races, false, "Combat Simulator: Race 1 to Race 10 of Owner for item", false},
            {"communicate:message-type", messageTypes, true,
             "Communicate: the Message Type list (`propose-treaty`, `gift`, `declare-war`, ...)", false},
            {"communicate:treaty", treaties, true, "Communicate: the treaty list (`non-aggression`, ...)", false},
            {"intelligence:projects", {"defense", "other"}, false,
             "Intelligence: the projects, those of the Intelligence Defense type and the others", false},
            {"intelligence:target", {"none", "empire", "planet", "ship", "technology", "third-empire"}, false,
             "Intelligence: the projects by what they ask for when added", false},
            {"intelligence:pick", picks, true,
             "Intelligence: the rows of the list window a project asks its target in, from 1 (the second list's 1 is "
             "its \"Any ...\" row)",
             true},
            {"launch-recover:aboard", {"other"}, false, "Launch \\ Recover Units: the units aboard the carriers",
             false},
            {"launch-recover:carriers", {"other"}, false, "Launch \\ Recover Units: the carriers at the place", false},
            {"launch-recover:groups", {"other"}, false, "Launch \\ Recover Units: the unit groups in space", false},
            {"colony-type", {"suggested", "other"}, true, "the Colony Type question: the suggested type and the others",
             false},
        };
    }
};

Tables const& tables() {
    // A local static is built once, on the first call, even when several threads arrive together.
    // It also keeps the build from depending on the order in which globals of other source files
    // are set up.
    static Tables const built;
    return built;
}

bool isListedTag(std::string_view text) {
    auto const& known = tables().knownTags;
    return std::find(known.begin(), known.end(), text) != known.end();
}

// Each suffix includes its colon, so a name that merely ends in "up" is left whole. None is the
// ending of another, so at most one fits and their order does not matter.
constexpr std::array<std::string_view, 4> kPartSuffixes{":up", ":down", ":track", ":thumb"};

std::string_view partSuffix(std::string_view text) noexcept {
    for (std::string_view const suffix : kPartSuffixes) {
        if (text.ends_with(suffix)) return suffix;
    }
    // The empty view is the sign for "no suffix" that ends the loop in isKnownUiTag.
    return {};
}

// What the rules before the part suffixes decide of a text, if anything.
std::optional<bool> decidedBeforeParts(std::string_view text) {
    constexpr std::string_view kWindowPrefix = "window:";
    constexpr std::string_view kClose = ":close";
    // This prefix settles the matter either way: "window:planets" is known, while
    // "window:planets:up" is not, because "planets:up" is no window id and no suffix is taken off
    // afterwards.
    if (text.size() >= kWindowPrefix.size() && text.starts_with(kWindowPrefix)) {
        return findWindow(text.substr(kWindowPrefix.size())) != nullptr;
    }
    // The lookup is strict, so an open family adds only its listed names and "*" here. A miss
    // decides nothing and the next rule is tried.
    if (findUiTag(text, false) != nullptr) return true;
    // This too is final: "planets:close" is known, but "planets:list:close" is not, since
    // "planets:list" is no window id.
    if (text.size() >= kClose.size() && text.ends_with(kClose)) {
        return findWindow(text.substr(0, text.size() - kClose.size())) != nullptr;
    }
    return std::nullopt;
}

}  // namespace

// The span views the static tables, so it stays valid until exit; the first call may have to build
// them.
std::span<std::string_view const> knownUiTags() { return tables().knownTags; }

std::span<OrderButton const> orderButtons() noexcept { return kOrderButtons; }

std::string_view orderButtonSlug(std::string_view shortCode) noexcept {
    // The comparison is exact: "Wpt" gives "move-to-waypoint", "wpt" gives the empty view.
    for (OrderButton const& button : kOrderButtons) {
        if (button.shortCode == shortCode) return button.slug;
    }
    return {};
}

std::span<UiTagFamily const> uiTagFamilies() { return tables().families; }

// The returned pointer leads into the static tables; callers must not free it.
UiTagFamily const* findUiTag(std::string_view text, bool lenient) {
    for (UiTagFamily const& family : tables().families) {
        // At least one character must follow the colon, so "colony-type:" with its 12 characters
        // is passed over. The check also keeps the index in the next line within the text.
        if (text.size() <= family.prefix.size() + 1) continue;
        if (!text.starts_with(family.prefix) || text[family.prefix.size()] != ':') continue;
        std::string_view const rest = text.substr(family.prefix.size() + 1);
        bool const listed = rest == "*" || std::find(family.names.begin(), family.names.end(), rest) != family.names.end();
        // Open families take unlisted names in a lenient lookup: "create-design:type:my-type" is
        // found, "designs:create:my-type" is not. A further colon rules the name out, so a part
        // suffix is not taken for a piece of it.
        if (listed || (lenient && family.open && rest.find(':') == std::string_view::npos)) return &family;
    }
    return nullptr;
}

// A part suffix (":up", ":down", ":track", ":thumb") makes a tag of the part
// of a known tag, or of a "<window>:<name>" area. The suffixes are taken off
// one at a time in a loop: tags come from lesson files, and a tag of many
// suffixes must not cost a stack frame each. A text is known when some base
// on the way is such an area, or when what the earlier rules (or the list)
// say of the last base is known.
bool isKnownUiTag(std::string_view text) {
    // The colons are searched once, in the whole text. Suffixes come off the end only, so these
    // positions hold for every shorter base.
    std::size_t const firstColon = text.find(':');
    std::size_t const secondColon =
        firstColon == std::string_view::npos ? std::string_view::npos : text.find(':', firstColon + 1);
    // The colons of a base are those of the text before its end.
    auto const isWindowArea = [&](std::string_view base) {
        // An area needs a colon with at least one character after it; this turns away "planets" as
        // the base of "planets:up".
        if (firstColon == std::string_view::npos || firstColon + 1 >= base.size()) return false;
        // A second colon inside the base means that it is more than a window and one name.
        if (secondColon != std::string_view::npos && secondColon < base.size()) return false;
        return findWindow(base.substr(0, firstColon)) != nullptr;
    };

    std::string_view rest = text;
    while (true) {
        // The rules run again for each shorter base, so "designs:create:*:up" is found through its
        // family once ":up" is off.
        if (auto const decided = decidedBeforeParts(rest)) return *decided;
        std::string_view const suffix = partSuffix(rest);
        // The list is asked only when no suffix is left: "panel:report:up" loses ":up", "panel" is
        // no window, and then "panel:report" is found in the list.
        if (suffix.empty()) return isListedTag(rest);
        rest.remove_suffix(suffix.size());
        // Areas count only after a suffix has come off. "ships:divider:up:track" loses ":track",
        // then ":up", and is known by the base "ships:divider"; that text alone is not, as it is
        // not listed.
        if (isWindowArea(rest)) return true;
    }
}

}  // namespace vastrel::learn
