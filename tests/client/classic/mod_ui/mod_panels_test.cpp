// The mods' values in the windows: one values object per version of the
// game, one batch per panel, page or list, and what the panels, the empire
// pages and the list columns draw of them, over a small generated game
// with the gauges test mods.
#include "client/classic/classic_imgui_context.h"
#include "client/classic/gauges_mod.h"

#include "client/classic/kit/ui_context.h"
#include "client/classic/mod_ui/mod_columns.h"
#include "client/classic/mod_ui/mod_interface.h"
#include "client/classic/mod_ui/mod_panels.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/settings/classic_settings.h"
#include "client/script/ui_items.h"
#include "core/format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <span>
#include <utility>
#include <stdexcept>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using Texts = std::vector<std::string>;

// The function's static is built on the first call and then handed to later fixtures, so the tests
// of one run share a single set of rules. What a test alters, such as the change counter or the
// empire, belongs to its session and not to these rules.
std::shared_ptr<game::Rules const> const& gaugesRules() {
    static std::shared_ptr<game::Rules const> const rules = testing::rulesWithGauges();
    return rules;
}

// GoogleTest builds a new object of this fixture for each test, so a test may alter the session,
// the empire or the mouse state without upsetting the next one. Item recording and the settings
// are global and outlive the object.
class ModPanels : public ::testing::Test {
protected:
    ModPanels() {
        (void)testing::sessionSettings();
        game::GameState state = testing::sampleGame({testing::kHuman, testing::kComputer, testing::kComputer}, true);
        // Both empire ids are read while the state is still here; two lines on it is moved into
        // the session and must not be read through this variable again.
        viewer = testing::firstOfKind(state, testing::kHuman);
        other = testing::firstOfKind(state, testing::kComputer);
        session = std::make_unique<ClassicSession>(gaugesRules(), std::move(state), viewer, SessionMode::Local);
        // The interface context holds a bare pointer to the session. Since ui is declared after
        // session, it is destroyed first and the pointer does not outlive its target.
        ui.session = session.get();
        context = testing::classicContext();
        ImGuiIO& io = ImGui::GetIO();
        // No platform backend runs in the tests, so the size ImGui needs for a frame is set by
        // hand. It also has to hold the 600 by 700 window of frame(), or widgets could be clipped.
        io.DisplaySize = ImVec2(1024, 768);
        // This tells ImGui that the renderer handles textures itself, so NewFrame does not ask for
        // a font atlas built beforehand. Nothing is really rendered; the tests read the recorded
        // items instead.
        io.BackendFlags |= ImGuiBackendFlags_RendererHasTextures;
        script::setItemRecording(true);
    }
    ~ModPanels() override {
        // Recording was switched on by the constructor for the whole process, so it is switched
        // off again here, before the context goes.
        script::setItemRecording(false);
        ImGui::DestroyContext(context);
    }

