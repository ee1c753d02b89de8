/*
 * Paints the 2D layer of the main window: the shown system's sector map, the small galaxy map and
 * then the frame pictures. draw2D first arranges the panels, notes a change of turn, advances the
 * replay and the playback, and refreshes the sector list; the painters are const and read what
 * those steps left behind, so the order matters. Standing vehicles are painted from the sector
 * list, moving ones from the replay or the playback at fractional grid positions. Each painter
 * works from back to front, since a later shape covers an earlier one. Sector positions come from
 * the shared panel geometry, which has to be arranged before they are asked for.
 */
#include "client/classic/main_window/starmap_drawing.h"

#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/empire_colors.h"
#include "client/classic/kit/galaxy_marks.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/main_window/main_window.h"
#include "client/classic/main_window/panel_geometry.h"
#include "client/classic/session/classic_session.h"
#include "client/textures/texture_cache.h"
#include "game/model/game_state.h"
#include "game/names/model_names.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <span>
#include <vector>

namespace vastrel::client::classic {
namespace {

// Half of it, 18, recurs below as the plain number from a box's corner to its centre, so the
// shapes drawn in place of pictures depend on this value too.
constexpr float kBox = 36;  // side of a sector's picture box
// The rectangle between two x and two y values in either order.
gfx::Rect edgeSpan(float x0, float x1, float y0, float y1) noexcept {
    // Sorting lets drawSectorCorners pass arms that run left or up: x values 136 and 132 give left
    // 132 and right 136.
    return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}
constexpr gfx::Colour kBlack{0, 0, 0, 1};
constexpr gfx::Colour kWhite{1, 1, 1, 1};
constexpr gfx::Colour kCyan{0, 1, 1, 1};
constexpr std::uint32_t kGrid = 0x15203B;
constexpr std::uint32_t kStar = 0xFFE080;
constexpr std::uint32_t kOtherObject = 0x8090A0;
constexpr std::uint32_t kWarpLine = 0xA5B0B3;
constexpr std::uint32_t kMarkedSector = 0xFFD040;
constexpr std::uint32_t kOwnerlessCloak = 0x008080;
// The ring's radius of 17.5 gives a circumference of about 110 pixels, so 56 dots fall on roughly
// every second pixel and the ring looks dotted.
constexpr std::int32_t kCloakDots = 56;

gfx::Rect rectOf(ClassicRect const& rect) noexcept { return {rect.left, rect.top, rect.right, rect.bottom}; }

// The picture's own edges are its region within the texture, not a place on the screen; `at` alone
// decides position and size.
void drawPicture(gfx::DrawBatch& batch, Picture const& picture, gfx::Rect const& at) {
    batch.image(picture.texture, at, {picture.left, picture.top, picture.right, picture.bottom}, kWhite);
}

gfx::Colour ownerColour(game::GameState const& state, game::EmpireId owner) {
    return rgbColour(empireColorRgb(state, owner));
}

// The view refers to text held by the empire in the state, so it must not outlive that empire. No
// owner, or an owner the state doesn't find, gives an empty view.
std::string_view styleOf(game::GameState const& state, game::EmpireId owner) {
    game::Empire const* const empire = owner.isNone() ? nullptr : state.findEmpire(owner);
    return empire == nullptr ? std::string_view() : std::string_view(empire->race.style);
}

// Follows two indices, from vehicle to design and from design to hull, and returns null when
// either is out of range. `*design` is written only on success, so a caller may use it once the
// returned hull is not null.
game::Hull const* hullOf(game::GameState const& state, game::Rules const& rules, game::Vehicle const& vehicle,
                         game::Design const** design) {
    if (vehicle.design < 0 || static_cast<std::size_t>(vehicle.design) >= state.designs.size()) return nullptr;
    game::Design const& found = state.designs[static_cast<std::size_t>(vehicle.design)];
    if (found.hull < 0 || static_cast<std::size_t>(found.hull) >= rules.vehicleSizes.size()) return nullptr;
    if (design != nullptr) *design = &found;
    return &rules.vehicleSizes[static_cast<std::size_t>(found.hull)];
}

// The ring of one-pixel dots round a cloaked vehicle.
void cloakRing(gfx::DrawBatch& batch, gfx::Point centre, gfx::Colour const& colour) {
    for (std::int32_t k = 0; k < kCloakDots; ++k) {
        double const a = 2 * std::numbers::pi * k / kCloakDots;
        // Flooring puts each dot on one whole pixel. With the centre at 118 the first dot covers x
        // 135 to 136 and the opposite one x 100 to 101, so the ring just fits the 36 pixel box
        // from 100 to 136.
        auto const x = static_cast<float>(std::floor(centre.x + 17.5 * std::cos(a)));
        auto const y = static_cast<float>(std::floor(centre.y + 17.5 * std::sin(a)));
        batch.fillRect({x, y, x + 1, y + 1}, colour);
    }
}

// The population bars beside a colony's flag: none for no people, then
// one up to 200, two below 1000, three from 1000.
std::int32_t populationBars(std::int64_t people) noexcept {
    if (people <= 0) return 0;
    if (people <= 200) return 1;
    return people < 1000 ? 2 : 3;
}

// Follows the edge of the whole cell rather than the picture box, so where cells are larger than
// 36 pixels it stays apart from the selection mark.
void cellOutline(gfx::DrawBatch& batch, game::Sector sector, gfx::Colour const& colour) {
    float const s = panelGeometry().sectorSize;
    gfx::Point const cell = sectorCell(sector);
    batch.strokeRect({cell.x, cell.y, cell.x + s, cell.y + s}, 1, colour);
}

// The starmap's passes over sectors skip those that fail this test, which keeps their drawing
// within the grid. Vehicles in motion are placed by fractional positions and don't pass through
// it.
bool validSector(game::Sector sector) noexcept { return sector.x <= game::kSectorMax && sector.y <= game::kSectorMax; }

}  // namespace

// A vehicle without a findable hull is not ruled out at once: its type can still make it a turned
// one. For the vehicles refused here the callers use direction 0 or heading 0.
bool drawnTurned(game::GameState const& state, game::Rules const& rules, game::Vehicle const& vehicle) {
    game::Hull const* const hull = hullOf(state, rules, vehicle, nullptr);
    if (hull != nullptr && hull->usesEngines) return true;
    game::VehicleType const type = rules.vehicleType(state, vehicle);
    return type == game::VehicleType::Fighter || type == game::VehicleType::Drone;
}

// Each byte is scaled from 0..255 to 0..1: 0xFFE080 gives red 1, green 224/255 or about 0.88, and
// blue 128/255 or about 0.50.
gfx::Colour rgbColour(std::uint32_t rgb) noexcept {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255, static_cast<float>((rgb >> 8) & 0xFF) / 255,
            static_cast<float>(rgb & 0xFF) / 255, 1};
}

