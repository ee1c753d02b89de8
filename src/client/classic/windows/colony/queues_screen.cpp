/*
 * Draws the window that lists an empire's construction queues and turns its clicks into commands,
 * stored options and other screens. On each frame draw() brings the cached rows up to date,
 * filters and sorts them into one list of indices, and hands that list to the summary, the row
 * list and the buttons, so the three agree on what is shown. The indices point into the cached
 * rows, so the rebuild has to come before them. The sort order lives in the empire's options and
 * is written on a head click, while the value column and the kinds filter stay in the screen until
 * it closes.
 */
#include "client/classic/windows/colony/queues_screen.h"

#include "client/app/no_boxes.h"
#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/fitted_text.h"
#include "client/classic/kit/list_widgets.h"
#include "client/classic/kit/message_boxes.h"
#include "client/classic/kit/small_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/reports/report_kit.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/colony/multi_add.h"
#include "client/classic/windows/parts/popups.h"
#include "client/classic/windows/parts/sort_history.h"
#include "client/classic/windows/parts/widget_colours.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"
#include "core/format.h"
#include "game/model/empire.h"
#include "game/model/vehicle.h"
#include "game/rules/rules.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <utility>

namespace vastrel::client::classic {
namespace {

// Dear ImGui builds the ID from the part starting at ###, so the words before it can change
// freely. A popup opens only when OpenPopup and the begin call get the same ID, which is why both
// use the constant.
constexpr char const* kTitle = "Construction Queues###queues";
constexpr char const* kPickTitle = "Select Planet###scrappick";
constexpr char const* kNoticeTitle = "Multi-Add###multiaddnotice";
constexpr char const* kNoticeText =
    "Shift+click the queues to add to first (an arrow marks each); Multi-Add then adds the same items to every one "
    "of them.";
// These sizes are unscaled units; the drawing code multiplies them by uiScale() to get pixels.
constexpr float kColumnWidth = 190;
constexpr float kContentWidth = 576;
// The list stands inside the content box, which ends 26 short of the
// button column of the 780 wide dialog: narrower than the content child,
// whose summary and map reach further.
constexpr float kListWidth = 780 - kColumnWidth - 26 - 15 - 2;
// The list clipper and drawRow both rely on this height: the picture fills a 36 by 36 square and
// the third queue label ends at 35.
constexpr float kRowHeight = 36;
constexpr float kPickStep = 20;
constexpr ImU32 kWhite = IM_COL32(255, 255, 255, 255);
constexpr ImU32 kYellow = IM_COL32(255, 255, 0, 255);
constexpr ImU32 kSeparator = IM_COL32(100, 126, 199, 255);
// Indexed by resource in the order minerals, organics, radioactives: blue, green, red. Callers of
// resourceAmountsAt must pass their amounts in that order.
constexpr std::array<ImU32, 3> kAmountColours{IM_COL32(70, 101, 204, 255), IM_COL32(0, 128, 0, 255),
                                              IM_COL32(255, 0, 0, 255)};

struct ValueButton {
    char const* label;
    char const* tag;
};
// drawButtons casts a button's place to a QueueValue and back, so the order here must follow that
// enum. Moving an entry would make its button show another column.
constexpr std::array<ValueButton, 5> kValueButtons{{{"Rate", "rate"},
                                                    {"Usage", "usage"},
                                                    {"Planet Value", "planet-value"},
                                                    {"Facilities", "facilities"},
                                                    {"Cargo", "cargo"}}};
// A button's place is its bit in shownKinds: "Ship SY" at place 2 has the mask 4, and all four
// switched on give 15.
constexpr std::array<char const*, 4> kKindButtons{"Ships", "Planets", "Ship SY", "Planet SY"};

// Null when no fonts are loaded. Callers may pass that on, as AddText then draws with ImGui's
// current font and textWidth measures with the same one.
ImFont* fontOf(UiContext const& ui, bool small) {
    if (ui.fonts == nullptr) return nullptr;
    return small ? ui.fonts->small : ui.fonts->body;
}

// The size is in pixels, already scaled. The huge maximum width and the wrap width of 0 measure
// the text as a single line that is neither cut nor wrapped.
float textWidth(ImFont* font, float size, std::string_view text) {
    ImFont* const used = font != nullptr ? font : ImGui::GetFont();
    return used->CalcTextSizeA(size, 1e9F, 0, text.data(), text.data() + text.size()).x;
}

// The end pointer is passed because a string_view need not end in a null character.
void text(ImDrawList* list, ImFont* font, float size, ImVec2 at, ImU32 colour, std::string_view shown) {
    list->AddText(font, size, at, colour, shown.data(), shown.data() + shown.size());
}

// The empire's options, when the session has the empire.
game::InterfaceOptions const* optionsOf(UiContext const& ui) {
    // The result points into the session's state, so code that wants to change an option copies
    // the whole struct and submits the copy.
    if (ui.session == nullptr) return nullptr;
    game::Empire const* const empire = ui.session->state.findEmpire(ui.session->empire);
    return empire == nullptr ? nullptr : &empire->interface_settings;
}

// Read from the options for each draw instead of being cached; without an empire a default
// SortSetting decides the order.
std::vector<std::int32_t> sortColumns(UiContext const& ui) {
    game::InterfaceOptions const* const options = optionsOf(ui);
    SortHistory const history{options == nullptr ? game::SortSetting{} : options->queues_sort};
    return history.columns(kQueueSortName);
}

}  // namespace

// Paints straight into the current window's draw list at a screen position, leaving ImGui's layout
// cursor alone. That lets drawRow use it on top of a row that has already been laid out.
void UiContext::resourceAmountsAt(ImVec2 point, std::array<std::int64_t, 3> const& amounts, std::string_view suffix,
                                  bool icons) {
    float const u = uiScale();
    float const size = 13 * u;
    ImFont* const font = fonts != nullptr ? fonts->body : nullptr;
    ImDrawList* const list = ImGui::GetWindowDrawList();
    float x = point.x;
    for (std::size_t i = 0; i < amounts.size(); ++i) {
        std::string const shown = core::format("{}{}", amounts[i], suffix);
        text(list, font, size, ImVec2(x, point.y), kAmountColours[i], shown);
        float const width = textWidth(font, size, shown);
        script::recordTag(shown, ImVec2(x, point.y), ImVec2(x + width, point.y + size));
        if (icons) {
            x += width + 1 * u;
            // The three resource icons are numbers 2, 3 and 4 of the general icons, hence the
            // offset.
            if (textures != nullptr) {
                addPicture(list, textures->generalIcon20(static_cast<std::int32_t>(i) + 2), ImVec2(x, point.y),
                           ImVec2(x + 14 * u, point.y + 14 * u), IM_COL32_WHITE);
            }
            // The step is taken even without textures, so the amounts keep the same places. An
            // amount 20 wide moves the next one on by 1 + 18 more, 39 in all at scale 1.
            x += 18 * u;
        } else {
            // Without icons the amounts stand in columns 44 apart, and a long one pushes the next
            // along: a width of 30 advances by 44, a width of 50 by 56.
            x += std::max(44 * u, width + 6 * u);
        }
    }
}

QueuesScreen::QueuesScreen(ScreenArgs const& /*args*/) {}

bool QueuesScreen::draw(UiContext& ui) {
    // The rest of the method dereferences the session, so without one just an empty dialog with
    // its close button is drawn. The return value tells whether the screen stays open.
    if (ui.session == nullptr) {
        Dialog dialog(ui, kTitle, DialogSize::Tall, kColumnWidth);
        if (!dialog.visible) return true;
        ui.coverWindow();
        dialog.content(15 + kContentWidth);
        dialog.buttons();
        return !dialog.closeButton();
    }
    // Has to run before the rows are filtered, since it sets the kinds and the value column the
    // filter uses.
    if (!optionsLoaded) firstFrame(ui);
    // Rows are gathered anew only when the session's change counter differs from the one they were
    // built at. Filtering and sorting below run on each frame, because a toggle or a head click
    // needs no new rows.
    if (ui.session->changeCounter != rowsVersion) rebuild(ui);
    // The report is shared with the code that carries out a Multi-Add. It is moved into the status
    // line and then reset, so that it is taken over once and does not overwrite later messages on
    // each frame.
    MultiAddReport& added = multiAddReport();
    if (!added.text.empty()) {
        status.text = std::move(added.text);
        status.error = added.error;
        added = MultiAddReport{};
    }

    Dialog dialog(ui, kTitle, DialogSize::Tall, kColumnWidth);
    if (!dialog.visible) return dialog.keepOpen;
    ui.coverWindow();
    // Worked out before the buttons are drawn, so a toggle pressed in drawButtons changes the list
    // on the next frame.
    std::vector<std::size_t> const visible = visibleQueueRows(rows, shownKinds, sortColumns(ui), valueColumn);
    dialog.content(15 + kContentWidth);
    drawSummary(ui, visible);
    drawList(ui, visible);
    dialog.buttons();
    drawButtons(ui, dialog, visible);
    if (dialog.closeButton()) dialog.keepOpen = false;
    report.draw(ui);
    // Drawn before the planet picker, so a planet selected there reaches this dialog's drawing one
    // frame later.
    scrapDialog.draw(ui, status);
    drawPlanetPicker(ui);
    drawNotice(ui);
    if (dialog.keepOpen) return true;
    storeOptions(ui);
    return false;
}

// The flag is set before the options are looked up, so there is a single attempt; with no empire
// the members keep their initial values. A stored tab beyond the last column is lowered to the
// last one, which keeps the cast within the enum.
void QueuesScreen::firstFrame(UiContext& ui) {
    optionsLoaded = true;
    if (game::InterfaceOptions const* const options = optionsOf(ui)) {
        valueColumn = static_cast<QueueValue>(std::min(options->queues_tab, kLastQueueValue));
        shownKinds = options->queues_shown;
    }
}

// Replaces the rows, which makes any earlier list of indices invalid. Tagged queues that are gone
// are dropped here as well, so that Multi-Add is not handed a queue that no longer exists. Storing
// the counter marks the rows as current.
void QueuesScreen::rebuild(UiContext const& ui) {
    ClassicSession const& session = *ui.session;
    QueueRows built = buildQueueRows(*session.rules, session.state, session.empire);
    rows = std::move(built.rows);
    summary = built.summary;
    dropVanishedQueues(session.state, session.empire, tagged);
    rowsVersion = session.changeCounter;
}

void QueuesScreen::drawSummary(UiContext& ui, std::vector<std::size_t> const& visible) {
    float const u = ui.uiScale();
    ImVec2 const origin = ImGui::GetWindowPos();
    // Turns unscaled positions within the content child into screen pixels.
    auto const at = [&](float x, float y) { return ImVec2(origin.x + x * u, origin.y + y * u); };
    ImDrawList* const list = ImGui::GetWindowDrawList();
    ImFont* const medium = ui.fonts != nullptr ? ui.fonts->medium : nullptr;
    ImFont* const body = fontOf(ui, false);
    // Labels fitted up to `right`: short of a count, or of the map.
    Painter const painter = ui.painter();
    auto const label = [&](float x, float y, std::string_view shown, float right) {
        (void)drawFittedText(painter, list, medium, 13, at(x, y), (right - x) * u, kLabelColor, shown, 0, 0, false);
    };

    // Ends at 286, 4 units short of the map that starts at 290.
    label(3, 5, "Resources Generated Per Turn", 286);
    ImGui::SetCursorPos(ImVec2(12 * u, 21 * u));
    ui.resourceAmounts(summary.generatedTotal, true);
    label(3, 37, "Construction Queue Usage Per Turn", 286);
    ImGui::SetCursorPos(ImVec2(12 * u, 53 * u));
    ui.resourceAmounts(summary.usageTotal, true);

    struct Count {
        float y;
        char const* name;
        std::int32_t value;
    };
    // The first count is the sum of the next two; queues on hold are counted separately.
    Count const counts[] = {{77, "Total Space Yards", summary.planetYards + summary.shipYards},
                            {93, "Total Planetary Space Yards", summary.planetYards},
                            {109, "Total Ship Space Yards", summary.shipYards},
                            {125, "Number Of Queues On Hold", summary.queuesOnHold}};
    for (Count const& count : counts) {
        std::string const number = std::to_string(count.value);
        float const width = textWidth(body, 13 * u, number);
        // The number is right-aligned at 274 and its name is fitted into what is left, with a gap
        // of 4. The width is in pixels, so it is divided by the scale first: a number 28 pixels
        // wide at scale 2 takes 14 units and the name ends at 256.
        label(3, count.y, count.name, 274 - (width / u) - 4);
        ImVec2 const where = at(274, count.y);
        text(list, body, 13 * u, ImVec2(where.x - width, where.y), kWhite, number);
        script::recordTag(core::format("{}: {}", count.name, number), ImVec2(where.x - width, where.y),
                          ImVec2(where.x, where.y + 13 * u));
    }
    text(list, fontOf(ui, true), 10 * u, at(3, 185), kLabelColor, "(click item to change its queue)");
    status.drawAt(ui, ImVec2(3, 160), 280);
    if (!status.text.empty()) script::recordTag(status.text, at(3, 160), at(283, 175));

    ImGui::SetCursorPos(ImVec2(290 * u, 3 * u));
    // One flag per system, indexed by the system's id. Only queues in the visible list set it, so
    // the map follows the kind toggles; negative ids and ids past the end are skipped.
    std::vector<std::uint8_t> marked(ui.session->state.galaxy.systems.size(), 0);
    for (std::size_t const index : visible) {
        game::SystemId const system = rows[index].entry.location.system;
        if (system.value >= 0 && static_cast<std::size_t>(system.value) < marked.size()) {
            marked[static_cast<std::size_t>(system.value)] = 1;
        }
    }
    (void)ui.galaxyMiniMap("##map", ImVec2(262, 190), marked, mapSystem);
    // The list is drawn after the map, so the map has just used the system hovered in the previous
    // frame. Clearing it lets drawRow set it again, and nothing stays set once the pointer has
    // left the rows.
    mapSystem.reset();
}

void QueuesScreen::drawList(UiContext& ui, std::vector<std::size_t> const& visible) {
    float const u = ui.uiScale();
    ImGui::SetCursorPos(ImVec2(0, 197 * u));
    float const width = std::min(ImGui::GetContentRegionAvail().x, kListWidth * u);
    std::array<TableColumn, 3> const columns{TableColumn{"Name", 170, 0, true},
                                             TableColumn{queueValueHead(valueColumn), 150, 0, true},
                                             TableColumn{"Construction Queue", 0, 0, true}};
    std::int32_t const head = columnHeads(ui, "##queuehead", columns, width);
    // A negative result means no head was clicked. A click is pushed onto the saved sort history,
    // and the new order is read back from the options on a later frame, as this frame's indices
    // are already sorted.
    if (head >= 0) {
        if (game::InterfaceOptions const* const options = optionsOf(ui)) {
            game::InterfaceOptions changed = *options;
            SortHistory history{changed.queues_sort};
            changed.queues_sort = history.push(head, kQueueSortName).bytes;
            (void)ui.setInterfaceOptions(changed);
        }
    }
    // Offsets in pixels from the left of a row. drawRow takes [1] as the end of the names, [2] as
    // the start of the queue column and [3] as its end, so all of these must be present.
    std::vector<float> const edges = columnEdges(ui, columns, width);

    ImVec2 const listMin = ImGui::GetCursorScreenPos();
    ImVec2 const room(width, ImGui::GetContentRegionAvail().y);
    Painter const painter = ui.painter();
    // The clipper assumes rows exactly kRowHeight apart. Any vertical spacing would add up down
    // the list and put the rows out of step with the scroll position.
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(ImGui::GetStyle().ItemSpacing.x, 0));
    beginRows(painter, "##queuerows", room, kRowHeight);
    if (visible.empty()) {
        // Tells an empire without queues of the chosen kinds from a filter that lets nothing
        // through.
        char const* const empty = shownKinds != 0 ? "No queues of the shown kinds." : "Every toggle is off.";
        ImGui::TextColored(colony_colours::kNotice, "%s", empty);
        script::recordLastItem(empty);
    }
    // Only rows in view are laid out, so work per row, including hover and click handling, does
    // not grow with the number of queues.
    ImGuiListClipper clipper;
    clipper.Begin(static_cast<int>(visible.size()), kRowHeight * u);
    while (clipper.Step()) {
        for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) {
            drawRow(ui, rows[visible[static_cast<std::size_t>(i)]], edges);
        }
    }
    endRows(painter);
    ImGui::PopStyleVar();
    ui.tagArea("queues:list", listMin, ImVec2(listMin.x + room.x, listMin.y + room.y));
}