    // One frame drawing into a window at the top left; the texts of the
    // items it recorded of what the mods made.
    Texts frame(std::function<void()> const& draw) {
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(600, 700));
        ImGui::Begin("mods", nullptr, ImGuiWindowFlags_NoDecoration);
        draw();
        ImGui::End();
        ImGui::Render();
        script::beginItemFrame();  // what the frame recorded becomes readable
        // The texts are copied out, so a test may keep this result while it draws further frames.
        Texts texts;
        for (script::UiItem const* item : modItems()) texts.push_back(item->text);
        return texts;
    }

    // The last frame's items of what the mods made, as scripts find them.
    [[nodiscard]] static std::vector<script::UiItem const*> modItems(std::string_view prefix = "mod-") {
        // The result holds addresses of recorded items, not copies. A caller that draws another
        // frame must first copy what it still needs, as the click test of the columns does with
        // its rectangle.
        std::vector<script::UiItem const*> found;
        for (script::UiItem const& item : script::recordedItems()) {
            if (item.text.starts_with(prefix)) found.push_back(&item);
        }
        return found;
    }

    [[nodiscard]] static script::UiItem const* item(std::string_view text) {
        // The search runs over texts that start with "mod-", so a plain widget text such as
        // "Same##button" is not found here. Of several equal texts the first wins, and no match
        // gives null, which callers check before they use the rectangle.
        for (script::UiItem const* found : modItems()) {
            if (found->text == text) return found;
        }
        return nullptr;
    }

    // The texts the frame's widgets recorded for scripts.
    [[nodiscard]] static Texts drawnTexts() {
        Texts texts;
        // Tags and items are two separate recordings. Reading both means that a count of zero over
        // this list proves the text turned up in neither.
        for (script::UiItem const& item : script::recordedTags()) texts.push_back(item.text);
        for (script::UiItem const& item : script::recordedItems()) texts.push_back(item.text);
        return texts;
    }

    // The names keep the order modPanelsFor gives, so a comparison with a list checks the order as
    // well as the choice. The owner is an empire's number, or -1 for nobody.
    [[nodiscard]] std::vector<std::string> panelNames(mods::ReportKind report, std::int32_t owner) {
        std::vector<std::string> names;
        for (mods::PanelDecl const* panel : modPanelsFor(ui, report, owner)) names.push_back(panel->name);
        return names;
    }

    [[nodiscard]] mods::PanelDecl const& panel(std::string_view name) {
        // The search asks for ship panels as the viewer's own ship would get them, so panels
        // limited to one's own things are found too.
        for (mods::PanelDecl const* found : modPanelsFor(ui, mods::ReportKind::Ship, viewer.value)) {
            if (found->name == name) return *found;
        }
        // A reference cannot stand for "not found", so a missing panel throws, and GoogleTest
        // reports that as a failure of the running test.
        throw std::runtime_error("no panel");
    }

    [[nodiscard]] game::VehicleId ownShip() const { return testing::firstVehicleOf(session->state, viewer); }

    ImGuiContext* context = nullptr;
    game::EmpireId viewer;
    game::EmpireId other;
    std::unique_ptr<ClassicSession> session;
    UiContext ui;
};

TEST_F(ModPanels, OneValuesObjectServesAStillGameAndAChangeMakesANewOne) {
    mods::PanelDecl const& stats = panel("stats");
    std::int64_t const ship = ownShip().value;
    // The request points at the value inside the declared row, so stats has to stay alive as long
    // as asked is used. That row doubles the id of its subject: a vehicle numbered 7 gives "14".
    std::vector<sdk::UiValueRequest> const asked{{&stats.rows[1].value, "vehicle", ship}};
    std::vector<sdk::UiValue> first = modValues(ui, asked);
    // The counter runs on for the whole process, so the test notes its reading after the first
    // question and compares later readings with that, not with fixed numbers.
    std::size_t const made = modValuesMade();
    ASSERT_EQ(first.size(), 1U);
    EXPECT_EQ(first[0].text, std::to_string(ship * 2));
    EXPECT_FALSE(modValuesPending());
    (void)modValues(ui, asked);
    // The same question with nothing changed is answered by the object already there, so the count
    // stands still.
    EXPECT_EQ(modValuesMade(), made);

    // A new version of the state: while the runtime is held elsewhere the
    // new object can only say "..." and ask again.
    ++session->changeCounter;
    {
        // The hold lasts until the end of this block. The question after the block has to find the
        // runtime free again, so it must stay outside.
        testing::RuntimeHeldElsewhere held;
        std::vector<sdk::UiValue> waiting = modValues(ui, asked);
        EXPECT_EQ(modValuesMade(), made + 1);
        EXPECT_EQ(waiting[0].text, "...");
        EXPECT_TRUE(modValuesPending());
    }
    // The object made during the wait now gets its answer. The count stays at one above the first
    // reading, which shows that asking again fills the same object and does not make another.
    EXPECT_EQ(modValues(ui, asked)[0].text, std::to_string(ship * 2));
    EXPECT_FALSE(modValuesPending());
    EXPECT_EQ(modValuesMade(), made + 1);

    // Another empire at this computer, or no session at all.
    session->empire = other;
    (void)modValues(ui, asked);
    // The change counter was not touched this time; the different empire alone is enough for a new
    // object.
    EXPECT_EQ(modValuesMade(), made + 2);
    ui.session = nullptr;
    // Without a session there is still one value per request, an empty one, and no object is made
    // for it.
    EXPECT_TRUE(modValues(ui, asked)[0].empty);
    EXPECT_EQ(modValuesMade(), made + 2);
}

