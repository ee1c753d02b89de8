#pragma once
// The classic main screen's record: one plain record that the classic mode
// holds by value and replaces whole when a game starts. Its field groups:
// the selection (the system the system panel shows, the selected sector,
// object, vehicle and fleet, the list of a sector's entries, the tags
// (vehicles picked with Shift, which the next order goes to together) and
// the report tab, with the operations that change them and the small
// questions the panels, orders, hotkeys and probes ask of them); the input
// latch and what the pointer hovers; the list shown over the window; the
// command panel's per-frame hints; and the frame's own sector list and
// locks. Everything here only reads the session's state; it changes nothing
// in the game. Main thread only.

#include "client/classic/kit/screen_id.h"
#include "client/classic/main_window/choice_list.h"
#include "client/classic/main_window/main_window_frame.h"
#include "client/classic/main_window/movement_line.h"
#include "client/classic/main_window/order_facts.h"
#include "client/classic/main_window/order_kinds.h"
#include "client/classic/main_window/panel_geometry.h"
#include "client/classic/main_window/player_notice.h"
#include "client/classic/main_window/selection_searches.h"
#include "client/classic/main_window/status_bar.h"
#include "client/classic/mod_ui/mod_order_types.h"
#include "client/classic/movement/map_events.h"
#include "client/classic/movement/movement_playback.h"
#include "client/classic/movement/replay_player.h"
#include "client/classic/reports/report_kit.h"
#include "client/classic/reports/report_panels.h"
#include "client/classic/session/ai_notes.h"
#include "client/classic/session/game_end_check.h"
#include "client/script/ui_items.h"
#include "game/model/colony.h"
#include "game/model/ids.h"
#include "game/model/location.h"
#include "game/model/orders.h"
#include "game/model/vehicle.h"
#include "game/movement/route_preview.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vastrel::gfx {
class DrawBatch;
}

namespace vastrel::client::classic {

class OverlayPen;
class UiContext;

// lastTurnSeen before the first frame of a game.
inline constexpr std::uint32_t kNoTurnSeen = std::numeric_limits<std::uint32_t>::max();

// A sector the movement replay holds as the marked one; it counts while
// `held` is set and `stamp` is the selection serial it was held at.
struct HeldSector {
    std::optional<game::Sector> sector;
    std::uint64_t stamp = 0;
    bool held = false;
};

class MainWindow {
public:
    // --- The selection (main_window_selection.cpp). The viewer is the
    // session's current empire; without a session nothing is selected. ---
    game::SystemId shownSystem;
    // Raised by every selection of a sector, vehicle or object (a click
    // that selects a sector and then its one vehicle raises it twice), so
    // that lessons and scripts notice the player selected something.
    std::uint64_t selectionCount = 0;
    // Raised by every clearSelection.
    std::uint64_t selectionSerial = 0;
    std::optional<game::Sector> sector;  // of shownSystem
    std::optional<game::ObjectId> object;
    std::optional<game::VehicleId> vehicle;
    // Only with one of the viewer's vehicles that belongs to it.
    std::optional<game::FleetId> fleet;
    bool listShown = false;  // the report area shows the entries of listSector
    std::optional<game::Location> listSector;
    bool reportBlank = false;   // no system report for a bare system
    bool cameFromList = false;  // the report was opened from a sector list
    std::vector<game::VehicleId> tags;  // in the order tagged, each once
    ReportTab reportTab = ReportTab::Detail;
    HeldSector heldSector;
    // Vehicles gone from the state that the movement playback still shows.
    std::map<game::VehicleId, game::Vehicle> lostVehicles;
    ShipStep shipStep;
    FleetStep fleetStep;
    ColonyStep colonyStep;

