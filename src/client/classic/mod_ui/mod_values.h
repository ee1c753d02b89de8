#pragma once
// The values the mods' interface declarations show (panel rows, list
// columns, empire-page columns), asked of one process-wide values object
// kept for one version of one session's game, empire and rules: a still
// picture of the game costs no script work frame after frame. The panels,
// the empire pages and the list columns draw them with the pieces here.
// Main thread only, never locked.

#include "mods/ui_declarations.h"
#include "sdk/ui/ui_values.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {

class UiContext;

// What a value is about, by the view's kind name ("vehicle", "fleet",
// "object", "colony" by its planet's object id, "system", "design",
// "empire").
struct ModSubject {
    std::string kind;
    std::int64_t id = 0;

    friend bool operator==(ModSubject const&, ModSubject const&) = default;
};

// The windows' limits of the mods' interface scripts.
inline constexpr sdk::UiValues::Limits kModValueLimits{2'000'000, 40'000'000, 16 * 1024 * 1024};

// One answer per request, in order, from the values object of the
// context's session as it is now (made anew when the session, its state,
// its empire, its mods or its rules changed). Without a session every
// answer is empty.
[[nodiscard]] std::vector<sdk::UiValue> modValues(UiContext& ui, std::span<sdk::UiValueRequest const> requests);
// Whether the last modValues call, of any window, left values to a later
// frame.
[[nodiscard]] bool modValuesPending() noexcept;
// One list per subject, in subject order, of one answer per column, all
// asked in one batch.
[[nodiscard]] std::vector<std::vector<sdk::UiValue>> modValueGrid(UiContext& ui,
                                                                  std::span<mods::ColumnDecl const* const> columns,
                                                                  std::span<ModSubject const> subjects);
// How many values objects were made in this process, for checks that a
// still game makes no new one.
[[nodiscard]] std::size_t modValuesMade() noexcept;

}  // namespace vastrel::client::classic
