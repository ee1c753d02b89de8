// The starmap's 2D layer over small games of the sample data set, read back
// from the draw batch as the shapes it holds: the black map without a shown
// system, a background cut and not scaled, the colony boxes and their
// population bars, owner flags, the cloak ring of a vehicle of nobody, the
// marked sector, the galaxy panel's last cell and what stands for missing
// records and pictures.
#include "client/classic/main_window_state.h"

#include "client/classic/kit/empire_colors.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/main_window/main_window.h"
#include "client/classic/main_window/panel_geometry.h"
#include "client/classic/main_window/starmap_drawing.h"
#include "client/classic/movement/route_lines.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/settings/classic_settings.h"
#include "client/gfx/draw_batch.h"
#include "client/gfx/transform.h"
#include "client/recording_device.h"
#include "client/textures/texture_cache.h"
#include "game/codec/state_digest.h"

#include "support/test_files.h"
#include "support/test_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace vastrel::client::classic::testing {
namespace {

// One piece the batch holds: its triangles from one first vertex.
struct Shape {
    gfx::VertexMode mode = gfx::VertexMode::Textured;
    gfx::PackedColour colour{};
    gfx::TextureHandle texture = 0;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // bounding box
    float u1 = 0, v1 = 0;                  // largest texture coordinates
    // Tells the kinds of shape apart where colour does not: the triangle that stands in for a ship
    // has three.
    std::size_t corners = 0;
};

// Takes the batch apart again by relying on each shape being a fan: all its triangles start with
// the same index. Indices 0,1,2, 0,2,3 become one shape with base 0, last 3 and four corners, and
// a new first index starts the next shape. Shapes keep the order they were drawn in, which the
// tests use to find what lies underneath.
std::vector<Shape> shapesOf(gfx::DrawBatch const& batch) {
    std::vector<Shape> shapes;
    auto const vertices = batch.vertices();
    auto const indices = batch.indices();
    for (gfx::DrawCommand const& command : batch.commands()) {
        std::uint32_t at = command.firstIndex;
        std::uint32_t const end = command.firstIndex + command.indexCount;
        while (at < end) {
            std::uint32_t const base = indices[at];
            std::uint32_t last = base;
            while (at < end && indices[at] == base) {
                for (int k = 0; k < 3; ++k) last = std::max(last, indices[at + k]);
                at += 3;
            }
            Shape shape;
            // Indices count from the command's own vertex offset, so the offset must be added
            // before looking into the shared vertex list.
            gfx::Vertex const& first = vertices[base + command.vertexOffset];
            shape.mode = static_cast<gfx::VertexMode>(static_cast<int>(first.mode));
            // Mode and colour come from the first vertex alone, so a shape with several colours is
            // known by its first.
            shape.colour = first.colour;
            shape.texture = command.texture;
            shape.x0 = shape.x1 = first.x;
            shape.y0 = shape.y1 = first.y;
            // Walks the whole run from base to last, which takes the vertices of one shape to lie
            // next to each other.
            for (std::uint32_t i = base; i <= last; ++i) {
                gfx::Vertex const& vertex = vertices[i + command.vertexOffset];
                shape.x0 = std::min(shape.x0, vertex.x);
                shape.y0 = std::min(shape.y0, vertex.y);
                shape.x1 = std::max(shape.x1, vertex.x);
                shape.y1 = std::max(shape.y1, vertex.y);
                shape.u1 = std::max(shape.u1, vertex.u);
                shape.v1 = std::max(shape.v1, vertex.v);
            }
            shape.corners = last - base + 1;
            shapes.push_back(shape);
        }
    }
    return shapes;
}

gfx::PackedColour packed(std::uint32_t rgb) { return gfx::packColour(rgbColour(rgb)); }

// Edges count as inside, and a shape that sticks out on one side does not. The clearing of the
// whole screen is therefore not inside any panel.
bool inside(Shape const& shape, ClassicRect const& rect) {
    return shape.x0 >= rect.left && shape.x1 <= rect.right && shape.y0 >= rect.top && shape.y1 <= rect.bottom;
}

// A test sets up `state` first, then calls start(), and from there on reads and changes the game
// through `session->state`. Whatever start() sets, such as the shown system, has to be overridden
// after it.
class StarmapDrawing : public MainWindowState {
protected:
    StarmapDrawing() { (void)sessionSettings(); }

