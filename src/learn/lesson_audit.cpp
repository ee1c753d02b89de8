/*
 * Judges whether a step's condition could come true with the tags and keys the step grants, and
 * puts each part that could not into words. auditCondition() builds one AccessIndex from the
 * StepAccess and walks the condition tree with audit(), which hands leaves to keyProblem() and
 * negations to notProblem(). keyNeed() chooses the rule for a leaf and answers with a Need, whose
 * text ends up in the message. The three constant tables feed both these rules and the public
 * lookups, so a changed row changes both. The index holds views into the StepAccess, which must
 * therefore outlive the walk.
 */
#include "learn/lesson_audit.h"

#include "core/format.h"
#include "core/utf8.h"
#include "learn/condition_eval.h"
#include "learn/condition_keys.h"
#include "learn/ui_tags.h"
#include "learn/window_vocabulary.h"

#include <algorithm>
#include <array>
#include <unordered_set>

namespace vastrel::learn {
namespace {

using Pair = AuditRow;

// (tag, window id); a tag may open several windows and a window be opened
// by several tags; the row order is the order of the lookups' answers.
constexpr std::array<Pair, 22> kWindowOpeners{{
    {"panel:galaxy", "galaxy-map"},
    {"designs:create", "create-design"},
    {"designs:simulator", "combat-simulator"},
    {"research:tech-tree", "tech-tree"},
    {"order:build-queue", "set-queue"},
    {"queues:list", "set-queue"},
    {"order:fleet-transfer", "fleet-transfer"},
    {"order:view-orders", "view-orders"},
    {"order:cargo-transfer", "cargo-transfer"},
    {"order:launch-recover", "launch-recover"},
    {"order:scrap", "scrap"},
    {"order:rename", "rename"},
    {"order:stellar-manipulation", "stellar-manipulation"},
    {"order:move-to-waypoint", "select-waypoint"},
    {"empires:intelligence", "intelligence"},
    {"empires:list", "communicate"},
    {"log:send-reply", "communicate"},
    {"combat-simulator:begin", "tactical-combat"},
    {"combat-simulator:begin", "strategic-combat"},
    {"combat-simulator:strategies", "strategies"},
    {"tactical-combat:orders", "tactical-orders"},
    {"tactical-combat:options", "tactical-options"},
}};

// (command name, tag): the widgets that give a player command. The names
// are the engine's own (commandNames()).
constexpr std::array<Pair, 19> kCommandWidgets{{
    {"CreateFleet", "fleet-transfer:create-fleet"},
    {"JoinFleet", "fleet-transfer:ships"},
    {"JoinFleet", "fleet-transfer:fleets"},
    {"LeaveFleet", "fleet-transfer:fleets"},
    {"QueueAdd", "set-queue:available"},
    {"QueueRemove", "set-queue:queue"},
    {"QueueMove", "set-queue:queue"},
    {"SetResearch", "research:areas"},
    {"SetResearch", "research:queue"},
    {"SetResearch", "research:divide-evenly"},
    {"SetResearch", "research:repeat"},
    {"SetIntel", "window:intelligence"},
    {"SetIntel", "intelligence:projects"},
    {"SetIntel", "intelligence:queue"},
    {"CreateDesign", "create-design:save"},
    {"EditDesign", "create-design:save"},
    {"SendMessage", "communicate:send"},
    {"AnswerMessage", "window:communicate"},
    {"AnswerMessage", "window:log"},
}};

// (order kind, tag): the buttons that give an order kind.
constexpr std::array<Pair, 22> kOrderButtons{{
    {"move-to", "order:move-to"},
    {"warp", "order:warp"},
    {"attack", "order:attack"},
    {"resupply", "order:resupply"},
    {"repair", "order:repair"},
    {"explore", "order:explore"},
    {"colonize", "order:colonize"},
    {"colonize", "planets:send-colony-ship"},
    {"sentry", "order:sentry"},
    {"load-cargo", "order:load-cargo"},
    {"drop-cargo", "order:drop-cargo"},
    {"launch-units", "order:launch-recover"},
    {"launch-units", "order:launch-remote"},
    {"recover-units", "order:launch-recover"},
    {"recover-units", "order:recover-remote"},
    {"cloak", "order:cloak"},
    {"decloak", "order:decloak"},
    {"sweep-mines", "order:sweep-mines"},
    {"use-component", "order:use-component"},
    {"stellar-manipulation", "order:stellar-manipulation"},
    {"move-to-waypoint", "order:move-to-waypoint"},
    {"self-destruct", "order:scrap"},
}};

// A step's tags and keys as sets, built once per audit: a condition may
// have thousands of leaves and a step thousands of tags, and each leaf
// asks about several.
class AccessIndex {
public:
    // The sets hold views of the access's own strings, not copies, so the access must stay alive
    // and unchanged while the index is in use. Both places that build an index do so from a
    // reference parameter and drop it before they return.
    explicit AccessIndex(StepAccess const& access) {
        for (std::string const& tag : access.tags) {
            tags_.insert(tag);
            // Every "order:" tag counts, also one without a row in kOrderButtons such as
            // "order:patrol"; commandNeed() asks for no particular button.
            if (tag.starts_with("order:")) orderButton_ = true;
            for (std::string_view const window : windowsOpenedBy(tag)) openedWindows_.insert(window);
        }
        for (std::string const& key : access.keys) {
            keys_.insert(key);
            // Stores the chord without its last digit: "Alt+3" is kept as "Alt+", so a later
            // question is one lookup. The prefix must match whole, so "Shift+Ctrl+3" does not
            // answer for "Ctrl+". The string_view is needed because substr() on the string itself
            // would return a temporary and leave a dangling view in the set.
            if (!key.empty() && key.back() >= '0' && key.back() <= '9')
                digitKeyPrefixes_.insert(std::string_view(key).substr(0, key.size() - 1));
        }
    }

