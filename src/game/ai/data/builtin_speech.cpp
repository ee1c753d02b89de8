/*
 * Expands three constant tables into the default speech map, with one text per key. The sending
 * keys are stored as they stand, each answer name becomes a friend key and an enemy key, and the
 * yes/no patterns are combined with the names of message types 20 to 32. That makes 38 + 15 * 2 +
 * 13 * 4 = 120 entries, as long as no two keys share a nameKey form. Every entry goes through
 * setSpeech, so all keys get the same form. The bracketed [%...] parts are stored untouched;
 * nothing here fills them in.
 */
#include "game/ai/data/builtin_speech.h"

#include "datafile/names.h"
#include "game/ai/data/ai_vocabulary.h"

#include <fmt/format.h>

#include <array>
#include <cstdint>
#include <utility>

namespace vastrel::game::ai {
namespace {

// Both views point at string literals, which live as long as the program, and setOne copies the
// text before it enters the map. In kSent the key is complete; in kYesNo it is a pattern still
// holding {}.
struct KeyText {
    std::string_view key;
    std::string_view text;
};

// The size is written out: a row too many does not compile, but a row too few leaves an empty key
// and text at the end, which builtInSpeechTexts would store like any other. Keys are spelled in
// full because the last one lacks the Send prefix.
constexpr std::array<KeyText, 38> kSent{{
    {"Send General Message", "Greetings from [%OurEmpireName]."},
    {"Send Propose Treaty", "[%OurEmpireName] offers [%TargetEmpireName] a [%ProposedTreatyName]."},
    {"Send Offer Counter Treaty Proposal", "[%OurEmpireName] could agree to a [%ProposedTreatyName] instead."},
    {"Send Accept Treaty", "[%OurEmpireName] agrees to the [%ProposedTreatyName]."},
    {"Send Refuse Treaty", "[%OurEmpireName] declines the [%ProposedTreatyName]."},
    {"Send Break Treaty", "[%OurEmpireName] no longer honours its [%TreatyName] with you."},
    {"Send Declare War", "[%OurEmpireName] is now at war with [%TargetEmpireName]."},
    {"Send Accept Trade", "The exchange is acceptable."},
    {"Send Refuse Trade", "The exchange is not acceptable."},
    {"Send Give Gift", "Please accept this from [%OurEmpireName]."},
    {"Send Offer Tribute", "[%OurEmpireName] offers this tribute to [%TargetEmpireName]."},
    {"Send Accept Gift", "[%OurEmpireName] thanks you for the gift."},
    {"Send Refuse Gift", "[%OurEmpireName] wants nothing from you."},
    {"Send Accept Tribute", "Your tribute is noted."},
    {"Send Refuse Tribute", "Keep your tribute."},
    {"Send Accept Demand/Request", "[%OurEmpireName] will do as you ask."},
    {"Send Refuse Demand/Request", "[%OurEmpireName] will not do that."},
    {"Send Remove your ships from system", "Withdraw your ships from [%SystemName]."},
    {"Send Remove your colonies from system", "Leave [%SystemName]."},
    {"Send Declare war on empire", "Join [%OurEmpireName] against [%OtherEmpireName]."},
    {"Send Break treaty with empire", "End your treaty with [%OtherEmpireName]."},
    {"Send Make peace with empire", "Make peace with [%OtherEmpireName]."},
    {"Send Attack empire in system", "Strike [%OtherEmpireName] in [%SystemName]."},
    {"Send Demand your surrender", "[%OurEmpireName] demands your surrender."},
    {"Send Stop attacks in system", "Stop your attacks in [%SystemName]."},
    {"Send Stop espionage activities", "Stop spying on [%OurEmpireName]."},
    {"Send Stop sabotage activities", "Stop sabotaging [%OurEmpireName]."},
    {"Send Propose Trade", "[%OurEmpireName] proposes an exchange."},
    {"Send Offer Counter Trade Proposal", "[%OurEmpireName] could accept this exchange instead."},
    {"Send Want a gift", "[%OurEmpireName] would welcome a gift."},
    {"Send Want a tribute", "[%OurEmpireName] expects a tribute."},
    {"Send Leave planet", "Leave [%PlanetName]."},
    {"Send Stop hostile actions against empire", "Stop your hostile acts against [%OtherEmpireName]."},
    {"Send Support us against another empire", "Stand with [%OurEmpireName] against [%OtherEmpireName]."},
    {"Send Attack planet", "Strike at [%PlanetName]."},
    {"Send Surrender", "[%OurEmpireName] lays down its arms before [%TargetEmpireName]."},
    {"Send Grant independence to colony", "[%OurEmpireName] releases [%PlanetName]."},
    {"Mega Evil Declarations", "[%TargetEmpireName] has grown too powerful. [%OurEmpireName] will oppose it."},
}};

// One row gives two entries: Break Treaty becomes "Response Friend Break Treaty" with friendText
// and "Response Enemy Break Treaty" with enemyText. A row whose answers are equal, such as
// Surrender, still fills both fields, since each key is stored separately.
struct Answers {
    std::string_view name;
    std::string_view friendText;
    std::string_view enemyText;
};

// Answers that depend only on whether the sender is a friend.
constexpr std::array<Answers, 15> kAnswers{{
    {"Accept Treaty", "[%OurEmpireName] welcomes the agreement.", "Let us see whether this agreement holds."},
    {"Refuse Treaty", "[%OurEmpireName] regrets your answer.", "As you wish."},
    {"Break Treaty", "[%OurEmpireName] had hoped for better.", "[%OurEmpireName] will remember this."},
    {"Declare War", "We did not expect this from [%TargetEmpireName].", "[%OurEmpireName] accepts your challenge."},
    {"Accept Trade", "A good exchange for both of us.", "The exchange is noted."},
    {"Refuse Trade", "Perhaps another time.", "So be it."},
    {"Accept Gift", "[%OurEmpireName] is glad you liked it.", "Enjoy it."},
    {"Refuse Gift", "[%OurEmpireName] is disappointed.", "Your loss."},
    {"Accept Tribute", "[%OurEmpireName] is pleased.", "Remember who is generous."},
    {"Refuse Tribute", "[%OurEmpireName] is surprised.", "As you wish."},
    {"Want a gift", "[%OurEmpireName] has nothing to spare now.", "[%OurEmpireName] gives nothing."},
    {"Want a tribute", "[%OurEmpireName] cannot pay now.", "[%OurEmpireName] pays no tribute."},
    {"Demand your surrender", "That is no way to speak to a friend.", "[%OurEmpireName] will never surrender."},
    {"Surrender", "[%OurEmpireName] accepts your surrender.", "[%OurEmpireName] accepts your surrender."},
    {"Grant independence to colony", "[%OurEmpireName] thanks you.", "[%OurEmpireName] notes it."},
}};

// The demands and requests answered yes or no: message types 20 to 32.
constexpr std::uint8_t kFirstYesNoDemand = 20;
// Inclusive, so the loop covers 32 - 20 + 1 = 13 types. It must stay below 255, or the 8-bit loop
// counter would wrap round and the loop would never end.
constexpr std::uint8_t kLastYesNoDemand = 32;

// Each {} takes a message type name, so 4 patterns over 13 types give 52 keys. A pattern without
// {} would yield the same key for every type, each pass overwriting the last.
constexpr std::array<KeyText, 4> kYesNo{{
    {"Response Friend YES {}", "[%OurEmpireName] will do as you ask."},
    {"Response Friend NO {}", "[%OurEmpireName] cannot do that, friend."},
    {"Response Enemy YES {}", "[%OurEmpireName] agrees, this time."},
    {"Response Enemy NO {}", "[%OurEmpireName] will not do that."},
}};

// The braces wrap the text in a vector of one, because the map holds a list of texts per key.
void setOne(SpeechTexts& speech, std::string_view key, std::string_view text) {
    setSpeech(speech, key, {std::string(text)});
}

}  // namespace

// Assigning through operator[] serves new and existing keys alike, where an insert would keep the
// old texts. An empty list still leaves an entry behind.
void setSpeech(SpeechTexts& speech, std::string_view key, std::vector<std::string> texts) {
    speech[datafile::nameKey(key)] = std::move(texts);
}

// The order of the three passes would matter only if two keys met in nameKey form; the later text
// would then win.
SpeechTexts builtInSpeechTexts() {
    SpeechTexts speech;
    for (auto const& [key, text] : kSent) setOne(speech, key, text);
    for (auto const& answer : kAnswers) {
        setOne(speech, fmt::format("Response Friend {}", answer.name), answer.friendText);
        setOne(speech, fmt::format("Response Enemy {}", answer.name), answer.enemyText);
    }
    for (auto type = kFirstYesNoDemand; type <= kLastYesNoDemand; ++type) {
        auto const name = messageTypeName(type);
        // The pattern comes from a table at run time, so fmt cannot check it while compiling;
        // fmt::runtime says so, and a malformed pattern would throw here.
        for (auto const& [key, text] : kYesNo) setOne(speech, fmt::format(fmt::runtime(key), name), text);
    }
    return speech;
}

}  // namespace vastrel::game::ai
