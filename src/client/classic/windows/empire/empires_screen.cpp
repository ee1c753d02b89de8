// The hub of diplomacy: the portraits of the empires the player's empire
// knows, four at a time, a column of facts under each chosen by the Treaty,
// Trade and Tariff tabs, the empire pages mods add, and the buttons to the
// other empire windows. Everything is read afresh every frame; the only
// command is the tab kept with the interface options, given on closing
// when it changed.
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/mod_ui/mod_interface.h"
#include "client/classic/mod_ui/mod_panels.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/empire/empire_facts.h"
#include "client/classic/windows/empire/empire_helpers.h"
#include "client/classic/windows/empire/empire_windows.h"
#include "client/textures/texture_cache.h"
#include "core/format.h"
#include "game/model/empire.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"

#include <imgui.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::client::classic {

namespace {

constexpr float kColumnWidth = 190;
// Unscaled; row multiplies it by the UI scale.
constexpr float kValueAt = 58;
constexpr ImVec4 kValueColour(0.90F, 0.92F, 0.97F, 1.0F);
constexpr ImVec4 kNoticeColour(1.0F, 0.55F, 0.35F, 1.0F);
constexpr ImVec4 kGoodColour(0.45F, 0.85F, 0.45F, 1.0F);
constexpr ImVec4 kBadColour(1.0F, 0.45F, 0.40F, 1.0F);
constexpr ImU32 kStripColour = IM_COL32(79, 101, 162, 255);
constexpr ImU32 kHighlightColour = IM_COL32(255, 208, 64, 255);
// facts uses a literal 4 for its page count, slot width and divider loop, so a change here has to
// be made there as well.
constexpr std::size_t kPerPage = 4;
constexpr char const* kModPagePrefix = "mod-page";

// Ranks treaties by the number behind each enumerator, so the answers depend on game::Treaty
// listing its values from weaker to stronger. Reordering that enum would change what the Trade tab
// says is shared.
bool atLeast(game::Treaty treaty, game::Treaty level) noexcept {
    return static_cast<std::uint8_t>(treaty) >= static_cast<std::uint8_t>(level);
}

// The value beside its label where it fits whole, else on the lines below:
// the columns are narrow and the client's font wider than the classic one.
void row(UiContext const& ui, char const* label, std::string_view value, ImVec4 colour) {
    ImGui::TextColored(kEmpireLabelColour, "%s", label);
    // Measured from the window's left edge, as SameLine expects, so the window's position is taken
    // off the label's. At scale 1 with a spacing of 8, a label ending at 40 leaves the value at
    // 58, and one ending at 60 pushes it to 68.
    float const at = std::max(kValueAt * ui.uiScale(), ImGui::GetItemRectMax().x - ImGui::GetWindowPos().x +
                                                           ImGui::GetStyle().ItemSpacing.x);
    float const room = ImGui::GetWindowContentRegionMax().x - at;
    // The end pointer is passed because a string_view need not end in a null. Without SameLine the
    // cursor is already on the next line, where a value too wide for the room begins.
    if (ImGui::CalcTextSize(value.data(), value.data() + value.size()).x <= room) ImGui::SameLine(at);
    wrappedText(value, colour);
}

// Returns a pointer into the viewer's own exchange list, or null when it has no entry for the
// other empire; column then leaves its figures at their starting values.
game::EmpireExchange const* exchangeWith(game::Empire const& viewer, game::EmpireId other) {
    for (game::EmpireExchange const& each : viewer.economy.exchanges) {
        if (each.empire == other) return &each;
    }
    return nullptr;
}

std::array<std::int64_t, 3> threeOf(game::Resources const& amounts) {
    return {amounts.minerals, amounts.organics, amounts.radioactives};
}

class EmpiresScreen final : public Screen {
public:
    // The request is kept as text because the declared pages are reached through the session,
    // which draw has. "mod-page:abc:Main" gives "abc:Main". The length test comes first so that
    // text[8] exists, and a bare "mod-page:" leaves an empty request, the same as none.
    explicit EmpiresScreen(ScreenArgs const& args) {
        std::string const& text = args.text;
        if (text.size() > 8 && text.starts_with(kModPagePrefix) && text[8] == ':') modRequest_ = text.substr(9);
    }