// With the grid origin at (10, 20) and cells of 40 pixels, sector (2, 3) starts at (90, 140). No
// range check is made here; callers test the sector first where it matters.
gfx::Point sectorCell(game::Sector sector) noexcept {
    PanelGeometry const& geometry = panelGeometry();
    return {geometry.gridOrigin.x + sector.x * geometry.sectorSize, geometry.gridOrigin.y + sector.y * geometry.sectorSize};
}

gfx::Point sectorPictureBox(game::Sector sector) noexcept {
    gfx::Point const cell = sectorCell(sector);
    // Cells of 40 pixels leave an inset of 2 on each side. Cells smaller than the box make it
    // negative, and the box then reaches evenly into the neighbouring cells.
    float const inset = (panelGeometry().sectorSize - kBox) / 2;
    return {cell.x + inset, cell.y + inset};
}

gfx::Point sectorCentre(game::Sector sector) noexcept {
    gfx::Point const cell = sectorCell(sector);
    float const half = panelGeometry().sectorSize / 2;
    return {cell.x + half, cell.y + half};
}

Picture mapVehiclePicture(game::GameState const& state, TextureCache& cache, game::Rules const& rules,
                          game::Vehicle const& vehicle, std::int32_t direction) {
    game::Design const* design = nullptr;
    game::Hull const* const hull = hullOf(state, rules, vehicle, &design);
    if (hull == nullptr) return {};
    // `design` is set here because hullOf fills it whenever it returns a hull. The owner's style
    // takes part in the choice, so one design can look different under two empires.
    return cache.vehicleMini(styleOf(state, vehicle.owner), *hull, design->picture, true, direction);
}

