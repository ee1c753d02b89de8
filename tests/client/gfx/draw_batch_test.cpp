// The 2D draw batch: where it cuts commands, the shapes' vertices as the
// shader reads them, colour packing, and what reaches the device.
#include "client/gfx/draw_batch.h"

#include "recording_device.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace vastrel::gfx::test {
namespace {

// Feeds shapes to a batch and checks the vertices, indices and commands it gathers, with no real
// graphics device behind it. A shape appends its vertices and indices and either extends the last
// command or opens a new one when it needs another texture. begin sets the transform, the clip
// extent and the scale and empties the batch; submit hands the gathered lists to the recording
// device, which keeps them for inspection. The helpers below reduce commands and quads to plain
// values that can be compared.
constexpr Colour kWhite{1, 1, 1, 1};
constexpr std::array<float, 16> kIdentity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

class DrawBatchTest : public ::testing::Test {
protected:
    // Each test starts at scale 1, where one unit is one pixel. Tests that need another scale or
    // an empty batch call begin again.
    void SetUp() override { batch.begin(kIdentity, Extent{320, 200}, 1); }

    RecordingDevice device;
    // Declared after the device it is built on, so it is constructed after the device and
    // destroyed before it.
    DrawBatch batch{device};
};

// The commands as (texture, first index, index count).
std::vector<std::array<std::uint32_t, 3>> runs(DrawBatch const& batch) {
    std::vector<std::array<std::uint32_t, 3>> out;
    for (DrawCommand const& command : batch.commands()) {
        out.push_back({command.texture, command.firstIndex, command.indexCount});
    }
    return out;
}

// Corner order matters: callers list top left, top right, bottom right, bottom left for upright
// quads. A wrong size ends only this helper, before it could index past the span, and the calling
// test goes on.
void expectCorners(std::span<Vertex const> quad, std::array<Point, 4> const& corners, char const* what) {
    ASSERT_EQ(quad.size(), 4u) << what;
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(quad[i].x, corners[i].x) << what << " corner " << i;
        EXPECT_FLOAT_EQ(quad[i].y, corners[i].y) << what << " corner " << i;
    }
}

void expectCoordinates(std::span<Vertex const> quad, std::array<Point, 4> const& coordinates, char const* what) {
    ASSERT_EQ(quad.size(), 4u) << what;
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(quad[i].u, coordinates[i].x) << what << " corner " << i;
        EXPECT_FLOAT_EQ(quad[i].v, coordinates[i].y) << what << " corner " << i;
    }
}

TEST_F(DrawBatchTest, CommandsAreCutOnlyWhereTheTextureChanges) {
    batch.fillRect({0, 0, 10, 10}, kWhite);
    batch.fillRect({10, 0, 20, 10}, kWhite);
    batch.image(7, {0, 10, 10, 20}, {0, 0, 1, 1}, kWhite);
    batch.fillRect({20, 0, 30, 10}, kWhite);
    batch.fillRect({30, 0, 40, 10}, kWhite);
    using Run = std::array<std::uint32_t, 3>;
    // Two rectangles give 2 x 6 = 12 indices in one command, the picture 6 from index 12, and the
    // last two rectangles 12 from index 18. The return to texture 0 opens a third command, since
    // commands are not reordered to join the first.
    EXPECT_EQ(runs(batch), (std::vector<Run>{{0, 0, 12}, {7, 12, 6}, {0, 18, 12}}));
    for (DrawCommand const& command : batch.commands()) {
        EXPECT_EQ(command.vertexOffset, 0);
        EXPECT_EQ(command.clipX, 0);
        EXPECT_EQ(command.clipY, 0);
        EXPECT_EQ(command.clipWidth, 320u);
        EXPECT_EQ(command.clipHeight, 200u);
    }
    // Indices count vertices from the start of the batch.
    std::vector<std::uint32_t> const second(batch.indices().begin() + 6, batch.indices().begin() + 12);
    EXPECT_EQ(second, (std::vector<std::uint32_t>{4, 5, 6, 4, 6, 7}));
    EXPECT_EQ(batch.vertices().size(), 20u);
}