    // Drops the sector, object, vehicle, fleet and list, the report's flags
    // and its tab; the shown system, the tags and the count stay.
    void clearSelection();
    // A sector of the shown system: no entry selects the sector alone, one
    // entry that entry, more the sector's list. The tags are emptied.
    void selectSector(UiContext const& ui, game::Sector at);
    // Nothing changes for an id the state lacks. Elsewhere (another sector
    // or system) the tags go when "clear_tags_elsewhere" is on.
    void selectVehicle(UiContext const& ui, game::VehicleId id);
    // As selectVehicle, for a space object by index.
    void selectObject(UiContext const& ui, game::ObjectId id);
    // Another system in the panel: only the sector is dropped, so the
    // report and its orders stay and an order can aim into that system.
    void showSystem(game::SystemId system);

    [[nodiscard]] game::Vehicle const* selectedVehicle(UiContext const& ui) const;
    [[nodiscard]] game::Colony const* selectedColony(UiContext const& ui) const;
    // In the state, else among the lost vehicles; null for neither.
    [[nodiscard]] game::Vehicle const* findVehicle(UiContext const& ui, game::VehicleId id) const;

    [[nodiscard]] bool isTagged(game::VehicleId id) const;
    // Tags one of the viewer's vehicles with its fleet's members that stand
    // with it, or untags them all when it is tagged already.
    void toggleTag(UiContext const& ui, game::VehicleId id);
    // Tags the viewer's vehicles of the listed or selected sector and shows
    // that sector's list; changes nothing when none is the viewer's.
    void tagAll(UiContext const& ui);

    // Direction +1 next, -1 previous; each goes on from its own record.
    void stepShip(UiContext const& ui, int direction);
    void stepFleet(UiContext const& ui, int direction);
    void stepColony(UiContext const& ui, int direction);

    // The objects the viewer sees in that sector of the shown system.
    [[nodiscard]] std::vector<game::ObjectId> sectorObjects(UiContext const& ui, game::Sector at) const;
    // Whether the sector of the shown system holds an object or a vehicle
    // the viewer sees.
    [[nodiscard]] bool sectorHasContent(UiContext const& ui, game::Sector at) const;
    [[nodiscard]] bool selectedSectorHasContent(UiContext const& ui) const;
    // The sector the map marks: the replay's held one while it counts,
    // else the selected one.
    [[nodiscard]] std::optional<game::Sector> markedSector() const;
    // "ship", "base" or "unit" (then "fleet"); "star", "planet" (then
    // "colony" for the viewer's), "warp-point"; "sector" for a list;
    // "system"; or none.
    [[nodiscard]] std::vector<std::string> selectionWords(UiContext const& ui) const;

    // --- Input: one map click or order a frame (kLatchFree, kLatchMapClick,
    // kLatchOrder), and what the pointer is over. ---
    std::int32_t inputLatch = kLatchFree;
    std::optional<game::Sector> hoveredSector;
    game::SystemId hoveredGalaxySystem;
    bool galaxySystemHovered = false;

    // --- Picks and orders: the one list shown over the window. ---
    std::optional<ChoiceList> choiceList;

    // --- Picks (order_picking.cpp, object_pick.cpp): the window waits for
    // a click on a sector of the system panel, which the pick turns into
    // an order, a choice, a waypoint, a minefield tag or a call back. ---
    enum class Pick : std::uint32_t {
        None = 0,
        MoveTo = 1,
        Warp = 2,
        Colonize = 3,
        Attack = 4,
        Patrol = 5,
        LoadCargo = 6,
        DropCargo = 7,
        LaunchUnits = 8,
        RecoverUnits = 9,
        Location = 10,
        Waypoint = 11,
        TagMinefield = 12,
        UntagMinefield = 13,
    };
    // One thing in a sector an order can aim at: exactly one id is set.
    struct PickCandidate {
        game::ObjectId object;
        game::VehicleId vehicle;

