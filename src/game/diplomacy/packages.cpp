// Carrying out an accepted Gift, Tribute or trade: the package is refused
// while it still holds "Any" items, a trade moves only when both sides can
// hand over everything they promised, and every moved item is reported to
// the empires concerned.

#include "core/format.h"
#include "game/diplomacy/event_texts.h"
#include "game/diplomacy/message_types.h"
#include "game/diplomacy/package_items.h"
#include "game/names/subject_keys.h"
#include "game/numbers/saturating.h"
#include "game/queries/unit_stacks.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::game {
namespace {

// Moves the contents of a gift, tribute or trade between two empires by changing the game state
// directly and posting log entries. carryOutPackage vets the whole proposal, with findShortfalls
// looking for broken promises in a trade, and then runs transferItems once per direction;
// transferPackage goes straight to transferItems. That function looks at each item afresh when its
// turn comes, skips what cannot move and returns how many items it carried out. The vetting has to
// come before the first transfer, because nothing here undoes a move.
constexpr std::int32_t kPolitics = static_cast<std::int32_t>(LogCategory::Politics);

std::string titleOf(GameState const& state, EmpireId id) {
    Empire const* const empire = state.findEmpire(id);
    return empire != nullptr ? empireTitle(*empire) : std::string{"an unknown empire"};
}

// False both for an id that finds no empire and for an empire that is no longer alive. Code that
// has passed this check can dereference findEmpire for the same id.
bool isLiving(GameState const& state, EmpireId id) {
    Empire const* const empire = state.findEmpire(id);
    return empire != nullptr && empire->isAlive();
}

// The order here is the order in which resources are moved, checked and listed in the messages.
constexpr std::array<Resource, 3> kResources = {Resource::Minerals, Resource::Organics, Resource::Radioactives};

// Returns a reference, so callers can write through it to a stockpile or a running total. The
// const overload below returns a copy for reading. Both leave the switch for radioactives, so that
// every path ends in a return.
std::int64_t& amountOf(Resources& resources, Resource resource) noexcept {
    switch (resource) {
        case Resource::Minerals: return resources.minerals;
        case Resource::Organics: return resources.organics;
        case Resource::Radioactives: break;
    }
    return resources.radioactives;
}

std::int64_t amountOf(Resources const& resources, Resource resource) noexcept {
    switch (resource) {
        case Resource::Minerals: return resources.minerals;
        case Resource::Organics: return resources.organics;
        case Resource::Radioactives: break;
    }
    return resources.radioactives;
}

// A design's id is its position in state.designs: with 10 designs, ids 0 to 9 are found, and -1 or
// 10 gives null.
Design const* designOf(GameState const& state, std::int32_t id) noexcept {
    if (id < 0 || static_cast<std::size_t>(id) >= state.designs.size()) return nullptr;
    return &state.designs[static_cast<std::size_t>(id)];
}

// The receiver learns the designs of the units it is handed.
void learnDesigns(GameState& state, EmpireId receiver, UnitStacks const& stacks) {
    // The receiver must exist, which transferItems has checked before it calls this. The knowledge
    // is changed in place.
    EmpireKnowledge& knowledge = state.findEmpire(receiver)->knowledge;
    for (UnitStack const& stack : stacks) {
        Design const* const design = designOf(state, stack.design);
        // Ids that name no design are passed over, and so are the receiver's own designs, which
        // need no sighting.
        if (design != nullptr && design->owner != receiver) knowledge.markDesignSeen(stack.design, state.turn);
    }
}

// Null covers both a planet without a colony and a colony that now belongs to someone else.
// findShortfalls and transferItems both ask here, so the check and the hand-over agree on what the
// giver holds.
Colony const* giversColony(GameState const& state, PackageItem const& item, EmpireId giver) {
    Colony const* const colony = state.findColony(ObjectId{item.planet});
    return colony != nullptr && colony->owner == giver ? colony : nullptr;
}

// A vehicle entry with a count below 1 is treated as gone, even if it is still found under its id.
Vehicle const* giversVehicle(GameState const& state, PackageItem const& item, EmpireId giver) {
    Vehicle const* const vehicle = state.findVehicle(VehicleId{item.vehicle});
    return vehicle != nullptr && vehicle->count >= 1 && vehicle->owner == giver ? vehicle : nullptr;
}

// What the giver can no longer hand over in full, one phrase per want.
void findShortfalls(GameState const& state, EmpireId giver, std::span<PackageItem const> items,
                    std::vector<std::string>& missing) {
    // Appends to `missing` and leaves earlier phrases alone, so carryOutPackage can gather both
    // sides in one list. Only resources, planets and vehicles are checked; items of other kinds
    // never add a phrase.
    std::string const title = titleOf(state, giver);
    Resources wanted;
    for (PackageItem const& item : items) {
        // Resource items are only added up here and compared with the stock after the loop, since
        // several items may draw on the same stock. With 500 minerals held, two items of 300 each
        // would pass one by one, but their total of 600 does not. Negative amounts count as 0, so
        // they cannot offset a real promise.
        if (item.kind == kItemResources) {
            for (Resource const resource : kResources) {
                amountOf(wanted, resource) =
                    saturatingAdd(amountOf(wanted, resource), std::max<std::int64_t>(amountOf(item.amount, resource), 0));
            }
        } else if (item.kind == kItemPlanet && giversColony(state, item, giver) == nullptr) {
            // Looked up again without the owner test, just for the name: the planet may well exist
            // while its colony is lost or in other hands.
            Object const* const planet = state.findObject(ObjectId{item.planet});
            missing.push_back(core::format("the {} no longer holds {}", title,
                                           planet != nullptr ? planet->name : std::string{"the planet offered"}));
        } else if (item.kind == kItemVehicle && giversVehicle(state, item, giver) == nullptr) {
            Vehicle const* const vehicle = state.findVehicle(VehicleId{item.vehicle});
            missing.push_back(core::format("the {} no longer holds the {}", title,
                                           vehicle != nullptr ? vehicle->name : std::string{"vehicle offered"}));
        }
    }
    Resources const& stock = state.findEmpire(giver)->stored;
    for (Resource const resource : kResources) {
        // A stock below zero counts as 0, so the phrase never reports a negative holding.
        std::int64_t const held = std::max<std::int64_t>(amountOf(stock, resource), 0);
        if (amountOf(wanted, resource) > held) {
            missing.push_back(core::format("the {} holds {} {} of the {} promised", title, held,
                                           resourceName(resource), amountOf(wanted, resource)));
        }
    }
}

// Declared ahead because carryOutPackage calls it before its definition. Both unnamed namespaces
// in this file are the same one, so the two declarations match.
std::size_t transferItems(TurnContext& context, EmpireId giver, EmpireId receiver,
                          std::span<PackageItem const> items);

// The separator goes in front of each part once the text is no longer empty: "a" and "b" with "; "
// give "a; b", and no parts give an empty string.
std::string joined(std::vector<std::string> const& parts, std::string_view separator) {
    std::string text;
    for (std::string const& part : parts) {
        if (!text.empty()) text += separator;
        text += part;
    }
    return text;
}

}  // namespace

