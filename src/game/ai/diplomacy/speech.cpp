/*
 * Turns a speech template into finished text by running one search-and-replace pass per
 * placeholder over its own copy of the text. Ids go through a bounds-checked lookup that gives
 * null, and a null record becomes an empty value, so a missing empire, system or planet blanks its
 * placeholder instead of leaving it visible. The current treaty is read from our empire's relation
 * to the target, while the proposed one comes straight from the caller.
 */
#include "game/ai/diplomacy/speech.h"

#include <string>
#include <vector>

namespace vastrel::game::ai {
namespace {

template <typename T>
T const* at(std::vector<T> const& list, std::int32_t id) {
    return id >= 0 && static_cast<std::size_t>(id) < list.size() ? &list[static_cast<std::size_t>(id)] : nullptr;
}

// The role completes each placeholder, so "Our" fills [%OurEmpireName].
void fillEmpire(std::string& text, std::string_view role, Empire const* empire) {
    replaceAll(text, "[%" + std::string(role) + "EmperorTitle]", empire ? empire->leader_title : "");
    replaceAll(text, "[%" + std::string(role) + "EmperorName]", empire ? empire->leader_name : "");
    replaceAll(text, "[%" + std::string(role) + "EmpireName]", empire ? empire->name : "");
}

std::string_view treatyBetween(Empire const* ours, Empire const* target, std::int32_t targetId) {
    if (ours == nullptr || target == nullptr) return {};
    auto const* relation = at(ours->relations, targetId);
    if (relation == nullptr) return {};
    return treatyName(static_cast<Treaty>(relation->treaty));
}

}  // namespace

void replaceAll(std::string& text, std::string_view placeholder, std::string_view value) {
    // An empty placeholder matches at every position, so the loop below would never run out of
    // matches.
    if (placeholder.empty()) return;
    for (auto pos = text.find(placeholder); pos != std::string::npos; pos = text.find(placeholder, pos)) {
        text.replace(pos, placeholder.size(), value);
        // Without this step a value that contains its own placeholder would be found and expanded
        // again without end.
        pos += value.size();
    }
}

std::string fillSpeech(GameState const& state, std::string text, std::int32_t ourEmpire, std::int32_t targetEmpire,
                       std::int32_t otherEmpire, Treaty proposedTreaty, std::int32_t system, std::int32_t planet) {
    auto const* ours = at(state.empires, ourEmpire);
    auto const* target = at(state.empires, targetEmpire);
    fillEmpire(text, "Our", ours);
    fillEmpire(text, "Target", target);
    fillEmpire(text, "Other", at(state.empires, otherEmpire));
    replaceAll(text, "[%TreatyName]", treatyBetween(ours, target, targetEmpire));
    replaceAll(text, "[%ProposedTreatyName]", treatyName(proposedTreaty));
    auto const* systemRecord = at(state.galaxy.systems.list(), system);
    replaceAll(text, "[%SystemName]", systemRecord ? std::string_view(systemRecord->name) : std::string_view());
    auto const* object = at(state.galaxy.objects.list(), planet);
    replaceAll(text, "[%PlanetName]", object ? std::string_view(object->name) : std::string_view());
    return text;
}

}  // namespace vastrel::game::ai
