#pragma once
// The Galaxy Map window: the galaxy map view large, with its overlay tabs,
// names and distances, a legend, the Goto System list and the current
// empire's notes on systems. Opened with a callback it picks a destination
// instead: a click hands the system over and closes the window.

#include "client/classic/kit/screen.h"
#include "client/classic/windows/parts/galaxy_map_view.h"
#include "game/model/ids.h"

#include <functional>
#include <optional>
#include <string>

namespace vastrel::client::classic {

// The longest note the notes field takes and a note command sends.
inline constexpr std::size_t kSystemNoteBytes = 400;

class GalaxyMapScreen : public Screen {
public:
    // The args' location names the system shown (a selection ring in
    // picking mode only); their callback, when set, makes it pick: it is
    // handed the picked system at the centre sector.
    explicit GalaxyMapScreen(ScreenArgs args);

    bool draw(UiContext& ui) override;

    [[nodiscard]] bool picking() const noexcept { return static_cast<bool>(pickCallback_); }
    [[nodiscard]] std::optional<game::SystemId> hovered() const noexcept { return hovered_; }
    [[nodiscard]] bool notesOpen() const noexcept { return notesOpen_; }
    [[nodiscard]] game::SystemId notesSystem() const noexcept { return notesSystem_; }
    [[nodiscard]] std::string const& status() const noexcept { return status_; }
    // The notes popup's title, with the id that keeps it one popup whatever
    // the system.
    [[nodiscard]] std::string notesTitle(UiContext const& ui) const;
    // The map's options of this frame, as drawn.
    [[nodiscard]] GalaxyMapViewOptions mapOptions() const;

private:
    void loadOptions(UiContext const& ui);
    void clickedSystem(UiContext const& ui, game::SystemId system);
    void noteLine(UiContext const& ui);
    void legend(UiContext& ui, ImVec2 at) const;
    std::optional<game::SystemId> gotoPopup(UiContext& ui);
    void notesPopup(UiContext& ui);

    std::function<void(game::Location)> pickCallback_;
    std::optional<game::SystemId> selected_;
    std::optional<game::SystemId> hovered_;
    game::SystemId notesSystem_;
    bool notesOpen_ = false;
    std::string noteText_;
    std::string filter_;
    std::string status_;
    bool focusNote_ = false;
    bool openNotes_ = false;
    bool focusFilter_ = false;
    bool escapeSpent_ = false;  // this frame's Escape closed a popup
    bool optionsLoaded_ = false;
    GalaxyMapOverlay overlay_ = GalaxyMapOverlay::Presence;
    bool showDistances_ = false;
    bool pickShowDistances_ = false;
    bool showNames_ = false;
};

}  // namespace vastrel::client::classic
