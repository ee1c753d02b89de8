/*
 * Works out what to tell a player who cannot reach what a tutorial step outlines, and puts tags
 * and windows into words. lessonHint looks first for an outlined target that can be used as it is,
 * and only without one lets HintSearch look for a window to close or a control that opens the
 * right window. Order buttons on another page get their own sentence from orderPagingHint, which
 * builds on offPageOrderTargets. needsGameProgress separately walks a condition tree to tell
 * whether it waits on the course of the game. All of it works from the arguments of the call and
 * keeps nothing between frames.
 */
#include "client/classic/mode/lesson_hints.h"

#include "client/classic/kit/screen_id.h"
#include "client/classic/main_window/command_panel.h"
#include "client/classic/main_window/order_kinds.h"
#include "core/format.h"
#include "learn/condition_keys.h"
#include "learn/lesson_audit.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace vastrel::client::classic {
namespace {

using Tags = std::vector<std::string>;

// An area without width or height cannot be clicked, so onScreen treats it as absent. Unlike the
// lesson check, no display size is known here.
bool sized(script::Rect const& r) noexcept { return r.right > r.left && r.bottom > r.top; }

bool onScreen(std::vector<TagArea> const& areas, std::string_view tag) {
    return std::any_of(areas.begin(), areas.end(),
                       [&](TagArea const& area) { return area.tag == tag && sized(area.rect); });
}

bool isOpen(Tags const& openWindows, std::string_view window) {
    return std::find(openWindows.begin(), openWindows.end(), window) != openWindows.end();
}

// These tags are left out of the hint's targets, so a step that outlines nothing else gets an
// empty hint.
bool isLessonPanelTag(std::string_view tag) noexcept { return tag.starts_with("lesson:") || tag == "status:lesson"; }

constexpr std::string_view kOrderPrefix = "order:";

// Whether the key's value changes only as the game goes on: turns, battles,
// what the empire owns and knows. A key beyond the table is taken to.
bool keyNeedsProgress(learn::ConditionKey key) noexcept {
    using K = learn::ConditionKey;
    switch (key) {
        // needsProgress answers Window itself before it asks here, because of the combat windows,
        // so this row does not decide that key.
        case K::Window:
        case K::Selected:
        case K::Command:
        case K::Order:
        case K::Tab:
        case K::Picking:
        case K::MovementLines:
        case K::Route:
        case K::DesignComponents:
        case K::DesignHullChosen:
        case K::DesignTypeChosen:
        case K::DesignNamed:
        case K::DesignVehicle:
        case K::SimulatorOwners:
        case K::SimulatorItems:
        case K::SimulatorOwner:
        case K::DraftMessageType:
        case K::DraftTreaty:
        // The start of a battle counts as within the player's reach, while the battle's order and
        // turn, below, count as progress.
        case K::BattleBegun:
        case K::FleetShips:
        case K::ResearchQueued:
        case K::ConstructionQueued:
        case K::Option:
            return false;
        case K::BattleOrder:
        case K::BattleTurn:
        case K::Turn:
        case K::TurnsPassed:
        case K::Colonies:
        case K::Population:
        case K::Ships:
        case K::Bases:
        case K::Units:
        case K::Fleets:
        case K::Designs:
        case K::TechsResearched:
        case K::SystemsExplored:
        case K::EmpiresMet:
        case K::Treaties:
        case K::Treaty:
        case K::EnemyShipsDestroyed:
        case K::PlanetsCaptured:
        case K::Score:
        case K::Minerals:
        case K::Organics:
        case K::Radioactives:
            return true;
    }
    return true;
}

bool isCombatWindow(std::string_view window) noexcept {
    return window == "ground-combat" || window == "strategic-combat" || window == "tactical-combat";
}

// A combat window leaves only when its battle ends, which the player
// cannot bring about through the windows.
bool needsProgress(learn::Condition const& condition, bool negated) {
    // The negated flag flips at each Not on the way down. Not(Window "tactical-combat") reaches
    // the key with the flag set and needs progress; the bare key, or one under two Nots, does not.
    switch (condition.kind) {
        case learn::ConditionKind::Key:
            if (condition.key == learn::ConditionKey::Window) return negated && isCombatWindow(condition.text);
            return keyNeedsProgress(condition.key);
        case learn::ConditionKind::Not:
            return std::any_of(condition.children.begin(), condition.children.end(),
                               [&](learn::Condition const& child) { return needsProgress(child, !negated); });
        case learn::ConditionKind::All:
        // Any is judged like All: one child that needs progress decides for the whole, even if
        // another child could be met at once. Without children the answer is false.
        case learn::ConditionKind::Any:
            break;
    }
    return std::any_of(condition.children.begin(), condition.children.end(),
                       [&](learn::Condition const& child) { return needsProgress(child, negated); });
}

// The hint's order name: the order whose button the tag names, else the
// tag's own name.
std::string orderNameOf(std::string_view tag) {
    // The caller must have checked the "order:" prefix; it is cut off by length alone, without a
    // test.
    std::string_view const slug = tag.substr(kOrderPrefix.size());
    for (std::size_t row = 0; row < kOrderCount; ++row) {
        auto const order = static_cast<OrderId>(row);
        if (orderSlug(order) == slug) return std::string(orderName(order));
    }
    return std::string(slug);
}

// Holds references to the caller's areas and window list, so it must not outlive them; lessonHint
// keeps it on the stack for one search.
class HintSearch {
public:
    HintSearch(std::vector<TagArea> const& areas, Tags const& openWindows, bool strict)
        : areas_(areas), openWindows_(openWindows), strict_(strict) {}