// The event name depends on whether the addressee is the package's receiver, so `receiver` must be
// passed even when the entry goes to someone else. postMessage may return null, and then there is
// no entry to set the jump target on.
void TurnContext::postGiftEntry(EmpireId receiver, EmpireId empire, std::string title, std::string text,
                                std::uint8_t go_to, std::optional<Location> location) {
    LogEntry* const entry = postMessage(empire, kPolitics, std::move(title), std::move(text), location,
                                        empire == receiver ? "GiftReceived" : "GiftGiven");
    if (entry != nullptr) entry->go_to = go_to;
}

void TurnContext::carryOutPackage(Message const& proposal) {
    EmpireId const proposer = proposal.from_empire;
    EmpireId const acceptor = proposal.to_empire;
    // Tribute follows the gift rules throughout: no shortfall check, and its own type name in the
    // cancellation title, where a trade is titled "Trade Cancelled".
    bool const gift = proposal.type == kMessageGift || proposal.type == kMessageTribute;
    std::string const label = gift ? std::string{messageTypeName(proposal.type)} : std::string{"Trade"};
    auto const cancel = [&](std::string const& text) {
        // Both parties get the same text, but each entry's subject is the race of the other party.
        for (auto const& [to, other] : {std::pair{proposer, acceptor}, std::pair{acceptor, proposer}}) {
            LogEntry* const entry =
                postMessage(to, kPolitics, label + " Cancelled", text, std::nullopt, raceSubject(other));
            if (entry != nullptr) entry->go_to = kGoToEmpires;
        }
    };
    // Between parties that cannot trade nothing moves and no one is told.
    if (!isLiving(*state, proposer) || !isLiving(*state, acceptor) || proposer == acceptor) return;
    // Checked for gifts and tributes as well as trades, and before findShortfalls, which would
    // otherwise report an unspecified planet or vehicle as one the giver no longer holds.
    if (hasAnyItem(proposal.offer) || hasAnyItem(proposal.request)) {
        cancel("The package still holds unspecified (\"Any\") items; counter with real items.");
        return;
    }
    // A gift or tribute hands over what is left of it; a trade is all or
    // nothing, so neither side ever pays for what the other cannot deliver.
    if (!gift) {
        std::vector<std::string> missing;
        // Each side is measured against its own promises alone: the proposer against the offer,
        // the acceptor against the request. What a side is about to receive does not count towards
        // what it can pay.
        findShortfalls(*state, proposer, proposal.offer, missing);
        findShortfalls(*state, acceptor, proposal.request, missing);
        if (!missing.empty()) {
            cancel(core::format("The trade can no longer be carried out in full, so nothing was exchanged: {}.",
                                joined(missing, "; ")));
            return;
        }
    }
    // The offer goes from proposer to acceptor and the request the other way. The two counts are
    // added, so one item carried out in either direction is enough to avoid the cancellation
    // below.
    std::size_t const carried = transferItems(*this, proposer, acceptor, proposal.offer) +
                                transferItems(*this, acceptor, proposer, proposal.request);
    // Everything in it gone since the offer was made: say so rather than
    // leave the acceptance reading as a success.
    if (carried == 0) cancel("Nothing in the package could be handed over any more; nothing was exchanged.");
}

