/*
 * Works in two steps: planStatusBar turns the session and the layout into lists of texts, icons
 * and tag areas in classic pixels, and drawStatusBar scales these to the screen and draws them.
 * The plan stays in the owner's StatusBarKept until one of the values stored beside it differs,
 * while texts are measured and regions declared anew on each call. The order of the texts matters,
 * because the draw loop carries the end of one text on to the next and looks one text ahead.
 */
#include "client/classic/main_window/status_bar.h"

#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/fitted_text.h"
#include "client/classic/kit/small_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/main_window/panel_geometry.h"
#include "client/classic/session/classic_session.h"
#include "client/input/hit_test.h"
#include "client/textures/texture_cache.h"
#include "core/format.h"
#include "game/diplomacy/event_texts.h"
#include "game/model/empire.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>

namespace vastrel::client::classic {
namespace {

constexpr float kTextY = 12;
constexpr float kFontSize = 13;
// The name starts at 47 and may run to 227, which leaves 4 pixels before the leader at 231.
constexpr float kEmpireWidth = 180;
constexpr ImU32 kWhite = IM_COL32(255, 255, 255, 255);
constexpr ImU32 kWaitingColor = IM_COL32(255, 204, 77, 255);

struct Store {
    std::string_view tag;
    ImU32 colour;
    std::int32_t icon;
};
// In column order: entry i shows amounts[i], and its icon stands at statusColumns[i + 1], column 0
// being the date's. Moving an entry means moving its amount and its column too.
constexpr std::array<Store, 3> kStores = {{
    {"status:minerals", kMineralsColor, 2},
    {"status:organics", kOrganicsColor, 3},
    {"status:radioactives", kRadioactivesColor, 4},
}};

// Only an empire the state holds is shown: a hand-over or a game of
// computers leaves the session without one.
game::Empire const* currentEmpire(ClassicSession const* session) noexcept {
    // A negative id stands for no empire and is never looked up in the state.
    if (session == nullptr || session->empire.value < 0) return nullptr;
    return session->state.findEmpire(session->empire);
}

ClassicRect band(float left, float right) { return ClassicRect{left, 4, right, 26}; }

}  // namespace

StatusBarPlan planStatusBar(ClassicSession const* session, ClassicLayout const& layout, float visibleLeft,
                            float visibleRight) {
    // The fields and the columns count from this edge; only "Waiting..." is placed from the right
    // one.
    float const a = visibleLeft;
    std::array<float, 4> const& c = layout.statusColumns;
    StatusBarPlan plan;
    plan.dragBottom = layout.statusBar.bottom + 2;
    game::Empire const* const empire = currentEmpire(session);
    if (empire != nullptr) {
        plan.emblem = empire->race.style;
        plan.emblemAt = ClassicRect{a + 15, 8, a + 41, 26};
        plan.texts.push_back({"status:empire", game::empireTitle(*empire),
                              ClassicPoint{a + 47, kTextY}, kEmpireWidth, kWhite});
        // The room ends 4 pixels before the date column; the left edge cancels out. With that
        // column at 500 it is 500 - 4 - 231 = 265.
        plan.texts.push_back({"status:leader", core::format("{} {}", empire->leader_title, empire->leader_name),
                              ClassicPoint{a + 231, kTextY}, c[0] - 4 - 231, kWhite});
    }
    // Without a session turn 0 is dated, so the bar still has a date to show.
    std::int32_t const turn = session != nullptr ? session->state.turn : 0;
    plan.texts.push_back({"status:date", "Game Date", ClassicPoint{a + c[0], kTextY}, 0, kLabelColor});
    // The x given here is replaced in the draw loop by the end of the label, so this text must
    // directly follow the label in the list.
    StatusBarText date{"status:date", gameDate(turn), ClassicPoint{a + c[0], kTextY}, 0, kWhite};
    date.afterPrevious = true;
    plan.texts.push_back(std::move(date));
    if (empire != nullptr) {
        std::array<std::int64_t, 3> const amounts = {empire->stored.minerals, empire->stored.organics,
                                                     empire->stored.radioactives};
        for (std::size_t i = 0; i < kStores.size(); ++i) {
            // The figure ends 2 pixels before its icon. With columns at 600 and 700 the second
            // figure has 698 - 618 = 80 pixels, 618 being 2 past the first icon's end. The first
            // store's room of 0 means it is not fitted: the date before it gives way instead.
            float const x = a + c[i + 1];
            // A store after the first ends at its icon and starts clear of
            // the last store's icon: six digits in a wide font shrink
            // rather than run under it.
            float const room = i == 0 ? 0 : (x - 2) - (a + c[i] + 16 + 2);
            StatusBarText amount{std::string(kStores[i].tag), core::format("{}", amounts[i]),
                                 ClassicPoint{x - 2, kTextY}, room, kStores[i].colour};
            amount.alignRight = true;
            plan.texts.push_back(std::move(amount));
            plan.icons.push_back({kStores[i].icon, ClassicRect{x, 9, x + 16, 25}});
        }
        // An empire was found, so the session cannot be null here.
        if (session->turnOver && !layout.small) {
            plan.texts.push_back({"status:waiting", "Waiting...", ClassicPoint{visibleRight - 164, kTextY}, 0,
                                  kWaitingColor});
        }
        plan.tags.push_back({"status:empire", band(a + 12, a + 226)});
        plan.tags.push_back({"status:leader", band(a + 228, a + c[0] - 4)});
    }
    plan.tags.push_back({"status:date", band(a + c[0] - 2, a + c[1] - 70)});
    if (empire != nullptr) {
        plan.tags.push_back({"status:resources", band(a + c[1] - 66, a + c[3] + 18)});
        // These areas lie over the resources area, which runs from the start of the first to the
        // end of the last. Each reaches 2 pixels past its 16-pixel icon, hence the 18. The tag
        // names are views of string literals, so they outlive a kept plan.
        for (std::size_t i = 0; i < kStores.size(); ++i) {
            plan.tags.push_back({kStores[i].tag, band(a + c[i + 1] - 66, a + c[i + 1] + 18)});
        }
    }
    return plan;
}

void drawStatusBar(UiContext& ui, PanelGeometry const& geometry) {
    // A fresh StatusBarKept has planned false, which forces a new plan; its buffers are lost on
    // return.
    StatusBarKept kept;
    drawStatusBar(ui, geometry, kept);
}

void drawStatusBar(UiContext& ui, PanelGeometry const& geometry, StatusBarKept& kept) {
    ClassicLayout const& layout = geometry.layout != nullptr ? *geometry.layout : classicLayout(smallScreenLayout());
    ClassicSession const* const session = ui.session;
    std::uint64_t const serial = session != nullptr ? session->serial : 0;
    std::uint64_t const changeCounter = session != nullptr ? session->changeCounter : 0;
    std::int32_t const empire = session != nullptr ? session->empire.value : -1;
    bool const turnOver = session != nullptr && session->turnOver;
    // Whatever the plan reads must show up in one of these values, or the bar keeps its old
    // content. The session and layout are compared by address, so a layout altered in place would
    // not be noticed. The kept session pointer is never followed.
    if (!kept.planned || kept.session != session || kept.serial != serial || kept.changeCounter != changeCounter ||
        kept.empire != empire || kept.turnOver != turnOver || kept.layout != &layout ||
        kept.visibleLeft != geometry.visibleLeft || kept.visibleRight != geometry.visibleRight) {
        // The values are stored after the planning, so if planning throws, the old plan keeps the
        // values it was made from.
        kept.plan = planStatusBar(session, layout, geometry.visibleLeft, geometry.visibleRight);
        kept.session = session;
        kept.serial = serial;
        kept.changeCounter = changeCounter;
        kept.empire = empire;
        kept.turnOver = turnOver;
        kept.layout = &layout;
        kept.visibleLeft = geometry.visibleLeft;
        kept.visibleRight = geometry.visibleRight;
        kept.planned = true;
    }
    StatusBarPlan const& plan = kept.plan;
    Painter const painter = ui.painter();
    ImDrawList* const drawList = ImGui::GetBackgroundDrawList();
    ImFont* const font = ui.fonts != nullptr && ui.fonts->body != nullptr ? ui.fonts->body : ImGui::GetFont();
    float const u = painter.uiScale();
    float const size = kFontSize * u;
    auto at = [&painter](ClassicPoint point) { return painter.toScreen(point.x, point.y); };

    if (!plan.emblem.empty() && ui.textures != nullptr) {
        addPicture(drawList, ui.textures->raceEmblem(plan.emblem, true),
                   painter.toScreen(plan.emblemAt.left, plan.emblemAt.top),
                   painter.toScreen(plan.emblemAt.right, plan.emblemAt.bottom), kWhite);
    }
    // The strip spans the whole display, not just the visible classic area.
    float const stripBottom = painter.toScreen(0, plan.dragBottom).y;
    addDragRegion({0, 0}, {ImGui::GetIO().DisplaySize.x, stripBottom});

    float previousEnd = 0;
    for (std::size_t index = 0; index < plan.texts.size(); ++index) {
        StatusBarText const& text = plan.texts[index];
        ImVec2 position = at(text.at);
        // A text placed after the previous one stops a space short of a
        // right-aligned one after it (the date before the first store on
        // the small screen).
        if (text.afterPrevious && index + 1 < plan.texts.size() && plan.texts[index + 1].alignRight) {
            StatusBarText const& next = plan.texts[index + 1];
            // In screen pixels: with the label ending at 300, a space of 4 and a figure 50 wide
            // ending at 420, the date starts at 304, the figure at 370, and the date's room is 370
            // - 4 - 304 = 62. When no room is left the width passed on is still 1. Without an
            // empire no figure follows, and the date takes the plain path at the end of the loop.
            float const space = font->CalcTextSizeA(size, FLT_MAX, 0, " ").x;
            float const nextLeft =
                at(next.at).x -
                font->CalcTextSizeA(size, FLT_MAX, 0, next.text.data(), next.text.data() + next.text.size()).x;
            position.x = std::floor(previousEnd + space + 0.5f);
            float const room = nextLeft - space - position.x;
            FitResult& fitted = kept.fitted;
            drawFittedTextInto(fitted, painter, drawList, font, kFontSize, position, std::max(room, 1.0f),
                               text.colour, text.text, 0, 0, false);
            previousEnd = position.x + fitted.measured.x;
            continue;
        }
        if (text.width > 0 && text.alignRight) {
            // A store's figure: shrunk into its room, drawn as the plain
            // texts are (its tag area is the plan's).
            FitResult& fitted = kept.fitted;
            // The room is planned in classic pixels and has to be scaled, while the font size goes
            // in unscaled along with the painter.
            fitTextForPainterInto(fitted, painter, font, kFontSize, text.text, text.width * u, 0, false);
            ImVec2 const at(std::floor(position.x - fitted.measured.x + 0.5f), std::floor(position.y + 0.5f));
            // Size and text come from the fit, not from the plan, since fitting may have changed
            // both. This local position hides the lambda of the same name.
            drawList->AddText(font, fitted.fontSize, at, text.colour, fitted.text.data(),
                              fitted.text.data() + fitted.text.size());
            previousEnd = position.x;
            continue;
        }
        if (text.width > 0) {
            FitResult& fitted = kept.fitted;
            drawFittedTextInto(fitted, painter, drawList, font, kFontSize, position, text.width * u, text.colour,
                               text.text);
            // Cut, the pointer resting on it gets the whole text rather
            // than a drag of the window.
            if (fitted.cut) {
                addNoDragRegion({position.x, position.y},
                                {position.x + text.width * u, position.y + fitted.measured.y});
            }
            previousEnd = position.x + fitted.measured.x;
            continue;
        }
        // Texts of width 0 come here: the date label, the first store, "Waiting..." and a date
        // with no figure after it.
        ImVec2 const measured =
            font->CalcTextSizeA(size, FLT_MAX, 0, text.text.data(), text.text.data() + text.text.size());
        if (text.afterPrevious) position.x = previousEnd + font->CalcTextSizeA(size, FLT_MAX, 0, " ").x;
        // Rounding comes after the shift, so the left edge lands on a whole pixel: 420 - 50.4 =
        // 369.6 becomes 370.
        if (text.alignRight) position.x -= measured.x;
        position = ImVec2(std::floor(position.x + 0.5f), std::floor(position.y + 0.5f));
        drawList->AddText(font, size, position, text.colour, text.text.data(), text.text.data() + text.text.size());
        previousEnd = position.x + measured.x;
    }
    if (ui.textures != nullptr) {
        for (StatusBarIcon const& icon : plan.icons) {
            addPicture(drawList, ui.textures->generalIcon16(icon.icon), painter.toScreen(icon.at.left, icon.at.top),
                       painter.toScreen(icon.at.right, icon.at.bottom), kWhite);
        }
    }
    // Tagged even when there are no textures, so the fields can be found without their pictures.
    for (StatusBarTag const& tag : plan.tags) {
        ui.tagArea(tag.name, painter.toScreen(tag.area.left, tag.area.top),
                   painter.toScreen(tag.area.right, tag.area.bottom));
    }
}

}  // namespace vastrel::client::classic