        friend bool operator==(PickCandidate const&, PickCandidate const&) = default;
    };
    // The choice among a sector's things the popup asks for; the cargo word
    // is 0x100 plus the cargo kind when the pick carries one, else 0.
    struct ObjectPick {
        Pick pick = Pick::None;
        game::Location location;
        std::vector<PickCandidate> candidates;
        std::uint16_t cargoWord = 0;
    };
    Pick pick = Pick::None;
    std::string pickPrompt;
    std::int32_t patrolPoints = 0;  // route points given in this Patrol pick
    std::int32_t pickSlot = 0;      // of a Waypoint pick
    std::function<void(game::Location)> pickAction;  // of a Location pick
    std::function<void()> pickCancelAction;          // of a Location pick, when it ends unpicked
    std::optional<ObjectPick> objectPick;
    bool objectPickFocused = false;  // the popup took the focus when it showed

    // The one way a pick starts; it replaces the one active.
    void beginPick(Pick kind, std::string prompt);
    void endPick();
    // A waypoint pick of `slot` (0 to 9), or the adding or removing of a
    // minefield tag.
    void beginSectorPick(Pick kind, std::int32_t slot);
    // The requests other windows left in the context, in their fixed
    // order, then all cleared.
    void applyRequests(UiContext& ui);
    // A click on a sector while a pick is active; the pick ends unless the
    // click starts another.
    void completePick(UiContext& ui, game::Location location);
    // Whether an Attack asks which target: always in a simultaneous game,
    // else only when every receiver is a drone.
    [[nodiscard]] bool attackNeedsChoice(UiContext const& ui) const;
    // A cargo drop at the location: one destination takes it at once, more
    // are asked for; without a cargo kind nothing is dropped and nothing
    // asked.
    void dropCargoAt(UiContext& ui, game::Location location, std::uint16_t cargoWord);
    void orderCandidate(UiContext& ui, Pick kind, game::Location location, PickCandidate const& candidate,
                        std::uint16_t cargoWord);
    // The popup of objectPick, kept on the screen.
    void drawObjectPick(UiContext& ui);
    // With a pick active, before the map's own clicks and keys: a left
    // click on a sector of the shown system completes it, Escape ends it
    // (pick_input.cpp).
    void pickInput(UiContext& ui);
    // The cargo list of a Load Cargo, Drop Cargo, Launch Units or Recover
    // Units order at the location; without one the sector is picked first,
    // except that a selected colony alone launches and recovers in its own
    // sector (order_choices.cpp).
    void chooseCargo(UiContext& ui, Pick kind, std::optional<game::Location> location);
    // The formation list of the selected fleet, each row then showing the
    // strategy list; and the strategy list of a fleet. Each row sends the
    // fleet's other option as it was when the list was made.
    void chooseFormation(UiContext& ui);
    void chooseStrategy(UiContext& ui, game::FleetId fleet);

    // --- Patrol routes (patrol_route.cpp): every clicked sector a held Move
    // To behind the receivers' orders; the route's end releases them with
    // Repeat on. ---
    // Where the route closes: the first tag's place, else the selected
    // fleet's, else the selected vehicle's; none when that one is gone.
    [[nodiscard]] std::optional<game::Location> patrolHome(UiContext const& ui) const;
    void addPatrolPoint(UiContext& ui, game::Location location);
    // `closed`: the route came back to its home sector.
    void finishPatrol(UiContext& ui, bool closed);

    // --- Orders (order_issue.cpp): who receives them and how they go to
    // the session. ---
    struct OrderTarget {
        game::VehicleId vehicle;
        game::FleetId fleet;
        game::ObjectId planet;

        friend bool operator==(OrderTarget const&, OrderTarget const&) = default;
    };
    std::string orderMessage;
    double orderMessageUntil = 0;  // UI time
    // Raised whenever the tags are emptied while they held ships.
    bool tagsChanged = false;

