// The diplomatic message vocabulary of the classic windows. Texts other
// players or the computer-player files wrote are returned as they are; only
// fillSpeech puts game-state names into them.
#include "client/classic/windows/empire/message_texts.h"

#include "client/classic/windows/parts/design_lookup.h"
#include "core/format.h"
#include "game/ai/data/ai_vocabulary.h"
#include "game/ai/data/race_ai_cache.h"
#include "game/ai/diplomacy/speech.h"
#include "game/diplomacy/message_types.h"
#include "game/diplomacy/package_items.h"
#include "game/model/empire.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"

#include <array>
#include <cstddef>

namespace vastrel::client::classic {
namespace {

// What a message type lets the writer fill in, and its fallback text, in which one "{}" may stand
// for the treaty's name.
struct TypeRow {
    MessageFields fields;
    char const* text;
};

constexpr MessageFields kNothing{};
constexpr MessageFields kTreaty{.treaty = true};
constexpr MessageFields kTrade{.offer = true, .request = true};
constexpr MessageFields kOffer{.offer = true};
constexpr MessageFields kRequest{.request = true};
constexpr MessageFields kSystem{.system = true};
constexpr MessageFields kPlanet{.planet = true};
constexpr MessageFields kOurPlanet{.ourPlanet = true};
constexpr MessageFields kThird{.thirdEmpire = true};
constexpr MessageFields kSystemAndThird{.system = true, .thirdEmpire = true};

// Indexed by type number, so the rows must follow the order of the type constants; a misplaced row
// gives its type the wrong fields and text. The array's size catches a row too many, but a missing
// one would leave a null text at the end.
constexpr std::array<TypeRow, game::kMessageTypeCount> kTypes{{
    {kNothing, "Greetings from our people."},
    {kTreaty, "We propose a {} between our empires."},
    {kNothing, "We accept the {}."},
    {kNothing, "We cannot accept your proposal."},
    {kTreaty, "We cannot agree to that, but would accept a {}."},
    {kNothing, "Our agreement with you is at an end."},
    {kNothing, "From this day our empires are at war."},
    {kTrade, "We offer the following exchange."},
    {kNothing, "The exchange is acceptable."},
    {kNothing, "The exchange is not acceptable."},
    {kTrade, "Your terms are unacceptable. Consider this exchange instead."},
    {kOffer, "Please accept this gift as a sign of our goodwill."},
    {kOffer, "We offer this tribute in recognition of your strength."},
    {kNothing, "We accept your offer."},
    {kNothing, "We decline your offer."},
    {kNothing, "We can no longer resist. Our empire is yours."},
    {kOurPlanet, "We release this colony from our rule."},
    {kRequest, "A gift from you would be welcome."},
    {kRequest, "You will pay tribute to us."},
    {kNothing, "Surrender now and you will be spared."},
    {kSystem, "Remove your ships from this system."},
    {kSystem, "Remove your colonies from this system."},
    {kPlanet, "Leave this planet."},
    {kThird, "We ask you to stop your hostilities against this empire."},
    {kThird, "We ask you to break your treaty with this empire."},
    {kThird, "We ask you to declare war on this empire."},
    {kThird, "We ask you to make peace with this empire."},
    {kThird, "We ask for your support against this empire."},
    {kSystemAndThird, "We ask you to attack this empire."},
    {kPlanet, "We ask you to attack this planet."},
    {kNothing, "Stop spying on us."},
    {kNothing, "Stop sabotaging our empire."},
    {kSystem, "Stop your attacks in this system."},
    {kNothing, "We will do as you ask."},
    {kNothing, "We will not do that."},
}};

// The demands are tested as one range of type numbers. The requests have their rows between these
// two ends, so they count as demands as well and are answered by AcceptDemand and RefuseDemand.
constexpr std::uint8_t kFirstDemand = game::kMessageDemandGift;
constexpr std::uint8_t kLastDemand = game::kMessageDemandStopAttacks;

[[nodiscard]] bool isDemand(std::uint8_t type) noexcept { return type >= kFirstDemand && type <= kLastDemand; }
[[nodiscard]] bool isTreatyProposal(std::uint8_t type) noexcept {
    return type == game::kMessageProposeTreaty || type == game::kMessageCounterTreaty;
}

// Whether `id` indexes a list of `count`.
[[nodiscard]] bool indexes(std::int32_t id, std::size_t count) noexcept {
    // The -1 that marks an open choice fails the first test, before the cast could make it a huge
    // index.
    return id >= 0 && static_cast<std::size_t>(id) < count;
}

// The array's order must match game::Resource, because the position is cast to name the amount.
// Zero amounts are skipped: 1500, 0 and 20 give "1,500" and "20", each followed by its resource
// name, with a comma between.
std::string amountsText(game::Resources const& amounts) {
    std::array<std::int64_t, 3> const values{amounts.minerals, amounts.organics, amounts.radioactives};
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] == 0) continue;
        if (!text.empty()) text += ", ";
        text += groupedAmount(values[i]);
        text += ' ';
        text += game::resourceName(static_cast<game::Resource>(i));
    }
    return text.empty() ? std::string("No resources") : text;
}

}  // namespace