TEST_F(ModPanels, AGridIsOneBatchCutPerSubject) {
    mods::EmpirePageDecl const& page = modInterface(*session->rules).declarations.empirePages.at(0);
    std::vector<mods::ColumnDecl const*> const columns{&page.columns[0], &page.columns[1]};
    // Three empires by two columns make the six calls counted below.
    std::vector<ModSubject> const empires{{"empire", 0}, {"empire", 1}, {"empire", 2}};
    std::vector<std::vector<sdk::UiValue>> const grid = modValueGrid(ui, columns, empires);
    ASSERT_EQ(grid.size(), 3U);
    // The script counts its calls within one interpreter: six calls of one
    // batch count 1 to 6.
    std::set<std::string> counted;
    for (std::vector<sdk::UiValue> const& row : grid) {
        ASSERT_EQ(row.size(), 2U);
        // The first column shows the bare count and the second puts "#" before it. With the mark
        // cut off, both kinds fit into one set, so the test does not depend on the order in which
        // the script was called.
        counted.insert(row[0].text);
        ASSERT_EQ(row[1].text.substr(0, 1), "#");
        counted.insert(row[1].text.substr(1));
    }
    // Were each empire asked in a batch of its own, the counts would start over and give 1 and 2
    // three times, and the set would hold two entries instead of six.
    EXPECT_EQ(counted, (std::set<std::string>{"1", "2", "3", "4", "5", "6"}));
}

TEST_F(ModPanels, TheOwnerFilterKeepsPanelsForWhoseThingItIs) {
    using mods::ReportKind;
    struct Case {
        ReportKind report;
        std::int32_t owner;
        Texts shown;
    };
    // The owner column compares with the numbers of this session's empires, so the table is built
    // from them here and -1 stands for a thing nobody owns.
    std::int32_t const me = viewer.value;
    std::int32_t const them = other.value;
    Case const cases[] = {
        {ReportKind::Ship, me, {"stats", "faulty", "own"}},
        {ReportKind::Ship, them, {"stats", "faulty"}},  // "mine" on a foreign ship
        {ReportKind::Ship, -1, {"stats", "faulty"}},
        {ReportKind::Colony, me, {}},  // "others" on one's own colony
        {ReportKind::Colony, -1, {}},  // a planet without a colony
        {ReportKind::Colony, them, {"foreign"}},
        {ReportKind::Fleet, me, {}},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(panelNames(c.report, c.owner), c.shown)
            << mods::reportKindName(c.report) << " owned by " << c.owner;
    }
}