    // The tags' own vehicles (each fleet once), else the selected vehicle
    // or its fleet, else the selected colony.
    [[nodiscard]] std::vector<OrderTarget> orderTargets(UiContext const& ui) const;
    // Appends the order to every receiver's present list; the tags take it
    // as one command.
    void giveOrder(UiContext& ui, game::Order const& order);
    void orderTagged(UiContext& ui, game::OrderList orders, bool repeat, bool toggleRepeat);
    // Replaces the list of every receiver; the tags go afterwards.
    void setOrders(UiContext& ui, game::OrderList const& orders, bool repeat);
    // The list and repeat flag of the first receiver.
    [[nodiscard]] std::pair<game::OrderList, bool> currentOrders(UiContext const& ui) const;
    void showOrderMessage(UiContext const& ui, std::string text);
    void clearTags();

    // --- Running orders (order_run.cpp): what an order button or key does
    // with the present selection. ---
    // One flag per OrderId: whether the selection may be given it now.
    [[nodiscard]] OrderAvailability availableOrders(UiContext const& ui) const;
    // A button's or key's order: runOrderNow, and who it went to noted with
    // the session (taken first: the order may clear the tags).
    void pressOrder(UiContext& ui, OrderId id);
    // Starts a pick, opens a window, shows a list or gives the order at
    // once; ids beyond the 39 do nothing.
    void runOrderNow(UiContext& ui, OrderId id);
    // The window of an order, with the selected vehicle (a selected fleet
    // for the rename window) or else the selected object.
    void openOrderWindow(UiContext& ui, ScreenId id);
    // Cloaks or decloaks the colony alone, else the tags, the fleet or the
    // vehicle, at once.
    void setCloak(UiContext& ui, bool on);

    // --- Command panel: the page of the order strip, and the hints of this
    // frame (emptied at its start). ---
    std::int32_t orderPage = 0;
    std::string orderHint;
    std::string keyHint;
    // Whether the selection may be given any of the mods' orders, and the
    // list of them the mods' button opens (mod_orders.cpp).
    [[nodiscard]] bool hasModOrders(UiContext const& ui) const;
    void openModOrders(UiContext& ui);

    // --- Mod orders (mod_orders.cpp, mod_argument_entry.cpp): the order
    // being asked for, at most one, and its open number or text entry. ---
    std::optional<PendingModOrder> pendingModOrder;
    std::optional<ModArgumentEntry> modEntry;
    // The selection's orders first (none with tags), then the empire's;
    // none in a game that records no mods.
    [[nodiscard]] std::vector<ModOrderChoice> modOrderChoices(UiContext const& ui) const;
    // Replaces any pending order and asks its first argument.
    void startModOrder(UiContext& ui, ModOrderChoice choice);
    // Asks the next argument, or gives the order once all are answered.
    void nextModStep(UiContext& ui);
    void answerModArgument(UiContext& ui, ::vastrel::script::Value value);
    // Answers a map-pick step with what the sector holds of its type.
    void pickModArgument(UiContext& ui, game::Location location);
    void drawModArgumentEntry(UiContext& ui);

    // --- The report area (report_area.cpp). ---
    // The mods' panels stand in place of the report; selection changes keep
    // it, a click on a tab clears it.
    bool modShown = false;
    // The report a link asked for, shown as a popup while open.
    ReportLink itemReport;
    bool itemReportOpen = false;
    // The vehicle a right-click on a fleet member opened the report popup on.
    std::optional<game::VehicleId> reportPopup;
    // Opens the Race Report of a race link, else the item report of it.
    void applyReportAction(UiContext& ui, ReportLink const& action);
    // The tags' reminder at the foot of the report; a fleet report has no
    // tab row under it.
    void drawTagReminder(UiContext& ui, bool fleetReport);