    // Returns whether the screen stays open. It gives up before drawing when there is no session
    // or the player's empire is not in the state, and portrait relies on that when it dereferences
    // the viewer without a test.
    bool draw(UiContext& ui) override {
        if (ui.session == nullptr) return false;
        ClassicSession& session = *ui.session;
        game::Empire const* const viewer = session.state.findEmpire(session.empire);
        if (viewer == nullptr) return false;
        // The stored tab is read once, since reading it in each frame would undo a click on a tab.
        // A stored number above 2 is brought down to 2, the last tab.
        if (!tabTaken_) {
            tabTaken_ = true;
            tab_ = std::min<std::int32_t>(viewer->interface_settings.empires_tab, 2);
        }
        std::vector<mods::EmpirePageDecl> const& pages = modInterface(*session.rules).declarations.empirePages;
        // The request is dropped after one look through the pages, found or not, so it cannot pull
        // the player back after a later click. Without a match the screen stays on the tab.
        if (!modRequest_.empty()) {
            for (std::size_t i = 0; i < pages.size(); ++i) {
                if (pages[i].mod + ":" + pages[i].name == modRequest_) {
                    modPage_ = i;
                    modShown_ = true;
                }
            }
            modRequest_.clear();
        }
        // Guards pages[modPage_] below, should the list of pages be shorter than when the page was
        // chosen.
        if (modShown_ && modPage_ >= pages.size()) modShown_ = false;

        Dialog dialog(ui, "Empires###empires", DialogSize::Standard, kColumnWidth);
        if (!dialog.visible) return dialog.keepOpen;
        ui.coverWindow();
        std::vector<game::EmpireId> const known = contactsOfCurrentEmpire(ui);
        dialog.content();
        if (modShown_) {
            std::vector<std::uint32_t> ids{static_cast<std::uint32_t>(session.empire.value)};
            for (game::EmpireId const id : known) ids.push_back(static_cast<std::uint32_t>(id.value));
            drawModEmpirePage(ui, pages[modPage_], ids);
        } else {
            // The group makes one item of everything facts draws, so the rectangle read after
            // EndGroup covers the whole area.
            ImGui::BeginGroup();
            facts(ui, *viewer, known);
            ImGui::EndGroup();
            ui.tagArea("empires:list", ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
        }
        dialog.buttons();
        // Runs after the content, so a tab or page pressed here shows from the next frame.
        buttons(ui, dialog, pages, !known.empty());
        bool const closed = dialog.closeButton();
        if (!closed && dialog.keepOpen) return true;
        // Compared with the stored number and not the limited one: a stored 7, shown as 2, is
        // written back as 2 even when no tab was pressed.
        if (viewer->interface_settings.empires_tab != tab_) {
            // The options are sent as a whole, so a copy of the current ones carries the other
            // settings through unchanged.
            game::InterfaceOptions changed = viewer->interface_settings;
            changed.empires_tab = static_cast<std::uint8_t>(tab_);
            (void)ui.setInterfaceOptions(changed);
        }
        return false;
    }

private:
    // Tabs and mod pages form one choice: a tab counts as selected only while no mod page is
    // shown, and pressing either kind sets modShown_ to match. A mod page leaves tab_ alone, so
    // closing from one still stores the last tab.
    void buttons(UiContext& ui, Dialog& dialog, std::vector<mods::EmpirePageDecl> const& pages, bool anyKnown) {
        static constexpr std::array<char const*, 3> kTabs{"Treaty", "Trade", "Tariff"};
        static constexpr std::array<char const*, 3> kTabTags{"treaty", "trade", "tariff"};
        for (std::int32_t i = 0; i < 3; ++i) {
            bool const selected = !modShown_ && tab_ == i;
            if (dialog.toggleButton(kTabs[static_cast<std::size_t>(i)], selected)) {
                tab_ = i;
                modShown_ = false;
            }
            ui.tagWindowItem(kTabTags[static_cast<std::size_t>(i)], selected);
        }
        if (pages.empty()) {
            dialog.emptySlot();
        } else {
            for (std::size_t i = 0; i < pages.size(); ++i) {
                std::string const title = modPageTitle(*ui.session->rules, pages[i]);
                // Two mods may give their pages the same title; the index keeps the buttons' ImGui
                // identities apart.
                ImGui::PushID(static_cast<int>(i));
                if (dialog.toggleButton(title, modShown_ && modPage_ == i)) {
                    modPage_ = i;
                    modShown_ = true;
                }
                ImGui::PopID();
            }
        }
        struct Opening {
            char const* label;
            ScreenId id;
            char const* tag;
        };
        for (Opening const& each : {Opening{"History", ScreenId::History, nullptr},
                                    Opening{"Treaty Grid", ScreenId::TreatyGrid, "treaty-grid"},
                                    Opening{"Intelligence", ScreenId::Intelligence, "intelligence"},
                                    Opening{"Borders", ScreenId::Borders, nullptr},
                                    Opening{"Scores", ScreenId::Scores, "scores"},
                                    Opening{"Victory Conditions", ScreenId::VictoryConditions, "victory-conditions"},
                                    Opening{"Comparisons", ScreenId::Comparisons, nullptr}}) {
            // Intelligence is the one window here that needs another empire to be known.
            bool const enabled = each.id != ScreenId::Intelligence || anyKnown;
            if (dialog.button(each.label, enabled) && enabled) ui.openScreen(each.id, ScreenArgs{});
            if (each.tag != nullptr) ui.tagWindowItem(each.tag);
        }
        dialog.emptySlot();
        if (dialog.button("Our Race")) {
            ScreenArgs args;
            args.empire = ui.session->empire.value;
            ui.openScreen(ScreenId::RaceReport, std::move(args));
        }
        ui.tagWindowItem("our-race");
    }

    // Lays the view out from top to bottom: count and hint, portrait strip, summary, columns.
    // Strip and columns are placed by absolute positions worked out from p, which keeps each
    // column under its portrait.
    void facts(UiContext& ui, game::Empire const& viewer, std::vector<game::EmpireId> const& known) {
        float const s = ui.uiScale();
        game::GameState const& state = ui.session->state;
        ImGui::TextColored(kEmpireLabelColour, "%zu Known Empires", known.size());
        ImGui::SameLine();
        {
            constexpr char const* kHint = "(click on a portrait to communicate with the empire)";
            ImGui::PushFont(nullptr, 10 * s);
            // Pushes the hint to the right edge, measured after PushFont because CalcTextSize uses
            // the current font. With no room to spare it simply follows the count.
            float const room = ImGui::GetContentRegionAvail().x - ImGui::CalcTextSize(kHint).x;
            if (room > 0) ImGui::SetCursorPosX(ImGui::GetCursorPosX() + room);
            ImGui::TextColored(kEmpireLabelColour, "%s", kHint);
            ImGui::PopFont();
        }
        // Rounds up: 4 empires make 1 page, 5 make 2, and none still makes 1, so that the clamp
        // below has a valid range. The clamp also brings page_ back when the list has become
        // shorter.
        auto const pages = static_cast<std::int32_t>(std::max<std::size_t>(1, (known.size() + 3) / 4));
        page_ = std::clamp(page_, 0, pages - 1);

        ImVec2 const p = ImGui::GetCursorScreenPos();
        float const width = ImGui::GetContentRegionAvail().x;
        float const height = 130 * s;
        float const arrow = 16 * s;
        // At scale 1 a width of 632 leaves 600 between the arrows, so a slot is 150 wide and its
        // 128 pixel portrait is set in by 11.
        float const slot = (width - 2 * arrow) / 4;
        ImDrawList* const list = ImGui::GetWindowDrawList();
        list->AddRect(p, ImVec2(p.x + width, p.y + height), kStripColour);
        for (int k = 0; k <= 4; ++k) {
            float const x = p.x + arrow + static_cast<float>(k) * slot;
            list->AddLine(ImVec2(x, p.y), ImVec2(x, p.y + height), kStripColour);
        }
        // Both arrows come before first is worked out, so this frame's portraits and columns
        // already belong to the new page.
        if (portraitArrow(ui, p, width, false, page_ > 0)) --page_;
        if (portraitArrow(ui, p, width, true, page_ + 1 < pages)) ++page_;
        auto const first = static_cast<std::size_t>(page_) * kPerPage;
        for (std::size_t i = 0; i < kPerPage && first + i < known.size(); ++i) {
            portrait(ui, known[first + i], ImVec2(p.x + arrow + static_cast<float>(i) * slot + (slot - 128 * s) / 2,
                                                  p.y + s),
                     static_cast<int>(first + i));
        }
        ImGui::SetCursorScreenPos(ImVec2(p.x, p.y + height + 4 * s));
        if (known.empty()) {
            // ImGui wants an item after a cursor move before the move counts towards the group's
            // size; this empty one serves when no columns follow.
            ImGui::Dummy(ImVec2(width, 0));
            return;
        }
        summary(ui, viewer);
        // Read after summary, whose height depends on the tab, and once for the whole row, since
        // each child moves the cursor.
        float const top = ImGui::GetCursorScreenPos().y;
        for (std::size_t w = 0; w < kPerPage && first + w < known.size(); ++w) {
            ImGui::SetCursorScreenPos(ImVec2(p.x + arrow + static_cast<float>(w) * slot + 3 * s, top));
            // The child's name is the same in each column, so the empire's index tells the windows
            // apart. EndChild stays out here because column returns early in several cases.
            ImGui::PushID(static_cast<int>(first + w));
            ImGui::BeginChild("##col", ImVec2(slot - 6 * s, 0), ImGuiChildFlags_None,
                              ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
            column(ui, state, viewer, known[first + w]);
            ImGui::EndChild();
            ImGui::PopID();
        }
    }

    // Lays an invisible button over the picture, so clicks and tooltip work even without a
    // texture. An empire missing from the state leaves its slot blank.
    static void portrait(UiContext& ui, game::EmpireId empire, ImVec2 at, int index) {
        float const s = ui.uiScale();
        game::GameState const& state = ui.session->state;
        game::Empire const* const them = state.findEmpire(empire);
        if (them == nullptr) return;
        ImVec2 const end(at.x + 128 * s, at.y + 128 * s);
        if (ui.textures != nullptr) {
            Picture const picture = ui.textures->racePortrait(them->race.style);
            if (!picture.empty()) {
                ImGui::GetWindowDrawList()->AddImage(static_cast<ImTextureID>(picture.texture), at, end,
                                                     ImVec2(picture.left, picture.top),
                                                     ImVec2(picture.right, picture.bottom));
            }
        }
        ImGui::SetCursorScreenPos(at);
        ImGui::PushID(index);
        ImGui::InvisibleButton("##portrait", ImVec2(128 * s, 128 * s),
                               ImGuiButtonFlags_MouseButtonLeft | ImGuiButtonFlags_MouseButtonRight);
        ImGui::PopID();
        if (!ImGui::IsItemHovered()) return;
        ImGui::GetWindowDrawList()->AddRect(at, end, kHighlightColour, 0, 0, 2);
        // An empire's number is also its place in relations; one beyond the end counts as having
        // no message sent.
        auto const slotOf = static_cast<std::size_t>(empire.value);
        game::Empire const& viewer = *state.findEmpire(ui.session->empire);
        bool const sent =
            slotOf < viewer.relations.size() && viewer.relations[slotOf].message_sent_this_turn != 0;
        ImGui::SetTooltip("%s", sent ? "Message sent this turn\nRight-click: Race Report"
                                     : "Left-click: Communicate\nRight-click: Race Report");
        ScreenArgs args;
        args.empire = empire.value;
        if (ImGui::IsMouseClicked(ImGuiMouseButton_Left) && !sent) ui.openScreen(ScreenId::Communicate, args);
        if (ImGui::IsMouseClicked(ImGuiMouseButton_Right)) ui.openScreen(ScreenId::RaceReport, args);
    }

    // The Treaty tab adds nothing here, so its columns start right under the strip.
    void summary(UiContext& ui, game::Empire const& viewer) const {
        float const s = ui.uiScale();
        if (tab_ == 1) {
            ui.heading("Trade income");
            ImGui::SameLine();
            ui.resourceAmounts(viewer.economy.trade, true);
            ImGui::SameLine(0, 18 * s);
            ImGui::TextColored(kEmpireLabelColour, "Research");
            ImGui::SameLine();
            std::int64_t const research = ui.session->rules->researchFromTrade(ui.session->state, viewer.id);
            ImGui::TextUnformatted(core::format("{}", research).c_str());
        } else if (tab_ == 2) {
            ui.heading("Tariffs in");
            ImGui::SameLine();
            ui.resourceAmounts(viewer.economy.tariffs_in, true);
            ImGui::SameLine(0, 18 * s);
            ui.heading("out");
            ImGui::SameLine();
            ui.resourceAmounts(viewer.economy.tariffs_out, true);
        }
    }

    // Fills one column inside the child window facts has opened. Name, leader and treaty come
    // first on each tab. An unknown empire, or one without a relation entry, leaves the column
    // empty.
    void column(UiContext& ui, game::GameState const& state, game::Empire const& viewer, game::EmpireId id) const {
        game::Empire const* const them = state.findEmpire(id);
        auto const index = static_cast<std::size_t>(id.value);
        if (them == nullptr || index >= viewer.relations.size()) return;
        game::Relation const& relation = viewer.relations[index];
        game::Rules const& rules = *ui.session->rules;
        auto const treaty = static_cast<game::Treaty>(relation.treaty);
        // A long name wraps at the column's edge.
        ImGui::PushTextWrapPos(0.0F);
        empireLabel(ui, id, true, false);
        ImGui::PopTextWrapPos();
        wrappedText(core::format("{} {}", them->leader_title, them->leader_name), kEmpireMutedColour);
        ImGui::Separator();
        std::string treatyLine(game::treatyName(treaty));
        if (std::string_view const side = dominanceText(relation); !side.empty()) {
            treatyLine += ' ';
            treatyLine += side;
        }
        row(ui, "Treaty", treatyLine, ImGui::ColorConvertU32ToFloat4(treatyColor(treaty)));
        std::uint32_t const percent = rules.tradePercent(state, viewer.id, id);
        std::int64_t const most = rules.settings.integer("Maximum Trade Percentage", 20);
        game::EmpireExchange const* const exchange = exchangeWith(viewer, id);
        if (tab_ == 0) {
            row(ui, "Trade", core::format("{}%", percent), kValueColour);
            // Mood is their feeling towards the player, so it is read from their relations at the
            // player's index; relation runs the other way. 50 is used when they have no such
            // entry.
            std::int32_t anger = 50;
            if (static_cast<std::size_t>(viewer.id.value) < them->relations.size()) {
                anger = them->relations[static_cast<std::size_t>(viewer.id.value)].anger;
            }
            std::string_view const mood = angerMoodName(anger);
            row(ui, "Mood", them->isHuman() ? std::string(mood) : core::format("{} ({})", mood, anger), kValueColour);
            if (std::string const offer = offerText(state, viewer.id, id); !offer.empty()) {
                wrappedText(offer, kNoticeColour);
            }
            row(ui, "Race", them->race.name, kValueColour);
            row(ui, "Player", them->isNeutral() ? "Neutral" : (them->isHuman() ? "Human" : "Computer"), kValueColour);
            if (treaty != game::Treaty::None) row(ui, "Since", gameDate(relation.treaty_turn), kValueColour);
            // A negative turn means no war so far, while turn 0 is a real date.
            row(ui, "Last war", relation.last_war_turn < 0 ? std::string("Never") : gameDate(relation.last_war_turn),
                kValueColour);
            if (std::int32_t const waiting = inboxCount(state, viewer.id, id); waiting > 0) {
                row(ui, "Inbox", core::format("{} waiting", waiting), kNoticeColour);
            }
        } else if (tab_ == 1) {
            ImGui::TextColored(kEmpireLabelColour, "Trade Amount");
            AmountFigures figures;
            // Zeroed first, so that without an exchange record both read as nothing traded.
            figures.research = 0;
            figures.intelligence = 0;
            if (exchange != nullptr) {
                figures.resources = threeOf(exchange->trade);
                figures.research = exchange->trade_research;
                figures.intelligence = exchange->trade_intelligence;
            }
            amountLines(ui, figures);
            row(ui, "Trade", core::format("{}% of {}%", percent, most), kValueColour);
            if (!atLeast(treaty, game::Treaty::TradeAlliance)) {
                row(ui, "Shares", "Nothing", kEmpireMutedColour);
                return;
            }
            std::string shares = "Resources";
            if (atLeast(treaty, game::Treaty::TradeAndResearchAlliance)) shares += ", research";
            // Research goes by rank, while intelligence and shared sight need exactly a
            // Partnership.
            if (treaty == game::Treaty::Partnership) shares += ", intelligence";
            row(ui, "Shares", shares, kGoodColour);
            if (static_cast<std::int64_t>(percent) < most) row(ui, "Growth", "+1% per turn", kEmpireMutedColour);
            if (treaty == game::Treaty::Partnership) row(ui, "Sight", "Shared", kGoodColour);
            if (atLeast(treaty, game::Treaty::MilitaryAlliance)) row(ui, "Supply", "Our ships may resupply", kGoodColour);
        } else {
            AmountFigures figures;
            bool received = false;
            if (exchange != nullptr) {
                std::array<std::int64_t, 3> const in = threeOf(exchange->tariffs_in);
                // One direction is shown. Incoming amounts of 0, 5 and 0 count as received; if
                // none is above zero, the outgoing ones are shown under "Tariff Given", the
                // heading an empire without an exchange record also gets.
                received = std::any_of(in.begin(), in.end(), [](std::int64_t amount) { return amount > 0; });
                figures.resources = received ? in : threeOf(exchange->tariffs_out);
            }
            ImGui::TextColored(kEmpireLabelColour, "%s", received ? "Tariff Received" : "Tariff Given");
            amountLines(ui, figures);
            if (treaty != game::Treaty::Subjugation && treaty != game::Treaty::Protectorate) {
                row(ui, "Tariff", "None", kEmpireMutedColour);
                return;
            }
            std::int64_t const share = rules.settings.integer(treaty == game::Treaty::Subjugation
                                                                  ? "Treaty Subjugated Resource Percentage"
                                                                  : "Treaty Protectorate Resource Percentage",
                                                              0);
            // A setting of 30 reads "They pay us 30%"; a missing one, or one below 1, falls back
            // to "a share" instead of showing 0%.
            std::string const shareText = share >= 1 ? core::format("{}%", share) : std::string("a share");
            // The flag is in the player's own relation entry, so nonzero means that the player is
            // the side being paid.
            if (relation.dominant != 0) {
                row(ui, "Tariff", "They pay us " + shareText, kGoodColour);
            } else {
                row(ui, "Tariff", "We pay them " + shareText, kBadColour);
            }
            row(ui, "Of", "Resources produced", kEmpireMutedColour);
        }
    }

    // 0 is Treaty, 1 Trade and 2 Tariff: the order of kTabs and of the branches in summary and
    // column.
    std::int32_t tab_ = 0;
    bool tabTaken_ = false;
    std::int32_t page_ = 0;
    // Has a meaning only while modShown_ is set.
    std::size_t modPage_ = 0;
    bool modShown_ = false;
    std::string modRequest_;
};

}  // namespace

std::unique_ptr<Screen> makeEmpiresScreen(ScreenId, ScreenArgs args) { return std::make_unique<EmpiresScreen>(args); }

}  // namespace vastrel::client::classic