// Unlike a standing vehicle, which uses the picture made for one of eight directions, this takes
// the picture for direction 0 and rotates its quad, so any angle between them can be shown.
void drawTurnedVehicle(gfx::DrawBatch& batch, UiContext const& ui, game::Vehicle const& vehicle, gfx::Point point,
                       float heading) {
    if (ui.session == nullptr || ui.session->rules == nullptr || ui.textures == nullptr) return;
    game::GameState const& state = ui.session->state;
    Picture const picture = mapVehiclePicture(state, *ui.textures, *ui.session->rules, vehicle, 0);
    if (picture.empty()) {
        // The replacement triangle points up whatever the heading is.
        batch.fillTriangle({point.x, point.y - 9}, {point.x - 7, point.y + 7}, {point.x + 7, point.y + 7},
                           ownerColour(state, vehicle.owner));
        return;
    }
    double const theta = heading * std::numbers::pi / 180;
    auto const c = static_cast<float>(std::cos(theta));
    auto const n = static_cast<float>(std::sin(theta));
    // Rotates an offset from the centre. Since y grows downward, a positive heading turns
    // clockwise on the screen: at 90 degrees the offset (0, -18), the middle of the top edge,
    // becomes (18, 0), so the picture's top faces right.
    auto const turned = [&](float lx, float ly) {
        return gfx::Point{point.x + lx * c - ly * n, point.y + lx * n + ly * c};
    };
    float const h = kBox / 2;
    // The corners go top left, top right, bottom right, bottom left as they lie before turning,
    // and the order has to stay in step with the picture's region.
    batch.imageQuad(picture.texture, {turned(-h, -h), turned(h, -h), turned(h, h), turned(-h, h)},
                    {picture.left, picture.top, picture.right, picture.bottom}, kWhite);
}

void drawSectorCorners(gfx::DrawBatch& batch, game::Sector sector, gfx::Colour const& colour) {
    gfx::Point const centre = sectorCentre(sector);
    for (float const sx : {-1.0f, 1.0f}) {
        for (float const sy : {-1.0f, 1.0f}) {
            // The signs pick the corner, and subtracting them again below leads each arm back
            // toward the centre. With the centre at x 118 the left arm covers 100 to 104 and the
            // right one 132 to 136.
            gfx::Point const corner{centre.x + sx * 18, centre.y + sy * 18};
            // The arms as whole pixels just inside the box: a line on whole
            // coordinates would straddle two rows at half strength, and the
            // renderers round its ends differently.
            batch.fillRect(edgeSpan(corner.x, corner.x - sx * 4, corner.y, corner.y - sy), colour);
            batch.fillRect(edgeSpan(corner.x, corner.x - sx, corner.y, corner.y - sy * 4), colour);
        }
    }
}

// Does its work only when the turn number differs from the last one seen, in either direction. The
// first turn seen has nothing before it, so no places are saved and the report tab stays. draw2D
// calls this ahead of animateMoves, so the places are copied before the playback moves on in this
// frame.
void MainWindow::noteTurnChange(UiContext const& ui) {
    if (ui.session == nullptr) return;
    auto const turn = static_cast<std::uint32_t>(ui.session->state.turn);
    if (lastTurnSeen == turn) return;
    if (lastTurnSeen != kNoTurnSeen && ui.session->state.options.simultaneous) {
        // Where the playback last showed each visible vehicle, for the replay
        // of the turn that just ended.
        previousPositions.clear();
        previousFacings.clear();
        for (auto const& [id, place] : playback.lastVisible()) {
            previousPositions.emplace(id, place.location);
            previousFacings.emplace(id, place.facing);
        }
        // This is the number of the turn now starting, not of the one whose places were just
        // saved.
        previousTurn = turn;
    }
    // A replay and its route belong to the turn they were started in, so both are dropped on every
    // change, also in games that are not simultaneous.
    replayPlayer.stop();
    replayRoute.reset();
    if (lastTurnSeen != kNoTurnSeen) reportTab = ReportTab::Detail;
    lastTurnSeen = turn;
}

