// The empires' turn logs of a classic save with the diplomatic messages
// they carry, the timed events and the map's starting points. A log entry
// keeps the classic fields the engine does not show, so that an export can
// write them again.

#include "classicfile/classic_numbers.h"
#include "classicfile/save_importer.h"
#include "classicfile/target_kinds.h"

#include "core/format.h"
#include "game/diplomacy/message_types.h"
#include "game/diplomacy/package_items.h"
#include "game/names/subject_keys.h"
#include "game/queries/rule_subjects.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <array>

namespace vastrel::classicfile {

namespace {

// Classic 0 and 1 both count as construction, and anything above 6 falls under miscellaneous, so
// every value gets a category.
game::LogCategory categoryOf(std::uint8_t classic) {
    switch (classic) {
    case 0:
    case 1: return game::LogCategory::Construction;
    case 2: return game::LogCategory::Research;
    case 3: return game::LogCategory::Intelligence;
    case 4: return game::LogCategory::Events;
    case 5: return game::LogCategory::Politics;
    case 6: return game::LogCategory::Combat;
    default: return game::LogCategory::Miscellaneous;
    }
}

// The position in this table is the classic code, so the order must not change: code 3 is
// research.
constexpr std::array<std::uint8_t, 8> kGoTos{
    game::kGoToNone,     game::kGoToLocation,     game::kGoToConstructionQueues, game::kGoToResearch,
    game::kGoToIntelligence, game::kGoToEmpireOptions, game::kGoToDesigns,            game::kGoToEmpires,
};

// Codes past the end of the table, 8 and up, lead nowhere instead of reading beyond it.
std::uint8_t goToOf(std::uint8_t classic) { return classic < kGoTos.size() ? kGoTos[classic] : game::kGoToNone; }

// The engine's message type of a classic one; none for the types it lacks.
std::optional<std::uint8_t> messageTypeOf(std::uint8_t classic) {
    // Two runs, 2 to 12 and 18 to 33, are shifted down by one: classic 2 becomes 1 and classic 18
    // becomes 17. This ties the engine's message numbers to the classic ones, so renumbering them
    // would break these lines without a compile error. The values 0, 16, 17, 34 and all above 38
    // have no counterpart.
    if (classic == 1) return game::kMessageGeneral;
    if (classic >= 2 && classic <= 12) return static_cast<std::uint8_t>(classic - 1);
    if (classic == 13) return game::kMessageAcceptGift;
    if (classic == 14) return game::kMessageRefuseGift;
    if (classic == 15) return game::kMessageTribute;
    if (classic >= 18 && classic <= 33) return static_cast<std::uint8_t>(classic - 1);
    if (classic == 35) return game::kMessageSurrender;
    if (classic == 36) return game::kMessageGrantIndependence;
    if (classic == 37) return game::kMessageAcceptDemand;
    if (classic == 38) return game::kMessageRefuseDemand;
    return std::nullopt;
}

// Proposals, counters, gifts, tributes and demands wait for an answer.
bool awaitsAnswer(std::uint8_t type) {
    switch (type) {
    case game::kMessageProposeTreaty:
    case game::kMessageCounterTreaty:
    case game::kMessageProposeTrade:
    case game::kMessageCounterTrade:
    case game::kMessageGift:
    case game::kMessageTribute: return true;
    // The demands are tested as a range, so they have to stay consecutive between these two
    // constants.
    default: return type >= game::kMessageDemandGift && type <= game::kMessageDemandStopAttacks;
    }
}

// The log entry kind whose subject is the race of the message's sender.
constexpr std::uint8_t kClassicMessageKind = 19;

}  // namespace

// Returning leaves with a finished item; a break instead leads to the note at the end and an empty
// result, and the caller then omits the item. So a new kind has to return, or it is counted as
// dropped.
std::optional<game::PackageItem> SaveImporter::convertTradeItem(ClassicTradeItem const& classic) {
    std::size_t const systems = state_.galaxy.systems.size();
    game::PackageItem item;
    // A system number out of range gives -1 and the item is still kept, unlike a technology out of
    // range, which drops the item.
    auto const systemOf = [&](std::uint16_t value) { return value >= 1 && value <= systems ? value - 1 : -1; };
    switch (classic.kind) {
    case 1:
        item.kind = game::kItemSystem;
        item.system = systemOf(classic.value);
        return item;
    case 2:
        item.kind = game::kItemPlanet;
        item.planet = objectIdsOf(classic.value).first;
        return item;
    case 3: {
        // The classic quantity is in thousands: 5 stands for 5,000. It is widened to 64 bits
        // before the multiplication, so that a large quantity can't overflow.
        std::int64_t const amount = std::int64_t{classic.quantity} * 1000;
        item.kind = game::kItemResources;
        if (classic.value == 1) {
            item.amount.minerals = amount;
        } else if (classic.value == 2) {
            item.amount.organics = amount;
        } else if (classic.value == 3) {
            item.amount.radioactives = amount;
        } else {
            // A resource other than 1, 2 or 3 leaves the switch here and is dropped like an
            // unknown kind.
            break;
        }
        return item;
    }
    case 4:
        if (classic.value < 1 || classic.value > rules_.techAreas.size()) break;
        item.kind = game::kItemTechnology;
        item.tech = classic.value - 1;
        return item;
    case 5:
    case 6:
        item.kind = game::kItemVehicle;
        item.vehicle = objectIdsOf(classic.value).second;
        return item;
    case 7:
        item.kind = game::kItemStarChart;
        item.system = systemOf(classic.value);
        return item;
    case 8:
        item.kind = game::kItemTreaty;
        // A value above 255 is treated as treaty 0 before the narrowing cast, which would
        // otherwise turn 257 into treaty 1.
        item.treaty = static_cast<std::uint8_t>(treatyOf(classic.value > 255 ? 0 : static_cast<std::uint8_t>(classic.value)));
        return item;
    case 9:
        item.kind = game::kItemCommChannel;
        item.empire = classic.value >= 1 && classic.value <= state_.empires.size() ? classic.value - 1 : -1;
        return item;
    default: break;
    }
    countNote("message package items without a Vastrel counterpart (dropped)");
    return std::nullopt;
}

// Finds the subject an entry's picture stands for. The picture key is one-based, and which list it
// counts in depends on the entry's kind. An empty string means the entry has no subject.
std::string SaveImporter::logSubject(ClassicLogEntry const& entry) const {
    std::uint32_t const k = entry.picture_key;
    std::size_t const components = rules_.components.size();
    std::size_t const facilities = rules_.facilities.size();
    std::size_t const hulls = rules_.vehicleSizes.size();
    // The lower bound matters as much as the upper: k is unsigned, so k - 1 would wrap round for a
    // key of 0.
    auto const within = [&](std::size_t size) { return k >= 1 && k <= size; };
    // Developed subjects share one running number: components first, then facilities, hulls and
    // intelligence projects. Each kind therefore adds the sizes of the lists before its own. With
    // 100 components and 50 facilities, hull key 3 becomes 2 + 150 = 152.
    auto const developed = [&](std::size_t before) { return game::developedSubject(rules_, static_cast<std::int32_t>(k - 1 + before)); };
    switch (entry.kind) {
    case 4: return within(state_.designs.size()) ? game::hullSubject(static_cast<std::int32_t>(k - 1)) : std::string();
    case 5: return within(facilities) ? game::facilitySubject(static_cast<std::int32_t>(k - 1)) : std::string();
    case kClassicMessageKind: {
        ClassicMessage const* message = entry.message.get();
        // The sender is checked before 1 is subtracted, so a message without a valid sender yields
        // an empty subject rather than a false empire.
        if (!entry.message_follows || message == nullptr || message->sender < 1 || message->sender > state_.empires.size()) return {};
        return game::raceSubject(game::EmpireId{message->sender - 1});
    }
    case 29: return within(components) ? developed(0) : std::string();
    case 30: return within(facilities) ? developed(components) : std::string();
    case 31: return within(hulls) ? developed(components + facilities) : std::string();
    case 37: return within(rules_.intelProjects.size()) ? developed(components + facilities + hulls) : std::string();
    default: return {};
    }
}

// Designs, empires and space objects have to be imported first, since subjects and messages refer
// to them.
void SaveImporter::importLogs() {
    std::size_t const empires = state_.empires.size();
    std::size_t const systems = state_.galaxy.systems.size();
    // Player 0 and numbers above the empire count become no empire; player 1 becomes empire 0.
    auto const empireOf = [&](std::uint32_t player) {
        return player >= 1 && player <= empires ? game::EmpireId{static_cast<std::int32_t>(player - 1)} : game::EmpireId::none();
    };
    for (std::size_t e = 0; e < save_.empires.size() && e < empires && firstError_.empty(); ++e) {
        for (ClassicLogEntry const& classic : save_.empires[e].log_entries) {
            game::LogEntry entry;
            entry.turn = turnOfDate(classic.date);
            entry.category = static_cast<std::uint8_t>(categoryOf(classic.category));
            entry.title = classic.title;
            entry.text = classic.text;
            // The location is set only for a system that exists. The raw system and sector are
            // stored below in any case, so a number the engine can't use is not lost.
            if (classic.system >= 1 && classic.system <= systems) {
                entry.location = game::Location{game::SystemId{classic.system - 1}, sectorOf(classic.sector)};
            }
            entry.go_to = goToOf(classic.go_to);
            entry.subject = logSubject(classic);
            // Kind 0 is stored under a constant of its own instead of the raw number.
            entry.classic_kind = classic.kind == 0 ? game::kClassicKindOfPlainMessage : classic.kind;
            entry.classic_owner = classic.owner;
            entry.classic_system = classic.system;
            entry.classic_sector = classic.sector;
            entry.date_read = classic.date_read;
            entry.picture_key = classic.picture_key;
            entry.other_empire = empireOf(classic.other_empire);
            entry.event_notice = classic.event_notice ? 1 : 0;
            entry.event_kind = classic.event_kind;
            entry.tech_area = classic.tech_area;
            // The flag and the battle record are both tested, because the record is dereferenced
            // right after.
            if (classic.battle_follows && classic.battle.has()) {
                ClassicBattle const& battle = *classic.battle.get();
                entry.battle_number = battle.battle_number;
                for (ClassicBattlePlayer const& player : battle.players) {
                    game::LogSection section;
                    section.player = player.player;
                    section.took_part = player.took_part ? 1 : 0;
                    for (ClassicBattleShip const& ship : player.ships) section.ships.push_back({ship.name, ship.hull_code, ship.hull});
                    for (ClassicBattleSurvivor const& s : player.survivors) section.survivors.push_back({s.name, s.damage});
                    entry.sections.push_back(std::move(section));
                }
                countNote("combat log entries (their battle details are kept for an export, not shown)");
            }
            ClassicMessage const* message = classic.message_follows ? classic.message.get() : nullptr;
            // Each message is kept by both logs; the recipient's copy is the one.
            if (message != nullptr && empireOf(message->sender).isSome() && message->recipient == e + 1) {
                // The sender has been checked by now, which importMessage relies on when it
                // subtracts 1 from it. The returned id ties the log entry to the message; in the
                // sender's log the entry keeps its text but gets no such link.
                entry.message = importMessage(*message, classic, e, entry.turn);
            }
            state_.empires[e].turn_log.edit().push_back(std::move(entry));
        }
    }
}

// Adds one message to the state and returns its id. The caller must pass a sender in range, while
// the third empire, the system and the trade items are checked here. The text and the turn come
// from the log entry that carried the message.
std::int32_t SaveImporter::importMessage(ClassicMessage const& classic, ClassicLogEntry const& entry, std::size_t recipient,
                                         std::int32_t turn) {
    std::size_t const empires = state_.empires.size();
    game::Message message;
    // Takes the next free number and advances the counter, so messages sent later in the game
    // don't reuse an imported id.
    message.id = state_.next_message_id++;
    message.from_empire = game::EmpireId{classic.sender - 1};
    message.to_empire = game::EmpireId{static_cast<std::int32_t>(recipient)};
    std::optional<std::uint8_t> const type = messageTypeOf(classic.type);
    if (!type) countNote("messages of a type Vastrel lacks (now General)");
    // An unknown type is kept as a general message, so its text survives.
    message.type = type.value_or(game::kMessageGeneral);
    message.sent_turn = turn;
    message.dated = turn;
    message.tone = classicLevel(classic.tone, 2);
    message.text = entry.text;
    message.treaty = static_cast<std::uint8_t>(treatyOf(classic.treaty));
    // A third empire or system out of range leaves the field as a new message has it.
    if (classic.third_empire >= 1 && classic.third_empire <= empires) message.third_empire = game::EmpireId{classic.third_empire - 1};
    if (classic.system >= 1 && classic.system <= state_.galaxy.systems.size()) message.system = classic.system - 1;
    message.planet = objectIdsOf(classic.planet).first;
    message.in_reply_to = -1;
    for (ClassicTradeItem const& item : classic.offered_items) {
        // An item without a counterpart is left out and the rest of the package is kept, so an
        // offer may come out shorter than in the save.
        if (auto converted = convertTradeItem(item)) message.offer.push_back(*converted);
    }
    for (ClassicTradeItem const& item : classic.requested_items) {
        if (auto converted = convertTradeItem(item)) message.request.push_back(*converted);
    }
    message.delivered = 1;
    // Types that expect no reply are marked answered at once; the others are left open for the
    // recipient.
    message.answered = awaitsAnswer(message.type) ? 0 : 1;
    state_.messages.push_back(std::move(message));
    // Read from the stored copy, as the local message has been moved from.
    return state_.messages.back().id;
}

// Keeps the entries in the order of the save, including the empty ones. A failed event reference
// ends the method, leaving the events after it out.
void SaveImporter::importTimedEvents() {
    std::size_t const empires = state_.empires.size();
    std::size_t const systems = state_.galaxy.systems.size();
    std::size_t inUse = 0;
    for (ClassicTimedEvent const& classic : save_.timed_events) {
        game::PendingEvent event;
        // An empty entry is kept as a default event and doesn't count towards the limit.
        if (classic.event == 0) {
            state_.events.push_back(event);
            continue;
        }
        auto const index = checkRecordReference(classic.event, rules_.eventTypes.size(), "Events.txt", "a timed event");
        if (!index) return;
        // Counts only real events, so empty entries don't use up places. The test comes after the
        // reference check, so an event that would be dropped must still name a valid type.
        if (inUse == game::kMaxPendingEvents) {
            countNote("timed events beyond the five the engine keeps (dropped)");
            continue;
        }
        ++inUse;
        event.event = static_cast<std::int32_t>(*index);
        event.turn = turnOfDate(classic.date);
        if (classic.system >= 1 && classic.system <= systems) event.system = classic.system - 1;
        if (classic.player >= 1 && classic.player <= empires) event.empire = classic.player - 1;
        // Comes after the general system and player fields, because a target of kind system or
        // empire replaces them. With system 4 stored and a system target of 9, the event ends at
        // index 8; if the target is out of range, index 3 stays.
        switch (eventTargetKind(rules_, *index)) {
        case EventTarget::Vehicle: event.vehicle = objectIdsOf(classic.target).second; break;
        case EventTarget::SpaceObject: event.object = objectIdsOf(classic.target).first; break;
        case EventTarget::System:
            if (classic.target >= 1 && classic.target <= systems) event.system = classic.target - 1;
            break;
        case EventTarget::Empire:
            if (classic.target >= 1 && classic.target <= empires) event.empire = classic.target - 1;
            break;
        }
        state_.events.push_back(event);
    }
}

void SaveImporter::importStartingPoints() {
    std::size_t const systems = state_.galaxy.systems.size();
    // Drops points in a system that doesn't exist and adds equal points only once, across both
    // lists of the save.
    auto const add = [&](ClassicStartingPoint const& classic, std::int32_t player) {
        if (classic.system < 1 || classic.system > systems) return;
        game::StartingPoint point{game::Location{game::SystemId{classic.system - 1}, sectorOfWord(classic.sector)}, player};
        if (std::find(state_.starting_points.begin(), state_.starting_points.end(), point) == state_.starting_points.end()) {
            state_.starting_points.push_back(point);
        }
    };
    // Player 2 becomes empire 1. A point here with player 0 comes out as -1, the same value the
    // common points get below for no particular player.
    for (ClassicStartingPoint const& point : save_.specific_starting_points) add(point, std::int32_t{point.player} - 1);
    for (ClassicStartingPoint const& point : save_.common_starting_points) add(point, -1);
}

}  // namespace vastrel::classicfile