// Skips the Any and shortfall checks and posts no cancellation. Items that cannot be handed over
// are passed over one by one, and the count is dropped, so the caller does not learn of it.
void TurnContext::transferPackage(EmpireId giver, EmpireId receiver, std::span<PackageItem const> items) {
    (void)transferItems(*this, giver, receiver, items);
}

namespace {

// The items carried out (skipped ones not counted).
std::size_t transferItems(TurnContext& context, EmpireId giver, EmpireId receiver,
                          std::span<PackageItem const> items) {
    GameState* const state = context.state;
    Rules const* const rules = context.rules;
    // Repeated here because transferPackage arrives without the check in carryOutPackage. The
    // cases below rely on it when they dereference findEmpire for giver and receiver, and on the
    // two being different empires.
    if (!isLiving(*state, giver) || !isLiving(*state, receiver) || giver == receiver) return 0;
    std::size_t carried = 0;
    std::string const giverTitle = titleOf(*state, giver);
    std::string const receiverTitle = titleOf(*state, receiver);
    // Items are copied out: a hand-over may change what the span's owner holds.
    std::vector<PackageItem> const list(items.begin(), items.end());
    for (PackageItem const& item : list) {
        // A kind above 7 matches no case, falls to the default and is not counted.
        switch (static_cast<PackageItemKind>(item.kind)) {
            case PackageItemKind::Resources: {
                Empire& from = *state->findEmpire(giver);
                Empire& to = *state->findEmpire(receiver);
                std::vector<std::string> parts;
                for (Resource const resource : kResources) {
                    std::int64_t const asked = amountOf(item.amount, resource);
                    // Moves the smaller of what was asked and what is in stock, each taken as at
                    // least 0. Asked for 500 with 300 in stock, 300 move; a negative amount moves
                    // nothing and so cannot pull resources back from the receiver.
                    std::int64_t const moved =
                        std::min(std::max<std::int64_t>(asked, 0), std::max<std::int64_t>(amountOf(from.stored, resource), 0));
                    amountOf(from.stored, resource) -= moved;
                    amountOf(to.stored, resource) = cappedAdd(amountOf(to.stored, resource), moved);
                    // Listed by what was asked but printed with what moved, so a resource that has
                    // run out shows as 0 instead of vanishing from the message.
                    if (asked >= 1) parts.push_back(core::format("{} {}", moved, resourceName(resource)));
                }
                std::string const what = parts.empty() ? std::string{"no resources"} : joined(parts, ", ");
                context.postGiftEntry(receiver, receiver, "Resources Received",
                              core::format("The {} has sent us {}.", giverTitle, what), kGoToEmpires, std::nullopt);
                context.postGiftEntry(receiver, giver, "Resources Transfered",
                              core::format("We have sent the {} {}.", receiverTitle, what), kGoToEmpires,
                              std::nullopt);
                ++carried;
                break;
            }
            case PackageItemKind::Technology: {
                // Must come before the cast: -1 would turn into area number 4294967295.
                if (item.tech < 0) break;
                auto const area = static_cast<std::uint32_t>(item.tech);
                TechArea const* const tech = rules->techArea(area);
                if (tech == nullptr) break;
                Empire const& to = *state->findEmpire(receiver);
                // `ours` is the receiver's level and `theirs` the giver's, matching the receiver's
                // point of view in the message.
                std::int32_t const ours = to.research.level(area);
                std::int32_t const theirs = state->findEmpire(giver)->research.level(area);
                bool const usable =
                    rules->isAreaOpen(*state, to, area) && rules->meetsRequirements(to, tech->requirements);
                // Being unable to use the area outranks the comparison of levels, so a receiver
                // that lacks the requirements gets that note even when the giver is ahead. The
                // giver's entry carries no note.
                std::string_view const note = !usable        ? " Our scientists cannot make use of it yet."
                                              : theirs > ours ? ""
                                                              : " It is no more advanced than ours.";
                context.postGiftEntry(receiver, receiver, "Technology Received",
                              core::format("The {} has sent us its data on {}.{}", giverTitle, tech->name, note),
                              kGoToResearch, std::nullopt);
                context.postGiftEntry(receiver, giver, "Technology Transfered",
                              core::format("We have sent the {} our data on {}.", receiverTitle, tech->name),
                              kGoToResearch, std::nullopt);
                // The gain is one level, however far ahead the giver is: a receiver at 3 and a
                // giver at 6 lead to level 4. At equal levels nothing is raised, though the item
                // still counts as carried out.
                if (usable && theirs > ours) context.raiseTechLevel(receiver, area, ours + 1, "trade");
                ++carried;
                break;
            }
            case PackageItemKind::Planet: {
                // Ownership is tested at this moment, not when the package was agreed, so a planet
                // lost in the meantime is skipped without an entry.
                Colony const* const colony = giversColony(*state, item, giver);
                Object const* const planet = state->findObject(ObjectId{item.planet});
                if (colony == nullptr || planet == nullptr) break;
                // Done before the transfer, while `colony` still shows the colony as the giver
                // held it. The pointer is not used after transferColony.
                learnDesigns(*state, receiver, colony->cargo.units);
                rules->transferColony(*state, ObjectId{item.planet}, receiver);
                Location const where{planet->system, planet->sector};
                context.postGiftEntry(receiver, receiver, "Planet Received",
                              core::format("The {} has handed {} over to us.", giverTitle, planet->name),
                              kGoToLocation, where);
                context.postGiftEntry(receiver, giver, "Planet Transfered",
                              core::format("We have handed {} over to the {}.", planet->name, receiverTitle),
                              kGoToLocation, where);
                // Runs after the change of owner, so contacts in the system are judged with the
                // receiver already in possession.
                context.checkContacts(where.system, EmpireId::none());
                ++carried;
                break;
            }
            case PackageItemKind::Vehicle: {
                Vehicle const* const vehicle = giversVehicle(*state, item, giver);
                if (vehicle == nullptr) break;
                // Two sets of designs are learnt: those of the units that make up the vehicle
                // itself and those of the units in its cargo.
                learnDesigns(*state, receiver, unitStacks(*vehicle));
                learnDesigns(*state, receiver, vehicle->cargo.units);
                // The id is copied and the vehicle looked up again after the transfer, so nothing
                // below depends on the pointer taken before it.
                VehicleId const id = vehicle->id;
                state->transferVehicle(id, receiver);
                Vehicle const& given = *state->findVehicle(id);
                context.postGiftEntry(receiver, receiver, "Vehicle Received",
                              core::format("The {} has handed the {} over to us.", giverTitle, given.name),
                              kGoToLocation, given.location);
                context.postGiftEntry(receiver, giver, "Vehicle Transfered",
                              core::format("We have handed the {} over to the {}.", given.name, receiverTitle),
                              kGoToLocation, given.location);
                context.checkContacts(given.location.system, EmpireId::none());
                ++carried;
                break;
            }
            case PackageItemKind::StarChart: {
                System const* const system = state->findSystem(SystemId{item.system});
                if (item.system < 0 || system == nullptr) break;
                // The giver loses nothing by this, so there is no check of what it has charted
                // itself.
                state->chartSystem(receiver, SystemId{item.system});
                // A whole system: no sector.
                Location const where{SystemId{item.system}, Sector{0xFF, 0xFF}};
                context.postGiftEntry(receiver, receiver, "Starcharts Received",
                              core::format("The {} has sent us its star charts of the {} system.", giverTitle,
                                           system->name),
                              kGoToLocation, where);
                ++carried;
                break;
            }
            case PackageItemKind::Treaty:
                // The treaty is stated with the receiver as first party. The flag is false only
                // when the item's `empire` is the giver; the receiver's id, or none, makes it
                // true.
                context.changeTreaty(receiver, giver, static_cast<Treaty>(item.treaty), EmpireId{item.empire} != giver,
                             TreatyReport::Enacted);
                ++carried;
                break;
            case PackageItemKind::CommChannel: {
                EmpireId const third{item.empire};
                if (item.empire < 0 || state->findEmpire(third) == nullptr || third == receiver) break;
                // Needed to protect existing relations: the loop below sets the treaty to None,
                // which would wipe out whatever the two had already agreed. Such an item is not
                // counted as carried out.
                if (state->inContact(receiver, third)) break;
                // Contact is stored separately on each side, so the loop writes the receiver's
                // relation to the third empire and then the reverse.
                for (auto const& [from, to] : {std::pair{receiver, third}, std::pair{third, receiver}}) {
                    Empire& empire = *state->findEmpire(from);
                    auto const index = static_cast<std::size_t>(to.value);
                    // The list is indexed by empire id and may be shorter than the number of
                    // empires. With 4 relations, 8 empires and index 6, it grows to 8 before the
                    // entry is touched.
                    if (empire.relations.size() <= index) empire.relations.resize(state->empires.size());
                    Relation& relation = empire.relations[index];
                    relation.contact = 1;
                    relation.treaty = static_cast<std::uint8_t>(Treaty::None);
                    relation.dominant = 0;
                }
                std::string const thirdTitle = titleOf(*state, third);
                context.postGiftEntry(receiver, receiver, "Comm Channels Received",
                              core::format("The {} has opened communication channels between us and the {}.",
                                           giverTitle, thirdTitle),
                              kGoToEmpires, std::nullopt);
                context.postGiftEntry(receiver, third, "Comm Channels Opened",
                              core::format("The {} has opened communication channels between us and the {}.",
                                           giverTitle, receiverTitle),
                              kGoToEmpires, std::nullopt);
                ++carried;
                break;
            }
            case PackageItemKind::System: {
                if (item.system < 0 || state->findSystem(SystemId{item.system}) == nullptr) break;
                SystemId const system{item.system};
                std::vector<SystemId>& theirs = state->findEmpire(giver)->claimed_systems;
                std::erase(theirs, system);
                std::vector<SystemId>& ours = state->findEmpire(receiver)->claimed_systems;
                // The search needs the receiver's claims in ascending order of id, and inserting
                // at the place found keeps them so: 9 put into 3, 8, 12 lands before the 12.
                auto const place = std::lower_bound(ours.begin(), ours.end(), system,
                                                    [](SystemId a, SystemId b) { return a.value < b.value; });
                // A system the receiver already claims is not entered twice.
                if (place == ours.end() || *place != system) ours.insert(place, system);
                ++carried;
                break;
            }
            default: break;
        }
    }
    // Skipped items leave their case before the increment, so zero means that nothing in this
    // direction was carried out.
    return carried;
}

}  // namespace

}  // namespace vastrel::game