TEST_F(ModPanels, PanelsDrawRowsAndAFailingPanelOnlyItsErrorBox) {
    std::int64_t const ship = ownShip().value;
    std::string const name = session->state.findVehicle(ownShip())->name;
    // For one's own ship this gives stats, faulty and own in that order, so the failing panel
    // stands between two working ones.
    std::vector<mods::PanelDecl const*> const panels = modPanelsFor(ui, mods::ReportKind::Ship, viewer.value);
    ModSubject const subject{"vehicle", ship};
    Texts const tags = frame([&] { (void)drawModPanels(ui, panels, subject); });
    auto const has = [&](std::string const& text) { return std::find(tags.begin(), tags.end(), text) != tags.end(); };
    EXPECT_TRUE(has("mod-panel:Stats"));
    EXPECT_TRUE(has("mod-row:Name:" + name));
    EXPECT_TRUE(has(core::format("mod-row:Twice:{}", ship * 2)));
    // The box is checked in two parts: the panel's title with the mod's name at the start, and the
    // script's own message somewhere after it. The wording between them is left open.
    EXPECT_TRUE(std::any_of(tags.begin(), tags.end(), [](std::string const& t) {
        return t.starts_with("mod-error:Faulty (Gauges) failed: ") && t.find("no gauge here") != std::string::npos;
    }));
    // Neither heading, rows nor button of the failing panel.
    EXPECT_FALSE(has("mod-panel:Faulty"));
    // frame() returns just the texts starting with "mod-". Row labels and buttons are recorded
    // under other texts, so proving their absence needs the full list.
    Texts const drawn = drawnTexts();
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), "First"), 0);
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), "Boost##button"), 0);
    // The panel after the failing one draws, its label as written.
    EXPECT_TRUE(has("mod-panel:Own"));
    // This label is made of printf marks on purpose. Passed as a format string, "%s" and "%n"
    // would reach for arguments that are not there; it has to come out letter for letter.
    EXPECT_TRUE(has(core::format("mod-row:%s%n:{}", ship * 2)));
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), "%s%n"), 1);
}

TEST_F(ModPanels, ASecondPanelAndAnErrorBoxFollowAGap) {
    std::vector<mods::PanelDecl const*> const one{&panel("stats")};
    std::vector<mods::PanelDecl const*> const two{&panel("stats"), &panel("faulty")};
    std::vector<mods::PanelDecl const*> const three{&panel("stats"), &panel("own")};
    ModSubject const subject{"vehicle", ownShip().value};
    float end = 0;
    (void)frame([&] {
        (void)drawModPanels(ui, one, subject);
        // The cursor has to be read inside the frame, while the window is still open. frame() puts
        // the window at the same place each time, so this height can be compared with those of the
        // later frames.
        end = ImGui::GetCursorScreenPos().y;
    });
    float const gap = 6;  // the 4-pixel spacer, then the classic style's item spacing of 2
    (void)frame([&] { (void)drawModPanels(ui, two, subject); });
    std::vector<script::UiItem const*> const boxes = modItems("mod-error:Faulty");
    ASSERT_EQ(boxes.size(), 1U);
    // If the first panel ends at 100, the error box has to start at 106, the same distance as for
    // an ordinary second panel below.
    EXPECT_FLOAT_EQ(boxes[0]->rect.top, end + gap);
    (void)frame([&] { (void)drawModPanels(ui, three, subject); });
    ASSERT_NE(item("mod-panel:Own"), nullptr);
    EXPECT_FLOAT_EQ(item("mod-panel:Own")->rect.top, end + gap);
}

// A written label is translated as every other label is, under the
// panel's and the order's names.
TEST_F(ModPanels, AWrittenButtonLabelIsTranslated) {
    // The language is a global setting. The destructor puts English back even when panel() throws
    // or a check leaves the test early, so later tests do not read German labels.
    struct German {
        German() { classicSettings().language = "de"; }
        ~German() { classicSettings().language = "en"; }
    } const german;
    // Looked up after the language changed: the interface is made anew.
    mods::PanelDecl const& stats = panel("stats");
    game::Rules const& rules = *session->rules;
    // Both buttons are written "Same" in English. The third has a German text, while the fourth
    // has none and keeps its written label.
    EXPECT_EQ(modButtonLabel(rules, stats, stats.buttons[2]), "Gleich");
    EXPECT_EQ(modButtonLabel(rules, stats, stats.buttons[3]), "Same");
}