// One Selectable spans the whole row and takes the input; everything else is painted over it
// through the draw list and so needs no layout of its own. The row's ID keeps the "##row" items
// apart.
void QueuesScreen::drawRow(UiContext& ui, QueueRow const& row, std::vector<float> const& edges) {
    ClassicSession const& session = *ui.session;
    float const u = ui.uiScale();
    ImGui::PushID(row.rowId());
    ImVec2 const top = ImGui::GetCursorScreenPos();
    float const width = ImGui::GetContentRegionAvail().x;
    bool const pressed = ImGui::Selectable("##row", false, ImGuiSelectableFlags_None, ImVec2(width, kRowHeight * u));
    script::recordLastItem(core::format("{}##q{}", row.entry.name, row.rowId()));
    QueueRef const& ref = row.entry.ref;
    // IsItemHovered asks about the last item submitted, so no other ImGui item may come between
    // the Selectable and this test.
    if (ImGui::IsItemHovered()) {
        game::SystemId const system = row.entry.location.system;
        if (system.value >= 0) mapSystem = static_cast<std::uint32_t>(system.value);
        if (ImGui::IsMouseClicked(ImGuiMouseButton_Right)) {
            if (ref.isColony()) {
                report.showPlanet(ref.planet);
            } else {
                report.showVehicle(ref.vehicle);
            }
        }
    }
    if (pressed) {
        // Shift+click adds or removes the tag for Multi-Add, while a plain click opens the queue's
        // own screen. That screen gets the planet in one argument or the vehicle in another, never
        // both.
        if (ImGui::GetIO().KeyShift) {
            toggleTag(tagged, ref);
        } else {
            ScreenArgs args;
            if (ref.isColony()) {
                args.object = ref.planet.value;
            } else {
                args.vehicle = ref.vehicle.value;
            }
            ui.openScreen(ScreenId::SetQueue, std::move(args));
        }
    }

    ImDrawList* const list = ImGui::GetWindowDrawList();
    auto const at = [&](float x, float y) { return ImVec2(top.x + x * u, top.y + y * u); };
    ImFont* const body = fontOf(ui, false);
    ImFont* const small = fontOf(ui, true);
    float const nameEnd = edges[1];
    float const valueStart = edges[1];
    float const queueStart = edges[2];
    // The rows region is narrower than the head by its scroll bar.
    float const queueEnd = std::min(edges[3], width);

    // Name column.
    list->PushClipRect(top, ImVec2(top.x + nameEnd, top.y + kRowHeight * u), true);
    // Stays blank when the state does not have the planet or vehicle.
    Picture picture;
    if (ref.isColony()) {
        if (game::Object const* const object = session.state.findObject(ref.planet)) picture = objectPicture(ui, *object);
    } else if (game::Vehicle const* const vehicle = session.state.findVehicle(ref.vehicle)) {
        picture = vehiclePicture(ui, *vehicle);
    }
    addPicture(list, picture, at(0, 0), at(36, 36), IM_COL32_WHITE);
    bool const isTagged = std::find(tagged.begin(), tagged.end(), ref) != tagged.end();
    if (isTagged && ui.textures != nullptr) {
        addPicture(list, ui.textures->region("Pictures/Game/General.bmp", 203, 15, 13, 13, true), at(0, 0),
                   at(13, 13), IM_COL32_WHITE);
    }
    if (isTagged) script::recordTag(core::format("tagged:{}", row.entry.name), at(0, 0), at(13, 13));
    (void)drawFittedText(ui.painter(), list, body, 13, at(40, 3), nameEnd - (42 * u), kWhite, " " + row.entry.name, 0,
                         0, false);
    if (ui.textures != nullptr) {
        for (std::size_t i = 0; i < row.icons.size(); ++i) {
            // Icons are 20 wide and start right of the picture, so the third one covers 80 to 100.
            // The clip rectangle cuts off those that reach past the name column.
            float const x = 40 + 20 * static_cast<float>(i);
            addPicture(list, ui.textures->generalIcon20(static_cast<std::int32_t>(row.icons[i])), at(x, 15),
                       at(x + 20, 35), IM_COL32_WHITE);
        }
    }
    list->PopClipRect();

    // Value column.
    list->PushClipRect(ImVec2(top.x + valueStart, top.y), ImVec2(top.x + queueStart, top.y + kRowHeight * u), true);
    ImVec2 const valueAt(top.x + valueStart + 2 * u, top.y + 3 * u);
    auto const valueText = [&](std::string const& shown) {
        text(list, body, 13 * u, valueAt, kWhite, shown);
        script::recordTag(shown, valueAt, ImVec2(valueAt.x + textWidth(body, 13 * u, shown), valueAt.y + 13 * u));
    };
    // Planet Value and Facilities are filled in for planets alone; for other queues the column
    // stays empty, while Rate, Usage and Cargo are shown for every row.
    switch (valueColumn) {
    case QueueValue::Rate:
        ui.resourceAmountsAt(valueAt, {row.rate.minerals, row.rate.organics, row.rate.radioactives}, "", true);
        break;
    case QueueValue::Usage:
        ui.resourceAmountsAt(valueAt, {row.usage.minerals, row.usage.organics, row.usage.radioactives}, "", true);
        break;
    case QueueValue::PlanetValue:
        if (row.planet) {
            // With finite resources the values are plain amounts, otherwise percentages: 120 is
            // shown as "120" or as "120%".
            bool const finite = session.state.options.finite_resources;
            ui.resourceAmountsAt(valueAt, {row.values[0], row.values[1], row.values[2]}, finite ? "" : "%", false);
        }
        break;
    case QueueValue::Facilities:
        if (row.planet) valueText(core::format("{} / {}", row.facilities, row.maxFacilities));
        break;
    case QueueValue::Cargo: valueText(core::format("{} / {}", row.cargoUsed, row.cargoCapacity)); break;
    }
    if (!row.modeText.empty()) {
        text(list, small, 10 * u, ImVec2(top.x + valueStart + 10 * u, top.y + 17 * u), kYellow, row.modeText);
    }
    list->PopClipRect();

    // Construction Queue column.
    float const right = top.x + queueEnd - 2 * u;
    // The time is right-aligned and measured first, because the labels may only use the space it
    // leaves.
    float const timeWidth = textWidth(body, 13 * u, row.timeText);
    text(list, body, 13 * u, ImVec2(right - timeWidth, top.y + 3 * u), row.stuck ? kYellow : kWhite, row.timeText);
    if (!row.timeText.empty()) {
        script::recordTag(row.timeText, ImVec2(right - timeWidth, top.y + 3 * u), ImVec2(right, top.y + 16 * u));
    }
    float wider = timeWidth;
    if (row.repeat) {
        float const repeatWidth = textWidth(small, 10 * u, "(Repeat)");
        text(list, small, 10 * u, ImVec2(right - repeatWidth, top.y + 14 * u), kWhite, "(Repeat)");
        wider = std::max(wider, repeatWidth);
    }
    // Labels stop 4 units before the wider of the time and "(Repeat)". At scale 1, with the right
    // edge at 531 and widths of 40 and 45, they are cut at 482. The maximum keeps the clip
    // rectangle from turning inside out in a narrow column.
    float const clipRight = std::max(top.x + queueStart, right - wider - 4 * u);
    list->PushClipRect(ImVec2(top.x + queueStart, top.y), ImVec2(clipRight, top.y + kRowHeight * u), true);
    for (std::size_t i = 0; i < row.labels.size(); ++i) {
        // queueStart is in pixels and at() scales its arguments, so it is divided by the scale
        // first. Labels stand 12 apart, the third from 25 to 35; the clip rectangle hides any
        // below the row.
        ImVec2 const where = at((queueStart / u) + 2, 1 + 12 * static_cast<float>(i));
        text(list, small, 10 * u, where, kWhite, row.labels[i]);
    }
    list->PopClipRect();
    if (!row.labels.empty()) {
        script::recordTag(core::format("{}: {}", row.entry.name, row.labels.front()), at(queueStart / u, 0),
                          ImVec2(clipRight, top.y + 13 * u));
    }

    // Half a unit above the row's lower edge, so the line belongs to this row and not to the next.
    float const line = top.y + 35.5F * u;
    list->AddLine(ImVec2(top.x, line), ImVec2(top.x + width, line), kSeparator, 1);
    ImGui::PopID();
}

