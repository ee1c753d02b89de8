#pragma once
// The Help window: the in-game reference of the data set, ten topics of
// what the current empire knows with the details of the chosen entry.

#include "client/classic/kit/screen.h"
#include "client/classic/reports/help_detail.h"
#include "client/classic/windows/help/help_entries.h"
#include "client/classic/windows/parts/item_report.h"

#include <array>
#include <cstdint>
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
    // Asked for by the opening text; the weapons report is not drawn yet,
    // so the window shows its topics meanwhile.
    bool weaponsMode = false;
    std::optional<std::uint32_t> weaponsHull;

private:
    void drawList(UiContext& ui, Dialog const& dialog, std::vector<HelpItem> const& entries,
                  std::vector<std::size_t> const& shown);
    void drawDetails(UiContext& ui, Dialog const& dialog);
    void drawMountDetails(UiContext& ui, std::uint32_t mount);
    void drawItemDetails(UiContext& ui, HelpItem const& item);
    void chooseTopic(int chosen);
};

}  // namespace vastrel::client::classic