// setTexture opens a command at once, but one without indices is retargeted instead of being left
// behind empty. Once the disc has put 6 indices into it, a different texture starts a new command
// at index 6.
TEST_F(DrawBatchTest, ACommandThatDrewNothingTakesTheNewTexture) {
    batch.setTexture(7);
    batch.setTexture(9);
    ASSERT_EQ(batch.commands().size(), 1u);
    EXPECT_EQ(batch.commands()[0].texture, 9u);
    batch.fillDisc({5, 5}, 2, kWhite);
    EXPECT_EQ(batch.commands()[0].indexCount, 6u);
    batch.setTexture(9);
    EXPECT_EQ(batch.commands().size(), 1u) << "the same texture again opens nothing";
    batch.setTexture(3);
    ASSERT_EQ(batch.commands().size(), 2u);
    EXPECT_EQ(batch.commands()[1].firstIndex, 6u);
    EXPECT_EQ(batch.commands()[1].texture, 3u);
}

TEST_F(DrawBatchTest, ShapesThatReadNoTextureDrawIntoTheLastCommand) {
    batch.image(7, {0, 0, 8, 8}, {0, 0, 1, 1}, kWhite);
    batch.line({0, 0}, {5, 5}, 1, kWhite);
    batch.dashedLine({0, 0}, {10, 0}, 1, 3, 2, kWhite);
    batch.strokeRect({0, 0, 4, 4}, 1, kWhite);
    batch.fillDisc({5, 5}, 2, kWhite);
    batch.ring({5, 5}, 2, 1, kWhite);
    batch.glow({5, 5}, 2, kWhite, 2);
    using Run = std::array<std::uint32_t, 3>;
    // 11 quads: the picture, a line, two dashes, four edges, disc, ring, glow.
    EXPECT_EQ(runs(batch), (std::vector<Run>{{7, 0, 66}}));
    // A filled triangle does read the texture, so unlike the shapes above it cannot stay in the
    // picture's command and goes back to texture 0.
    batch.fillTriangle({0, 0}, {1, 0}, {0, 1}, kWhite);
    EXPECT_EQ(runs(batch), (std::vector<Run>{{7, 0, 66}, {0, 66, 3}}));

    // Before any command a shape that reads no texture opens one with the
    // texture of begin.
    batch.begin(kIdentity, Extent{320, 200}, 1);
    batch.glow({5, 5}, 2, kWhite, 2);
    EXPECT_EQ(runs(batch), (std::vector<Run>{{0, 0, 6}}));
}

TEST_F(DrawBatchTest, ColoursPackRounded) {
    struct Case {
        float channel;
        std::uint8_t packed;
    };
    // Channels are clamped, scaled by 255 and rounded: 0.5 gives 127.5 and packs as 128, 0.25
    // gives 63.75 and packs as 64, where cutting off the fraction would give 127 and 63.
    // Not-a-number fails every ordered comparison, so it needs its own expected result, 0.
    for (Case const c : {Case{-0.2f, 0}, Case{1.7f, 255}, Case{0.5f, 128}, Case{0, 0}, Case{1, 255},
                         Case{0.25f, 64}, Case{std::numeric_limits<float>::quiet_NaN(), 0},
                         Case{std::numeric_limits<float>::infinity(), 255}}) {
        EXPECT_EQ(packColour({c.channel, 0, 0, 0})[0], c.packed) << c.channel;
    }
    EXPECT_EQ(packColour({0.5f, -0.2f, 1.7f, 1}), (PackedColour{128, 0, 255, 255})) << "R, G, B, A in order";
}