TEST_F(ModPanels, ButtonsAreLabelledByTheirOrdersAndToldApartByPlace) {
    mods::PanelDecl const& stats = panel("stats");
    game::Rules const& rules = *session->rules;
    Texts labels;
    for (mods::ButtonDecl const& button : stats.buttons) labels.push_back(modButtonLabel(rules, stats, button));
    // No label anywhere: the order's name; another mod's order: that mod's.
    EXPECT_EQ(labels, (Texts{"ping", "Fire Salvo", "Same", "Same"}));

    std::vector<mods::PanelDecl const*> const panels{&stats};
    ModSubject const subject{"vehicle", ownShip().value};
    (void)frame([&] { (void)drawModPanels(ui, panels, subject); });
    std::vector<script::UiItem> same;
    for (script::UiItem const& item : script::recordedItems()) {
        // Equal labels are recorded with equal texts, so the two buttons differ here just by their
        // place in the list.
        if (item.text == "Same##button") same.push_back(item);
    }
    ASSERT_EQ(same.size(), 2U);
    // The middle of the second button is the target. If both shared one ImGui id, a click here
    // could not be told from a click on the first.
    ImVec2 const at((same[1].rect.left + same[1].rect.right) / 2, (same[1].rect.top + same[1].rect.bottom) / 2);
    ImGuiIO& io = ImGui::GetIO();
    io.AddMousePosEvent(at.x, at.y);
    io.AddMouseButtonEvent(0, true);
    ModButtonClick click;
    (void)frame([&] { click = drawModPanels(ui, panels, subject); });
    // An ImGui button answers when the mouse is let go over it. The frame with the press therefore
    // reports nothing, and the release has to come in a frame of its own.
    EXPECT_FALSE(click.clicked);
    io.AddMouseButtonEvent(0, false);
    (void)frame([&] { click = drawModPanels(ui, panels, subject); });
    ASSERT_TRUE(click.clicked);
    EXPECT_EQ(click.modId, "gauges");
    EXPECT_EQ(click.order, "ping");
    EXPECT_EQ(click.label, "Same");
}

TEST_F(ModPanels, AnEmpirePageAsksOneGridAndNamesUnknownEmpiresWithAQuestionMark) {
    mods::EmpirePageDecl const& page = modInterface(*session->rules).declarations.empirePages.at(0);
    // The game has three empires, so number 40 belongs to none of them and stands for an unknown
    // one.
    std::vector<std::uint32_t> const empires{static_cast<std::uint32_t>(viewer.value),
                                             static_cast<std::uint32_t>(other.value), 40};
    Texts const tags = frame([&] { drawModEmpirePage(ui, page, empires); });
    Texts cells;
    for (std::string const& text : tags) {
        if (text.starts_with("mod-cell:")) cells.push_back(text);
    }
    // Three empires by two columns give six cells, row by row: 0 and 1 for the viewer, 2 and 3 for
    // the other empire, 4 and 5 for number 40.
    ASSERT_EQ(cells.size(), 6U);
    EXPECT_EQ(tags.front(), "mod-page:Ledger");
    std::string const mine = session->state.empires[static_cast<std::size_t>(viewer.value)].name;
    // The cells are compared by their start, since the count that follows depends on the order of
    // the script's calls.
    EXPECT_TRUE(cells[0].starts_with("mod-cell:" + mine + ":Count:")) << cells[0];
    EXPECT_TRUE(cells[1].starts_with("mod-cell:" + mine + ":Again:#")) << cells[1];
    EXPECT_TRUE(cells[4].starts_with("mod-cell:?:Count:")) << cells[4];
}

class ModColumns : public ModPanels {
protected:
    // The ship rows of the viewer's first two ships and of the first
    // fleet, if any.
    std::vector<ModListRow> shipRows() {
        std::vector<ModListRow> rows;
        // One row is made for each vehicle of the viewer. The vehicle's id becomes the subject, so
        // the scripts are asked about that very ship.
        for (game::VehicleId const id : testing::vehiclesOf(session->state, viewer)) {
            game::Vehicle const* const vehicle = session->state.findVehicle(id);
            rows.push_back(ModListRow{vehicle->name, {}, ModSubject{"vehicle", id.value}});
        }
        return rows;
    }

