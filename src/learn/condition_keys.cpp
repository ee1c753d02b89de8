/*
 * Holds the fixed table of condition keys and answers lookups on it by name and by code. A name
 * found here leads to a row whose value kind tells the reader how to parse the value; for a text
 * key, the reader then tests the value against that key's vocabulary and takes a noun for the
 * refusal message. The vocabularies come partly from small lists here and partly from the window,
 * tag, treaty and design type tables of other modules. Nothing here changes at run time, so calls
 * may come in any order.
 */
#include "learn/condition_keys.h"

#include "datafile/names.h"
#include "game/ai/data/ai_vocabulary.h"
#include "learn/name_tables.h"
#include "learn/ui_tags.h"
#include "learn/window_vocabulary.h"

#include <algorithm>
#include <array>
#include <string>

namespace vastrel::learn {
namespace {

using K = ConditionKey;
using V = ConditionValueKind;

// Row position matters: conditionKeyInfo indexes by the key's code, so a new key goes at the row
// matching its enum value.
constexpr std::array<ConditionKeyInfo, kConditionKeyCount> kKeys{{
    {K::Window, "window", V::Text, ""},
    {K::Selected, "selected", V::Text, ""},
    {K::Command, "command", V::Text, ""},
    {K::Order, "order", V::Text, ""},
    {K::Tab, "tab", V::Text, ""},
    {K::Picking, "picking", V::Text, ""},
    {K::MovementLines, "movement_lines", V::Flag, ""},
    {K::Route, "route", V::Flag, ""},
    {K::DesignComponents, "design_components", V::Number, "Components on the design"},
    {K::DesignHullChosen, "design_hull_chosen", V::Flag, ""},
    {K::DesignTypeChosen, "design_type_chosen", V::Text, ""},
    {K::DesignNamed, "design_named", V::Flag, ""},
    {K::DesignVehicle, "design_vehicle", V::Text, ""},
    {K::SimulatorOwners, "simulator_owners", V::Number, "Races with items"},
    {K::SimulatorItems, "simulator_items", V::Number, "Items in the battle"},
    {K::SimulatorOwner, "simulator_owner", V::Text, ""},
    {K::DraftMessageType, "draft_message_type", V::Text, ""},
    {K::DraftTreaty, "draft_treaty", V::Text, ""},
    {K::BattleBegun, "battle_begun", V::Flag, ""},
    {K::BattleOrder, "battle_order", V::Text, ""},
    {K::BattleTurn, "battle_turn", V::Number, "Combat turn"},
    {K::Turn, "turn", V::Number, "Turn"},
    {K::TurnsPassed, "turns_passed", V::Number, "Turns"},
    {K::Colonies, "colonies", V::Number, "Colonies"},
    {K::Population, "population", V::Number, "Population (millions)"},
    {K::Ships, "ships", V::Number, "Ships"},
    {K::Bases, "bases", V::Number, "Bases"},
    {K::Units, "units", V::Number, "Units"},
    {K::Fleets, "fleets", V::Number, "Fleets"},
    {K::FleetShips, "fleet_ships", V::Number, "Ships in one fleet"},
    {K::Designs, "designs", V::Number, "Designs"},
    {K::ResearchQueued, "research_queued", V::Number, "Research projects"},
    {K::ConstructionQueued, "construction_queued", V::Number, "Items in the queues"},
    {K::TechsResearched, "techs_researched", V::Number, "Tech levels researched"},
    {K::SystemsExplored, "systems_explored", V::Number, "Systems explored"},
    {K::EmpiresMet, "empires_met", V::Number, "Empires met"},
    {K::Treaties, "treaties", V::Number, "Treaties"},
    {K::Treaty, "treaty", V::Text, ""},
    {K::EnemyShipsDestroyed, "enemy_ships_destroyed", V::Number, "Enemy ships destroyed"},
    {K::PlanetsCaptured, "planets_captured", V::Number, "Planets captured"},
    {K::Score, "score", V::Number, "Score"},
    {K::Minerals, "minerals", V::Number, "Minerals"},
    {K::Organics, "organics", V::Number, "Organics"},
    {K::Radioactives, "radioactives", V::Number, "Radioactives"},
    {K::Option, "option", V::Text, ""},
}};

// Checks order and labels at compile time. Turn has code 21 and must sit in row 21. A number row
// with an empty label makes both sides of the second test true, and a text or flag row with a
// label makes both false; either way the check fails.
constexpr bool keysInCodeOrder() {
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        if (static_cast<std::size_t>(kKeys[i].key) != i) return false;
        if ((kKeys[i].valueKind == V::Number) == kKeys[i].label.empty()) return false;
    }
    return true;
}
// Also catches a raised kConditionKeyCount without a new row: the extra element defaults to key
// Turn, code 21, which does not match its index 45.
static_assert(keysInCodeOrder(), "row n holds key n; number keys, and only they, have labels");

constexpr std::array<std::string_view, 10> kOrderPicks{
    "move-to",   "warp",       "colonize",     "attack",        "patrol",
    "load-cargo", "drop-cargo", "launch-units", "recover-units", "location",
};

template <typename List>
bool contains(List const& list, std::string_view text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

}  // namespace

std::span<ConditionKeyInfo const> conditionKeys() noexcept { return kKeys; }

// Scans the rows in order and gives null for an unknown name. The pointer refers to the static
// table, so it stays valid for the whole run.
ConditionKeyInfo const* findConditionKey(std::string_view name) noexcept {
    auto const it = std::find_if(kKeys.begin(), kKeys.end(), [name](ConditionKeyInfo const& row) { return row.name == name; });
    return it == kKeys.end() ? nullptr : &*it;
}

ConditionKeyInfo const& conditionKeyInfo(ConditionKey key) noexcept {
    // The modulo keeps the index inside the array: code 44 gives row 44, and a code of 45 would
    // wrap to row 0.
    return kKeys[static_cast<std::size_t>(key) % kKeys.size()];
}

// Completes the reader's "unknown {} '{}'" message, so a bad window value reads "unknown window id
// 'x'". Its cases are the same text keys that isConditionKeyText handles; keep the two switches in
// step.
std::string_view conditionValueNoun(ConditionKey key) noexcept {
    switch (key) {
    case K::Window: return "window id";
    case K::Selected: return "selection kind";
    case K::Command: return "command name";
    case K::Order: return "order kind";
    case K::Tab: return "window tab";
    case K::Picking: return "order pick";
    case K::DesignTypeChosen: return "design type";
    case K::DesignVehicle: return "vehicle type";
    case K::SimulatorOwner: return "race (\"race-1\" to \"race-10\")";
    case K::DraftMessageType: return "message type";
    case K::DraftTreaty: return "treaty kind";
    case K::BattleOrder: return "battle order kind";
    case K::Treaty: return "treaty kind";
    case K::Option: return "option";
    default: return {};
    }
}

// A text key added to the table but given no case here would fall to the default and have all its
// values refused.
bool isConditionKeyText(ConditionKey key, std::string_view text) {
    switch (key) {
    case K::Window: return findWindow(text) != nullptr;
    case K::Selected: return isSelectionKind(text);
    case K::Command: return isCommandName(text);
    case K::Order: return findOrderKind(text).has_value();
    case K::Tab: return isWindowTab(text);
    case K::Picking: return contains(kOrderPicks, text);
    case K::DesignTypeChosen: return isConditionDesignType(text);
    case K::DesignVehicle: return contains(vehicleTypeSlugs(), text);
    // "race-3" is looked up as the tag "combat-simulator:owners:race-3".
    case K::SimulatorOwner:
        // The tag lookup takes "*" for any race; a condition names one.
        return text != "*" && findUiTag("combat-simulator:owners:" + std::string(text), false) != nullptr;
    case K::DraftMessageType: return contains(messageTypeIds(), text);
    case K::DraftTreaty: return contains(draftTreatyIds(), text);
    case K::BattleOrder: return isTacticalOrder(text);
    case K::Treaty: return findTreaty(text).has_value();
    case K::Option: return isOptionToggle(text);
    default: return false;
    }
}

std::span<std::string_view const> orderPicks() noexcept { return kOrderPicks; }

// Goes through sameName for "Colony", so " colony " passes as well.
bool isConditionDesignType(std::string_view text) noexcept {
    return game::ai::isDesignTypeName(text) || datafile::sameName(text, "Colony");
}

// Takes the ids from the tag family itself, so conditions and window tags share one list. If no
// family had this prefix the result would be empty, and each message type would be refused.
std::vector<std::string_view> messageTypeIds() {
    for (UiTagFamily const& family : uiTagFamilies()) {
        if (family.prefix == "communicate:message-type") return family.names;
    }
    return {};
}

// Adds "none" to a local list, so the plain treaty vocabulary stays without this addition.
std::vector<std::string_view> draftTreatyIds() {
    std::vector<std::string_view> ids = treatyIds();
    ids.emplace_back("none");
    return ids;
}

}  // namespace vastrel::learn