    // --- Movement replay and playback. ---
    // The last turn's movement played again day by day from its log
    // (main_window_replay.cpp); the vehicles it shows, the system shown and
    // the movement line of the selection when it started.
    ReplayPlayer replayPlayer;
    std::set<game::VehicleId> replayVehicles;
    std::optional<game::SystemId> savedShownSystem;
    std::optional<game::movement::RoutePreview> replayRoute;
    // A movement replay runs: the command buttons and the selection buttons
    // wait until it ends.
    [[nodiscard]] bool replayRunning() const;
    // The days of the turn the replay has shown, 0 to 30.
    [[nodiscard]] std::int32_t replayDay() const;
    // The owner of the object's colony at the replayed moment; none for no
    // colony then.
    [[nodiscard]] std::optional<game::EmpireId> replayColonyOwner(game::ObjectId object) const;
    // The movement log's four orders; a log is made once per turn, from a
    // run of the turn again or, in a simultaneous game, estimated from the
    // places kept at the turn change. Ignored while a day's moves play.
    void startReplay(UiContext& ui, OrderId id);
    // Once per UI time from either draw: the replay player advanced, the
    // view following the ship in Ships mode, and the view of before the
    // replay back when it ends.
    void trackReplay(UiContext& ui);
    double replayTick = -1;  // the UI time the replay was last tracked at
    // The state's turn at the last noteTurnChange.
    std::uint32_t lastTurnSeen = kNoTurnSeen;
    // Where the playback last showed each visible vehicle, and its facing,
    // before the turn changed, for the movement replay; taken in the turn
    // previousTurn.
    std::map<game::VehicleId, game::Location> previousPositions;
    std::map<game::VehicleId, std::int32_t> previousFacings;
    std::uint32_t previousTurn = 0;
    // Raised whenever the playback lets go of lost vehicles.
    std::uint64_t lostVehicleCount = 0;
    // The session's moves played on the system panel, on a clock of their
    // own; the UI time and the session's change counter of the last
    // animateMoves that did its work.
    MovementPlayback playback;
    PlaybackClock playbackClock;
    double animatedAt = -1;
    std::uint64_t animatedChanges = 0;
    // Once per UI time and change of the session, from either draw
    // (main_window_playback.cpp): the turn check, the session's new steps
    // and vanished vehicles taken, then the playback advanced over the
    // vehicles as the viewer sees them, its explosions sounded and the
    // lost vehicles it no longer holds let go.
    void animateMoves(UiContext& ui);
    // animateMoves, then whether the playback still runs or queues moves.
    [[nodiscard]] bool isAnimating(UiContext& ui);
    // The ways the game ended for the viewer not announced before.
    [[nodiscard]] std::vector<std::uint8_t> newGameEnds(UiContext& ui);
    // The map events waiting for the playback to reach their markers, by
    // number; numbers only grow.
    std::map<std::uint64_t, MapEvent> mapEvents;
    std::uint64_t nextMapEvent = 0;
    // The turn messages whose place in the playback was reached; the classic
    // mode takes them every frame.
    std::vector<TurnMessage> turnMessages;
    // The groups that slid in the last frame.
    std::vector<Crossing> crossings;
    GameEndMemory gameEndMemory;
    void queueMapEvent(MapEvent event);
    // A number no longer waiting is ignored.
    void runMapEvent(UiContext& ui, std::uint64_t number);
    // After each advance: a group leaving or reaching the held sector lets
    // its marker go, one leaving or reaching the selected sector the hold.
    void trackCrossings();