    ModListClick draw(std::span<ModListRow const> rows, mods::ListKind list = mods::ListKind::Ships) {
        // The click is filled in from inside the frame. The rows are a view of the caller's list,
        // which has to live until the frame is drawn.
        ModListClick click;
        (void)frame([&] { click = drawModColumnsTable(ui, "##shipsmods", rows, list, ImVec2(560, 400), 134); });
        return click;
    }

    // The frame's cells.
    [[nodiscard]] static Texts cells() {
        Texts texts;
        for (script::UiItem const* cell : modItems("mod-cell:")) texts.push_back(cell->text);
        return texts;
    }

    // A click of the button there: pressed on one frame,
    // let go on the next.
    std::pair<ModListClick, ModListClick> clickAt(ImVec2 at, int button, std::span<ModListRow const> rows) {
        // Three frames are drawn: one that just moves the mouse there, one with the button down
        // and one with it up. The first lets ImGui settle what lies under the mouse; its result is
        // dropped, and the other two are returned in order.
        ImGuiIO& io = ImGui::GetIO();
        io.AddMousePosEvent(at.x, at.y);
        (void)draw(rows);
        io.AddMouseButtonEvent(button, true);
        ModListClick const down = draw(rows);
        io.AddMouseButtonEvent(button, false);
        ModListClick const up = draw(rows);
        return {down, up};
    }
};

TEST_F(ModColumns, TwoModsColumnsComeInLoadOrder) {
    std::vector<std::string> labels;
    for (mods::ColumnDecl const* column : modColumns(ui, mods::ListKind::Ships)) labels.push_back(column->mod);
    // The list holds the mods' ids, not column titles. Sorted by name, "dials" would come first,
    // so this order shows that the names do not decide it.
    EXPECT_EQ(labels, (Texts{"gauges", "dials"}));
    EXPECT_TRUE(modColumns(ui, mods::ListKind::Designs).empty());
    EXPECT_EQ(modColumns(ui, mods::ListKind::Planets).size(), 3U);
}

TEST_F(ModColumns, RowsAskForTheirSubjectsAndCellsAreTagged) {
    std::vector<ModListRow> rows = shipRows();
    ASSERT_GE(rows.size(), 1U);
    // A game without fleets gives null here, and the fleet row and its check are then both left
    // out.
    game::Fleet const* const fleet = session->state.fleets.empty() ? nullptr : &session->state.fleets.front();
    if (fleet != nullptr) rows.push_back(ModListRow{"Fleet Row", {}, ModSubject{"fleet", fleet->id.value}});
    (void)draw(rows);
    Texts const drawn = cells();
    // Two mods add one ship column each, so each row gives two cells: three rows make six.
    ASSERT_EQ(drawn.size(), rows.size() * 2);
    EXPECT_EQ(drawn[0], core::format("mod-cell:{}:Twice:{}", rows[0].name, rows[0].subject.id * 2));
    // The second column shows the subject's name, which is why the row's name appears twice in
    // this text.
    EXPECT_EQ(drawn[1], core::format("mod-cell:{}:Dial:{}", rows[0].name, rows[0].name));
    if (fleet != nullptr) {
        // The fleet row was added last, so its first cell is the last but one: with six cells,
        // number 4.
        EXPECT_EQ(drawn[drawn.size() - 2], core::format("mod-cell:Fleet Row:Twice:{}", fleet->id.value * 2));
    }
}