    [[nodiscard]] std::optional<std::string> cover(std::string_view tag, bool strict) const {
        return coveringWindow(tag, areas_, openWindows_, strict);
    }

    [[nodiscard]] LessonHint closing(std::string const& target, std::string window) const {
        LessonHint hint{HintKind::CloseWindow, target, std::move(window), {}, {}};
        // Read from hint.window, since the parameter has already been moved from. The click stays
        // empty when no close button is on screen.
        std::string close = hint.window + ":close";
        if (onScreen(areas_, close)) hint.click = std::move(close);
        return hint;
    }

    // The way to one target, or none to try the next.
    [[nodiscard]] std::optional<LessonHint> toward(std::string const& target) const {
        if (onScreen(areas_, target)) {
            if (std::optional<std::string> window = cover(target, strict_)) return closing(target, std::move(*window));
            return std::nullopt;
        }
        std::optional<std::string_view> const holder = windowOfTag(target);
        // If the holding window is already open and the target still does not show, opening it
        // again would not help, so the next target gets its turn.
        if (!holder || isOpen(openWindows_, *holder)) return std::nullopt;
        std::optional<LessonHint> fallback;
        // An opener on screen with no window in front of it does; one hidden
        // behind a window tells which window to close first.
        auto const tryOpener = [&](std::string const& opener) -> bool {
            if (!onScreen(areas_, opener)) return false;
            // Openers are always tested strictly, whatever the step's own setting.
            std::optional<std::string> window = cover(opener, true);
            if (!window) return true;
            // Only the first hidden opener is remembered, and it is used only if both passes below
            // find no clear one. With A hidden and B clear the hint is to press B; with both
            // hidden, and no longer way clear, it is to close the window over A.
            if (!fallback) fallback = closing(target, std::move(*window));
            return false;
        };
        Tags const openers = learn::tagsOpening(*holder);
        for (std::string const& opener : openers) {
            if (tryOpener(opener)) return LessonHint{HintKind::OpenWindow, target, std::string(*holder), opener, {}};
        }
        // Second pass, one window further away: look for a control that opens the window holding
        // the opener. The hint then carries both, the control to press now and the opener that
        // follows it. The search goes no deeper than this.
        for (std::string const& opener : openers) {
            std::optional<std::string_view> const between = windowOfTag(opener);
            // An opener whose window is already open was settled by the first pass, so it is
            // skipped here.
            if (!between || isOpen(openWindows_, *between)) continue;
            for (std::string const& first : learn::tagsOpening(*between)) {
                if (tryOpener(first)) {
                    return LessonHint{HintKind::OpenWindow, target, std::string(*holder), first, opener};
                }
            }
        }
        return fallback;
    }

private:
    std::vector<TagArea> const& areas_;
    Tags const& openWindows_;
    bool strict_;
};

}  // namespace

LessonHint lessonHint(learn::Step const& step, std::vector<TagArea> const& areas, Tags const& openWindows) {
    Tags targets;
    for (std::string const& tag : step.highlight) {
        if (!isLessonPanelTag(tag)) targets.push_back(tag);
    }
    // A step with a done condition is judged strictly: the window in front covers a target in any
    // other window, even where the two do not overlap.
    bool const strict = step.done.has_value();
    HintSearch const search(areas, openWindows, strict);
    // One usable target is enough to give no hint, even if other targets are hidden. This must
    // come before the loop below, which would otherwise send the player to a covered target listed
    // earlier.
    bool const reachable = std::any_of(targets.begin(), targets.end(), [&](std::string const& target) {
        return onScreen(areas, target) && !search.cover(target, strict);
    });
    if (reachable) return {};
    for (std::string const& target : targets) {
        if (std::optional<LessonHint> hint = search.toward(target)) return std::move(*hint);
    }
    return {};
}