    // The game so far running, Sol shown, over the pictures of `root`.
    void start(std::filesystem::path const& root = VASTREL_TEST_INSTALLATION) {
        // Nobody plays in the background while the picture is read back.
        state.options.simultaneous = true;
        textures = std::make_unique<TextureCache>(device, MediaFiles(root));
        session = std::make_unique<ClassicSession>(rulesHeld, state, kViewer, SessionMode::Local);
        ui.session = session.get();
        ui.textures = textures.get();
        window.shownSystem = kHome;
    }

    // The whole layer, as the classic mode draws it.
    std::vector<Shape> draw2D() {
        batch.begin(gfx::orthographicTransform(0, 0, 1024, 768), {1024, 768}, 1);
        window.draw2D(batch, ui);
        return shapesOf(batch);
    }

    // Only the starmap, over the sector list as it stands.
    std::vector<Shape> starmap() {
        (void)arrangePanels(0, 1024);
        batch.begin(gfx::orthographicTransform(0, 0, 1024, 768), {1024, 768}, 1);
        window.drawStarmap(batch, ui);
        return shapesOf(batch);
    }

    // Needs start() to have run, as the colour is looked up in the session's game.
    [[nodiscard]] gfx::PackedColour colourOf(game::EmpireId empire) const {
        return packed(empireColorRgb(session->state, empire));
    }