void QueuesScreen::drawButtons(UiContext& ui, Dialog& dialog, std::vector<std::size_t> const& visible) {
    for (std::size_t i = 0; i < kValueButtons.size(); ++i) {
        // A single member holds the choice, so pressing one button releases the one before.
        bool const selected = static_cast<std::size_t>(valueColumn) == i;
        if (dialog.toggleButton(kValueButtons[i].label, selected)) valueColumn = static_cast<QueueValue>(i);
        ui.tagWindowItem(kValueButtons[i].tag, selected);
    }
    dialog.emptySlot();
    for (std::size_t bit = 0; bit < kKindButtons.size(); ++bit) {
        // Each button flips its own bit and leaves the others: with 15 shown, "Ship SY" (4) gives
        // 11, and pressing it again gives 15.
        auto const mask = static_cast<std::uint8_t>(1U << bit);
        if (dialog.checkButton(kKindButtons[bit], (shownKinds & mask) != 0)) {
            shownKinds = static_cast<std::uint8_t>(shownKinds ^ mask);
        }
    }
    if (dialog.button("Multi-Add")) {
        if (tagged.empty()) {
            noticeText = kNoticeText;
            // When boxes are turned off the notice goes to the log, so no popup is left waiting
            // for an answer.
            if (noBoxes()) {
                logNoBox("Multi-Add", noticeText);
            } else {
                noticeOpenRequest = true;
            }
        } else {
            // The tagged queues are copied to the shared list before the other screen is opened;
            // the tags in this window remain.
            multiAddQueues() = tagged;
            ScreenArgs args;
            args.text = "multiadd";
            ui.openScreen(ScreenId::SetQueue, std::move(args));
        }
    }
    if (dialog.button("Scrap Facilities")) {
        // The choices are fixed at the click: the planets among the visible rows, in their sorted
        // order. Clearing the last pick keeps Select disabled until a planet is chosen from this
        // list.
        pickPlanets.clear();
        for (std::size_t const index : visible) {
            if (rows[index].planet) pickPlanets.push_back(rows[index].entry.ref.planet);
        }
        picked.reset();
        pickOpenRequest = true;
    }
    if (dialog.button("Upgrade Facilities")) upgradeFacilities(ui);
}