// Brings the window's state up to date and then paints it. The panels are arranged first because
// the sector and panel positions used by the later steps depend on them.
void MainWindow::draw2D(gfx::DrawBatch& batch, UiContext& ui) {
    PanelGeometry const& geometry = arrangePanels(ui.visibleLeft, ui.visibleRight);
    noteTurnChange(ui);
    // Drawing again at the same time value leaves the replay where it is, so it is tracked once
    // for each new time.
    if (ui.time != replayTick) {
        replayTick = ui.time;
        trackReplay(ui);
    }
    // A playback that moves on changes where vehicles stand without a change
    // of the state; while it shows moves, the list follows it.
    bool const wasShowing = movesShowing();
    // movesShowing is read on both sides of this call: moves that end in it still get one last
    // refresh of the list, and moves that begin in it get one at once.
    animateMoves(ui);
    if (sectorListOutdated(ui) || wasShowing || movesShowing() || replayRunning()) refreshSectorList(ui);
    // 768 is the height to clear when no layout is in use.
    float const height = geometry.layout != nullptr ? geometry.layout->height : 768;
    batch.fillRect({ui.visibleLeft, 0, ui.visibleRight, height}, kBlack);
    drawStarmap(batch, ui);
    drawGalaxyPanel(batch, ui);
    // The frame goes last so that its pictures lie over the panels' edges.
    drawScreenFrame(batch, ui);
}

