#pragma once
// What every in-game classic window draws with: the running session, the
// frame's placement and font values, the frame's UI tags and covered
// rectangles, and the drawing state of the window being drawn; and the
// small drawing operations all windows share (pictures, labels, headings,
// resource amounts), the game date and the submission of the interface
// options. One context, owned by the classic mode, refreshed every frame
// before the first window draws; main thread only.

#include "client/classic/kit/fitted_text.h"
#include "client/classic/kit/painter.h"
#include "client/classic/kit/screen.h"
#include "client/classic/kit/screen_placement.h"
#include "client/textures/picture.h"
#include "game/model/ids.h"
#include "game/model/interface_settings.h"
#include "game/model/location.h"
#include "game/model/resources.h"
#include "game/score/player_logs.h"
#include "learn/lesson.h"

#include <imgui.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct ImGuiWindow;

namespace vastrel::game {
struct Cargo;
}

namespace vastrel::client {
class AppControl;
}

namespace vastrel::learn {
struct Library;
}

namespace vastrel::client::classic {

class ClassicSession;
struct ClassicScenario;
struct LearningContent;  // client/classic/windows/learn/learning_content.h
class Dialog;
struct RowClick;  // client/classic/windows/parts/table_row.h
enum class ItemReportMode : std::uint8_t;  // client/classic/windows/parts/item_report.h

// "2400.0" for turn 0, "2412.3" for turn 123: the game's one date text.
[[nodiscard]] inline std::string gameDate(std::int32_t turn) { return game::dateText(turn); }

// One UI tag: a name for lessons and scripts and the screen rectangle (in
// points) it names.
struct TagRecord {
    std::string text;
    ImVec2 min;
    ImVec2 max;
    ImGuiWindow* window = nullptr;  // being drawn when recorded; none outside a window
    bool mark = false;
};

// The rectangles of a list's scroll bar, left by the scroll bar for the
// list's own tag, recorded afterwards, to tag too.
struct ScrollbarRequest {
    bool pending = false;
    ImVec2 listMin;
    ImVec2 listMax;
    // The up arrow, the down arrow, the track and the thumb.
    std::array<ImVec2, 4> partMin{};
    std::array<ImVec2, 4> partMax{};
};

// A request to show a system, with the selection started afresh when
// `reset` is set.
struct ShowSystemRequest {
    game::SystemId system;
    bool reset = false;
};

// A lesson a window asks to start or to resume.
struct LessonRequest {
    learn::LessonKind kind = learn::LessonKind::Tutorial;
    std::string id;
};

// What an open Create Design window shows, for the lesson conditions on
// designs: the window writes it in every frame it draws.
struct DesignerRecord {
    bool open = false;
    std::uint64_t components = 0;
    bool sizePicked = false;  // picked in the window's size list
    std::string designType;
    bool named = false;    // a name no other design has
    std::string vehicle;   // the vehicle type's slug
};

// What the writing page of an open Communicate window holds, for the lesson
// conditions on the message being written: the slugs of its type and, when
// the type names one, its treaty. Written in every frame the page draws.
struct MessageDraftRecord {
    std::string messageType;
    std::string treaty;
};

// What an open Combat Simulator shows, for the lesson conditions on its
// field: written in every frame its dialog is shown.
struct SimulatorRecord {
    bool shown = false;
    std::uint64_t owners = 0;  // distinct sides with items on the field
    std::uint64_t items = 0;
    std::string owner;  // "race-1" to "race-10": the side items are added to
};

struct CoveredRect {
    ImVec2 min;
    ImVec2 max;
};

class UiContext {
public:
    ClassicSession* session = nullptr;  // the game being played; not owned
    TextureCache* textures = nullptr;  // not owned
    ClassicFonts const* fonts = nullptr;  // not owned
    float scale = 1;
    float originX = 0;
    float originY = 0;
    float visibleLeft = 0;
    float visibleRight = 1024;
    float pixelsPerPoint = 1;
    double time = 0;  // seconds since the program's first frame
    float frameSeconds = 0;
    bool openScenarioText = false;  // the scenario text button was pressed
    AppControl* app = nullptr;      // the program window's services; may be null
    bool lessonRunning = false;     // a lesson or training game runs
    bool toggleLessonPanel = false;  // the status button asks to show or hide the lesson panel
    bool endTurnRequested = false;   // the End Turn button was pressed
    // What windows ask of the classic mode, which takes and clears each
    // after the frame: a saved game to open in place of this one, a lesson
    // to start or resume, leaving the game for the title or the game setup
    // screen, and ending the program.
    std::optional<std::filesystem::path> gameToOpen;
    std::optional<LessonRequest> lessonStartRequest;
    std::optional<LessonRequest> lessonResumeRequest;
    bool leaveToMainMenu = false;
    bool leaveToGameSetup = false;
    bool quitProgram = false;
    float textScale = 1;
    bool behindTopWindow = false;  // another open window lies above the one drawn
    // The mode's learning content, set by the mode every frame; none
    // without any. Read only.
    LearningContent const* learningContent = nullptr;
    // The running lesson's current step locks the game, set by the mode
    // every frame.
    bool lessonLocked = false;
    std::vector<TagRecord> tags;
    // The texts of the last frame's tags, kept with their room for this
    // frame's: a steady frame tags without allocating.
    std::vector<std::string> spareTagTexts;
    // labelValue's label and value as fitted, their room kept likewise.
    FitResult fittedLabel;
    FitResult fittedValue;
    ScrollbarRequest pendingScrollbar;
    ScreenId currentScreen{};  // the window being drawn
    bool tagging = false;      // tags are recorded for the window being drawn
    bool windowTagged = false;
    ImGuiID windowId = 0;  // the window whose tag was recorded
    std::vector<CoveredRect> coveredRects;
    bool scenarioTextAvailable = false;
    // The running classic scenario, set by the classic mode every frame;
    // none outside a scenario game. Not owned.
    ClassicScenario const* scenario = nullptr;
    std::vector<std::string> selectedTags;  // toggle items drawn "on"
    // A script's or lesson's request to bring list rows into sight: 0 for
    // none; a new serial asks again.
    std::uint64_t revealSerial = 0;
    std::vector<std::string> revealLabels;
    ScreenOpener opener;  // installed by the classic mode while a game runs
    DesignerRecord designer;  // cleared at the start of each frame
    MessageDraftRecord messageDraft;  // cleared at the start of each frame
    SimulatorRecord simulator;  // cleared at the start of each frame
    // Written by the tactical combat window in every frame it draws: whether
    // its battle has begun, and then its combat turn (0 before).
    bool tacticalBegun = false;
    std::int32_t tacticalCombatTurn = 0;