    // --- The frame (main_window_frame.cpp), brought up to date by every draw. ---
    // One per occupied sector of the shown system, by x, then y.
    std::vector<StarmapSector> sectorList;
    SectorListSource sectorListSource;
    std::uint64_t sectorListBuilds = 0;  // how often the list was built
    // The orders offered for the selection, asked several times a frame,
    // worked out again only when the session's state or the selection
    // changed (the rules' answers for a fleet cost a list per member).
    struct OrdersAsked {
        ClassicSession const* session = nullptr;
        std::uint64_t serial = 0;
        std::uint64_t changeCounter = 0;
        std::vector<game::VehicleId> tags;
        game::VehicleId vehicle;
        game::FleetId fleet;
        game::ObjectId planet;
        bool otherSelected = false;
        bool closed = false;
        bool turnBased = false;
        OrderAvailability answer{};
    };
    mutable std::optional<OrdersAsked> ordersAsked;
    mutable std::uint64_t ordersWorkedOut = 0;  // how often the offers were worked out
    // The galaxy panel's empires present in each system, worked out again
    // only when the session's state or its empire changed (each colony
    // asks the rules whether its planet is detected).
    struct PresenceSource {
        ClassicSession const* session = nullptr;
        std::uint64_t serial = 0;
        std::uint64_t changeCounter = 0;
        void const* rules = nullptr;
        game::EmpireId viewer{};
        friend bool operator==(PresenceSource const&, PresenceSource const&) = default;
    };
    mutable std::vector<std::vector<game::EmpireId>> galaxyPresence;
    FleetReportTexts fleetReportTexts;  // the shown fleet's report
    StatusBarKept statusBarKept;
    // What the movement playback is handed each frame, its room kept.
    std::vector<PlaybackVehicle> playbackInput;
    mutable std::optional<PresenceSource> galaxyPresenceSource;
    // Something covers the window or waits for the player over it: the
    // command panel and the player notice take no mouse or navigation.
    bool panelsLocked = false;
    // Set by the classic mode before draw: what covers the window are only
    // windows of the window stack (no question, box, popup or battle). The
    // player notice then stays in front of them and takes clicks, so that
    // its Details opens the errors over a window the turn opened.
    bool onlyWindowsCover = false;
    // panelsLocked, or the map took a click this frame: the report takes
    // no clicks.
    bool reportLocked = false;
    // The map's mouse and keys were offered this frame: nothing covered the
    // window and no popup stood over it.
    bool mapInputRan = false;

    // The frame's Dear ImGui part, in its fixed order: the latch freed, the
    // starting selection tried while no system is shown, the sector list
    // and the selection brought up to date, the panels (status bar, command
    // panel, report, map overlay, status buttons), the lessons' tag areas,
    // then at most one popup (the list first), and only with none and not
    // `covered` the map's mouse and keys. `covered`: the classic mode shows
    // something over the main screen.
    void draw(UiContext& ui, bool covered);
    // A new game's selection: the viewer's homeworld (in its home system
    // first, else anywhere), else the galaxy's first system with nothing
    // selected; the selection count stays as it was.
    void startingSelection(UiContext const& ui);
    // Another player takes over this computer: nothing of the last one's
    // selection, tags, list or held sector stays, and the view opens on
    // the new viewer's homeworld as a new game's does.
    void handOver(UiContext const& ui);
    // The occupied sectors of the shown system that the viewer sees, each
    // vehicle where the playback shows it.
    void refreshSectorList(UiContext const& ui);
    // Whether refreshSectorList would build from another state than the last.
    [[nodiscard]] bool sectorListOutdated(UiContext const& ui) const;
    // The window of choiceList, while it holds one (choice_list.cpp).
    void drawChoiceList(UiContext& ui);
    // The layer under the Dear ImGui panels, once a frame with the batch's
    // projection in classic pixels: the panels arranged, the turn check,
    // the sector list brought up to date, then the starmap, the galaxy panel
    // and the frame pictures (starmap_drawing.cpp).
    void draw2D(gfx::DrawBatch& batch, UiContext& ui);
    // Nothing while no system is shown.
    void drawStarmap(gfx::DrawBatch& batch, UiContext const& ui) const;
    void drawGalaxyPanel(gfx::DrawBatch& batch, UiContext const& ui) const;
    // Once per change of the state's turn: the report goes back to its first
    // tab, except on a game's first frame.
    void noteTurnChange(UiContext const& ui);
    // The side of one cell of the galaxy panel's quadrant grid, the smaller
    // of the two whole cells that fit when widened.
    [[nodiscard]] float galaxyPanelCellSide() const;
    // A list, an object pick or a mod's argument entry is shown.
    [[nodiscard]] bool popupShown() const;
    // No tags, and the selected vehicle, or any member of the selected
    // fleet, is among the vehicles a running move of the turn-movement
    // playback shows: the movement line then follows the earlier state.
    [[nodiscard]] bool playbackTracksSelection(UiContext const& ui) const;

