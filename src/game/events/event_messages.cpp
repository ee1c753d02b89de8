// How an event is told: its message to the empires its "Message To" names,
// their history entries and, when it happened somewhere, a fresh look at the
// galaxy with the contacts it may bring.

#include "core/format.h"
#include "datafile/names.h"
#include "game/diplomacy/event_texts.h"
#include "game/events/random_events.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::game {
namespace {

constexpr std::int32_t kEventsCategory = static_cast<std::int32_t>(LogCategory::Events);

bool isLiving(GameState const& state, EmpireId id) {
    Empire const* const empire = state.findEmpire(id);
    return empire != nullptr && empire->isAlive();
}

// The target by name when the message says nothing: "{} ({} system)".
std::string targetText(EventTexts const& texts) {
    // The first name that is set wins, from planet down to vehicle. A planet "Arda" in system
    // "Tor" reads "Arda (Tor system)"; a system name alone gives an empty text.
    for (std::string const* name : {&texts.PlanetName, &texts.StarName, &texts.WarpPointName, &texts.VehicleName}) {
        if (name->empty()) continue;
        if (texts.SystemName.empty()) return *name;
        return core::format("{} ({} system)", *name, texts.SystemName);
    }
    return {};
}

// The system is compared in both cases, so equal sectors of two different systems do not match.
bool isHere(Location const& place, Location const& where, bool sectorOnly) {
    return place.system == where.system && (!sectorOnly || place.sector == where.sector);
}

// Whom the event is told to, each once, in ascending order.
std::vector<EmpireId> recipients(GameState const& state, std::string const& messageTo, EmpireId struck,
                                 std::optional<Location> const& where) {
    std::vector<EmpireId> told;
    // "None" silences the event even for the empire it struck.
    if (datafile::sameName(messageTo, "None")) return told;
    if (datafile::sameName(messageTo, "All")) {
        for (Empire const& empire : state.empires) {
            if (empire.isAlive()) told.push_back(empire.id);
        }
        return told;
    }
    // Filters out dead and unknown empires, so callers may pass any owner, including none.
    // Duplicates are let through and removed at the end.
    auto const tell = [&](EmpireId id) {
        if (isLiving(state, id)) told.push_back(id);
    };
    // Past "None" and "All" the struck empire is told whatever the word is. If the word is neither
    // "Sector" nor "System", or the event has no place, nobody else is added.
    tell(struck);
    bool const sector = datafile::sameName(messageTo, "Sector");
    if (where.has_value() && (sector || datafile::sameName(messageTo, "System"))) {
        for (Vehicle const& vehicle : state.vehicles) {
            if (vehicle.count > 0 && isHere(vehicle.location, *where, sector)) tell(vehicle.owner);
        }
        for (std::optional<Colony> const& colony : state.colonies) {
            if (!colony.has_value()) continue;
            Object const* const planet = state.findObject(colony->planet);
            if (planet != nullptr && isHere(planet->location(), *where, sector)) tell(colony->owner);
        }
    }
    // unique drops only equal neighbours, so the sort has to come first: 3, 1, 3 becomes 1, 3, 3
    // and then 1, 3.
    std::sort(told.begin(), told.end());
    told.erase(std::unique(told.begin(), told.end()), told.end());
    return told;
}

}  // namespace

// Settles the title and text first, then tells each recipient, and refreshes knowledge last. An
// event number outside the rules' list does nothing at all, not even the refresh.
void TurnContext::postEventMessage(std::uint32_t event, EventMessage const* message, IntelTarget const& target,
                                   EventTexts const& texts, std::optional<Location> where, bool completion) {
    if (event >= rules->eventTypes.size()) return;
    EventType const& type = rules->eventTypes[event];
    std::string title = message != nullptr ? fillEventText(message->title, texts) : std::string{};
    std::string text = message != nullptr ? fillEventText(message->text, texts) : std::string{};
    // A delayed event that strikes without words of its own changes nobody's view.
    bool const refresh = !(completion && (message == nullptr || message->text.empty()));
    // Without a title the effect's name stands in, or the type's raw text when it matches no known
    // effect.
    if (title.empty()) {
        std::optional<EffectKind> const kind = eventEffectId(type.type);
        title = std::string{kind.has_value() ? eventEffectName(*kind) : std::string_view{type.type}};
    }
    if (text.empty()) text = targetText(texts);
    std::string history;
    // The history entry is a single line, so title and text are joined; the separator appears only
    // when both are there.
    if (text.empty()) {
        history = title;
    } else if (title.empty()) {
        history = text;
    } else {
        history = core::format("{}: {}", title, text);
    }

    // Message and history entry go out together, so an empire that is not told has no record of
    // the event either.
    for (EmpireId const empire : recipients(*state, type.messageTo, target.target, where)) {
        postMessage(empire, kEventsCategory, title, text, where, type.picture);
        state->addHistory(empire, EmpireId::none(), history, where);
    }
    // Does not depend on the recipients: an event told to nobody still refreshes the view if it
    // has a place. Knowledge is updated before contacts are checked, so that the check follows the
    // fresh view.
    if (refresh && where.has_value()) {
        turnSeams().updateKnowledge(*rules, *state);
        checkContacts(where->system, EmpireId::none());
    }
}

}  // namespace vastrel::game