    // Requests that other windows leave for the main window, which carries
    // them out once a frame before it draws and clears them
    // (MainWindow::applyRequests).
    std::optional<game::VehicleId> selectVehicleRequest;
    std::optional<game::ObjectId> selectObjectRequest;
    std::optional<game::Location> showSector;  // the system shown and the sector selected
    std::optional<ShowSystemRequest> showSystem;
    // A sector to pick, handed to the action once; the prompt shown
    // meanwhile ("Pick a location" when empty).
    std::function<void(game::Location)> pickLocation;
    std::string pickPrompt;
    // Called in place of the pick's action when the player cancels it.
    std::function<void()> pickCancelled;

    // The start of a frame: the placement and the frame's values copied in,
    // the frame's tags, covered rectangles, selected tags, scroll-bar
    // request, designer, message draft and simulator records cleared.
    void beginFrame(ScreenPlacement const& placement, float pointsPixels, double seconds, float frameLength,
                    float userTextScale);

    // The value part, for this frame: the flags of a dialog under another
    // window while one is drawn.
    [[nodiscard]] Painter painter() const noexcept;
    [[nodiscard]] float uiScale() const noexcept { return scale / pixelsPerPoint; }

    // A picture as one item of `size` classic pixels, tinted, on a clear
    // ground; a missing picture only takes its space.
    void image(Picture const& picture, ImVec2 size, ImVec4 tint = ImVec4(1, 1, 1, 1));
    // Minerals, organics and radioactives on one line, each a number in its
    // colour and its icon; the groups 6 classic pixels apart when compact,
    // else 14.
    void resourceAmounts(game::Resources const& amounts, bool compact);
    // A label in the label colour (a lesson tag area under its text) and on
    // the same line, `column` classic pixels from the start of the content
    // line, the value; each cut to its room with the whole text as a
    // tooltip.
    void labelValue(std::string_view label, std::string_view value, float column);
    // As Painter::heading.
    void heading(std::string_view text);
    // The head of a Help page of a name and a text only, at the cursor's
    // (4, 4): the name in the title font, the text grey and wrapped
    // (reports/help_detail.cpp).
    void titleAndText(std::string_view name, std::string_view text);
    // The picture that opens an item report's body at the mode's size (an
    // outlined square when missing, nothing in the compact mode), the title
    // group begun beside it when there is room, else below
    // (windows/parts/item_report.cpp).
    void reportPicture(Picture const& picture, ItemReportMode mode);

