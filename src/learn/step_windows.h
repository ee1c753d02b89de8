#pragma once
// The windows a tutorial step works in, where a lesson goes back to when a
// window holding what earlier steps set up was closed, where a kept tutorial
// resumes after its game is loaded again (no window is open then), and the
// fingerprint that tells whether a kept place still belongs to the lesson.
// Pure functions of a lesson and its steps.

#include "learn/condition.h"
#include "learn/condition_keys.h"
#include "learn/lesson.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace vastrel::learn {

// The windows named by the step's highlight, allow and show tags, each once,
// in the order first met; close buttons count too. A tag names a window by
// being "window:<id>" or by its part before its first colon being a window id.
// The views are into the step's tags or the window table.
[[nodiscard]] std::vector<std::string_view> windowsNamedByStep(Step const& step);
// As above, with the close buttons left out.
[[nodiscard]] bool stepNamesWindow(Step const& step, std::string_view window);
// Some highlighted or allowed tag opens the window.
[[nodiscard]] bool stepOpensWindow(Step const& step, std::string_view window);

// The keys that describe what is set up in a window that loses it when it
// closes (Create Design, the Combat Simulator, Communicate); empty for any
// other window.
[[nodiscard]] std::span<ConditionKey const> windowStateKeys(std::string_view window) noexcept;
// The step points into a window that keeps what is set up in it; the
// Simulator's Strategies button opens a window of its own and does not count.
[[nodiscard]] bool stepWorksInWindow(Step const& step, std::string_view window);
// Every key below the node watches the interface, not the game.
[[nodiscard]] bool usesOnlyWindowStateKeys(Condition const& condition);
// The node or one below it is a key among the codes.
[[nodiscard]] bool mentionsKeys(Condition const& condition, std::span<ConditionKey const> keys);

// The step to go back to when the window was closed during step `index`: the
// earliest step, in the run before it that only watches window state, whose
// condition is about what is set up in that window; `index` itself when there
// is none.
[[nodiscard]] std::size_t windowWorkStart(Lesson const& lesson, std::size_t index, std::string_view window);
// The step at which a tutorial kept at step `index` resumes: back over the
// steps that prepare its windows and to where the work in them began.
[[nodiscard]] std::size_t resumeStep(Lesson const& lesson, std::size_t index);
// FNV-1a 64 over the kind and each step's tags, keys and done condition;
// titles, texts and everything else of the lesson are left out.
[[nodiscard]] std::uint64_t lessonFingerprint(Lesson const& lesson);

}  // namespace vastrel::learn