TEST_F(DrawBatchTest, SolidShapesAndPicturesPutTheirCoordinatesAtTheCorners) {
    batch.fillRect({1, 2, 11, 22}, {1, 0, 0, 0.5f});
    std::span<Vertex const> const rect = batch.vertices();
    expectCorners(rect, {{{1, 2}, {11, 2}, {11, 22}, {1, 22}}}, "fillRect");
    expectCoordinates(rect, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}, "fillRect");
    EXPECT_EQ(rect[0].colour, (PackedColour{255, 0, 0, 128}));
    EXPECT_EQ(rect[0].mode, 0.0f);

    // Starts the vertices again from zero, so the picture checks can count from the first one. The
    // span taken above is not read past this point.
    batch.begin(kIdentity, Extent{320, 200}, 1);
    batch.image(7, {0, 0, 16, 8}, {0.25f, 0.5f, 0.75f, 1}, kWhite);
    // The four points are taken as given, here a diamond, while the source rectangle's corners are
    // handed out in the same order as for an upright picture. Both calls use texture 7 and so
    // share one command.
    batch.imageQuad(7, {{{8, 0}, {16, 8}, {8, 16}, {0, 8}}}, {0, 0.125f, 0.5f, 0.375f}, {0.5f, 0.5f, 0.5f, 1});
    std::span<Vertex const> const pictures = batch.vertices();
    expectCorners(pictures.subspan(0, 4), {{{0, 0}, {16, 0}, {16, 8}, {0, 8}}}, "image");
    expectCoordinates(pictures.subspan(0, 4), {{{0.25f, 0.5f}, {0.75f, 0.5f}, {0.75f, 1}, {0.25f, 1}}}, "image");
    expectCorners(pictures.subspan(4, 4), {{{8, 0}, {16, 8}, {8, 16}, {0, 8}}}, "imageQuad");
    expectCoordinates(pictures.subspan(4, 4), {{{0, 0.125f}, {0.5f, 0.125f}, {0.5f, 0.375f}, {0, 0.375f}}},
                      "imageQuad");
    EXPECT_EQ(pictures[4].colour, (PackedColour{128, 128, 128, 255}));
    EXPECT_EQ(batch.commands().size(), 1u);
}

// Each triangle of the fan starts at the first point, so n points give n - 2 triangles: five
// points make 3 triangles and 9 indices.
TEST_F(DrawBatchTest, ConvexPolygonsAreFans) {
    std::array<Point, 5> const pentagon{{{0, 0}, {4, 0}, {5, 3}, {2, 5}, {-1, 3}}};
    batch.fillConvex(pentagon, kWhite);
    ASSERT_EQ(batch.vertices().size(), 5u);
    EXPECT_EQ(std::vector<std::uint32_t>(batch.indices().begin(), batch.indices().end()),
              (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3, 0, 3, 4}));
    for (Vertex const& vertex : batch.vertices()) {
        // Every corner reads the middle of the texture, as a polygon has no natural corner
        // coordinates.
        EXPECT_EQ(vertex.u, 0.5f);
        EXPECT_EQ(vertex.v, 0.5f);
        EXPECT_EQ(vertex.mode, 0.0f);
    }
    EXPECT_EQ(batch.vertices()[2].x, 5.0f);
    EXPECT_EQ(batch.commands()[0].indexCount, 9u);

    // A triangle after a quad counts from the batch's vertices so far.
    batch.fillTriangle({0, 0}, {1, 0}, {0, 1}, kWhite);
    EXPECT_EQ(std::vector<std::uint32_t>(batch.indices().begin() + 9, batch.indices().end()),
              (std::vector<std::uint32_t>{5, 6, 7}));
}

TEST_F(DrawBatchTest, DegenerateShapesAddNothing) {
    // A line without length has no direction from which to build its band.
    batch.line({3, 4}, {3, 4}, 2, kWhite);
    std::array<Point, 2> const two{{{0, 0}, {1, 1}}};
    batch.fillConvex(two, kWhite);
    batch.dashedLine({3, 4}, {3, 4}, 1, 3, 2, kWhite);
    // A dash and gap that add up to 0, or to -1 as in the next call, would never move a dash loop
    // forward, so such patterns must be turned away before it starts.
    batch.dashedLine({0, 0}, {10, 0}, 1, 0, 0, kWhite);
    batch.dashedLine({0, 0}, {10, 0}, 1, 3, -4, kWhite);
    EXPECT_TRUE(batch.vertices().empty());
    EXPECT_TRUE(batch.indices().empty());
    // Not even an empty command may be left behind, so a shape has to be rejected before it opens
    // one.
    EXPECT_TRUE(batch.commands().empty());
}

