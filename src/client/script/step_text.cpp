/*
 * Writes a step back as the text of a script line. stepText chooses the form by the step's kind,
 * hands the pointer kinds to pointerText and passes the waits that carry a frame limit through
 * withLimit. Texts that must read back as one word go through quoteWord, while those of
 * wait-until, expect and log go in unchanged.
 */
#include "client/script/input_script.h"
#include "client/script/script_words.h"

#include "core/format.h"

namespace vastrel::client::script {
namespace {

std::string withLimit(std::string text, Step const& step) {
    // A default limit is left out: "wait-idle" stands for it, and a different limit of 90 gives
    // "wait-idle within 90".
    if (step.frameLimit != kDefaultFrameLimit) text += core::format(" within {}", step.frameLimit);
    return text;
}

std::string pointerText(Step const& step) {
    std::string text;
    switch (step.kind) {
    case StepKind::Click: text = "click " + targetText(step.target); break;
    case StepKind::DoubleClick: text = "double-click " + targetText(step.target); break;
    case StepKind::RightClick: text = "right-click " + targetText(step.target); break;
    case StepKind::MiddleClick: text = "middle-click " + targetText(step.target); break;
    case StepKind::Drag: text = "drag " + targetText(step.target) + " to " + targetText(step.to); break;
    case StepKind::Wheel: text = core::format("wheel {} by {}", targetText(step.target), step.amount); break;
    // stepText calls this for the six kinds above only.
    default: break;
    }
    // The condition closes the whole line, for a drag after both targets: "drag at 1,2 to at 3,4
    // if shown".
    if (step.ifShown) text += " if shown";
    return text;
}

}  // namespace

std::string stepText(Step const& step) {
    switch (step.kind) {
    case StepKind::Click:
    case StepKind::DoubleClick:
    case StepKind::RightClick:
    case StepKind::MiddleClick:
    case StepKind::Drag:
    case StepKind::Wheel: return pointerText(step);
    case StepKind::Key: return "key " + keyChordName(step.chord);
    case StepKind::Text: return "text " + quoteWord(step.text);
    case StepKind::Wait: return core::format("wait {}", step.amount);
    case StepKind::WaitStep: return withLimit(core::format("wait-step {}", step.amount), step);
    case StepKind::WaitTurn: return withLimit(core::format("wait-turn {}", step.amount), step);
    case StepKind::WaitUntil: return withLimit("wait-until " + step.text, step);
    case StepKind::Expect: return "expect " + step.text;
    case StepKind::ExpectScreen: return "expect screen " + quoteWord(step.text);
    case StepKind::ExpectWindow: return "expect window " + quoteWord(step.text);
    // Only the target's text is written here, without its kind word, occurrence or offset.
    case StepKind::ExpectHit: return "expect hit " + step.target.text + " " + step.text;
    case StepKind::Screenshot: return "screenshot " + quoteWord(step.text);
    case StepKind::Log: return "log " + step.text;
    case StepKind::Audit: return "audit";
    case StepKind::WaitIdle: return withLimit("wait-idle", step);
    case StepKind::CloseWindow: return withLimit("close-window " + quoteWord(step.text), step);
    }
    // A kind that matches no case gives an empty text.
    return {};
}

}  // namespace vastrel::client::script
