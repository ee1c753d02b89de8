#pragma once
// The Help window: the in-game reference of the data set, ten topics of
// what the current empire knows with the details of the chosen entry.

#include "client/classic/kit/screen.h"
#include "client/classic/reports/help_detail.h"
#include "client/classic/windows/help/help_entries.h"
#include "client/classic/windows/help/weapons_report.h"
#include "client/classic/windows/parts/item_report.h"

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace vastrel::client::classic {

class Dialog;

class HelpScreen final : public Screen {
public:
    explicit HelpScreen(HelpOpening const& opening);
    ~HelpScreen() override;

    bool draw(UiContext& ui) override;

    int topic = 0;
    std::array<HelpItem, kHelpTopicCount> selection{};
    std::array<char, 64> findText{};  // shared by all topics
    std::int32_t requestedIndex = -1;
    bool selectPending = false;
    bool scrollPending = false;
    HelpDetail detail;  // its detailY: the running line of the details pane
    ItemReport itemReport;

    // The weapons report, the window's second mode; the topics' state
    // stays as it was while it is shown.
    bool weaponsMode = false;
    std::int32_t weaponTypeFilter = 0;      // 0 every weapon, else a weapon type
    std::int32_t mountFilter = -1;          // the mount whose figures show; -1 none
    std::optional<std::uint32_t> hull;      // whose mounts the chooser offers
    std::vector<std::uint32_t> hullMounts;  // remade as the chooser opens
    bool onlyLatest = false;
    std::int32_t rangePage = 0;  // 0: ranges 1 to 10; 1: 11 to 20
    bool mountChooserPending = false;
    std::deque<ExportMessage> exportMessages;  // shown one box after another

private:
    // Each mode's window; true when its Close button closes it.
    bool drawTopics(UiContext& ui);
    bool drawWeaponsReport(UiContext& ui);
    void drawWeaponTable(UiContext& ui, Dialog const& dialog, std::vector<std::uint32_t> const& weapons);
    void drawWeaponButtons(UiContext& ui, Dialog& dialog);
    // What lies over the window in both modes: the item report, then the
    // export's message boxes.
    void drawOverlays(UiContext& ui);
    void drawExportMessages(UiContext& ui);
    void drawList(UiContext& ui, Dialog const& dialog, std::vector<HelpItem> const& entries,
                  std::vector<std::size_t> const& shown);
    void drawDetails(UiContext& ui, Dialog const& dialog);
    void drawMountDetails(UiContext& ui, std::uint32_t mount);
    void drawItemDetails(UiContext& ui, HelpItem const& item);
    void chooseTopic(int chosen);
};

}  // namespace vastrel::client::classic
