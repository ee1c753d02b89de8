// An empire's log entries as the classic log, with the diplomatic messages
// they announce and the items those offer or ask for. Entries that came
// from a classic save are written back with the classic fields they kept.

#include "classicfile/classic_numbers.h"
#include "classicfile/save_exporter.h"

#include "core/format.h"
#include "game/diplomacy/message_types.h"
#include "game/diplomacy/package_items.h"
#include "game/names/model_names.h"
#include "game/rules/rules.h"

#include <array>

namespace vastrel::classicfile {

namespace {

// The kind an entry takes when its message goes with it. exportLogEntry sets it only after the
// message was found, and takes it back from an entry that claims it without one.
constexpr std::uint8_t kMessageKind = 19;

// Indexed by the engine's go-to value, giving the classic code: engine value 2 becomes 3, and 5
// becomes 2. The order matters, since the position is the key.
constexpr std::array<std::uint8_t, 8> kGoToCodes{0, 1, 3, 4, 7, 2, 5, 6};

// A value past the end of the table becomes 0, the same code that go-to value 0 has.
std::uint8_t goToCode(std::uint8_t goTo) { return goTo < kGoToCodes.size() ? kGoToCodes[goTo] : 0; }

// Two runs of types keep their order and only move up by one; the others are matched singly. A
// type that fits nowhere gets 1, the code that type 0 also gets, so the field is never 0.
std::uint8_t messageTypeCode(std::uint8_t type) {
    if (type <= game::kMessageGift) return static_cast<std::uint8_t>(type + 1);
    if (type >= game::kMessageDemandGift && type <= game::kMessageDemandStopAttacks) return static_cast<std::uint8_t>(type + 1);
    switch (type) {
    case game::kMessageTribute: return 15;
    case game::kMessageAcceptGift: return 13;
    case game::kMessageRefuseGift: return 14;
    case game::kMessageSurrender: return 35;
    case game::kMessageGrantIndependence: return 36;
    case game::kMessageAcceptDemand: return 37;
    case game::kMessageRefuseDemand: return 38;
    default: return 1;
    }
}

// exportMessage asks this to tell a message that really speaks of a treaty, even of none, from one
// whose treaty field is merely empty.
bool isTreatyMessage(std::uint8_t type) {
    return type == game::kMessageProposeTreaty || type == game::kMessageAcceptTreaty || type == game::kMessageRefuseTreaty ||
           type == game::kMessageCounterTreaty;
}

// Thousands of a resource amount, halves to the even neighbour.
std::int64_t roundedThousands(std::int64_t amount) {
    // 2,500 gives 2 with 500 left and stays at the even 2; 3,500 gives 3 with 500 left and goes up
    // to 4; 2,501 is past the half and becomes 3. The caller passes positive amounts only, so
    // negative remainders do not arise.
    std::int64_t quotient = amount / 1000;
    std::int64_t const rest = amount % 1000;
    if (rest > 500 || (rest == 500 && quotient % 2 != 0)) ++quotient;
    return quotient;
}

}  // namespace

// Appends to out instead of returning one record, because the number varies: a resource item gives
// one record for each resource with a positive amount, up to three, an unknown kind gives none,
// and the other kinds give exactly one.
void SaveExporter::exportPackageItem(game::PackageItem const& item, std::vector<ClassicTradeItem>& out) {
    // Shared by star charts and systems, which differ only in the kind byte. If the system is not
    // found the text stays empty, but the record is still added with whatever number systemNumber
    // gives.
    auto const systemItem = [&](std::uint8_t kind) {
        ClassicTradeItem classic;
        classic.kind = kind;
        if (game::System const* system = state_.findSystem(game::SystemId{item.system})) classic.text = text(system->name);
        classic.value = systemNumber(item.system);
        out.push_back(std::move(classic));
    };
    switch (item.kind) {
    case game::kItemResources: {
        std::array<std::int64_t, 3> const amounts{item.amount.minerals, item.amount.organics, item.amount.radioactives};
        for (std::size_t r = 0; r < amounts.size(); ++r) {
            std::int64_t const a = amounts[r];
            // Resources that are not part of the deal leave no record, so an item of organics
            // alone yields a single one.
            if (a <= 0) continue;
            std::int64_t k = a / 1000;
            // The note is counted only when something is lost: 4,000 passes as 4 without one,
            // while 4,200 and 300,000 are counted.
            if (a % 1000 != 0 || a > 255000) {
                countNote("resource amounts in messages rounded to thousands (at most 255,000)");
                k = roundedThousands(a);
            }
            // The quantity is one byte and must not become 0, or a small offer would vanish. So
            // 400 rounds to 0 and is written as 1, meaning 1,000, and 300,000 is written as 255.
            k = std::clamp<std::int64_t>(k, 1, 255);
            ClassicTradeItem classic;
            classic.kind = 3;
            // The text is made from the rounded k, not from a, so that the words and the quantity
            // byte name the same amount.
            classic.text = text(core::format("{} {}", k * 1000, game::resourceName(static_cast<game::Resource>(r))));
            // Minerals are 1, organics 2 and radioactives 3. The cast to game::Resource above
            // relies on the same order, so the amounts array must not be rearranged.
            classic.value = static_cast<std::uint16_t>(r + 1);
            classic.quantity = static_cast<std::uint8_t>(k);
            out.push_back(std::move(classic));
        }
        return;
    }
    case game::kItemTechnology: {
        ClassicTradeItem classic;
        classic.kind = 4;
        // The sign is tested before the cast, since a negative tech would turn into a huge
        // unsigned index.
        if (game::TechArea const* area = item.tech < 0 ? nullptr : rules_.techArea(static_cast<std::uint32_t>(item.tech))) {
            classic.text = text(area->name);
        }
        classic.value = wordNumber(item.tech);
        out.push_back(std::move(classic));
        return;
    }
    case game::kItemPlanet: {
        ClassicTradeItem classic;
        classic.kind = 2;
        if (game::Object const* planet = state_.findObject(game::ObjectId{item.planet})) classic.text = text(planet->name);
        classic.value = numbering.objectNumber(item.planet);
        out.push_back(std::move(classic));
        return;
    }
    case game::kItemVehicle: {
        ClassicTradeItem classic;
        classic.kind = 5;
        if (game::Vehicle const* vehicle = state_.findVehicle(game::VehicleId{item.vehicle})) classic.text = text(vehicle->name);
        classic.value = numbering.vehicleNumber(item.vehicle);
        out.push_back(std::move(classic));
        return;
    }
    case game::kItemStarChart: return systemItem(7);
    case game::kItemSystem: return systemItem(1);
    case game::kItemTreaty: {
        ClassicTradeItem classic;
        classic.kind = 8;
        classic.text = text(game::treatyName(static_cast<game::Treaty>(item.treaty)));
        classic.value = treatyCode(item.treaty);
        out.push_back(std::move(classic));
        return;
    }
    case game::kItemCommChannel: {
        ClassicTradeItem classic;
        classic.kind = 9;
        // The check guards the index into state_.empires. For a value that is no empire the record
        // still goes out, with its kind but neither name nor number.
        if (isEmpire(game::EmpireId{item.empire})) {
            classic.text = text(state_.empires[static_cast<std::size_t>(item.empire)].name);
            classic.value = static_cast<std::uint16_t>(item.empire + 1);
        }
        out.push_back(std::move(classic));
        return;
    }
    default: return;
    }
}

// Turns engine numbers into classic ones throughout. The message's own text is not part of the
// result; exportLog puts it into the entry it makes.
ClassicMessage SaveExporter::exportMessage(game::Message const& message) {
    // Classic players count from 1 and 0 means nobody: empire 0 becomes 1, and an id that isEmpire
    // refuses becomes 0.
    auto const player = [&](game::EmpireId empire) -> std::uint8_t {
        return isEmpire(empire) ? static_cast<std::uint8_t>(empire.value + 1) : 0;
    };
    ClassicMessage out;
    out.type = messageTypeCode(message.type);
    out.sender = player(message.from_empire);
    out.recipient = player(message.to_empire);
    // Tones 0 to 2 become 1 to 3, and anything outside is drawn to the nearer end: -1 gives 1 and
    // 7 gives 3.
    out.tone = static_cast<std::uint8_t>(message.tone < 0 ? 1 : message.tone > 2 ? 3 : message.tone + 1);
    bool const none = message.treaty == static_cast<std::uint8_t>(game::Treaty::None);
    // Without a treaty the field is 0, except in a treaty message, where "no treaty" is itself the
    // subject and needs its real code.
    out.treaty = none && !isTreatyMessage(message.type) ? 0 : treatyCode(message.treaty);
    out.third_empire = player(message.third_empire);
    out.system = systemNumber(message.system);
    out.planet = numbering.objectNumber(message.planet);
    for (game::PackageItem const& item : message.offer) exportPackageItem(item, out.offered_items);
    for (game::PackageItem const& item : message.request) exportPackageItem(item, out.requested_items);
    return out;
}

// Works in three layers whose order matters: the engine's fields first, then the kept classic
// fields over them, then the message, which has the last word on the kind. Ids of messages written
// here go into attached, which the caller shares between all entries of one empire.
ClassicLogEntry SaveExporter::exportLogEntry(std::uint8_t playerNumber, std::size_t empire, std::set<std::int32_t>& attached,
                                             game::LogEntry const& entry) {
    ClassicLogEntry out;
    out.kind = game::kClassicKindOfPlainMessage;
    out.category = 0;
    out.owner = playerNumber;
    if (entry.location) {
        out.system = systemNumber(entry.location->system.value);
        out.sector = sectorCode(entry.location->sector);
    }
    out.date = dateOfTurn(entry.turn);
    out.title = text(entry.title);
    out.text = text(entry.text);
    out.go_to = goToCode(entry.go_to);
    out.category = static_cast<std::uint8_t>(entry.category + 1);
    // A kind other than 0 marks an entry that kept its classic fields. They replace the kind,
    // owner and place set above, while date, title, text, go-to and category still come from the
    // engine's fields.
    if (entry.classic_kind != 0) {
        out.kind = entry.classic_kind;
        out.owner = entry.classic_owner;
        out.system = entry.classic_system;
        out.sector = entry.classic_sector;
        out.date_read = entry.date_read;
        out.picture_key = entry.picture_key;
        out.event_notice = entry.event_notice != 0;
        out.event_kind = entry.event_kind;
        out.tech_area = entry.tech_area;
        out.other_empire = isEmpire(entry.other_empire) ? static_cast<std::uint8_t>(entry.other_empire.value + 1) : 0;
        // The battle has a fixed array of player slots, so it is written only when there is
        // exactly one section for each; with any other count the entry goes out without a battle.
        if (entry.sections.size() == kClassicPlayerSlots) {
            out.battle_follows = true;
            ClassicBattle& battle = out.battle.make();
            battle.battle_number = entry.battle_number;
            for (std::size_t p = 0; p < kClassicPlayerSlots; ++p) {
                game::LogSection const& section = entry.sections[p];
                ClassicBattlePlayer& player = battle.players[p];
                player.player = section.player;
                player.took_part = section.took_part != 0;
                for (game::LogShip const& ship : section.ships) player.ships.push_back({text(ship.name), text(ship.hull_code), ship.hull});
                for (game::LogSurvivor const& s : section.survivors) player.survivors.push_back({text(s.name), s.damage});
            }
        }
    }
    bool withMessage = false;
    // -1 stands for an entry that announces no message.
    if (entry.message != -1) {
        auto const found = std::find_if(state_.messages.begin(), state_.messages.end(),
                                        [&](game::Message const& m) { return m.id == entry.message; });
        // The message must also be addressed to the empire whose log this is. An entry that names
        // a message to someone else is written without it.
        if (found != state_.messages.end() && found->to_empire.value == static_cast<std::int32_t>(empire)) {
            out.kind = kMessageKind;
            out.message_follows = true;
            out.message.make() = exportMessage(*found);
            // Lets exportLog skip this message later; otherwise it would appear a second time
            // under an entry made up for it.
            attached.insert(found->id);
            withMessage = true;
        }
    }
    // A kept classic kind can still say that a message follows although none was attached, for
    // example because it is no longer in the state. The entry then becomes a plain one, so that
    // its kind and message_follows agree.
    if (out.kind == kMessageKind && !withMessage) {
        out.kind = game::kClassicKindOfPlainMessage;
        out.picture_key = 0;
    }
    return out;
}

// Runs in two passes: first the empire's own entries, which collect the ids of the messages they
// carry, then the messages no entry carried. The passes cannot be swapped, since the second
// depends on the complete set.
void SaveExporter::exportLog(game::Empire const& empire, ClassicEmpireRecord& record) {
    auto const index = static_cast<std::size_t>(empire.id.value);
    std::set<std::int32_t> attached;
    for (game::LogEntry const& entry : empire.turn_log) record.log_entries.push_back(exportLogEntry(record.player_number, index, attached, entry));
    for (game::Message const& message : state_.messages) {
        if (message.to_empire != empire.id || attached.contains(message.id)) continue;
        if (message.delivered == 0) {
            countNote("messages not yet delivered (not exported)");
            continue;
        }
        // An answered message without an entry of its own is left out, and unlike an undelivered
        // one it is not counted in the notes.
        if (message.answered != 0) continue;
        // A waiting message that no entry announces gets one made here. Setting entry.message lets
        // exportLogEntry find and attach it in the usual way, so both passes share one path.
        game::LogEntry entry;
        entry.turn = message.dated;
        entry.category = static_cast<std::uint8_t>(game::LogCategory::Politics);
        entry.go_to = game::kGoToEmpires;
        entry.title = "Message";
        entry.text = message.text;
        entry.message = message.id;
        record.log_entries.push_back(exportLogEntry(record.player_number, index, attached, entry));
    }
}

}  // namespace vastrel::classicfile