    // Submits the current empire's interface options when they differ from
    // what its state holds: true when they are the same or the command was
    // taken, false when it was refused (or no game runs).
    bool setInterfaceOptions(game::InterfaceOptions const& options);

    // UI tags, for lessons and input scripts; each also goes to the input
    // scripts' tag recording. One area under a text; when it is the list
    // the pending scroll-bar request was left for, exactly, the request is
    // taken and the four parts are tagged too.
    void tagArea(std::string_view text, ImVec2 min, ImVec2 max);
    // The same with the text "{kind}:{name}".
    void tagArea(std::string_view kind, std::string_view name, ImVec2 min, ImVec2 max);
    // "{list tag}:up", ":down", ":track" and ":thumb", each only once a
    // frame.
    void tagScrollbarParts(std::string_view listTag, ScrollbarRequest const& parts);
    // The last item as "{kind}:{name}", clipped to its window: nothing for
    // an item scrolled out of sight. List rows pass the list's tag and
    // "named" or "other".
    void tagLastItem(std::string_view kind, std::string_view name);
    // The last item's whole rectangle under the text, marked as reached
    // through another item.
    void tagLastItemAs(std::string_view text);
    // While tagging: the last item as "{window slug}:{name}", and the text
    // also among the frame's selected tags when `selected`.
    void tagWindowItem(std::string_view name, bool selected = false);
    // While tagging, once a frame: "window:{slug}" over the rectangle, and
    // the Dear ImGui window it was drawn in kept in windowId.
    void tagWindow(ImVec2 min, ImVec2 max);
    // The current Dear ImGui window's rectangle among the frame's covered
    // ones (a popup covers itself the same way).
    void coverWindow();

    // A full-width row with the tick picture and the label, which flips
    // `value` when clicked while enabled (true then).
    bool checkBox(std::string_view label, bool& value, bool enabled = true);
    // The same row with an outlined square `x` classic pixels from its left
    // edge, ticked when `value` is set.
    bool boxCheckBox(std::string_view label, bool& value, float x, bool enabled = true);
    // The tick picture of a value as an item of `size` classic pixels.
    void tickIcon(bool on, float size);
    // A text at a classic point of a dialog (its frame's top-left corner
    // plus `point`, `yOffset` lower), `size` classic pixels high, fitted
    // to `room` classic pixels when that is above 0; the right form ends
    // the text at the point.
    void textAt(Dialog const& dialog, ImFont* font, float size, float yOffset, ImVec2 point, ImU32 colour,
                std::string_view text, float room = 0);
    void textAtRight(Dialog const& dialog, ImFont* font, float size, float yOffset, ImVec2 point, ImU32 colour,
                     std::string_view text);
    // The status strip along the top of a combat window: the location, the
    // turn and one emblem per race picture style (empty: no emblem), the
    // `current` one framed in yellow.
    void combatStatus(Dialog const& dialog, std::string_view location, std::string_view turn,
                      std::span<std::string const> raceNames, std::int32_t current);

    // Whether a reveal request is active and names the label.
    [[nodiscard]] bool isNamedItem(std::string_view label) const;
    // After a list row is drawn: when a new reveal request names it, the
    // serial is kept in `handledSerial` and the row is scrolled to the
    // middle of its window unless it is already in sight.
    void revealItem(std::string_view label, std::uint64_t& handledSerial);
    // After a list row is drawn: revealed when asked, then tagged as
    // "{listTag}:named" when the reveal request names it, else
    // "{listTag}:other".
    void tagListRow(std::string_view listTag, std::string_view label, std::uint64_t& handledSerial);

    // Hands the kind and the arguments to the opener; without one (no game
    // runs) the arguments are dropped.
    void openScreen(ScreenId id, ScreenArgs args);

    // The yes/no question of the modal popup `id`, opened with openBox
    // (or straight as a popup): 340 classic pixels wide and as high as the
    // text, "Yes" and "No" under it or their keys. Nothing while it is not
    // open or not answered; the answer in the frame it is given, the popup
    // then closed. No at once for a popup openBox suppressed (-nd).
    std::optional<bool> yesNoBox(char const* id, std::string_view text);