// A number beyond the table has no fields, so callers need not check the type first.
MessageFields messageFields(std::uint8_t type) noexcept {
    return type < kTypes.size() ? kTypes[type].fields : MessageFields{};
}

bool isTradeType(std::uint8_t type) noexcept {
    return type == game::kMessageProposeTrade || type == game::kMessageCounterTrade;
}

// True for exactly the types for which replyTypes returns a list; a type added to one belongs in
// the other too.
bool awaitsAnswer(std::uint8_t type) noexcept {
    return isTreatyProposal(type) || isTradeType(type) || type == game::kMessageGift ||
           type == game::kMessageTribute || isDemand(type);
}

// General doubles as "no counter": gifts, tributes and demands can only be accepted or refused.
// draftTypes tests for it before listing a counter.
std::uint8_t counterType(std::uint8_t type) noexcept {
    if (isTreatyProposal(type)) return game::kMessageCounterTreaty;
    if (isTradeType(type)) return game::kMessageCounterTrade;
    return game::kMessageGeneral;
}

// Accepting comes first, then refusing, then the counter if there is one; draftTypes puts them
// into the list in this order.
std::vector<std::uint8_t> replyTypes(std::uint8_t type) {
    if (isTreatyProposal(type)) {
        return {game::kMessageAcceptTreaty, game::kMessageRefuseTreaty, game::kMessageCounterTreaty};
    }
    if (isTradeType(type)) return {game::kMessageAcceptTrade, game::kMessageRefuseTrade, game::kMessageCounterTrade};
    if (type == game::kMessageGift || type == game::kMessageTribute) {
        return {game::kMessageAcceptGift, game::kMessageRefuseGift};
    }
    if (isDemand(type)) return {game::kMessageAcceptDemand, game::kMessageRefuseDemand};
    return {};
}

// Gifts and tributes share their two answer types, so only the message answered tells which
// wording fits.
std::string_view replyLabel(std::uint8_t answer, std::uint8_t answered) noexcept {
    if (answered == game::kMessageTribute) {
        if (answer == game::kMessageAcceptGift) return "Accept Tribute";
        if (answer == game::kMessageRefuseGift) return "Refuse Tribute";
    }
    return game::messageTypeName(answer);
}

// The first flag says that the type is an answer, the second that it accepts. Counters fall to the
// default: they are sent as new messages, not as answers.
AnswerFlags answerFlags(std::uint8_t type) noexcept {
    switch (type) {
        case game::kMessageAcceptTreaty:
        case game::kMessageAcceptTrade:
        case game::kMessageAcceptGift:
        case game::kMessageAcceptDemand: return {true, true};
        case game::kMessageRefuseTreaty:
        case game::kMessageRefuseTrade:
        case game::kMessageRefuseGift:
        case game::kMessageRefuseDemand: return {true, false};
        default: return {};
    }
}

// Null is allowed and gives None, so a lookup's result can be passed straight in.
OfferKind offerKind(game::Message const* message) noexcept {
    if (message == nullptr) return OfferKind::None;
    if (isTradeType(message->type)) return OfferKind::Trade;
    if (message->type == game::kMessageGift) return OfferKind::Gift;
    if (message->type == game::kMessageTribute) return OfferKind::Tribute;
    return OfferKind::None;
}