// The whole plan is made from the state before the first command goes out. Replacements are
// submitted first, then additions, and a refused command does not stop the ones after it.
void QueuesScreen::upgradeFacilities(UiContext& ui) {
    if (ui.session == nullptr) return;
    UpgradePlan const plan = upgradePlan(*ui.session->rules, ui.session->state, ui.session->empire);
    if (plan.empty()) {
        status.text = kNothingToUpgrade;
        status.error = false;
        return;
    }
    bool allTaken = true;
    std::size_t replaced = 0;
    std::size_t added = 0;
    std::vector<game::ObjectId> planets;
    for (game::cmd::QueueReplaceFacility const& command : plan.replacements) {
        if (status.submit(ui, command)) {
            ++replaced;
        } else {
            allTaken = false;
        }
    }
    for (game::cmd::QueueAdd const& command : plan.additions) {
        if (!status.submit(ui, command)) {
            allTaken = false;
            continue;
        }
        ++added;
        // Counts each planet once for the report: three additions on two planets are reported as 3
        // added and 2 planets.
        if (std::find(planets.begin(), planets.end(), command.target.planet) == planets.end()) {
            planets.push_back(command.target.planet);
        }
    }
    // The report is written only when every command was taken, so that it does not cover what a
    // refused one left in the status line.
    if (allTaken) {
        status.text = upgradeReport(added, planets.size(), replaced);
        status.error = false;
    }
}