    // One 20 by 20 picture button of the status buttons at a classic point:
    // the picture column `kind` of the close-button sheet, its row by held,
    // hovered or neither; true when clicked (status_buttons.cpp).
    bool statusButton(ImDrawList* list, char const* id, std::int32_t kind, ImVec2 at);

    // The report panels' kit (report_drawing.cpp). Status icons (numbers of
    // the general sheet's 20-pixel icons less one) on one line, no spacing.
    void statusIconRow(std::span<std::uint32_t const> icons);
    // A list row's status icons, six to a line from `anchor` (the row's
    // right edge and top, screen points) leftward, further lines below.
    void drawStatusIcons(ImDrawList* drawList, std::span<std::uint32_t const> icons, ImVec2 anchor);
    // Each line after a bullet, wrapped short of the window's edge; the texts
    // are drawn as they are, never as formats.
    void lineList(std::span<std::string const> lines);
    // One report tab button of 72 by 30 classic pixels, its own picture or
    // its name: true when pressed.
    bool reportTab(std::int32_t tab, std::string_view name, bool selected);
    // The space the cargo takes of `capacity` kT, then its people and units.
    void cargoList(game::Cargo const& cargo, std::int64_t capacity);

    // The colony windows' widgets, defined with them in windows/parts. A
    // modal popup of fixed `size` classic pixels centred on the classic
    // screen: true while open (the caller then ends it).
    bool beginCentredPopup(char const* title, ImVec2 size);
    // A box window 420 classic pixels wide, as high as its content, centred
    // on the classic screen and tagged as a window: true while visible (the
    // caller then ends it), else it is already ended.
    bool beginCentredBox(char const* title);
    // Inside such a box, the question and "Yes" and "No" (or their keys):
    // the answer in the frame it is given, No when both come at once. The
    // box is ended before it returns. Without boxes (-nd) the question is
    // only logged and answered No.
    std::optional<bool> centredYesNoBox(char const* title, std::string_view question);
    // The next row of the current table, 26 classic pixels high, with a
    // selectable over all its columns under `id`; the cursor is left at the
    // row's start for its cells.
    RowClick tableRow(std::int32_t id, bool selected);
    // The galaxy for the session's empire in `size` classic pixels: systems
    // by what it knows, the `marked` ones (a byte per system index) filled,
    // the `selected` one ringed; the system under the mouse, if any.
    std::optional<game::SystemId> galaxyMiniMap(char const* label, ImVec2 size, std::span<std::uint8_t const> marked,
                                                std::optional<std::uint32_t> selected);
    // Minerals, organics and radioactives from a screen point into the
    // current window's draw list, each "{amount}{suffix}" in its colour and,
    // with `icons`, its icon shrunk to 14 classic pixels; without icons each
    // takes at least 44 classic pixels. Takes no room in the layout.
    void resourceAmountsAt(ImVec2 point, std::array<std::int64_t, 3> const& amounts, std::string_view suffix,
                           bool icons);

    // The ship windows' lists, defined with them in windows/parts. A list
    // region: a group with the label (when not empty) in the label colour
    // over a framed, darkened rows region of the kit with its classic scroll
    // bar, rows 26 classic pixels apart; `size` in points, as Dear ImGui's
    // child sizes (0 or less counts from the room left). The rows follow,
    // then endList in the same frame: it ends the region, puts the hint
    // (when not empty) under it in the small print, tags the region (when
    // `tag` is not empty, its scroll bar's parts with it) and ends the group.
    void beginList(char const* id, std::string_view label, ImVec2 size);
    void endList(std::string_view hint = {}, std::string_view tag = {});
    // The Ships window's small galaxy map of `size` points at the cursor,
    // which it advances: the session's empire's systems, links and grid, the
    // `marked` systems filled in its colour, the `highlight` one ringed and
    // named when explored.
    void drawMiniGalaxy(ImVec2 size, std::optional<game::SystemId> highlight, std::span<game::SystemId const> marked);
};

// An image button of `size` classic pixels, clear ground and white tint; a
// plain button labelled `id` of that size when the picture is missing.
// Greyed and never pressed while not enabled.
bool imageButton(UiContext const& ui, char const* id, Picture const& picture, ImVec2 size, bool enabled);

// The Dear ImGui texture of a picture.
[[nodiscard]] inline ImTextureRef textureRef(Picture const& picture) {
    return ImTextureRef(static_cast<ImTextureID>(picture.texture));
}

}  // namespace vastrel::client::classic
