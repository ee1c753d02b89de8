// The texts and postings of intelligence reports.

#include "game/intelligence/intel_reports.h"

#include "core/format.h"
#include "game/model/empire_log.h"
#include "game/turn/turn_context.h"

#include <cstddef>
#include <utility>

namespace vastrel::game {
namespace {

// Turns the outcome of an intelligence project into log messages for the empires involved. The
// report functions choose or build a text and hand it to post, which adds the minister's prefix
// and files it under the intelligence category. Message picks draw from the caller's random
// generator, so the order of the two halves of an operation report affects later draws.
constexpr std::string_view kDefenderSubject = "IntelSabotageByUs";
constexpr std::string_view kReportTitle = "Intelligence Report";

void post(TurnContext& context, EmpireId empire, std::string title, std::string_view text,
          std::optional<Location> location, std::string subject, std::uint8_t goTo) {
    LogEntry* const entry = context.postMessage(empire, static_cast<std::int32_t>(LogCategory::Intelligence),
                                                std::move(title), ministerText(text), location, std::move(subject));
    // The log entry can be null, so the go-to code is set only when one came back.
    if (entry != nullptr) entry->go_to = goTo;
}

std::uint8_t placeGoTo(std::optional<Location> const& location) {
    return location.has_value() ? kGoToLocation : kGoToNone;
}

}  // namespace

std::string ministerText(std::string_view text) { return core::format("{}{}", "Intelligence Minister: ", text); }

std::string evidenceText(std::string_view empireTitle) {
    return core::format(" Evidence points to the {}.", empireTitle);
}

void reportIntelOperation(TurnContext& context, IntelOperationReport const& report, Random& random) {
    IntelProject const& project = *report.project;
    if (context.state->findEmpire(report.actor) != nullptr) {
        std::vector<std::string> const& sources = project.sourceMessages;
        std::string text;
        if (sources.empty()) {
            text = report.fallbackForActor;
        } else {
            // A single message is taken without a draw; with three, below(3) gives index 0, 1 or
            // 2.
            std::size_t const pick = sources.size() >= 2 ? static_cast<std::size_t>(random.below(sources.size())) : 0;
            text = fillEventText(sources[pick], report.texts);
        }
        // Extra lines follow the fallback text as well, and are added as they stand, without
        // placeholder filling.
        for (std::string const& line : report.extraLines) {
            text += '\n';
            text += line;
        }
        post(context, report.actor, project.name, text, report.location,
             report.defense ? std::string{kDefenderSubject} : project.sourcePicture,
             report.defense ? kGoToIntelligence : placeGoTo(report.location));
    }
    if (context.state->findEmpire(report.other) != nullptr) {
        std::string title{kReportTitle};
        std::string text;
        // This draw comes after the actor's. A null pick means the fallback, under the default
        // title.
        if (EventMessage const* const picked = pickEventMessage(project.targetMessages, random)) {
            if (!picked->title.empty()) title = fillEventText(picked->title, report.texts);
            text = fillEventText(picked->text, report.texts);
        } else {
            text = report.fallbackForOther;
        }
        // Added after either text, so the evidence survives the fallback.
        text += report.extraForOther;
        post(context, report.other, std::move(title), text, report.location, project.targetPicture,
             report.defense ? kGoToNone : placeGoTo(report.location));
    }
}

void reportIntelFailure(TurnContext& context, EmpireId empire, IntelProject const& project, std::string_view reason,
                        std::optional<Location> location) {
    post(context, empire, project.name, core::format("The operation failed: {}.", reason), location,
         project.sourcePicture, kGoToNone);
}

}  // namespace vastrel::game
