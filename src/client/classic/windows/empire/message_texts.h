#pragma once
// The diplomatic messages as the classic windows show and build them: which
// parts of a message each type uses, whether a received one waits for an
// answer and which answers fit it, its built-in text, the key under which a
// race's computer-player speech holds texts for it, the tones, the treaties
// a proposal or a package may name, the package editor's tabs and the one
// line of a package item. Free functions over the engine's numbers and
// names (game/model/message.h, game/diplomacy/message_types.h); main thread.

#include "game/model/message.h"
#include "game/names/model_names.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {
struct GameState;
class Rules;
}  // namespace vastrel::game

namespace vastrel::client::classic {

// The parts of a message being written that a type uses; `planet` and
// `ourPlanet` both fill the message's planet.
struct MessageFields {
    bool treaty = false;
    bool offer = false;
    bool request = false;
    bool system = false;
    bool planet = false;     // a planet of any empire
    bool ourPlanet = false;  // one of the sender's own
    bool thirdEmpire = false;

    friend bool operator==(MessageFields const&, MessageFields const&) = default;
};

struct AnswerFlags {
    bool isAnswer = false;
    bool accepts = false;

    friend bool operator==(AnswerFlags const&, AnswerFlags const&) = default;
};

enum class OfferKind : std::uint8_t { None, Trade, Gift, Tribute };

// The package editor's nine tabs.
enum class PackageCategory : std::uint8_t {
    Systems = 0,
    Planets = 1,
    Resources = 2,
    Technology = 3,
    Ships = 4,
    Units = 5,
    StarCharts = 6,
    Treaty = 7,
    CommChannels = 8,
};
inline constexpr int kPackageCategoryCount = 9;

// A type above the last one uses nothing, waits for nothing and has no
// answers.
[[nodiscard]] MessageFields messageFields(std::uint8_t type) noexcept;
[[nodiscard]] bool isTradeType(std::uint8_t type) noexcept;
[[nodiscard]] bool awaitsAnswer(std::uint8_t type) noexcept;
// Counter Treaty or Counter Trade; General Message (0) for a type that has
// no counter.
[[nodiscard]] std::uint8_t counterType(std::uint8_t type) noexcept;
[[nodiscard]] std::vector<std::uint8_t> replyTypes(std::uint8_t type);
// The answer's name, but "Accept Tribute" and "Refuse Tribute" for the
// answers to a Tribute.
[[nodiscard]] std::string_view replyLabel(std::uint8_t answer, std::uint8_t answered) noexcept;
[[nodiscard]] AnswerFlags answerFlags(std::uint8_t type) noexcept;
[[nodiscard]] OfferKind offerKind(game::Message const* message) noexcept;

// The heads of a received message's two package lists, as `reader` reads
// them: "They give" and "They ask for", but "We give" and "We ask for" for
// an answer to the reader's own proposal, which carries the proposal's
// package unchanged.
struct PackageHeads {
    char const* offer;
    char const* request;
};
[[nodiscard]] PackageHeads packageHeads(game::Message const& message, game::EmpireId reader) noexcept;

// Non-Intercourse to Partnership but for None: what a proposal may name.
[[nodiscard]] std::vector<game::Treaty> proposableTreaties();
// Every treaty from War to Partnership but None and the current one.
[[nodiscard]] std::vector<game::Treaty> packageTreaties(game::Treaty current);

// "Pleading", "Neutral", "Demanding"; "Neutral" for any other value.
[[nodiscard]] std::string_view toneName(std::int32_t tone) noexcept;
[[nodiscard]] std::string_view packageCategoryName(std::uint8_t category) noexcept;

// The type's own text, the treaty's name in the treaty types; empty above
// the last type.
[[nodiscard]] std::string defaultMessageText(std::uint8_t type, game::Treaty treaty);
// "Send {type}" ("Send Accept Tribute"/"Send Refuse Tribute" answering a
// Tribute), or "Response {answered} Friend|Enemy YES|NO" for the answers to
// a demand.
[[nodiscard]] std::string speechKey(game::GameState const& state, game::EmpireId speaker, game::EmpireId recipient,
                                    std::uint8_t type, std::uint8_t answered);
// A text of the speaker race's speech for the message's key, picked by
// `draw` and filled from the game state; the built-in text when the race
// has none for the key. `answered` is the answered message's type, General
// Message when it answers none.
[[nodiscard]] std::string suggestedMessageText(game::Rules const& rules, game::GameState const& state,
                                               game::EmpireId speaker, game::Message const& message,
                                               std::uint8_t answered, std::uint32_t draw);

// "1,234,567": the digits grouped by threes, a leading "-" when negative.
[[nodiscard]] std::string groupedAmount(std::int64_t amount);
// The item in one line as the windows list it ("1,234,567 Minerals",
// "No resources", "Vehicle (no longer exists)", "Any planet"). Message
// notices use game::packageItemText instead.
[[nodiscard]] std::string packageItemText(game::Rules const& rules, game::GameState const& state,
                                          game::PackageItem const& item);

}  // namespace vastrel::client::classic