TEST_F(ModColumns, ThreeColumnsMakeFiveTheFirstTwoAsDeclaredLessFour) {
    std::vector<ModListRow> const rows{{"Here", {}, ModSubject{"object", 0}}};
    (void)draw(rows, mods::ListKind::Planets);
    std::vector<script::UiItem const*> const found = modItems("mod-cell:Here:");
    ASSERT_EQ(found.size(), 3U);
    EXPECT_TRUE(found[0]->text.starts_with("mod-cell:Here:One:"));
    EXPECT_TRUE(found[1]->text.starts_with("mod-cell:Here:Two:"));
    EXPECT_TRUE(found[2]->text.starts_with("mod-cell:Here:Three:"));
    // Cell starts lie a column's width and its padding apart.
    float const spacing = 4 + 1;
    // The starts of the first two cells have to lie 51 pixels apart and the next two 71, give or
    // take 1.5.
    EXPECT_NEAR(found[1]->rect.left - found[0]->rect.left, 46 + spacing, 1.5);
    EXPECT_NEAR(found[2]->rect.left - found[1]->rect.left, 66 + spacing, 1.5);
}

TEST_F(ModColumns, ClicksOfRowsAndNoneOfTheHeader) {
    std::vector<ModListRow> const rows = shipRows();
    ASSERT_GE(rows.size(), 2U);
    (void)draw(rows);
    std::vector<script::UiItem const*> const seconds = modItems("mod-cell:" + rows[1].name + ":");
    ASSERT_FALSE(seconds.empty());
    // The rectangle is copied, because the frames drawn by clickAt replace the recording that
    // seconds points into.
    script::Rect const second = seconds.front()->rect;
    ImVec2 const cell((second.left + second.right) / 2, (second.top + second.bottom) / 2);
    // This height has to fall on the header. It is measured upwards from the second row, so a
    // change of row or header height needs this offset checked as well.
    float const headerY = second.top - 56;

    auto const [rightDown, rightUp] = clickAt(cell, 1, rows);
    // The right button is reported on the frame it goes down, the left one further below on the
    // frame it is let go. Rows count from 0, so 1 is the second row.
    EXPECT_EQ(rightDown.rightClicked, std::optional<std::size_t>(1));
    EXPECT_EQ(rightDown.hovered, std::optional<std::size_t>(1));
    EXPECT_FALSE(rightUp.clicked.has_value());

    auto const [leftDown, leftUp] = clickAt(cell, 0, rows);
    EXPECT_FALSE(leftDown.rightClicked.has_value());
    EXPECT_EQ(leftUp.clicked, std::optional<std::size_t>(1));
    EXPECT_EQ(leftUp.hovered, std::optional<std::size_t>(1));

    auto const [headDown, headUp] = clickAt(ImVec2(cell.x, headerY), 0, rows);
    // The test asks whether a value is there, not what it is, so a wrong report of row 0 would
    // fail it too.
    EXPECT_FALSE(headDown.clicked || headUp.clicked || headDown.rightClicked || headUp.rightClicked);
}

TEST_F(ModColumns, NoRowsShowsNothingAndAChangedStateWaitsForTheScripts) {
    EXPECT_FALSE(draw({}).hovered.has_value());
    EXPECT_TRUE(cells().empty());

    std::vector<ModListRow> const rows = shipRows();
    // Raising the counter stands for a new version of the game, so the values of earlier frames no
    // longer serve and have to be asked for anew.
    ++session->changeCounter;
    {
        testing::RuntimeHeldElsewhere held;
        (void)draw(rows);
        EXPECT_TRUE(modValuesPending());
        // The table is drawn in full while it waits: the cell keeps its place and tag and shows
        // "..." for the value.
        EXPECT_EQ(cells().front(), core::format("mod-cell:{}:Twice:...", rows[0].name));
    }
    (void)draw(rows);
    // Drawing the table again once the runtime is free is enough to get the values; the counter is
    // not raised a second time.
    EXPECT_FALSE(modValuesPending());
    EXPECT_EQ(cells().front(), core::format("mod-cell:{}:Twice:{}", rows[0].name, rows[0].subject.id * 2));
}

}  // namespace
}  // namespace vastrel::client::classic
