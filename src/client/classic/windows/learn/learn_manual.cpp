// The Manual page: the chapters and their sections down to level 2, each a
// target the host opens.
#include "client/classic/windows/learn/learn_lists.h"

#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/fitted_text.h"
#include "client/classic/kit/small_widgets.h"
#include "client/classic/windows/learn/learn_list_parts.h"
#include "client/classic/windows/learn/learning_content.h"
#include "learn/library.h"

#include <imgui.h>

namespace vastrel::client::classic {
namespace {

using namespace learn_lists;

// A chapter or section line; true when clicked. A cut title shows whole
// when hovered.
bool targetLine(std::string const& title, std::string_view idPart, bool selected) {
    // The width is what remains at the cursor, so an indented section is cut earlier than its
    // chapter.
    auto const [fitted, cut] = fitString(title, ImGui::GetContentRegionAvail().x);
    std::string label = fitted;
    // ImGui hides what follows "##" but still counts it in the item's ID, so two sections with the
    // same title stay distinct through their anchors.
    label += "##";
    label += idPart;
    bool const clicked = ImGui::Selectable(label.c_str(), selected);
    // Belongs right after the Selectable, whose hover state it goes by.
    tooltipIf(cut, title);
    return clicked;
}

}  // namespace

void LearnView::drawManual(Painter const& painter, LearnHost const& host) {
    painter.heading("Manual");
    // Null content and an empty manual share this message; the hint about the browser needs
    // content that names an original manual.
    if (host.content == nullptr || host.content->library.manualPages.empty()) {
        wrappedText("No manual pages are installed yet.", kGreyTextColor);
        if (host.content != nullptr && !host.content->originalManual.empty()) {
            wrappedText("The game's own manual opens in the browser with Original Manual.", kGreyTextColor);
        }
        return;
    }
    wrappedText("Click a chapter or section to read it.", kGreyTextColor);
    ImGui::Spacing();
    float const s = painter.uiScale();
    if (ImGui::BeginChild("##chapters", ImVec2(0, 0), ImGuiChildFlags_Borders)) {
        for (learn::ManualPage const& page : host.content->library.manualPages) {
            // Chapters all pass "page" as their id part, and anchors may recur between chapters,
            // so the slug on the ID stack separates them.
            ImGui::PushID(page.slug.data(), page.slug.data() + page.slug.size());
            if (targetLine(page.document.title, "page", manual == page.slug)) {
                // The selection is stored even when the host has no openManual. A bare slug marks
                // the chapter line; one with an anchor marks only the section.
                manual = page.slug;
                if (host.openManual) host.openManual(manual);
            }
            ImGui::Indent(18 * s);
            // Pushed after the chapter line, so that line keeps the normal text colour and only
            // the sections are grey.
            ImGui::PushStyleColor(ImGuiCol_Text, kGreyTextColor);
            for (learn::ManualSection const& section : page.sections) {
                if (section.level > 2) continue;
                // Slug "trade" and anchor "routes" give "trade#routes", the form openManual takes.
                std::string target = page.slug;
                target += '#';
                target += section.anchor;
                if (targetLine(section.title, section.anchor, manual == target)) {
                    // Moving is fine here: target is built anew for each section and not read
                    // again, and the host is given the stored copy.
                    manual = std::move(target);
                    if (host.openManual) host.openManual(manual);
                }
            }
            ImGui::PopStyleColor();
            ImGui::Unindent(18 * s);
            ImGui::PopID();
        }
    }
    ImGui::EndChild();
}

}  // namespace vastrel::client::classic
