// The Politics section: treaties, demands, gifts, tributes and trade.
#include "game/ai/data/section_readers.h"

#include "core/format.h"
#include "datafile/numbered_fields.h"
#include "game/ai/data/section_keys.h"

#include <string>

namespace vastrel::game::ai {
namespace {

// When boolOf gives no value, the target keeps what it held before, so a flag changes only if the
// file really states one.
void readFlag(datafile::Record const& record, std::string const& key, bool& target) {
    if (auto const value = boolOf(lookUpKey(record, key))) target = *value;
}

// The list is rebuilt whenever the count key is there, even empty; a type
// that names no treaty is skipped without its anger key being read.
void readProposals(datafile::Record const& record, std::vector<TreatyProposal>& proposals) {
    auto const* countField = lookUpKey(record, "Propose Treaty Type Count");
    if (countField == nullptr) return;
    std::vector<TreatyProposal> list;
    // A count that is there but is no number becomes 0. The loop then does not run, and the empty
    // list still replaces the old one.
    std::int64_t const count =
        datafile::boundedEntryCount(record, int32Of(countField).value_or(0),
                                    {"Propose Treaty Type {}", "Propose Treaty Type {} Anger Level Below Computed"});
    for (std::int64_t i = 1; i <= count; ++i) {
        auto const treaty = parseTreatyName(textOf(lookUpNumbered(record, "Propose Treaty Type {}", i)));
        if (!treaty) continue;
        auto const* anger = lookUpNumbered(record, "Propose Treaty Type {} Anger Level Below Computed", i);
        list.push_back({*treaty, int32Or0(anger)});
    }
    // The new list is built aside and replaces the old one whole, so proposals from before never
    // mix with those of the file.
    proposals = std::move(list);
}

}  // namespace

// Reads one family of keys that differ only in their prefix. The caller passes its present values
// in as a copy and assigns the result back, so whatever is not read here comes back unchanged.
AngerModifiers readTreatyModifiers(datafile::Record const& record, std::string_view prefix, AngerModifiers current,
                                   bool readFirst50Turns) {
    auto const read = [&](std::string_view suffix, std::int32_t& target) {
        // The suffixes begin with a space because nothing is put between the parts: "Declare War"
        // and " Base Anger Level" make "Declare War Base Anger Level".
        readKeptInt(record, std::string(prefix).append(suffix), target);
    };
    read(" Base Anger Level", current.baseAngerLevel);
    read(" Anger Modifier Per Other Wars", current.perOtherWar);
    // With false the key is not even looked up and first50Turns stays as passed in. A mod that
    // sets such a key for Break Treaty or Declare War gets it listed by aiFieldsNotRead.
    if (readFirst50Turns) read(" First 50 Turns Modifier", current.first50Turns);
    read(" Anger Modifier For Percent Stronger Player", current.strongerPlayerPercent);
    read(" Anger Modifier For Percent Stronger Player Amount", current.strongerPlayerAmount);
    read(" Anger Modifier For Percent Weaker Player", current.weakerPlayerPercent);
    read(" Anger Modifier For Percent Weaker Player Amount", current.weakerPlayerAmount);
    return current;
}

// Works directly on the rules it is given instead of starting from an empty record as readFleets
// does, so the values already there serve as defaults. Most keys are independent of each other,
// and their order here does not matter.
void readPolitics(datafile::Record const& record, PoliticsRules& politics) {
    readKeptInt(record, "Score Percent For Demanding Tone", politics.toneScorePercent[0]);
    readKeptInt(record, "Score Percent To Pleading Tone", politics.toneScorePercent[1]);
    // An absent key and a name that is no treaty end the same way: parseTreatyName gives nothing
    // and the earlier limit stays.
    if (auto const treaty = parseTreatyName(textOf(lookUpKey(record, "Highest Allowed Treaty")))) {
        politics.highestAllowedTreaty = *treaty;
    }
    readKeptInt(record, "Turns Since Last War Before Friendly Treaty", politics.turnsSinceWarBeforeFriendlyTreaty);
    politics.acceptTreaty = readTreatyModifiers(record, "Accept Treaty", politics.acceptTreaty, true);
    readKeptInt(record, "Accept Treaty Anger Modifier Per Higher Treaty Level",
                politics.acceptTreatyAngerPerHigherLevel);
    readKeptInt(record, "Accept Treaty Minimum Anger Chance", politics.acceptTreatyMinimumAngerChance);
    readKeptInt(record, "Accept Treaty Minimum Time From Last Treaty", politics.acceptTreatyMinimumTurnsFromLast);
    readKeptInt(record, "Accept Treaty Score Percent To Accept Subjugation Treaty", politics.subjugationScorePercent);
    readKeptInt(record, "Accept Treaty Score Percent To Accept Protectorate Treaty",
                politics.protectorateScorePercent);
    readKeptInt(record, "Propose Treaty Percent Chance Per Turn", politics.proposeTreatyPercentPerTurn);
    politics.proposeTreaty = readTreatyModifiers(record, "Propose Treaty", politics.proposeTreaty, true);
    readProposals(record, politics.proposeTreatyTypes);
    politics.breakTreaty = readTreatyModifiers(record, "Break Treaty", politics.breakTreaty, false);
    politics.declareWar = readTreatyModifiers(record, "Declare War", politics.declareWar, false);
    // Slot 0 is for gifts and slot 1 for tributes, the same order as the first index of the tables
    // below.
    readKeptInt(record, "Max Anger Level for Accept a Gift", politics.maxAngerToAccept[0]);
    readKeptInt(record, "Max Anger Level for Accept a Tribute", politics.maxAngerToAccept[1]);
    // The counter has 8 bits, so kMessageRuleCount must not exceed 255, or the loop would not end.
    for (std::uint8_t t = 0; t < kMessageRuleCount; ++t) {
        // Message types that are no demands have no keys of this kind; their rules keep their
        // earlier values.
        if (!isDemandMessage(t)) continue;
        auto const name = messageTypeName(t);
        auto& rules = politics.messages[t];
        readFlag(record, core::format("Will Send To Friend {}", name), rules.willSendToFriend);
        readFlag(record, core::format("Will Send To Enemy {}", name), rules.willSendToEnemy);
        // One score serves friend and enemy alike, while the send and accept flags are separate
        // for each.
        readKeptInt(record, core::format("Score Percent To Accept {}", name), rules.scorePercentToAccept);
        readFlag(record, core::format("Will Accept From Friend {}", name), rules.willAcceptFromFriend);
        readFlag(record, core::format("Will Accept From Enemy {}", name), rules.willAcceptFromEnemy);
    }
    // Fills a table indexed [gift 0 or tribute 1][friend 0 or enemy 1]; "Tribute to Friend Max
    // Anger", for example, ends in maxAnger[1][0]. The four keys have the same type, so a wrong
    // order would compile and quietly swap values.
    auto const readTable = [&](char const* gift, char const* giftEnemy, char const* tribute, char const* tributeEnemy,
                               std::array<std::array<std::int32_t, 2>, 2>& table) {
        readKeptInt(record, gift, table[0][0]);
        readKeptInt(record, giftEnemy, table[0][1]);
        readKeptInt(record, tribute, table[1][0]);
        readKeptInt(record, tributeEnemy, table[1][1]);
    };
    readTable("Gift Value Base to Friend", "Gift Value Base to Enemy", "Tribute Value Base to Friend",
              "Tribute Value Base to Enemy", politics.valueBase);
    readTable("Gift Value to Friend Per Percentage Greater Score", "Gift Value to Enemy Per Percentage Greater Score",
              "Tribute Value to Friend Per Percentage Greater Score",
              "Tribute Value to Enemy Per Percentage Greater Score", politics.valuePerGreaterScore);
    readTable("Gift to Friend Max Anger", "Gift to Enemy Max Anger", "Tribute to Friend Max Anger",
              "Tribute to Enemy Max Anger", politics.maxAnger);
    // Slot 0 is for friends and slot 1 for enemies, as in the second index of the tables above.
    readKeptInt(record, "Accept Trade From Friend At Percentage Value or Greater of Received",
                politics.acceptTradePercent[0]);
    readKeptInt(record, "Accept Trade From Enemy At Percentage Value or Greater of Received",
                politics.acceptTradePercent[1]);
}

}  // namespace vastrel::game::ai