Tags offPageOrderTargets(learn::Step const& step, std::vector<TagArea> const& areas) {
    Tags targets;
    for (std::string const& tag : step.highlight) {
        if (!std::string_view(tag).starts_with(kOrderPrefix)) continue;
        if (std::find(targets.begin(), targets.end(), tag) != targets.end()) continue;
        // Both flags are needed: allPaged starts out true, so without recorded a tag with no area
        // at all would pass as being on another page. A single area that is the button itself
        // rules the tag out.
        bool recorded = false;
        bool allPaged = true;
        for (TagArea const& area : areas) {
            if (area.tag != tag) continue;
            recorded = true;
            allPaged = allPaged && area.viaPager;
        }
        if (recorded && allPaged) targets.push_back(tag);
    }
    return targets;
}

std::string orderPagingHint(learn::Step const& step, std::vector<TagArea> const& areas) {
    Tags const targets = offPageOrderTargets(step, areas);
    if (targets.empty()) return {};
    std::string names;
    for (std::size_t at = 0; at < targets.size(); ++at) {
        // The first name is tested before the last, so a lone name gets no separator; three names
        // read "A, B and C".
        std::string_view const separator = at == 0 ? "" : at + 1 == targets.size() ? " and " : ", ";
        names += core::format("{}**{}**", separator, orderNameOf(targets[at]));
    }
    // Edges less than half a pixel apart belong to one arrow.
    std::vector<float> arrows;
    for (TagArea const& area : areas) {
        if (std::find(targets.begin(), targets.end(), area.tag) == targets.end()) continue;
        // Several orders can share one arrow, so arrows are counted by their left edge. Edges at
        // 100.0, 100.3 and 220.0 make two arrows, and the sentence then says "an outlined arrow"
        // and "other pages".
        bool const known = std::any_of(arrows.begin(), arrows.end(), [&](float left) {
            float const gap = left - area.rect.left;
            return gap < 0.5f && gap > -0.5f;
        });
        if (!known) arrows.push_back(area.rect.left);
    }
    bool const severalArrows = arrows.size() > 1;
    return core::format("Press {} outlined arrow to show more order buttons: {} {} on {}.",
                        severalArrows ? "an" : "the", names, targets.size() > 1 ? "are" : "is",
                        severalArrows ? "other pages" : "another page");
}

bool needsGameProgress(learn::Condition const& condition) { return needsProgress(condition, false); }

std::string windowLabel(std::string_view window) {
    if (std::optional<ScreenId> const id = screenIdFromSlug(window)) {
        // A slug that is no screen, or a screen without a display name, falls back to the slug
        // itself, so the label is blank only for a blank slug.
        if (char const* const name = screenDisplayName(*id); name != nullptr && *name != '\0') return name;
    }
    return std::string(window);
}

std::string tagLabel(std::string_view tag) {
    constexpr std::string_view kClose = ":close";
    // Tested first, so that a close button is named after its window and does not fall through to
    // the rules below, where its last part would read as "Close".
    if (tag.ends_with(kClose)) {
        return core::format("the close button of the **{}** window", windowLabel(tag.substr(0, tag.size() - kClose.size())));
    }
    for (CommandButton const& button : commandButtons()) {
        // A command button without a window is taken to be the one tagged "button:end-turn".
        std::string const own = button.window ? core::format("command:{}", screenSlug(*button.window))
                                              : std::string("button:end-turn");
        if (own == tag) return core::format("the **{}** button", button.label);
    }
    if (tag.starts_with(kOrderPrefix)) return core::format("the **{}** order button", orderNameOf(tag));
    // The last colon counts, so only the final part of a tag with several is shown; a tag without
    // a colon is used whole.
    std::size_t const colon = tag.rfind(':');
    std::string_view const name = colon == std::string_view::npos ? tag : tag.substr(colon + 1);
    if (tag.starts_with("panel:")) return core::format("the {} panel", name);
    // The other tags name their control in lower-case words joined by
    // hyphens, as its label reads: "tech-tree" is the Tech Tree button.
    std::string words;
    bool wordStart = true;
    for (char const c : name) {
        if (c == '-') {
            words += ' ';
            wordStart = true;
            continue;
        }
        // Only a to z are raised, and only at the start of a word; a digit or other character
        // there is kept and still ends the word's start.
        words += wordStart && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        wordStart = false;
    }
    return core::format("the **{}** button", words);
}

}  // namespace vastrel::client::classic