    [[nodiscard]] bool hasTag(std::string_view text) const { return tags_.contains(text); }
    [[nodiscard]] bool hasKey(std::string_view text) const { return keys_.contains(text); }
    [[nodiscard]] bool hasAnyTag(std::initializer_list<std::string_view> texts) const {
        return std::any_of(texts.begin(), texts.end(), [&](std::string_view text) { return hasTag(text); });
    }
    [[nodiscard]] bool hasDigitKey(std::string_view prefix) const { return digitKeyPrefixes_.contains(prefix); }
    [[nodiscard]] bool canEndTurn() const { return hasTag("button:end-turn") || hasKey("F12"); }
    // Some tag is an order button.
    [[nodiscard]] bool hasOrderButton() const { return orderButton_; }
    // Some tag opens the window.
    [[nodiscard]] bool opensWindow(std::string_view windowId) const { return openedWindows_.contains(windowId); }

private:
    std::unordered_set<std::string_view> tags_;
    std::unordered_set<std::string_view> keys_;
    std::unordered_set<std::string_view> digitKeyPrefixes_;
    std::unordered_set<std::string_view> openedWindows_;
    bool orderButton_ = false;
};

// A condition as a message quotes it: whole up to kQuotedBytes, else cut at
// a character's first byte and marked, so a message stays short however
// large or deep the condition is.
constexpr std::size_t kQuotedBytes = 200;

std::string quoted(Condition const& condition) {
    std::string text = conditionText(condition);
    if (text.size() <= kQuotedBytes) return text;
    // The text is longer than 200 bytes here, so the position lies inside it. A two-byte character
    // on bytes 199 and 200 is dropped whole by cutting at 199, which keeps the message valid
    // UTF-8.
    text.resize(core::utf8CharacterStart(text, kQuotedBytes));
    text += "...";
    return text;
}

// Asks only whether the table knows the text, whatever the step grants. commandNeed() uses it to
// tell a command whose widget is out of reach from one that has no rule.
template <std::size_t N>
bool hasRowOf(std::array<Pair, N> const& table, std::string_view first) {
    return std::any_of(table.begin(), table.end(), [&](Pair const& row) { return row.first == first; });
}

// Whether the access holds the tag of some row for the text.
template <std::size_t N>
bool reachesRowOf(std::array<Pair, N> const& table, std::string_view first, AccessIndex const& access) {
    // One granted row is enough: "colonize" passes with "order:colonize" or with
    // "planets:send-colony-ship".
    return std::any_of(table.begin(), table.end(),
                       [&](Pair const& row) { return row.first == first && access.hasTag(row.second); });
}

bool contains(std::vector<std::string> const& list, std::string_view text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}



// The button table is asked first; two kinds then have a further way that is no button. A kind
// with neither a row nor such a way comes out unreachable.
bool reachesOrder(std::string_view kind, AccessIndex const& access) {
    if (reachesRowOf(kOrderButtons, kind, access)) return true;
    if (kind == "move-to-waypoint") return access.hasDigitKey("Ctrl+");
    if (kind == "move-to") return access.hasTag("panel:system");
    return false;
}

// Kinds are grouped by the widgets that can select them, so a tag that serves ships does not
// always serve planets: "cycle:fleet" answers for "ship" but not for "colony".
bool reachesSelection(std::string_view kind, AccessIndex const& access) {
    if (kind == "planet" || kind == "colony") {
        return access.hasAnyTag({"panel:system", "panel:report", "cycle:colony", "sector:home", "report:colony"});
    }
    if (kind == "ship" || kind == "base" || kind == "unit" || kind == "fleet") {
        return access.hasAnyTag({"panel:system", "panel:report", "cycle:ship", "cycle:fleet"});
    }
    // Any other kind, an unknown one included, is judged by the two map panels.
    return access.hasAnyTag({"panel:system", "panel:galaxy"});
}

// A grant of the orders window's tag or of the whole combat window covers any order, even an
// unknown one. Without it each order needs its own widget, and an unknown order fails.
bool reachesBattleOrder(std::string_view order, AccessIndex const& access) {
    if (access.hasAnyTag({"tactical-combat:orders", "window:tactical-combat"})) return true;
    if (order == "move") return access.hasTag("tactical-combat:map");
    if (order == "fire") return access.hasAnyTag({"tactical-combat:map", "tactical-combat:target"});
    if (order == "toggle-weapon") return access.hasTag("tactical-combat:weapons");
    if (order == "end-turn") return access.hasTag("tactical-combat:end-turn") || access.hasKey("E");
    if (order == "auto") return access.hasTag("tactical-combat:auto");
    return false;
}

// The answer of one rule. A default Need means that nothing is needed, which is why rules may
// return {}. The text is filled in even when the need is met, so read it only when `reached` is
// false.
struct Need {
    bool reached = true;
    std::string needs;
};

Need need(bool reached, std::string needs) { return Need{reached, std::move(needs)}; }

// The option toggles with a widget of their own; the others are set where
// nothing of the step is needed.
Need optionNeed(std::string_view option, AccessIndex const& access) {
    if (option == "research-evenly") return need(access.hasTag("research:divide-evenly"), "research:divide-evenly");
    if (option == "research-repeat") return need(access.hasTag("research:repeat"), "research:repeat");
    return {};
}

Need commandNeed(std::string_view command, AccessIndex const& access) {
    if (command == "SetOrders" || command == "OrderTagged") {
        // The command name does not tell which order is meant, so any order button will do; a
        // condition on the Order key is the one that checks for the matching button.
        return need(access.hasOrderButton() || access.hasAnyTag({"panel:system", "planets:send-colony-ship"}),
                    "an order button or the system view");
    }
    if (command == "SetWaypoint") {
        // Both are required here: the chord without the system view, or the view without the
        // chord, leaves the need open.
        return need(access.hasDigitKey("Alt+") && access.hasTag("panel:system"), "an Alt+digit key and panel:system");
    }
    if (hasRowOf(kCommandWidgets, command)) {
        return need(reachesRowOf(kCommandWidgets, command, access), "the widget that gives that command");
    }
    // A command without rows passes as reachable, so the audit raises no problem where it has no
    // rule. A new command that does need a widget must get its rows in kCommandWidgets to be
    // checked.
    return {};
}

// Maps a key to the widgets that can make it true. It reads the condition's key and text whatever
// its kind, so callers must first make sure that it is a Key.
Need keyNeed(Condition const& condition, AccessIndex const& access) {
    std::string_view const value = condition.text;
    // Fleets, FleetShips, Designs and ConstructionQueued accept ending the turn as an alternative
    // to their widget, and the default rule accepts only that.
    bool const endTurn = access.canEndTurn();
    switch (condition.key) {
    case ConditionKey::Window:
        // Relies on the windows the index gathered from all tags: with "research:tech-tree"
        // granted, the value "tech-tree" is reached, and so it is with a "command:" tag for that
        // window.
        return need(access.opensWindow(value), core::format("a highlighted or allowed tag that opens '{}'", value));
    case ConditionKey::Selected:
        return need(reachesSelection(value, access), "the system view, the report or a selection cycle");
    case ConditionKey::Command: return commandNeed(value, access);
    case ConditionKey::Order: return need(reachesOrder(value, access), "its order button");
    // The value of a Tab condition is itself a UI tag, so it is looked up as it stands.
    case ConditionKey::Tab: return need(access.hasTag(value), core::format("the tag '{}'", value));
    case ConditionKey::Picking:
        if (value == "location") return {};
        // Patrol has no row in kOrderButtons, so the table lookup below would reject it even with
        // its button granted.
        if (value == "patrol") return need(access.hasTag("order:patrol"), "its order button");
        return need(reachesRowOf(kOrderButtons, value, access), "its order button");
    case ConditionKey::MovementLines: return need(access.hasKey("Ctrl+L"), "the key Ctrl+L");
    case ConditionKey::Route:
        return need(access.hasAnyTag({"order:move-to", "panel:system"}), "order:move-to or panel:system");
    case ConditionKey::DesignComponents:
        return need(access.hasTag("create-design:components"), "create-design:components");
    case ConditionKey::DesignHullChosen: return need(access.hasTag("create-design:hull"), "create-design:hull");
    case ConditionKey::DesignTypeChosen: return need(access.hasTag("create-design:type"), "create-design:type");
    case ConditionKey::DesignNamed:
        return need(access.hasAnyTag({"create-design:name", "create-design:suggest"}),
                    "create-design:name or create-design:suggest");
    case ConditionKey::DesignVehicle: return need(access.hasTag("designs:create"), "designs:create");
    case ConditionKey::SimulatorOwners:
    case ConditionKey::SimulatorItems:
        return need(access.hasTag("combat-simulator:items"), "combat-simulator:items");
    case ConditionKey::SimulatorOwner:
        return need(access.hasTag("combat-simulator:owners"), "combat-simulator:owners");
    case ConditionKey::DraftMessageType:
        return need(access.hasTag("communicate:message-type"), "communicate:message-type");
    case ConditionKey::DraftTreaty: return need(access.hasTag("communicate:treaty"), "communicate:treaty");
    case ConditionKey::BattleBegun:
        return need(access.hasTag("tactical-combat:end-turn"), "tactical-combat:end-turn (its Begin button)");
    case ConditionKey::BattleOrder:
        return need(reachesBattleOrder(value, access), "the Tactical Combat widget that gives it");
    case ConditionKey::BattleTurn:
        return need(access.hasTag("tactical-combat:end-turn") || access.hasKey("E"), "tactical-combat:end-turn");
    case ConditionKey::Fleets:
        return need(access.hasTag("fleet-transfer:create-fleet") || endTurn, "fleet-transfer:create-fleet");
    case ConditionKey::FleetShips:
        return need(access.hasAnyTag({"fleet-transfer:create-fleet", "fleet-transfer:ships"}) || endTurn,
                    "fleet-transfer:create-fleet or fleet-transfer:ships");
    case ConditionKey::Designs: return need(access.hasTag("create-design:save") || endTurn, "create-design:save");
    case ConditionKey::ResearchQueued: return need(access.hasTag("research:areas"), "research:areas");
    case ConditionKey::ConstructionQueued:
        return need(access.hasTag("set-queue:available") || endTurn, "set-queue:available");
    case ConditionKey::Option: return optionNeed(value, access);
    default:
        // Every key not listed above is taken to change only when a turn ends. A newly added key
        // also lands here without a compiler warning, so give it a case of its own if a widget can
        // satisfy it.
        return need(endTurn,
                    core::format("End Turn (button:end-turn) for '{}'", conditionKeyInfo(condition.key).name));
    }
}

std::optional<std::string> keyProblem(Condition const& condition, AccessIndex const& access) {
    // audit() passes Key nodes only, but leafProblem() hands over whatever its caller gave it; any
    // other kind has no problem to report.
    if (condition.kind != ConditionKind::Key) return std::nullopt;
    Need const needed = keyNeed(condition, access);
    if (needed.reached) return std::nullopt;
    return core::format("{} needs {}", quoted(condition), needed.needs);
}

// The one problem of a Not, whose part is looked at alone: what is set up
// must be undone, which for a window is closing it.
std::optional<std::string> notProblem(Condition const& node, AccessIndex const& access) {
    // front() on an empty vector is undefined, so a Not without a part must leave here.
    if (node.children.empty()) return std::nullopt;
    Condition const& part = node.children.front();
    // Only a single key under the Not is judged; a group or a second Not under it yields no
    // problem.
    if (part.kind != ConditionKind::Key) return std::nullopt;
    if (part.key == ConditionKey::Window) {
        std::string_view const id = part.text;
        // A window counts as closable through its own tag, its close tag, Escape or Enter. For
        // "scrap" the tags are "window:scrap" and "scrap:close"; "tactical-combat" has two further
        // tags that will do.
        bool const closed = access.hasTag(core::format("window:{}", id)) || access.hasTag(core::format("{}:close", id)) ||
                            access.hasKey("Escape") || access.hasKey("Enter") ||
                            (id == "tactical-combat" &&
                             access.hasAnyTag({"tactical-combat:end-turn", "tactical-combat:auto"}));
        if (closed) return std::nullopt;
        // The numbered placeholders let the window id appear twice from one argument.
        return core::format("{0} needs 'window:{1}' or '{1}:close' (or the Escape key)", quoted(node), id);
    }
    if (part.key == ConditionKey::Option) {
        // Turning an option off takes the widget that turns it on.
        Need const needed = optionNeed(part.text, access);
        if (needed.reached) return std::nullopt;
        return core::format("{} needs {}", quoted(node), needed.needs);
    }
    // The negation of any other key is accepted without asking for a widget.
    return std::nullopt;
}

// Appends to `problems` in the order of the parts. An All may add many entries, while an Any, a
// Not or a Key adds one at most. The recursion is as deep as the condition is nested.
void audit(Condition const& node, AccessIndex const& access, std::vector<std::string>& problems) {
    switch (node.kind) {
    case ConditionKind::All:
        for (Condition const& part : node.children) audit(part, access, problems);
        return;
    case ConditionKind::Any: {
        std::string firstOfFirst;
        for (std::size_t i = 0; i < node.children.size(); ++i) {
            // Each alternative collects into a list of its own, since its problems matter only if
            // every other alternative fails too.
            std::vector<std::string> own;
            audit(node.children[i], access, own);
            // One reachable alternative settles the whole Any: with an unreachable first part and
            // a reachable second, nothing is reported.
            if (own.empty()) return;
            // `own` is not empty at this point, so front() is valid. Only the first problem of the
            // first part is kept as the example in the message, which keeps the message short for
            // an Any of many parts.
            if (i == 0) firstOfFirst = std::move(own.front());
        }
        // An Any without parts also arrives here, because no alternative could end the loop; the
        // parentheses are then empty.
        problems.push_back(core::format("no part of {} can be reached ({})", quoted(node), firstOfFirst));
        return;
    }
    case ConditionKind::Not:
        if (std::optional<std::string> problem = notProblem(node, access)) problems.push_back(std::move(*problem));
        return;
    case ConditionKind::Key:
        if (std::optional<std::string> problem = keyProblem(node, access)) problems.push_back(std::move(*problem));
        return;
    }
}

}  // namespace

// The spans look at constant arrays with static storage, so callers may keep them for as long as
// the program runs.
std::span<AuditRow const> windowOpeners() noexcept { return kWindowOpeners; }
std::span<AuditRow const> commandWidgets() noexcept { return kCommandWidgets; }
std::span<AuditRow const> orderKindButtons() noexcept { return kOrderButtons; }

std::vector<std::string_view> windowsOpenedBy(std::string_view tag) {
    std::vector<std::string_view> windows;
    constexpr std::string_view kCommand = "command:";
    if (tag.starts_with(kCommand)) {
        // Returns the window's own id rather than the slice of `tag`, which would dangle once the
        // caller's text is gone. An unknown id adds nothing.
        if (WindowInfo const* window = findWindow(tag.substr(kCommand.size()))) windows.push_back(window->id);
    }
    for (Pair const& row : kWindowOpeners) {
        if (row.first == tag) windows.push_back(row.second);
    }
    return windows;
}

// The reverse of windowsOpenedBy(). For "communicate" it gives "command:communicate" if that is a
// known tag, then "empires:list" and "log:send-reply".
std::vector<std::string> tagsOpening(std::string_view windowId) {
    std::vector<std::string> tags;
    std::string command = core::format("command:{}", windowId);
    if (isKnownUiTag(command)) tags.push_back(std::move(command));
    for (Pair const& row : kWindowOpeners) {
        if (row.second == windowId) tags.emplace_back(row.first);
    }
    return tags;
}

// These members scan the lists, which suits a single question; the audit asks through AccessIndex
// instead. Both must give the same answers, so a change to one lookup belongs in the other as
// well.
bool StepAccess::hasTag(std::string_view text) const { return contains(tags, text); }

bool StepAccess::hasKey(std::string_view text) const { return contains(keys, text); }

bool StepAccess::hasAnyTag(std::initializer_list<std::string_view> texts) const {
    return std::any_of(texts.begin(), texts.end(), [&](std::string_view text) { return hasTag(text); });
}

bool StepAccess::hasDigitKey(std::string_view prefix) const {
    return std::any_of(keys.begin(), keys.end(), [&](std::string const& key) {
        // Exactly one character may follow the prefix: "Alt+" finds "Alt+3" but neither "Alt+F3"
        // nor "Alt+12". AccessIndex gets the same result by stripping the last digit.
        return key.size() == prefix.size() + 1 && key.starts_with(prefix) && key.back() >= '0' && key.back() <= '9';
    });
}

bool StepAccess::canEndTurn() const { return hasTag("button:end-turn") || hasKey("F12"); }

StepAccess stepAccess(Step const& step) {
    StepAccess access;
    // Goes over pointers so that no list is copied just to be read. A tag named in two lists is
    // stored twice, which changes no lookup.
    for (auto const* list : {&step.highlight, &step.allow, &step.rightClick}) {
        access.tags.insert(access.tags.end(), list->begin(), list->end());
    }
    access.keys = step.keys;
    return access;
}

std::optional<std::string> leafProblem(Condition const& condition, StepAccess const& access) {
    // Builds a whole index for one leaf, so for a condition with many leaves auditCondition() is
    // the cheaper call.
    return keyProblem(condition, AccessIndex(access));
}

std::vector<std::string> auditCondition(Condition const& condition, StepAccess const& access) {
    std::vector<std::string> problems;
    // The temporary index lives until the end of this full expression, and so through the entire
    // recursion.
    audit(condition, AccessIndex(access), problems);
    return problems;
}

}  // namespace vastrel::learn