// Paints the backdrop, grid, objects, colony flags, standing vehicles, moving vehicles, explosions
// and sector marks, in that order. Nothing is painted without a shown system, a session, its rules
// and the texture cache, which leaves the black that draw2D filled.
void MainWindow::drawStarmap(gfx::DrawBatch& batch, UiContext const& ui) const {
    if (shownSystem.isNone() || ui.session == nullptr || ui.session->rules == nullptr || ui.textures == nullptr) return;
    PanelGeometry const& geometry = panelGeometry();
    game::GameState const& state = ui.session->state;
    game::Rules const& rules = *ui.session->rules;
    TextureCache& textures = *ui.textures;
    game::System const* const system = state.findSystem(shownSystem);
    game::EmpireId const viewer = ui.session->empire;
    game::Empire const* const seer = state.findEmpire(viewer);
    if (system == nullptr) return;
    // A viewer the state doesn't find counts as not having explored the system, which gives the
    // general backdrop and leaves out the colony pass.
    bool const explored = seer != nullptr && seer->knowledge.hasExplored(shownSystem);
    game::SystemType const* const type =
        system->type >= 0 && static_cast<std::size_t>(system->type) < rules.systemTypes.size()
            ? &rules.systemTypes[static_cast<std::size_t>(system->type)]
            : nullptr;
    bool const grid = seer != nullptr && seer->interface_settings.system_grid != 0;
    float const s = geometry.sectorSize;
    float const gx = geometry.gridOrigin.x;
    float const gy = geometry.gridOrigin.y;

    // Background, cut to the panel, never stretched.
    batch.fillRect(rectOf(geometry.systemRect), kBlack);
    // Both branches as views: a mixed conditional would make a temporary
    // string that the views outlive.
    std::string_view const background =
        explored && type != nullptr ? std::string_view(type->backgroundBitmap) : std::string_view("Starmap");
    std::string_view const systemsFolder =
        geometry.layout != nullptr ? std::string_view(geometry.layout->systemsFolder) : std::string_view();
    Picture const backdrop = textures.systemPicture(background, systemsFolder);
    // Testing the size also keeps the divisions by width and height below from dividing by zero.
    if (!backdrop.empty() && backdrop.width > 0 && backdrop.height > 0) {
        // The drawn size is the smaller of picture and panel, and the texture region is cut by the
        // same share. A backdrop 800 wide in a panel 500 wide is drawn 500 wide from the left
        // 500/800 of its region; a smaller one leaves black at the right.
        float const width = std::min(backdrop.width, geometry.systemRect.right - geometry.systemRect.left);
        float const tall = std::min(backdrop.height, geometry.systemRect.bottom - geometry.systemRect.top);
        float const u = backdrop.left + (backdrop.right - backdrop.left) * width / backdrop.width;
        float const v = backdrop.top + (backdrop.bottom - backdrop.top) * tall / backdrop.height;
        batch.image(backdrop.texture,
                    {geometry.systemRect.left, geometry.systemRect.top, geometry.systemRect.left + width,
                     geometry.systemRect.top + tall},
                    {backdrop.left, backdrop.top, u, v}, kWhite);
    }

    if (grid) {
        gfx::Colour const colour = rgbColour(kGrid);
        // Counts to 13 inclusive, as 13 cells need 14 lines.
        for (std::int32_t i = 0; i <= 13; ++i) {
            float const at = static_cast<float>(i) * s;
            // Whole pixels right of and below each grid line, as the corner
            // marks.
            batch.fillRect({gx + at, gy, gx + at + 1, gy + 13 * s}, colour);
            batch.fillRect({gx, gy + at, gx + 13 * s, gy + at + 1}, colour);
        }
    }
    // Settled once for the whole system: either its type asks for it, or the grid is on and the
    // layout's flag is set. The planet icons are then all fetched the same way.
    bool const keyed = (type != nullptr && type->maskBackgroundObjects) ||
                       (grid && geometry.layout != nullptr && geometry.layout->starmapFlag);

    // Objects.
    for (StarmapSector const& entry : sectorList) {
        if (!entry.marks.planet || !validSector(entry.sector)) continue;
        game::Object const* const object = state.findObject(*entry.marks.planet);
        if (object == nullptr) continue;
        gfx::Point const box = sectorPictureBox(entry.sector);
        Picture picture;
        // A sector type outside the rules' table leaves the picture empty, so the object still
        // appears as a disc.
        if (object->sector_type >= 0 && static_cast<std::size_t>(object->sector_type) < rules.sectTypes.size()) {
            picture = textures.planetIcon(rules.sectTypes[static_cast<std::size_t>(object->sector_type)].pictureNumber,
                                          keyed);
        }
        if (!picture.empty()) {
            drawPicture(batch, picture, {box.x, box.y, box.x + kBox, box.y + kBox});
        } else {
            batch.fillDisc({box.x + 18, box.y + 18}, 12,
                           rgbColour(object->kind == game::kObjectStar ? kStar : kOtherObject));
        }
    }

    // Colonies and colonisation marks, in systems the viewer explored.
    if (explored) {
        // A second pass over the same list, so that a flag lies over every object's picture,
        // whichever entry comes first.
        for (StarmapSector const& entry : sectorList) {
            if (!entry.marks.planet || !validSector(entry.sector)) continue;
            game::Object const* const object = state.findObject(*entry.marks.planet);
            if (object == nullptr ||
                (object->kind != game::kObjectPlanet && object->kind != game::kObjectAsteroidField)) {
                continue;
            }
            gfx::Point const box = sectorPictureBox(entry.sector);
            float const X = box.x;
            float const Y = box.y;
            game::Colony const* const colony = state.findColony(object->id);
            game::EmpireId owner = colony != nullptr ? colony->owner : game::EmpireId{};
            // The replay shows who held it at the replayed moment.
            if (replayRunning()) owner = replayColonyOwner(object->id).value_or(game::EmpireId{});
            // Another empire's colony shows its flag only when the planet is detected. Otherwise
            // the owner is cleared and the entry goes on to the test for a colonisation mark; the
            // viewer's own colonies are never hidden this way.
            if (owner.isSome() && owner != viewer && !entry.planetDetected) {
                owner = game::EmpireId{};
            }
            if (owner.isSome()) {
                gfx::Colour const colour = ownerColour(state, owner);
                // Four one-pixel strips make the flag's outline, 15 pixels wide and 10 high, in
                // the upper right of the box.
                batch.fillRect({X + 20, Y + 1, X + 35, Y + 2}, colour);
                batch.fillRect({X + 20, Y + 10, X + 35, Y + 11}, colour);
                batch.fillRect({X + 20, Y + 1, X + 21, Y + 11}, colour);
                batch.fillRect({X + 34, Y + 1, X + 35, Y + 11}, colour);
                // The bars count the colony's people in the current state, also while the replay
                // supplies the owner.
                std::int32_t const bars = colony != nullptr ? populationBars(colony->totalPopulation()) : 0;
                for (std::int32_t k = 0; k < bars; ++k) {
                    // Bars are added from right to left, each 3 pixels wide with a gap of 1:
                    // offsets 30, 26 and 22. Three is the most that fits, as the flag's inside
                    // runs from 21 to 34.
                    auto const left = static_cast<float>(30 - 4 * k);
                    batch.fillRect({X + left, Y + 3, X + left + 3, Y + 9}, colour);
                }
            } else if (object->kind == game::kObjectPlanet && seer != nullptr &&
                       seer->interface_settings.colonizable_markers != 0 &&
                       rules.canColonize(state, viewer, object->id)) {
                // The mark differs by whether the planet's atmosphere equals that of the viewer's
                // race. Reading `seer` is allowed because the branch has already tested it.
                bool const breathes = seer->race.atmosphere == object->atmosphere;
                Picture const mark = textures.region("Pictures/Game/General.bmp", breathes ? 234 : 258, 16, 12, 8, true);
                if (!mark.empty()) drawPicture(batch, mark, {X + 24, Y, X + 36, Y + 8});
            }
        }
    }

    // Vehicles: owner flags where several share a sector, else the lead's
    // picture.
    for (StarmapSector const& entry : sectorList) {
        if (!validSector(entry.sector)) continue;
        SectorMarks const& marks = entry.marks;
        gfx::Point const box = sectorPictureBox(entry.sector);
        float const X = box.x;
        float const Y = box.y;
        if (marks.flags) {
            for (std::size_t j = 0; j < marks.owners.size(); ++j) {
                game::EmpireId const owner = marks.owners[j].first;
                // Flags are stacked downward, with flagWidth as the step from one top to the next:
                // a step of 12 puts the second flag at 12 to 22 below the box's top. A step under
                // 10 makes them overlap, the later one in front.
                float const top = Y + static_cast<float>(j) * static_cast<float>(marks.flagWidth);
                gfx::Rect const at{X, top, X + 14, top + 10};
                Picture const emblem = textures.raceEmblem(styleOf(state, owner), false);
                if (!emblem.empty()) {
                    drawPicture(batch, emblem, at);
                } else {
                    batch.fillRect(at, ownerColour(state, owner));
                }
            }
            // A sector with flags gets neither a lead picture nor a cloak ring.
            continue;
        }
        if (!marks.leadVehicle) continue;
        // The mark holds only an id, which is looked up among the entry's own vehicles. If it
        // isn't there, the sector shows no vehicle.
        auto const lead = std::ranges::find(entry.vehicles, *marks.leadVehicle, &game::Vehicle::id);
        if (lead == entry.vehicles.end()) continue;
        Picture picture;
        if (marks.fleetMark) {
            picture = textures.namedMini(styleOf(state, lead->owner), "Fleet", true, 0);
        } else {
            std::int32_t direction = 0;
            if (drawnTurned(state, rules, *lead)) {
                // While the replay runs, its own record of the vehicle decides the direction,
                // since the facing in the state may belong to another moment.
                if (replayRunning()) {
                    std::optional<StandingShip> const standing = replayPlayer.standingFacing(lead->id);
                    direction = standing ? standing->facing : replayPlayer.facingOf(lead->id);
                } else {
                    std::optional<std::int32_t> const held = playback.heldFacing(lead->id);
                    // In C++ the remainder of a negative number is negative, so 8 is added and the
                    // remainder taken again: -3 becomes 5, and 10 becomes 2. The vehicle's own
                    // facing is cut to its low three bits, which also gives 0 to 7.
                    direction = held ? ((*held % 8) + 8) % 8 : lead->facing & 7;
                }
            }
            picture = mapVehiclePicture(state, textures, rules, *lead, direction);
        }
        if (!picture.empty()) {
            drawPicture(batch, picture, {X, Y, X + kBox, Y + kBox});
        } else {
            batch.fillTriangle({X + 18, Y + 9}, {X + 11, Y + 25}, {X + 25, Y + 25}, ownerColour(state, lead->owner));
        }
        if (marks.cloaked) {
            cloakRing(batch, {X + 18, Y + 18},
                      lead->owner.isNone() ? rgbColour(kOwnerlessCloak) : ownerColour(state, lead->owner));
        }
    }
    // The replay's gliding vehicles, else the moving groups of the
    // playback, each drawn as its lead.
    if (replayRunning()) {
        for (game::Vehicle const& copy : replayPlayer.shown()) {
            // Only vehicles in the shown system that belong to this replay go on, and of those
            // only the ones in motion; the rest were left to the pass over the sector list.
            if (copy.location.system != shownSystem || !replayVehicles.contains(copy.id)) continue;
            std::optional<GlidingShip> const gliding = replayPlayer.movingPosition(copy.id);
            if (!gliding) continue;
            // Positions are in cells from the grid's origin and may be fractional: with cells of
            // 40 pixels, x 4.5 lies 180 pixels in, at the middle of column 4.
            gfx::Point const point{gx + static_cast<float>(gliding->x) * s, gy + static_cast<float>(gliding->y) * s};
            float const heading = drawnTurned(state, rules, copy) ? static_cast<float>(gliding->heading) : 0.0f;
            drawTurnedVehicle(batch, ui, copy, point, heading);
        }
    }
    // The empty span keeps the playback's groups off the map while the replay runs, so the two
    // sources of movement never mix.
    for (MovingGroup const& group : replayRunning() ? std::span<MovingGroup const>() : playback.groups()) {
        game::Vehicle const* const lead = findVehicle(ui, group.lead);
        if (lead == nullptr) continue;
        MovingGroup::Point const at = group.position();
        gfx::Point const point{gx + at.x * s, gy + at.y * s};
        float const heading = drawnTurned(state, rules, *lead) ? static_cast<float>(group.heading()) : 0.0f;
        drawTurnedVehicle(batch, ui, *lead, point, heading);
        // The ring follows the gliding point instead of a box, so it moves with the vehicle.
        if (lead->status == game::kVehicleCloaked) {
            cloakRing(batch, point,
                      lead->owner.isNone() ? rgbColour(kOwnerlessCloak) : ownerColour(state, lead->owner));
        }
    }
    for (ExplosionFrame const& boom : playback.explosions()) {
        if (!boom.valid || boom.frame >= kExplosionFrames || boom.location.system != shownSystem ||
            !validSector(boom.location.sector)) {
            continue;
        }
        // The frames lie side by side, 36 pixels each, so frame 3 starts at column 108. The second
        // row starts at 100, which is 64 plus one frame's height.
        auto const column = static_cast<std::int32_t>(kBox) * static_cast<std::int32_t>(boom.frame);
        Picture const frame =
            textures.region("Pictures/Game/General.bmp", column, boom.secondRow ? 100 : 64, 36, 36, true);
        if (frame.empty()) continue;
        gfx::Point const box = sectorPictureBox(boom.location.sector);
        drawPicture(batch, frame, {box.x, box.y, box.x + kBox, box.y + kBox});
    }

    // Marks.
    if (std::optional<game::Sector> const marked = markedSector();
        marked && validSector(*marked) && sectorHasContent(ui, *marked)) {
        // Reached only for a marked sector that is in range and has content, so an empty sector
        // shows no selection. The corner marks stand in when the picture can't be had.
        Picture const selection = textures.picture("Pictures/Game/Dialogs/Selection.bmp", true);
        if (!selection.empty()) {
            gfx::Point const box = sectorPictureBox(*marked);
            drawPicture(batch, selection, {box.x, box.y, box.x + kBox, box.y + kBox});
        } else {
            drawSectorCorners(batch, *marked, rgbColour(kMarkedSector));
        }
    }
    // The picks' hovered and pending sectors come here.
    if (seer != nullptr) {
        // Entries whose `set` is 0 are passed over before their location is looked at. The
        // outlines don't depend on what stands in the sector.
        for (game::Waypoint const& waypoint : seer->waypoints) {
            if (waypoint.set != 0 && waypoint.location.system == shownSystem && validSector(waypoint.location.sector)) {
                cellOutline(batch, waypoint.location.sector, kCyan);
            }
        }
        for (game::Location const& minefield : seer->tagged_minefields) {
            if (minefield.system == shownSystem && validSector(minefield.sector)) {
                cellOutline(batch, minefield.sector, kCyan);
            }
        }
    }
}