// Only an answer written by someone other than the reader is headed "We give". Any other message,
// the reader's own answer included, gets "They give".
PackageHeads packageHeads(game::Message const& message, game::EmpireId reader) noexcept {
    if (answerFlags(message.type).isAnswer && message.from_empire != reader) return {"We give", "We ask for"};
    return {"They give", "They ask for"};
}

// Goes through the treaty numbers upward; defaultProposal relies on that order to find the next
// step up.
std::vector<game::Treaty> proposableTreaties() {
    std::vector<game::Treaty> treaties;
    for (int i = 0; i < game::kTreatyCount; ++i) {
        if (game::isProposableTreaty(static_cast<std::uint8_t>(i))) treaties.push_back(static_cast<game::Treaty>(i));
    }
    return treaties;
}

// Leaves out None and the treaty already in force, and does not consult isProposableTreaty as the
// list above does.
std::vector<game::Treaty> packageTreaties(game::Treaty current) {
    std::vector<game::Treaty> treaties;
    for (int i = 0; i < game::kTreatyCount; ++i) {
        auto const treaty = static_cast<game::Treaty>(i);
        if (treaty != game::Treaty::None && treaty != current) treaties.push_back(treaty);
    }
    return treaties;
}

// Any number other than 0 and 2 reads as neutral, also one outside the range.
std::string_view toneName(std::int32_t tone) noexcept {
    if (tone == 0) return "Pleading";
    if (tone == 2) return "Demanding";
    return "Neutral";
}

// The names stand in the order of the category numbers; a number past the end gives an empty view.
std::string_view packageCategoryName(std::uint8_t category) noexcept {
    static constexpr std::array<std::string_view, kPackageCategoryCount> kNames{
        "Systems", "Planets", "Resources", "Technology", "Ships", "Units", "Star Charts", "Treaty", "Comm Channels"};
    return category < kNames.size() ? kNames[category] : std::string_view{};
}

// Replaces the first "{}" by hand. In "We propose a {} between our empires." the slot is at 13, so
// the text up to there is kept, the name follows, and the rest resumes at 15. Without a slot the
// treaty is ignored.
std::string defaultMessageText(std::uint8_t type, game::Treaty treaty) {
    if (type >= kTypes.size()) return {};
    std::string_view const text = kTypes[type].text;
    std::size_t const slot = text.find("{}");
    if (slot == std::string_view::npos) return std::string(text);
    // The treaty's name goes in as plain text: the table's own text is the
    // only format.
    std::string filled(text.substr(0, slot));
    filled += game::treatyName(treaty);
    filled += text.substr(slot + 2);
    return filled;
}

// Makes the key under which a race's speech lines are looked up, so its wording must match the
// keys of that data exactly. Most types give "Send" and the type's name; answers to a demand give
// "Response", the demand's name, "Friend" or "Enemy", and "YES" or "NO".
std::string speechKey(game::GameState const& state, game::EmpireId speaker, game::EmpireId recipient,
                      std::uint8_t type, std::uint8_t answered) {
    if (type != game::kMessageAcceptDemand && type != game::kMessageRefuseDemand) {
        // The answer types are shared with gifts, so a tribute needs its own key.
        if (answered == game::kMessageTribute) {
            if (type == game::kMessageAcceptGift) return "Send Accept Tribute";
            if (type == game::kMessageRefuseGift) return "Send Refuse Tribute";
        }
        return "Send " + std::string(game::ai::messageTypeName(type));
    }
    bool friendly = false;
    game::Empire const* const from = state.findEmpire(speaker);
    if (from != nullptr && state.findEmpire(recipient) != nullptr &&
        indexes(recipient.value, from->relations.size())) {
        std::uint8_t const treaty = from->relations[static_cast<std::size_t>(recipient.value)].treaty;
        // Judged by the speaker's own relation to the recipient: any treaty above None is a
        // friend. If either empire or the relation cannot be found, the key says "Enemy".
        friendly = treaty > static_cast<std::uint8_t>(game::Treaty::None);
    }
    return core::format("Response {} {} {}", game::ai::messageTypeName(answered), friendly ? "Friend" : "Enemy",
                        type == game::kMessageAcceptDemand ? "YES" : "NO");
}