TEST_F(DrawBatchTest, LinesAreWiderByTheirAntialiasedBand) {
    batch.begin(kIdentity, Extent{320, 200}, 2);
    EXPECT_EQ(batch.pixel(), 0.5f);
    batch.line({0, 0}, {10, 0}, 1, kWhite);
    // (1 x 0.5 + 0.75) x 0.5 = 0.625 to each side; half a pixel (0.25) longer
    // at each end.
    expectCorners(batch.vertices(), {{{-0.25f, 0.625f}, {10.25f, 0.625f}, {10.25f, -0.625f}, {-0.25f, -0.625f}}},
                  "line");
    // The second coordinate runs from -1 to 1 across the band, with 0 on the line itself, and the
    // first runs from 0 to 1 along it.
    expectCoordinates(batch.vertices(), {{{0, -1}, {1, -1}, {1, 1}, {0, 1}}}, "line");
    EXPECT_EQ(batch.vertices()[0].mode, 3.0f);
    EXPECT_EQ(batch.vertices()[0].param, 0.0f);

    // Upward at scale 1: the band lies to the left and right.
    batch.begin(kIdentity, Extent{320, 200}, 1);
    batch.line({0, 10}, {0, 0}, 2, kWhite);
    // Half of 2 pixels plus 0.75 is 1.75 to each side, and the ends reach half a pixel past 10 and
    // 0.
    expectCorners(batch.vertices(), {{{1.75f, 10.5f}, {1.75f, -0.5f}, {-1.75f, -0.5f}, {-1.75f, 10.5f}}}, "up");
}

TEST_F(DrawBatchTest, AScaleThatIsNotPositiveCountsAsOne) {
    DrawBatch fresh{device};
    EXPECT_EQ(fresh.pixel(), 1.0f);
    for (float const scale : {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN()}) {
        // Scale 4 first makes a pixel 0.25, so a begin that merely ignored the bad scale would
        // leave that value and fail.
        batch.begin(kIdentity, Extent{320, 200}, 4);
        batch.begin(kIdentity, Extent{320, 200}, scale);
        EXPECT_EQ(batch.pixel(), 1.0f) << scale;
    }
}

TEST_F(DrawBatchTest, StrokedRectanglesAreFourLinesRound) {
    batch.strokeRect({0, 0, 10, 20}, 1, kWhite);
    ASSERT_EQ(batch.vertices().size(), 16u);
    // Each edge's band starts half a pixel before its corner.
    std::array<Point, 4> const starts{{{-0.5f, 0}, {10, -0.5f}, {10.5f, 20}, {0, 20.5f}}};
    for (std::size_t edge = 0; edge < 4; ++edge) {
        std::span<Vertex const> const quad = batch.vertices().subspan(edge * 4, 4);
        // Corners 0 and 3 are the two sides of the band at the line's start, so their midpoint
        // lies on the line whatever its width.
        EXPECT_FLOAT_EQ((quad[0].x + quad[3].x) / 2, starts[edge].x) << edge;
        EXPECT_FLOAT_EQ((quad[0].y + quad[3].y) / 2, starts[edge].y) << edge;
    }
}

TEST_F(DrawBatchTest, DashesAreCutAtTheEnd) {
    struct Case {
        float length;
        std::vector<std::pair<float, float>> dashes;
    };
    // Dash 3 and gap 2 repeat every 5 units. Length 7 cuts the second dash to 5 to 7, length 9
    // ends inside a gap, and length 10 ends just where a third dash would start, which must not
    // add an empty one.
    for (Case const& c : {Case{10, {{0, 3}, {5, 8}}}, Case{9, {{0, 3}, {5, 8}}}, Case{7, {{0, 3}, {5, 7}}},
                          Case{2, {{0, 2}}}, Case{5.5f, {{0, 3}, {5, 5.5f}}}}) {
        batch.begin(kIdentity, Extent{320, 200}, 1);
        batch.dashedLine({0, 0}, {c.length, 0}, 1, 3, 2, kWhite);
        ASSERT_EQ(batch.vertices().size(), c.dashes.size() * 4) << c.length;
        for (std::size_t dash = 0; dash < c.dashes.size(); ++dash) {
            // line() lengthens each by half a pixel at both ends.
            EXPECT_FLOAT_EQ(batch.vertices()[dash * 4].x, c.dashes[dash].first - 0.5f) << c.length << " " << dash;
            EXPECT_FLOAT_EQ(batch.vertices()[dash * 4 + 1].x, c.dashes[dash].second + 0.5f)
                << c.length << " " << dash;
        }
    }
    // At scale 2 the dash and gap are pixels too: half the units.
    batch.begin(kIdentity, Extent{320, 200}, 2);
    // A pixel is 0.5 here, so the dash is 1.5 and the period 2.5. Dashes start at 0 and 2.5, two
    // quads with 8 vertices; with the pattern in plain units, 5 would hold a single dash.
    batch.dashedLine({0, 0}, {0, 5}, 1, 3, 2, kWhite);
    EXPECT_EQ(batch.vertices().size(), 8u);
}

