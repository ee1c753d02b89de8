/*
 * Turns the rules' figures, the report's filter and page, and the export's results into finished
 * texts, so the drawing code only has to place them. Nothing here keeps state between calls. The
 * cells and the summary both count ranges from firstRangeOf, which keeps the line above the table
 * in step with its columns.
 */
#include "client/classic/windows/help/weapons_report.h"

#include "client/classic/reports/item_texts.h"
#include "core/format.h"
#include "core/text_encoding.h"
#include "game/model/design.h"
#include "game/rules/rules.h"

namespace vastrel::client::classic {

std::string damageCell(game::Rules const& rules, std::uint32_t component, std::int32_t mount, std::int32_t range) {
    std::int32_t const damage = rules.weaponDamage(game::DesignEntry{static_cast<std::int32_t>(component), mount}, range);
    return damage < 1 ? std::string("-") : core::format("{}", damage);
}

std::string_view weaponsHeading(std::int32_t typeFilter) noexcept {
    // Filter 0 stands for no type at all, so it is answered here and never reaches weaponTypeName.
    return typeFilter == 0 ? std::string_view("All weapons") : weaponTypeName(typeFilter);
}

std::string weaponsSummary(std::size_t known, std::string_view mountName, std::int32_t page) {
    std::int32_t const first = firstRangeOf(page);
    // The last range is inclusive: page 1 starts at 11 and ends at 11 + 10 - 1 = 20.
    return core::format("- {} known, {}, damage at ranges {} to {}. Right-click a weapon for its report.", known,
                        mountName, first, first + kRangesPerPage - 1);
}

std::vector<ExportMessage> exportMessagesOf(std::span<ExportResult const> results) {
    std::vector<ExportMessage> messages;
    messages.reserve(results.size());
    for (ExportResult const& result : results) {
        // The message is shown by Dear ImGui, which expects UTF-8.
        std::string const path = core::pathToUtf8(result.path);
        if (result.written) {
            messages.push_back({"Export Successful", core::format("Exported to {}.", path)});
        } else {
            messages.push_back({"Export Failed", core::format("The file \"{}\" could not be exported.", path)});
        }
    }
    return messages;
}

}  // namespace vastrel::client::classic
