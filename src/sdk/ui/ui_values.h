#pragma once
// The texts of the cells the mods' interface declarations add to the
// windows (panel rows, list columns, empire-page columns), for one empire
// of one game state. Fields, mod data and abilities are read at once from
// the empire's own view; values the mods' ui/*.py functions work out are
// computed together, one fresh interpreter per batch on a worker of its
// own, and only when the script runtime is free at that moment: get() runs
// on the frame and never waits for it. Every answer, errors included, is
// kept for the life of the object, so the windows keep one per session,
// state version, empire and rules, and make a new one when any changes.

#include "mods/ui_declarations.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace vastrel::game {
class Rules;
struct GameState;
}  // namespace vastrel::game

namespace vastrel::mods {
struct Package;
}

namespace vastrel::sdk {

// One cell to fill: where it takes its value, and the thing it is shown
// for as the view names its kind ("vehicle", "fleet", "object", "colony",
// "system", "empire" or "design").
struct UiValueRequest {
    mods::ValueDecl const* source = nullptr;  // null: the cell shows nothing
    std::string kind;
    std::int64_t id = 0;
};

struct UiValue {
    std::string text;
    bool empty = false;     // nothing to show: no source, not worked out yet, or null
    std::string error;      // why the value could not be worked out
    std::string traceback;  // the Python traceback that goes with the error

    friend bool operator==(UiValue const&, UiValue const&) = default;
};

class UiValues {
public:
    struct Limits {
        std::int64_t valueBudget = 2'000'000;   // bytecodes of one value's call
        std::int64_t totalBudget = 40'000'000;  // of all value calls of a batch together
        std::int64_t heapBytes = 16 * 1024 * 1024;
    };

    // Nothing is read yet. Everything given must outlive the object; the
    // packages are the game's enabled mods in load order.
    UiValues(game::Rules const& rules, game::GameState const& state, std::uint32_t empire,
             std::span<mods::Package const> mods, Limits limits);
    ~UiValues();
    UiValues(UiValues const&) = delete;
    UiValues& operator=(UiValues const&) = delete;

    // One answer per request, in order. A Value source not worked out yet
    // answers "..." (empty) while the runtime is held elsewhere; busy() then
    // says so until a later call gets the runtime.
    [[nodiscard]] std::vector<UiValue> get(std::span<UiValueRequest const> requests);
    // Whether the last get() wanted script values it could not work out.
    [[nodiscard]] bool busy() const noexcept { return busy_; }

    // "{kind}|{mod}|{name}|{format}|{thing kind}|{id}": two requests with
    // one key share one answer. Empty for a request without a source.
    [[nodiscard]] static std::string key(UiValueRequest const& request);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    bool busy_ = false;
};

}  // namespace vastrel::sdk
