#include "client/script/input_script.h"
#include "client/script/script_words.h"

#include "core/format.h"

namespace vastrel::client::script {
namespace {

std::string withLimit(std::string text, Step const& step) {
    if (step.frameLimit != kDefaultFrameLimit) text += core::format(" within {}", step.frameLimit);
    return text;
}

}  // namespace

std::string stepText(Step const& step) {
    switch (step.kind) {
    case StepKind::Click: return "click " + targetText(step.target);
    case StepKind::DoubleClick: return "double-click " + targetText(step.target);
    case StepKind::RightClick: return "right-click " + targetText(step.target);
    case StepKind::MiddleClick: return "middle-click " + targetText(step.target);
    case StepKind::Drag: return "drag " + targetText(step.target) + " to " + targetText(step.to);
    case StepKind::Wheel: return core::format("wheel {} by {}", targetText(step.target), step.amount);
    case StepKind::Key: return "key " + keyChordName(step.chord);
    case StepKind::Text: return "text " + quoteWord(step.text);
    case StepKind::Wait: return core::format("wait {}", step.amount);
    case StepKind::WaitStep: return withLimit(core::format("wait-step {}", step.amount), step);
    case StepKind::WaitTurn: return withLimit(core::format("wait-turn {}", step.amount), step);
    case StepKind::WaitUntil: return withLimit("wait-until " + step.text, step);
    case StepKind::Expect: return "expect " + step.text;
    case StepKind::ExpectScreen: return "expect screen " + quoteWord(step.text);
    case StepKind::ExpectWindow: return "expect window " + quoteWord(step.text);
    case StepKind::ExpectHit: return "expect hit " + step.target.text + " " + step.text;
    case StepKind::Screenshot: return "screenshot " + quoteWord(step.text);
    case StepKind::Log: return "log " + step.text;
    case StepKind::Audit: return "audit";
    }
    return {};
}

}  // namespace vastrel::client::script