TEST_F(DrawBatchTest, DiscsRingsAndGlowsAreSquaresRoundTheCentre) {
    batch.fillDisc({10, 20}, 4, kWhite);
    batch.ring({10, 20}, 10, 2, kWhite);
    batch.ring({10, 20}, 2, 10, kWhite);
    batch.glow({10, 20}, 6, kWhite, 2.5f);
    std::span<Vertex const> const all = batch.vertices();
    ASSERT_EQ(all.size(), 16u);
    // Both coordinates run from -1 to 1, so the centre is (0, 0) and the distance from it reaches
    // 1 at the middle of each side.
    std::array<Point, 4> const discCoordinates{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
    struct Expected {
        char const* what;
        float halfSide;
        float mode;
        float param;
    };
    // A ring of thickness 2 at radius 10: half-width 1 and half a pixel of
    // edge, so 11.5 outside and 9.5 inside; one thicker than twice its
    // radius keeps a vanishing hole.
    std::array<Expected, 4> const expected{{{"disc", 4, 1, 0},
                                            {"ring", 11.5f, 1, 9.5f / 11.5f},
                                            {"thick ring", 7.5f, 1, 0.001f},
                                            {"glow", 6, 2, 2.5f}}};
    for (std::size_t shape = 0; shape < expected.size(); ++shape) {
        Expected const& e = expected[shape];
        std::span<Vertex const> const quad = all.subspan(shape * 4, 4);
        float const h = e.halfSide;
        expectCorners(quad, {{{10 - h, 20 - h}, {10 + h, 20 - h}, {10 + h, 20 + h}, {10 - h, 20 + h}}}, e.what);
        expectCoordinates(quad, discCoordinates, e.what);
        EXPECT_EQ(quad[0].mode, e.mode) << e.what;
        EXPECT_FLOAT_EQ(quad[0].param, e.param) << e.what;
    }
}

TEST_F(DrawBatchTest, SubmitDrawsOneListAndEmptiesTheBatch) {
    batch.submit();
    EXPECT_TRUE(device.drawn.empty()) << "an empty batch draws nothing";

    std::array<float, 16> transform = kIdentity;
    // One changed element tells this transform from the one SetUp gave, so a stale transform would
    // be noticed.
    transform[12] = -1;
    batch.begin(transform, Extent{320, 200}, 1);
    batch.fillRect({0, 0, 1, 1}, kWhite);
    batch.image(5, {0, 0, 1, 1}, {0, 0, 1, 1}, kWhite);
    batch.submit();
    ASSERT_EQ(device.drawn.size(), 1u);
    EXPECT_EQ(device.drawn[0].transform, transform);
    EXPECT_EQ(device.drawn[0].vertices.size(), 8u);
    EXPECT_EQ(device.drawn[0].indices.size(), 12u);
    EXPECT_EQ(device.drawn[0].commands.size(), 2u);
    EXPECT_TRUE(batch.vertices().empty());
    EXPECT_TRUE(batch.indices().empty());
    EXPECT_TRUE(batch.commands().empty());

    // A second submit in the frame draws only what came after the first,
    // with the same transform.
    batch.glow({1, 1}, 1, kWhite, 1);
    batch.submit();
    // The batch is already empty again, so this call must not add a third list.
    batch.submit();
    ASSERT_EQ(device.drawn.size(), 2u);
    EXPECT_EQ(device.drawn[1].transform, transform);
    EXPECT_EQ(device.drawn[1].vertices.size(), 4u);
    ASSERT_EQ(device.drawn[1].commands.size(), 1u);
    // Indices start again from 0 after a submit, not from the 12 already drawn.
    EXPECT_EQ(device.drawn[1].commands[0].firstIndex, 0u);
    EXPECT_EQ(device.drawn[1].commands[0].texture, 5u) << "the texture set last stays the batch's";
}

}  // namespace
}  // namespace vastrel::gfx::test