    // Declared first so that it is destroyed last: the texture cache and the batch are both built
    // on it.
    vastrel::test::RecordingDevice device;
    std::unique_ptr<TextureCache> textures;
    std::unique_ptr<ClassicSession> session;
    gfx::DrawBatch batch{device};
    UiContext ui;
    MainWindow window;
};

// The cast makes the signed result of count_if comparable with the unsigned counts the tests
// expect.
std::size_t countOf(std::vector<Shape> const& shapes, auto const& test) {
    return static_cast<std::size_t>(std::ranges::count_if(shapes, test));
}

TEST_F(StarmapDrawing, WithoutAShownSystemTheMapStaysBlackAndTheGalaxyIsDrawn) {
    vehicle(kViewer, warship(kViewer), {3, 3});
    start();
    // Comes after start(), which shows the home system.
    window.shownSystem = game::SystemId{};
    std::vector<Shape> const shapes = draw2D();
    PanelGeometry const& geometry = panelGeometry();
    gfx::PackedColour const black{0, 0, 0, 255};
    for (Shape const& shape : shapes) {
        // Only shapes lying wholly on the starmap are reported, each with its place, and the loop
        // goes on so that one run names them all.
        if (!inside(shape, geometry.systemRect)) continue;
        ADD_FAILURE() << "a shape on the starmap at " << shape.x0 << "," << shape.y0;
    }
    // The screen is cleared first, the galaxy panel's ground next.
    ASSERT_GE(shapes.size(), 2u);
    EXPECT_EQ(shapes[0].colour, black);
    EXPECT_EQ(shapes[0].x1 - shapes[0].x0, 1024);
    // Each of the two systems is a disc with its ring in the galaxy panel;
    // none is shown, so neither gets the outer ring.
    ClassicRect const& galaxy = geometry.galaxyRect;
    // Discs are assigned to the panel by their centre, strictly within its edges. Two systems with
    // a disc and a ring each make 4; an outer ring round either would raise the count.
    EXPECT_EQ(countOf(shapes,
                      [&](Shape const& s) {
                          float const x = (s.x0 + s.x1) / 2;
                          float const y = (s.y0 + s.y1) / 2;
                          return s.mode == gfx::VertexMode::Disc && x > galaxy.left && x < galaxy.right &&
                                 y > galaxy.top && y < galaxy.bottom;
                      }),
              4u);
}

TEST_F(StarmapDrawing, ALargerBackgroundIsCutNeverScaled) {
    vastrel::test::TempFolder pictures;
    // The picture is larger than the map area, so its right and lower parts have to be cut away.
    vastrel::test::writeFile(pictures.path() / "Pictures/Systems/1024X768/Starmap.bmp",
                             vastrel::test::bmpPicture(800, 700));
    vastrel::test::writeFile(pictures.path() / "Pictures/Systems/1024X768/Small.bmp", vastrel::test::bmpPicture(100, 50));
    state.galaxy.systems.edit()[0].type = 0;
    start(pictures.path());
    PanelGeometry const& geometry = panelGeometry();
    struct Case {
        char const* what;
        bool explored;
        float width, height, u, v;
    };
    // Sol is unexplored here: "Starmap".
    std::vector<Shape> const shapes = starmap();
    // Takes the first textured shape, since the background lies beneath whatever else is drawn on
    // the map.
    auto const backdrop = std::ranges::find_if(shapes, [](Shape const& s) { return s.texture != 0; });
    ASSERT_NE(backdrop, shapes.end());
    float const width = geometry.systemRect.right - geometry.systemRect.left;
    float const height = geometry.systemRect.bottom - geometry.systemRect.top;
    EXPECT_FLOAT_EQ(backdrop->x0, geometry.systemRect.left);
    EXPECT_FLOAT_EQ(backdrop->y0, geometry.systemRect.top);
    EXPECT_FLOAT_EQ(backdrop->x1 - backdrop->x0, width);
    EXPECT_FLOAT_EQ(backdrop->y1 - backdrop->y0, height);
    // A cut picture ends at the share of it that is visible: an area 600 wide would stop at 600 /
    // 800 = 0.75. A scaled picture would reach 1 here.
    EXPECT_NEAR(backdrop->u1, width / 800, 1e-5);
    EXPECT_NEAR(backdrop->v1, height / 700, 1e-5);
}

// The number of bars steps with the population: none at 0, one from 1 to 200, two from 201 to 999,
// three from 1000 on. The cases sit on both sides of each step.
TEST_F(StarmapDrawing, ColonyBoxesShowPopulationBars) {
    game::ObjectId const planet = object(game::kObjectPlanet, {4, 4}, "Terra", "Small");
    game::Colony& colony = settle(planet, kViewer);
    start();
    struct Case {
        std::int64_t people;
        std::size_t bars;
    };
    for (Case const& c : {Case{0, 0}, Case{1, 1}, Case{200, 1}, Case{201, 2}, Case{999, 2}, Case{1000, 3}, Case{5000, 3}}) {
        SCOPED_TRACE(c.people);
        // The colony is looked up in the session's game on every pass, because that is the game
        // being drawn, not the fixture's state.
        game::Colony* const found = session->state.findColony(planet);
        ASSERT_NE(found, nullptr);
        game::Colony& live = *found;
        // The one group made here carries the whole population, so the total equals the case's
        // number. The assertion below makes sure of it before anything is drawn.
        live.population.clear();
        if (c.people > 0) live.population.push_back(game::PopulationGroup{});
        if (c.people > 0) live.population.back().amount = c.people;
        ASSERT_EQ(live.totalPopulation(), c.people);
        // The starmap is drawn from the sector list, so the list is rebuilt after the population
        // has changed.
        window.refreshSectorList(ui);
        std::vector<Shape> const shapes = starmap();
        gfx::PackedColour const own = colourOf(kViewer);
        gfx::Point const box = sectorPictureBox({4, 4});
        // Counts plain rectangles in the owner's colour within the strip from 20 to 35 across and
        // 0 to 11 down in the sector's picture box, so that other marks in that colour elsewhere
        // do not count.
        std::size_t const rects = countOf(shapes, [&](Shape const& s) {
            return s.colour == own && s.mode == gfx::VertexMode::Textured && s.texture == 0 && s.x0 >= box.x + 20 &&
                   s.x1 <= box.x + 35 && s.y0 >= box.y && s.y1 <= box.y + 11;
        });
        // The four are the sides of the box, which is there even for a colony without people. With
        // 201 people there are 4 + 2 = 6.
        EXPECT_EQ(rects, 4 + c.bars);
        // The bars grow from the right.
        if (c.bars > 0) {
            // The bar at offset 30,3 is there for every count above zero, so further bars must be
            // added to its left.
            EXPECT_EQ(countOf(shapes, [&](Shape const& s) { return s.colour == own && s.x0 == box.x + 30 && s.y0 == box.y + 3; }),
                      1u);
        }
    }
    (void)colony;
}

TEST_F(StarmapDrawing, ANotDetectedForeignColonyShowsNoBox) {
    game::ObjectId const planet = object(game::kObjectPlanet, {4, 4}, "Terra", "Small", kFar);
    settle(planet, kOther);
    // The system counts as seen, so that the missing box can only come from the planet itself not
    // being detected.
    state.markSystemSeen(kViewer, kFar);
    start();
    window.shownSystem = kFar;
    window.refreshSectorList(ui);
    // Checks the premise: were the planet detected, a box would be right and the count below would
    // say nothing.
    ASSERT_FALSE(session->rules->detectsPlanet(session->state, kViewer, planet));
    std::vector<Shape> const shapes = starmap();
    EXPECT_EQ(countOf(shapes,
                      [&](Shape const& s) {
                          return s.texture == 0 && s.colour == colourOf(kOther) && inside(s, panelGeometry().systemRect);
                      }),
              0u);
}

TEST_F(StarmapDrawing, TwoOwnersGetStackedFlagsAndNoShipPicture) {
    vehicle(kViewer, warship(kViewer), {5, 5});
    game::VehicleId const theirs = vehicle(kOther, warship(kOther), {5, 5});
    // Enters the foreign ship among the seen vehicles, so that the sector shows two owners and not
    // just the viewer.
    state.empires[0].knowledge.seen_vehicles.push_back(theirs.value);
    start();
    window.refreshSectorList(ui);
    // Must hold before the first entry is used.
    ASSERT_EQ(window.sectorList.size(), 1u);
    SectorMarks const& marks = window.sectorList[0].marks;
    ASSERT_TRUE(marks.flags);
    std::vector<Shape> const shapes = starmap();
    gfx::Point const box = sectorPictureBox({5, 5});
    // Finds a flag by its exact box, 14 wide and 10 high, flush with the left edge of the picture
    // box.
    auto const flagAt = [&](float top) {
        return countOf(shapes, [&](Shape const& s) {
            return s.x0 == box.x && s.x1 == box.x + 14 && s.y0 == top && s.y1 == top + 10;
        });
    };
    EXPECT_EQ(flagAt(box.y), 1u);
    // The second flag lies straight below the first; the distance down is taken from `flagWidth`.
    EXPECT_EQ(flagAt(box.y + static_cast<float>(marks.flagWidth)), 1u);
    // A ship would show either as a picture of 36 by 36 or, failing that, as a triangle with three
    // corners. Both are ruled out.
    EXPECT_EQ(countOf(shapes, [&](Shape const& s) { return s.x1 - s.x0 == 36 && s.y1 - s.y0 == 36; }), 0u);
    EXPECT_EQ(countOf(shapes, [&](Shape const& s) { return s.corners == 3; }), 0u);
}

TEST_F(StarmapDrawing, ACloakedLeadVehicleOfNobodyGetsATealRing) {
    start();
    // The vehicle is given no owner, so it belongs to nobody, and it is put only into the sector
    // list, not into the game.
    game::Vehicle drifter;
    drifter.id = game::VehicleId{40};
    drifter.design = 9999;  // out of range: the triangle stands in
    drifter.status = game::kVehicleCloaked;
    StarmapSector entry;
    entry.sector = {2, 8};
    entry.marks.leadVehicle = drifter.id;
    entry.marks.cloaked = true;
    entry.vehicles.push_back(drifter);
    // The list is set by hand and not refreshed afterwards, as a refresh would build it from the
    // game, where this vehicle does not exist.
    window.sectorList = {entry};
    std::vector<Shape> const shapes = starmap();
    gfx::PackedColour const teal{0, 128, 128, 255};
    // The ring is made of single dots, each a shape one unit wide and high, so it is recognised by
    // their number.
    std::size_t const dots = countOf(shapes, [&](Shape const& s) {
        return s.colour == teal && s.x1 - s.x0 == 1 && s.y1 - s.y0 == 1;
    });
    EXPECT_EQ(dots, 56u);
    // Nobody's colour for the triangle.
    EXPECT_EQ(countOf(shapes, [&](Shape const& s) { return s.corners == 3 && s.colour == packed(0xC8C8C8); }), 1u);

    // A lead that is not among the sector's vehicles draws nothing.
    entry.marks.leadVehicle = game::VehicleId{41};
    // The entry still holds vehicle 40 while its marks name 41. The ring must go together with the
    // triangle, although `cloaked` is still set.
    window.sectorList = {entry};
    std::vector<Shape> const none = starmap();
    EXPECT_EQ(countOf(none, [&](Shape const& s) { return s.colour == teal || s.corners == 3; }), 0u);
}

TEST_F(StarmapDrawing, TheMarkedSectorGetsCornersOnlyWithSomethingSeen) {
    vehicle(kViewer, warship(kViewer), {5, 5});
    start();
    window.refreshSectorList(ui);
    gfx::PackedColour const gold = packed(0xFFD040);
    // Draws the map anew on every call, so it follows the sector marked at that moment.
    auto const corners = [&] {
        return countOf(starmap(), [&](Shape const& s) { return s.colour == gold; });
    };
    window.sector = game::Sector{5, 5};
    EXPECT_EQ(corners(), 8u);
    // The sector next to the ship has nothing in it and so no entry in the list; marking it draws
    // nothing.
    window.sector = game::Sector{6, 5};
    EXPECT_EQ(corners(), 0u);
}

TEST_F(StarmapDrawing, TheLastGalaxyCellLiesInsideThePanel) {
    // Cells count from zero, so this system stands in column 67 and row 46, the last cell in each
    // direction.
    state.galaxy.systems.edit()[1].x = 67;
    state.galaxy.systems.edit()[1].y = 46;
    start();
    std::vector<Shape> const shapes = draw2D();
    PanelGeometry const& geometry = panelGeometry();
    // Read after drawing, so that it is the cell side the picture was made with.
    float const c = window.galaxyPanelCellSide();
    // The middle of the cell: with a side of 4 it would lie 67 * 4 + 2 = 270 to the right of where
    // the grid starts.
    float const cx = geometry.galaxyRect.left + geometry.layout->galaxyGridOffset.x + 67 * c + c / 2;
    float const cy = geometry.galaxyRect.top + geometry.layout->galaxyGridOffset.y + 46 * c + c / 2;
    auto const disc = std::ranges::find_if(shapes, [&](Shape const& s) {
        return s.mode == gfx::VertexMode::Disc && (s.x0 + s.x1) / 2 == cx && (s.y0 + s.y1) / 2 == cy;
    });
    ASSERT_NE(disc, shapes.end());
    EXPECT_TRUE(inside(*disc, geometry.galaxyRect));
}

TEST_F(StarmapDrawing, MissingPicturesAndRecordsFallBackToDrawnShapes) {
    game::ObjectId const star = object(game::kObjectStar, {6, 6}, "Sol");
    game::ObjectId const rock = object(game::kObjectPlanet, {2, 2}, "Rock", "Small");
    // Objects are reached by using their id as the index. The two types lie beyond either end of
    // the valid range, one far too large and one negative, so neither may be used to look up a
    // picture.
    state.galaxy.objects.edit()[static_cast<std::size_t>(star.value)].sector_type = 100000;
    state.galaxy.objects.edit()[static_cast<std::size_t>(rock.value)].sector_type = -3;
    vehicle(kViewer, warship(kViewer), {9, 9});
    game::Colony& colony = settle(rock, game::EmpireId{42});  // no such empire
    colony.population.push_back(game::PopulationGroup{});
    state.galaxy.systems.edit()[0].type = 100000;
    // An empty folder as the root means that no picture can be loaded, so even valid records have
    // to be drawn as shapes.
    vastrel::test::TempFolder nothing;
    start(nothing.path());
    window.sector = game::Sector{9, 9};
    // The sector list is not refreshed here by the test; drawing the whole layer takes care of it.
    std::vector<Shape> const shapes = draw2D();
    gfx::Point const starBox = sectorPictureBox({6, 6});
    gfx::Point const rockBox = sectorPictureBox({2, 2});
    gfx::Point const shipBox = sectorPictureBox({9, 9});
    // A picture box is 36 across, so a disc that fills in for a picture has its centre at offset
    // 18,18.
    auto const discAt = [&](gfx::Point box, std::uint32_t rgb) {
        return countOf(shapes, [&](Shape const& s) {
            return s.mode == gfx::VertexMode::Disc && s.colour == packed(rgb) && (s.x0 + s.x1) / 2 == box.x + 18 &&
                   (s.y0 + s.y1) / 2 == box.y + 18;
        });
    };
    // Star and planet are told apart by the colour of their discs. The planet's is drawn even
    // though its colony names an empire that does not exist.
    EXPECT_EQ(discAt(starBox, 0xFFE080), 1u);
    EXPECT_EQ(discAt(rockBox, 0x8090A0), 1u);
    // The ship's triangle keeps its owner's colour, and its bounding box starts at offset 11,9
    // within the picture box.
    EXPECT_EQ(countOf(shapes, [&](Shape const& s) {
                  return s.corners == 3 && s.colour == colourOf(kViewer) && s.x0 == shipBox.x + 11 && s.y0 == shipBox.y + 9;
              }),
              1u);
    // The selection picture's stand-in.
    EXPECT_EQ(countOf(shapes, [](Shape const& s) { return s.colour == packed(0xFFD040); }), 8u);
    // Nothing of the installed game was drawn.
    EXPECT_EQ(countOf(shapes, [](Shape const& s) { return s.texture != 0; }), 0u);
}

// Drawing may work out a route but must not change the game by it, neither through the random
// numbers nor through anything the digest covers.
TEST_F(StarmapDrawing, AFrameWithTheSelectedFleetsLineLeavesTheGameAlone) {
    std::vector<game::VehicleId> ships;
    for (std::int32_t i = 0; i < 3; ++i) ships.push_back(vehicle(kViewer, warship(kViewer), {2, 2}));
    game::FleetId const wing = fleet(kViewer, "Wing", ships);
    // Joining a fleet drops a ship's own orders: the leader's come after.
    for (std::uint8_t y : {4, 9, 12}) {
        game::Order order;
        order.kind = 0;  // move to
        order.location = game::Location{kHome, {11, y}};
        // Only the leading ship gets the three orders, and the fleet's line is worked out from
        // them.
        at(ships.front()).orders.push_back(order);
    }
    // A fixed seed gives the random numbers a known start, so that any draw from them shows as a
    // difference.
    state.random_state = game::RandomState::fromSeed(77);
    start();
    window.fleet = wing;
    window.sector = game::Sector{2, 2};
    // A copy, taken before the first frame; a reference would change along with the game and
    // always compare equal.
    game::RandomState const before = session->state.random_state;
    std::uint64_t const digest = game::stateDigest(session->state);
    // Several frames, so that a change which does not appear with the first one is caught as well.
    for (int frame = 0; frame < 3; ++frame) {
        (void)draw2D();
        std::optional<MoverKey> const key =
            movingSelection(rules, session->state, kViewer, std::nullopt, wing);
        // The key is used in the next line and must exist. It also shows that the fleet counts as
        // a moving selection.
        ASSERT_TRUE(key.has_value());
        // At least two points mean that there is a line to draw. Without this check the test would
        // also pass if no route had been worked out at all.
        EXPECT_GE(lineRoute(rules, session->state, *key).path.size(), 2u);
    }
    EXPECT_EQ(session->state.random_state, before);
    EXPECT_EQ(game::stateDigest(session->state), digest);
}

}  // namespace
}  // namespace vastrel::client::classic::testing