void QueuesScreen::drawPlanetPicker(UiContext& ui) {
    // OpenPopup has to run at the same level of the ID stack as the begin call. The button is
    // drawn elsewhere and therefore only sets a request, which is used up here.
    if (pickOpenRequest) {
        ImGui::OpenPopup(kPickTitle);
        pickOpenRequest = false;
    }
    if (!ui.beginCentredPopup(kPickTitle, ImVec2(420, 520))) return;
    float const u = ui.uiScale();
    ImGuiStyle const& style = ImGui::GetStyle();
    game::GameState const& state = ui.session->state;
    Painter const painter = ui.painter();
    // Leaves room below the list for one row of buttons and the spacing above it.
    float const height = ImGui::GetContentRegionAvail().y - kPopupButtonHeight * u - style.ItemSpacing.y;
    beginRows(painter, "##pick", ImVec2(ImGui::GetContentRegionAvail().x, height), kPickStep);
    if (pickPlanets.empty()) {
        ImGui::TextColored(colony_colours::kNotice, "No colonies are listed.");
        script::recordLastItem("No colonies are listed.");
    }
    for (game::ObjectId const planet : pickPlanets) {
        game::Object const* const object = state.findObject(planet);
        // The list dates from the click, so a planet may have gone since; it then keeps its line
        // with an empty name instead of being dereferenced.
        std::string const name = object == nullptr ? std::string() : object->name;
        game::System const* const system = object == nullptr ? nullptr : state.findSystem(object->location().system);
        // The ID comes from the planet's number after ###, so planets with the same name remain
        // separate entries.
        std::string const label =
            core::format("{}   ({})###p{}", name, system == nullptr ? std::string() : system->name, planet.value);
        if (ImGui::Selectable(label.c_str(), picked == planet)) picked = planet;
        script::recordLastItem(core::format("{}##p{}", name, planet.value));
    }
    endRows(painter);
    // Two equal buttons with one gap between them: 400 wide with a spacing of 8 gives 196 each.
    float const half = (ImGui::GetContentRegionAvail().x - style.ItemSpacing.x) / 2;
    bool close = false;
    ImGui::BeginDisabled(!picked.has_value());
    if (ImGui::Button("Select", ImVec2(half, kPopupButtonHeight * u)) && picked) {
        scrapDialog.open(*picked);
        close = true;
    }
    ImGui::EndDisabled();
    ImGui::SameLine();
    if (ImGui::Button("Cancel", ImVec2(half, kPopupButtonHeight * u))) close = true;
    // CloseCurrentPopup acts on the popup being built, so it must come before EndPopup.
    if (close) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
}