    // --- The map overlay's own record (map_overlay.cpp,
    // movement_line.cpp). ---
    // The sectors of the shown system the movement line passes, and the one
    // it starts in when that lies there; both rebuilt by every overlay.
    std::vector<game::Sector> lineSectors;
    std::optional<game::Sector> lineStart;
    MovementLineCache lineCache;
    // The movement line of the selection: while a replay runs the one it
    // kept, else the route of movingSelection (of neither with tags),
    // planned on the playback's earlier state while the playback shows the
    // selection moving, and planned again only when lineCache's key
    // changes. Null for none; good until the next call.
    [[nodiscard]] game::movement::RoutePreview const* movementLine(UiContext const& ui);
    // The line of movementLine in the shown system, its sectors noted.
    void drawMovementLine(UiContext& ui, OverlayPen const& pen);

    // --- The parts the frame calls in its order, each drawn by the panel
    // it names. ---
    void drawCommandPanel(UiContext& ui);
    void drawReport(UiContext& ui);
    // The mods' panels about the selection in place of the report, and the
    // small "MOD" button that switches to them (mod_report_panels.cpp).
    // Whether any panel applies to the selection; with `draw` they are also
    // drawn and a clicked order button starts its order.
    bool drawReportModPanels(UiContext& ui, bool draw);
    // The button with its top-left corner at that point of the layout: true
    // when it was clicked while the main window is not busy.
    bool drawModPanelsButton(UiContext& ui, float left, float top);
    // A pick list, an order's question or an argument entry is open.
    [[nodiscard]] bool busyWithModOrder() const;
    // The texts, markers and the movement line over the starmap and the
    // galaxy panel, into the background draw list after the panels
    // (map_overlay.cpp).
    void overlayText(UiContext& ui);
    // The map's clicks, then its keys with the mods' keys among them
    // (map_input.cpp; the mods' in mod_report_panels.cpp: the first action
    // pressed this frame, only one).
    void mapMouse(UiContext& ui);
    void hotkeys(UiContext& ui);
    void runModKeyAction(UiContext& ui);
    // The turn-movement playback: whether it still shows or holds back
    // moves, whether it is moving the vehicle this moment, and where it
    // holds the vehicle shown (main_window_playback.cpp).
    [[nodiscard]] bool movesShowing() const;
    [[nodiscard]] bool playbackMoving(game::VehicleId id) const;
    [[nodiscard]] std::optional<game::Location> playbackLocation(game::VehicleId id) const;

    // --- The computer players' notes and failures (main_window_notes.cpp,
    // player_notice.cpp). ---
    // The notes of this computer's source, refilled by every frame while
    // "show_ai_notes" is on, else empty.
    std::vector<AiNoteEntry> aiNotes;
    // The failure list's length when the player last pressed Details or
    // Dismiss on the notice.
    std::uint64_t failuresSeen = 0;
    // The notice's copy of the failure list, taken only when its count
    // changed, and the text made of it.
    PlayerNoticeCache noticeCache;
    void refreshAiNotes(UiContext const& ui);
    // The sectors of the shown system that notes are about, outlined, and
    // the notes box at the top right of the system map.
    void drawAiNotes(UiContext& ui);
    // At the foot of the report area: the notes about the reported thing of
    // that kind ("vehicle", "fleet", "object"), then those about each member.
    void drawReportNotes(UiContext& ui, std::string_view kind, std::uint64_t object,
                         std::vector<game::VehicleId> const& members = {});
    // The bar at the foot of the system map while failures are unseen; it
    // grows upwards by lines for a long reason, by this much this frame
    // (classic pixels, 0 when it is not shown).
    void drawPlayerNotice(UiContext& ui);
    float playerNoticeGrowth = 0;
    // Above it, the first problem of the mods' interface files until
    // dismissed (mod_problems_notice.cpp).
    ModProblemsNoticeCache modProblemsBar;
    void drawModProblemsNotice(UiContext& ui);

