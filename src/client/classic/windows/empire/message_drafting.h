#pragma once
// The message the Communicate window writes and what keeps it sound: the
// types the situation allows, the treaty a proposal starts from, the
// starting text and when it is written anew, a counter-proposal's swapped
// packages, the window's own checks before sending and the command that
// leaves. Read from the game state as the session's empire knows it; the
// engine checks the command again. Main thread.

#include "client/classic/windows/empire/command_status.h"
#include "game/commands/records/command.h"
#include "game/model/game_options.h"
#include "game/model/ids.h"
#include "game/model/message.h"
#include "game/names/model_names.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace vastrel::game {
struct GameState;
class Rules;
}  // namespace vastrel::game

namespace vastrel::client::classic {

class ClassicSession;

// The game a message is written in, and the writer.
struct DraftScene {
    game::Rules const& rules;
    game::GameState const& state;
    game::EmpireId viewer;
};
[[nodiscard]] DraftScene draftScene(ClassicSession const& session);

// What the Communicate window keeps of the message being written between
// frames: ids, never pointers, into the game state.
struct MessageDraft {
    game::EmpireId empire;           // talked to
    std::int32_t shownMessage = -1;  // a received message shown
    std::int32_t answerable = -1;    // their latest message awaiting our answer, taken on opening
    std::int32_t replyTo = -1;       // what the outgoing message answers or counters
    game::Message outgoing;
    std::string generatedText;  // what the window last wrote into the text
    std::uint32_t speechDraw = 0;
    std::minstd_rand random;
    StatusMessage status;
    std::int32_t page = 1;  // 0 the received message, 1 writing, 2 the package
    bool giveSide = true;   // the package side edited: what we give

    // The random engine from the system's random source.
    MessageDraft();
};

// Their latest recent message to `recipient`; none for ids that name no
// empire or the same one.
[[nodiscard]] game::Message const* latestMessageFrom(game::GameState const& state, game::EmpireId recipient,
                                                     game::EmpireId sender);
[[nodiscard]] game::Message const* messageById(game::GameState const& state, std::int32_t id);
// `from`'s treaty toward `to`, None for ids that name no relation.
[[nodiscard]] game::Treaty treatyToward(game::GameState const& state, game::EmpireId from, game::EmpireId to);
[[nodiscard]] bool messageSentThisTurn(game::GameState const& state, game::EmpireId from, game::EmpireId to);

// The types a player may write, in the order the list shows them.
[[nodiscard]] std::vector<std::uint8_t> sendableTypes(game::Treaty current, game::GameOptions const& options,
                                                      bool subject);
// The first proposable treaty above the current one that is neither a
// Subjugation nor a Protectorate; Non-Intercourse above Partnership.
[[nodiscard]] game::Treaty defaultProposal(game::Treaty current);
// Stably by name, compared in lower case.
[[nodiscard]] std::vector<game::EmpireId> empiresByName(std::vector<game::EmpireId> ids,
                                                        game::GameState const& state);

// The message named by `answerable` while it is still their latest recent
// one; none otherwise.
[[nodiscard]] game::Message const* answerableNow(DraftScene const& scene, MessageDraft const& draft);
// The written text is the window's own.
[[nodiscard]] bool textUntouched(MessageDraft const& draft) noexcept;

void resetOutgoing(DraftScene const& scene, MessageDraft& draft);
void regenerateText(DraftScene const& scene, MessageDraft& draft);
void setOutgoingType(DraftScene const& scene, MessageDraft& draft, std::uint8_t type, bool switchPage);
// Counters the shown message, which is their latest recent one and has a
// counter type.
void startCounter(DraftScene const& scene, MessageDraft& draft, game::Message const& shown);

// The type list of the writing page: the answers to their message awaiting
// ours first, then the counter of the message replied to, then the
// sendable types.
[[nodiscard]] std::vector<std::uint8_t> draftTypes(DraftScene const& scene, MessageDraft const& draft);
[[nodiscard]] std::string typeLabel(DraftScene const& scene, MessageDraft const& draft, std::uint8_t type);

// What lessons read of the message being written: the slugs of its type
// and, when the type names one, of its treaty (else empty).
struct DraftLessonValues {
    std::string messageType;
    std::string treaty;
};
[[nodiscard]] DraftLessonValues draftLessonValues(game::Message const& outgoing);

// The window's own reason not to send, empty when it may go to the engine.
[[nodiscard]] std::string draftRefusal(DraftScene const& scene, MessageDraft const& draft);
// SendMessage or, for an answer, AnswerMessage of the message awaiting it.
[[nodiscard]] game::cmd::Command draftCommand(DraftScene const& scene, MessageDraft const& draft);
// The checks, then the command through the session: true when it was
// taken; the refusal goes into the status.
bool sendOutgoing(ClassicSession& session, MessageDraft& draft);
// Answers the shown message as it is, with the text written for it.
bool answerShown(ClassicSession& session, MessageDraft& draft, bool accept, std::string const& text);

}  // namespace vastrel::client::classic
