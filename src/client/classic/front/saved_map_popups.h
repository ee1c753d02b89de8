#pragma once
// The Quadrant page's "Load Map" and "Save Map" popups and what their
// buttons do: opening one lists or names the maps, choosing a listed map
// puts it into the setup, Save writes the shown quadrant as the engine's map
// file and "Save for FC Saga" exports it as a classic one. The actions are
// plain functions giving the screen's notice, so that tests reach them
// without a window.

#include "client/classic/front/quadrant_page.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

class MenuWindow;
struct NewGameForm;

inline constexpr char const* kLoadMapPopup = "Load Map";
inline constexpr char const* kSaveMapPopup = "Save Map";
inline constexpr char const* kNoSavedMaps =
    "No saved maps yet. Save Map keeps the quadrant shown here for later games.";

// Lists the maps of the maps folder and the classic Maps folder, then opens
// the Load Map popup at the next frame.
void openLoadMap(game::Rules const& rules, QuadrantPageState& state);
// Names the map to save (the loaded map's name, else "Quadrant SEED") when
// no name was typed yet, then opens the Save Map popup at the next frame.
void openSaveMap(NewGameForm const& form, QuadrantPageState& state);

// A listed map chosen: into the setup with its notes ("Map NAME loaded."
// and the notes, an error when there are any), or the refusal as an error,
// the setup as it was.
[[nodiscard]] SetupNotice loadChosenMap(game::Rules const& rules, std::filesystem::path const& path, NewGameForm& form,
                                        QuadrantPageState& state);
// The shown quadrant (or the setup's map) written to `path` under the typed
// name; none when nothing is shown.
[[nodiscard]] std::optional<SetupNotice> saveShownMap(game::Rules const& rules, NewGameForm const& form,
                                                      QuadrantPageState const& state, std::filesystem::path const& path);
// The same map exported as a classic map file into `folder` under
// classicfile::fileNameFor of the typed name; `keySeed` makes the file's
// keys.
[[nodiscard]] std::optional<SetupNotice> exportShownMap(game::Rules const& rules, NewGameForm const& form,
                                                        QuadrantPageState const& state,
                                                        std::filesystem::path const& folder, std::uint64_t keySeed);

// The Load Map row of an entry: "NAME  (N systems, M starting points)" and
// ", Farcourt Saga map" for a classic file.
[[nodiscard]] std::string mapEntryText(MapEntry const& entry);

// Both popups for one frame, opening the one asked for; a notice when a
// button acted.
[[nodiscard]] std::optional<SetupNotice> drawMapPopups(MenuWindow const& window, game::Rules const& rules,
                                                       NewGameForm& form, QuadrantPageState& state);

}  // namespace vastrel::client::classic