    // --- Probe queries (probe_queries.cpp): the places of the last drawn
    // frame that scripts and lessons name by text, in classic pixels; an
    // error leaves the answer empty and says why. ---
    // "X,Y", or words such as "star+!ship": the matching sectors of the
    // shown system, row by row.
    [[nodiscard]] std::vector<script::Rect> sectorQuery(UiContext const& ui, std::string_view query,
                                                        std::string& error) const;
    // A system's number, or words such as "home+!shown": the centres of the
    // matching systems on the galaxy panel, in the galaxy's order.
    [[nodiscard]] std::vector<ClassicPoint> systemQuery(UiContext const& ui, std::string_view query,
                                                        std::string& error) const;
    // The sector of the system panel, or the galaxy panel's system, under a
    // point; none off the panel.
    [[nodiscard]] std::optional<game::Sector> sectorAt(ClassicPoint point) const;
    [[nodiscard]] std::optional<game::SystemId> systemAt(UiContext const& ui, ClassicPoint point) const;

    // Run before anything is drawn: a shown system, vehicle, object or
    // listed place the state no longer holds is gone (the selection
    // cleared, the system dropped too when it is the one gone), as is a
    // fleet that no longer exists or that the vehicle left, and every tag
    // of a vehicle gone or no longer the viewer's.
    void validateSelection(UiContext const& ui);
};

// What lessons and scripts read of a pick: "move-to", "warp", ...; empty
// for none and for values beyond the kinds.
[[nodiscard]] std::string_view pickSlug(MainWindow::Pick pick) noexcept;

// The things of the sector a Warp, Colonize, Attack or Drop Cargo order can
// aim at, as the viewer sees them, in slot order.
[[nodiscard]] std::vector<MainWindow::PickCandidate> pickCandidates(UiContext const& ui, MainWindow::Pick pick,
                                                                    game::Location const& location);

// The top-left corner of the object pick popup of 248 by 253 beside the
// sector, moved left and up as far as the screen needs, never above its top.
[[nodiscard]] ClassicPoint objectPickCorner(PanelGeometry const& geometry, game::Sector sector) noexcept;

// The sector of the system grid under a classic point; none off the grid.
[[nodiscard]] std::optional<game::Sector> sectorAtPoint(PanelGeometry const& geometry, ClassicPoint point) noexcept;

// The pointer in classic pixels while it is over the map and no Dear ImGui
// window or covered area lies under it; none otherwise.
[[nodiscard]] std::optional<ClassicPoint> mapPointer(UiContext const& ui);

// Where the galaxy panel's quadrant grid lies in classic pixels: its top
// left and the side of its square cells.
struct GalaxyGrid {
    float originX = 0;
    float originY = 0;
    float cellWidth = 0;
    float cellHeight = 0;
};

// Widened, the cell is the smaller of the two whole cells that fit the
// panel and the grid is centred in it; else the layout's cell and offset,
// the grid centred across instead when the panel is wider than the
// layout's. All zero without a layout.
[[nodiscard]] GalaxyGrid galaxyPanelGeometry(PanelGeometry const& geometry) noexcept;

// The system whose drawn centre on the galaxy panel is nearest to the point
// and closer than three cell sides (an earlier one kept on a tie); none
// when there is no such system. With `exploredOnly` the viewer's
// unexplored systems are passed over.
[[nodiscard]] game::SystemId galaxySystemAt(UiContext const& ui, MainWindow const& window, ClassicPoint point,
                                            bool exploredOnly);

// "Set Patrol: pick the 3rd point; ..." after two points.
[[nodiscard]] std::string patrolPrompt(std::int32_t pointsGiven);

// The order every order of the main window starts from: no place, no ids.
[[nodiscard]] game::Order blankOrder(std::uint8_t kind);

// The vehicles at the location that the viewer sees, in the state's order.
[[nodiscard]] std::vector<game::Vehicle const*> vehiclesSeenAt(UiContext const& ui, game::Location const& location);

}  // namespace vastrel::client::classic
