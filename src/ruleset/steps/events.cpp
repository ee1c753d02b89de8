// "Events.txt": the random events. An event whose words the game does not
// know would never fire or would fire with nonsense, so kind, severity,
// recipients and timing are checked; the record is kept as written either way.

#include "core/format.h"
#include "datafile/names.h"
#include "ruleset/detail/loader.h"
#include "ruleset/detail/shared_readers.h"

#include <algorithm>
#include <array>

namespace vastrel::ruleset::detail {
namespace {

// Reads each record into a game::EventType, has checkEvent look it over, and appends it whatever
// the outcome. The fixed vocabularies are arrays of words, and isOneOf compares a text with them
// through datafile::sameName. Findings go to the reader as errors or warnings and never alter the
// event.
template <std::size_t N>
bool isOneOf(std::array<std::string_view, N> const& words, std::string_view text) {
    return std::any_of(words.begin(), words.end(),
                       [&](std::string_view word) { return datafile::sameName(word, text); });
}

// The messages in checkEvent spell out this list and the recipients below word by word, so a
// change to either array needs the same change there.
constexpr std::array<std::string_view, 4> kSeverities = {"Low", "Medium", "High", "Catastrophic"};
constexpr std::array<std::string_view, 5> kRecipients = {"None", "Owner", "Sector", "System", "All"};
// Events that do nothing without an amount to damage or take away.
constexpr std::array<std::string_view, 5> kAmountEvents = {
    "Ship - Damage", "Ship - Lose Movement", "Ship - Lose Supply", "Planet - Cargo Damage", "Planet - Facility Damage",
};

// Expects an event whose fields are all filled in. An empty severity or recipient passes, because
// both fields are optional.
void checkEvent(datafile::RecordReader& reader, game::EventType const& event) {
    if (!isOneOf(game::kEventTypes, event.type))
        reader.warning(core::format("unknown event type '{}': the event never fires", event.type));
    if (!event.severity.empty() && !isOneOf(kSeverities, event.severity))
        reader.error(
            core::format("'Severity' must be Low, Medium, High or Catastrophic, not '{}'", event.severity));
    if (!event.messageTo.empty() && !isOneOf(kRecipients, event.messageTo))
        reader.error(
            core::format("'Message To' must be None, Owner, Sector, System or All, not '{}'", event.messageTo));
    // An absent field was read as 0 and passes as "at once"; only a negative number such as -1 is
    // reported.
    if (event.timeTillCompletion < 0)
        reader.error(core::format("'Time Till Completion' must be 0 (at once) or a number of turns, not {}",
                                  event.timeTillCompletion));
    // A missing "Effect Amount" reads as 0, so a "Ship - Damage" record without one gets this
    // warning, as does one with -5. Types outside kAmountEvents may have any amount.
    if (event.effectAmount <= 0 && isOneOf(kAmountEvents, event.type))
        reader.warning(core::format("an event of type '{}' with 'Effect Amount' {} has no effect", event.type,
                                    event.effectAmount));
}

}  // namespace

void readEventTypes(Loader& loader, datafile::DataFile const& file) {
    loader.ruleset.eventTypes.reserve(loader.ruleset.eventTypes.size() + file.records.size());
    for (datafile::Record const& record : file.records) {
        datafile::RecordReader reader(file, record, loader.problems);
        game::EventType event;
        event.type = reader.text("Type", false);
        event.severity = reader.text("Severity", true);
        event.effectAmount = reader.integer("Effect Amount", true, 0);
        event.messageTo = reader.text("Message To", true);
        // The first name is the field holding the count; in the other two, {} takes the number of
        // the message.
        event.messages = readMessages(reader, "Num Messages", "Message Title {}", "Message {}");
        event.picture = reader.text("Picture", true);
        event.timeTillCompletion = reader.integer("Time Till Completion", true, 0);
        event.startMessages = readMessages(reader, "Num Start Messages", "Start Message Title {}", "Start Message {}");
        // The check must come before the push, which moves the event's strings away.
        checkEvent(reader, event);
        loader.ruleset.eventTypes.push_back(std::move(event));
    }
}

}  // namespace vastrel::ruleset::detail