// The black fill comes before the test for a session, so the panel is cleared even when there is
// nothing to show in it.
void MainWindow::drawGalaxyPanel(gfx::DrawBatch& batch, UiContext const& ui) const {
    PanelGeometry const& geometry = panelGeometry();
    batch.fillRect(rectOf(geometry.galaxyRect), kBlack);
    if (ui.session == nullptr || ui.session->rules == nullptr || geometry.layout == nullptr) return;
    game::GameState const& state = ui.session->state;
    game::EmpireId const viewer = ui.session->empire;
    game::Empire const* const seer = state.findEmpire(viewer);
    GalaxyGrid const grid = galaxyPanelGeometry(geometry);
    float const c = grid.cellWidth;
    float const ox = grid.originX;
    float const oy = grid.originY;
    // Cells narrower than 3 pixels would make the discs too small to see; a cell of 2 gets a
    // radius of 1.5 instead of 1.
    float const r = std::max(c / 2, 1.5f);
    auto const centreOf = [&](game::System const& system) {
        // Half a cell is added because a system's coordinates name a cell, not a point: with cells
        // of 8 pixels, column 3 has its centre 28 pixels from the origin.
        return gfx::Point{ox + static_cast<float>(system.x) * c + c / 2, oy + static_cast<float>(system.y) * c + c / 2};
    };
    auto const explored = [&](game::SystemId system) { return seer != nullptr && seer->knowledge.hasExplored(system); };

    if (seer != nullptr && seer->interface_settings.galaxy_grid_lines != 0) {
        gfx::Colour const colour = rgbColour(kGrid);
        for (std::int32_t i = 0; i <= kGalaxyColumns; ++i) {
            float const x = ox + static_cast<float>(i) * c;
            batch.fillRect({x, oy, x + 1, oy + kGalaxyRows * c}, colour);
        }
        for (std::int32_t i = 0; i <= kGalaxyRows; ++i) {
            float const y = oy + static_cast<float>(i) * c;
            batch.fillRect({ox, y, ox + kGalaxyColumns * c, y + 1}, colour);
        }
    }
    if (seer != nullptr && seer->interface_settings.galaxy_warp_lines != 0) {
        gfx::Colour const colour = rgbColour(kWarpLine);
        for (game::Object const& warp : state.galaxy.objects) {
            // Lines start only from warp points in explored systems. A link with a warp point at
            // both ends is drawn once from each end when both systems are explored.
            if (warp.kind != game::kObjectWarpPoint || warp.destination.isNone() || !explored(warp.system)) continue;
            game::Object const* const far = state.findObject(warp.destination);
            game::System const* const from = state.findSystem(warp.system);
            // The destination is an object, so the far end of the line is found through the system
            // that object lies in.
            game::System const* const to = far == nullptr ? nullptr : state.findSystem(far->system);
            if (from == nullptr || to == nullptr) continue;
            gfx::Point const a = centreOf(*from);
            gfx::Point b = centreOf(*to);
            // Toward an unexplored system only a stub is drawn, which gives the direction but not
            // the end. It is two cells long, or the whole distance if that is shorter: cells of 8
            // pixels and a distance of 40 give 16/40, or 0.4 of the way.
            if (!explored(to->id)) {
                float const dx = b.x - a.x;
                float const dy = b.y - a.y;
                float const distance = std::sqrt(dx * dx + dy * dy);
                // Two systems at the same point have no direction, and the division below would
                // fail on zero.
                if (distance <= 0) continue;
                float const stub = std::min(2 * c, distance) / distance;
                b = {a.x + dx * stub, a.y + dy * stub};
            }
            batch.line(a, b, 1, colour);
        }
    }

    PresenceSource const source{ui.session, ui.session->serial, ui.session->changeCounter, ui.session->rules.get(),
                                viewer};
    // The presence lists are kept between frames and worked out again only when the session, its
    // serial, its change counter, the rules or the viewer differ. A change of the state that
    // leaves the counter alone would therefore not show here.
    if (galaxyPresenceSource != source) {
        galaxyPresence = systemPresence(*ui.session->rules, state, viewer);
        galaxyPresenceSource = source;
    }
    std::vector<std::vector<game::EmpireId>> const& presence = galaxyPresence;
    for (std::size_t i = 0; i < state.galaxy.systems.size(); ++i) {
        game::System const& system = state.galaxy.systems[i];
        // The lists are matched to the systems by position, not by id. A system beyond the end of
        // the lists is treated as having nobody present.
        std::span<game::EmpireId const> const present =
            i < presence.size() ? std::span<game::EmpireId const>(presence[i]) : std::span<game::EmpireId const>();
        SystemMark const mark = ownerSystemMark(explored(system.id), present, viewer);
        gfx::Colour const colour = rgbColour(mark.empire ? empireColorRgb(state, *mark.empire) : mark.colour);
        gfx::Point const centre = centreOf(system);
        bool const shown = system.id == shownSystem;
        if (mark.shape == kMarkTriangle) {
            float const left = ox + static_cast<float>(system.x) * c;
            float const top = oy + static_cast<float>(system.y) * c;
            batch.fillTriangle({left, top + c}, {left + c, top + c}, {left + c / 2, top}, colour);
        } else {
            // The shown system's disc is filled with its colour; the others are black inside, with
            // the ring below carrying the colour.
            batch.fillDisc(centre, r, shown ? colour : kBlack);
            batch.ring(centre, r, 1, colour);
        }
        if (shown) batch.ring(centre, r + 2, 1, colour);
        // Has the same radius as the shown system's ring and comes after it, so hovering over the
        // shown system turns that ring cyan.
        if (galaxySystemHovered && system.id == hoveredGalaxySystem) batch.ring(centre, r + 2, 1, kCyan);
    }
    // The systems the computer players' notes name are ringed here.
}

}  // namespace vastrel::client::classic