void QueuesScreen::drawNotice(UiContext& ui) {
    if (noticeOpenRequest) {
        ImGui::OpenPopup(kNoticeTitle);
        noticeOpenRequest = false;
    }
    float const u = ui.uiScale();
    centreNextPopup(ui, ImVec2(380, 0));
    ImGuiWindowFlags const flags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoNav;
    if (!ImGui::BeginPopupModal(kNoticeTitle, nullptr, flags)) return;
    // A wrap position of 0 breaks the text at the right edge of the window.
    ImGui::PushTextWrapPos(0.0F);
    ImGui::TextUnformatted(noticeText.c_str());
    ImGui::PopTextWrapPos();
    script::recordLastItem(noticeText);
    ImGui::Spacing();
    bool const ok = ImGui::Button("OK", ImVec2(-1, kPopupButtonHeight * u));
    // The confirm keys close the notice just as the button does.
    if (ok || confirmKeys()) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
}

// Runs when the window closes. Starting from the current options and changing two fields preserves
// the rest, including a sort order saved while the window was open.
void QueuesScreen::storeOptions(UiContext& ui) {
    game::InterfaceOptions const* const options = optionsOf(ui);
    if (options == nullptr) return;
    game::InterfaceOptions changed = *options;
    changed.queues_tab = static_cast<std::uint8_t>(valueColumn);
    changed.queues_shown = shownKinds;
    (void)ui.setInterfaceOptions(changed);
}

std::unique_ptr<Screen> makeQueuesScreen(ScreenId /*id*/, ScreenArgs args) {
    return std::make_unique<QueuesScreen>(args);
}

}  // namespace vastrel::client::classic