// Prefers a line from the speaker's race and falls back to the built-in text when the empire, the
// key or its lines are missing. `answered` matters only for the key.
std::string suggestedMessageText(game::Rules const& rules, game::GameState const& state, game::EmpireId speaker,
                                 game::Message const& message, std::uint8_t answered, std::uint32_t draw) {
    auto const treaty = static_cast<game::Treaty>(message.treaty);
    if (game::Empire const* const empire = state.findEmpire(speaker)) {
        game::ai::RaceAiData const& data = game::ai::raceAiData(rules, empire->race.style, "");
        std::string const key = speechKey(state, speaker, message.to_empire, message.type, answered);
        std::vector<std::string> const* const texts = data.speech(key);
        if (texts != nullptr && !texts->empty()) {
            // The remainder turns any draw into a valid index: draw 17 among 5 lines picks index
            // 2. Keeping the draw keeps the line, so the text does not jump when it is made anew.
            return game::ai::fillSpeech(state, (*texts)[draw % texts->size()], speaker.value, message.to_empire.value,
                                        message.third_empire.value, treaty, message.system, message.planet);
        }
    }
    return defaultMessageText(message.type, treaty);
}

std::string groupedAmount(std::int64_t amount) {
    // The magnitude as unsigned, so that the lowest amount has one too.
    std::uint64_t magnitude = amount < 0 ? 0 - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
    std::string digits;
    int counted = 0;
    // Collects digits from the lowest up and reverses them at the end: -1234567 is gathered as
    // "765,432,1-". Running at least once makes 0 give "0".
    do {
        // The comma is added only when another digit follows, so 123 does not end up with one in
        // front.
        if (counted == 3) {
            digits += ',';
            counted = 0;
        }
        digits += static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
        ++counted;
    } while (magnitude != 0);
    if (amount < 0) digits += '-';
    return {digits.rbegin(), digits.rend()};
}

// Names one item of a package. Ids that are -1 or lead nowhere are mostly worded as an open "Any"
// choice, so stale ids do not reach an index or a null pointer.
std::string packageItemText(game::Rules const& rules, game::GameState const& state, game::PackageItem const& item) {
    std::size_t const systems = state.galaxy.systems.size();
    switch (item.kind) {
        case game::kItemResources: return amountsText(item.amount);
        case game::kItemTechnology:
            if (!indexes(item.tech, rules.techAreas.size())) return "Any technology";
            return "Technology: " + rules.techAreas[static_cast<std::size_t>(item.tech)].name;
        case game::kItemPlanet: {
            game::Object const* const object =
                item.planet == -1 ? nullptr : state.findObject(game::ObjectId{item.planet});
            return object == nullptr ? std::string("Any planet") : "Planet: " + object->name;
        }
        case game::kItemVehicle: {
            // Vehicles alone tell the open choice apart from one that is gone, for which the next
            // lookup returns null.
            if (item.vehicle == -1) return "Any vehicle";
            game::Vehicle const* const vehicle = state.findVehicle(game::VehicleId{item.vehicle});
            if (vehicle == nullptr) return "Vehicle (no longer exists)";
            game::Design const* const design = designAt(state, vehicle->design);
            // A vehicle whose design is not found keeps its name, followed by empty parentheses.
            return core::format("Vehicle: {} ({})", vehicle->name, design == nullptr ? std::string() : design->name);
        }
        case game::kItemStarChart:
            // System ids are positions in the galaxy's list, so the bounds test comes before the
            // index is used, here and for system claims.
            if (!indexes(item.system, systems)) return "Any star chart";
            return "Star chart: " + state.galaxy.systems[static_cast<std::size_t>(item.system)].name;
        case game::kItemTreaty:
            return "Treaty: " + std::string(game::treatyName(static_cast<game::Treaty>(item.treaty)));
        case game::kItemCommChannel: {
            game::Empire const* const empire =
                item.empire == -1 ? nullptr : state.findEmpire(game::EmpireId{item.empire});
            return empire == nullptr ? std::string("Any comm channel") : "Comm channel: " + empire->name;
        }
        case game::kItemSystem:
            if (!indexes(item.system, systems)) return "Any system claim";
            return "System claim: " + state.galaxy.systems[static_cast<std::size_t>(item.system)].name;
        // A kind this switch does not know still gets a visible entry in the list.
        default: return "?";
    }
}

}  // namespace vastrel::client::classic
