#pragma once
// The Create Design window (kind 2): one design put together from a hull
// (the size), a design type, a name, the components with their mounts and
// a picture, with its figures and the problems that keep it from being
// legal shown every frame, and made or changed through CreateDesign or
// EditDesign. The Designs window opens it for Create, Copy, Edit and
// Upgrade. The figures and problems are the engine's (game::designStats);
// the window keeps nothing between openings but what the empire keeps: its
// design types and the interface options design_to_hit, design_condensed
// and latest_components_only.

#include "client/classic/kit/screen.h"
#include "client/classic/windows/parts/item_report.h"
#include "client/classic/windows/parts/popups.h"
#include "client/classic/windows/parts/type_list.h"
#include "client/classic/windows/ships/ship_windows.h"
#include "game/model/design.h"
#include "game/names/model_names.h"
#include "game/queries/design_stats.h"
#include "ruleset/tables/hull.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {

class Dialog;

// The design names field's room, a terminating zero included.
inline constexpr std::size_t kDesignNameBuffer = 64;

class CreateDesignScreen final : public Screen {
public:
    explicit CreateDesignScreen(ScreenArgs args);
    bool draw(UiContext& ui) override;

    // The name without the spaces at its ends.
    [[nodiscard]] std::string trimmedName() const;

private:
    // A component or the hull pointed at or shown; `valid` marks one.
    struct Pointed {
        ItemRef item;
        bool valid = false;
    };
    // The picture names offered, first the hull's own (empty), with what
    // they were made for.
    struct PictureChoices {
        std::vector<std::string> names;
        std::int32_t hull = -1;
        bool hullChosen = false;
        bool valid = false;
    };

    void firstFrame(UiContext& ui);
    bool drawBody(UiContext& ui);
    void writeLessonRecord(UiContext& ui) const;
    void topRow(UiContext& ui, Dialog& dialog, game::DesignStats const* stats);
    void drawPicture(UiContext& ui, Dialog& dialog);
    bool refreshPictureChoices(UiContext& ui);
    void drawSizeBox(UiContext& ui, Dialog& dialog);
    void drawSizeList(UiContext& ui);
    void drawNameList(UiContext& ui);
    void drawPictureList(UiContext& ui);
    void pickHull(UiContext& ui, std::uint32_t picked);
    void dropHull(UiContext& ui);
    void drawTypeBox(UiContext& ui, Dialog& dialog);
    void drawNameBox(UiContext& ui, Dialog& dialog);
    void drawFigures(UiContext& ui, Dialog& dialog, game::DesignStats const* stats);
    void drawStrip(UiContext& ui, Dialog& dialog);
    void drawAvailable(UiContext& ui, Dialog& dialog, std::uint32_t listingHull);
    void drawWarnings(UiContext& ui, Dialog& dialog, std::vector<std::string> const& lines);
    void drawDetails(UiContext& ui, Dialog& dialog);
    void drawButtons(UiContext& ui, Dialog& dialog, std::uint32_t listingHull, bool hasWarnings);
    void drawPickers(UiContext& ui);
    void submit(UiContext& ui, bool hasWarnings);
    void setName(std::string_view name);
    [[nodiscard]] std::uint32_t listingHull(UiContext const& ui) const;
    [[nodiscard]] game::Hull const* chosenHull(UiContext const& ui) const;

    ScreenArgs args_;
    bool initialised_ = false;
    bool closeRequested_ = false;
    std::int32_t editedDesign_ = -1;
    game::VehicleType vehicleType_ = game::VehicleType::Ship;
    std::string title_ = "Ship Design";
    std::uint32_t hull_ = 0;
    bool hullChosen_ = false;
    bool sizePicked_ = false;
    std::string designType_;
    TypeList typeList_;
    std::array<char, kDesignNameBuffer> nameBuffer_{};
    std::vector<game::DesignEntry> entries_;
    std::int32_t strategy_ = 0;
    std::string picture_;
    PictureChoices pictureChoices_;
    Notice notice_;
    std::string groupFilter_;
    std::vector<std::string> groups_;
    std::int32_t mount_ = -1;
    std::vector<std::uint32_t> mounts_;
    bool condensed_ = false;
    bool onlyLatest_ = true;
    bool toHit_ = false;
    std::int32_t stripOffset_ = 0;
    float extraHeight_ = 0;
    Pointed details_;
    Pointed hovered_;
    std::vector<std::string> designNames_;
    ItemReport report_;
    bool openSizeList_ = false;
    // When a click in the size list picked the hull: the second click of a
    // double-click there lands on the component list the closed list
    // uncovers, and adds nothing.
    double sizePickedAt_ = -1.0e9;
    bool openNameList_ = false;
    bool openPictureList_ = false;
    bool openGroups_ = false;
    bool openMounts_ = false;
};

}  // namespace vastrel::client::classic
