// What both graphics devices do alike, held against each of them from one
// table of cases: texture handles and their reuse, handles that are not live
// drawing white, textures without pixels, updates at a pitch, clipping,
// commands and calls that draw nothing, captures, a kept frame put back, and
// the clear of a frame used before it draws.
#include "vulkan_window.h"
#include "window_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::gfx::test {
namespace {

class BothDevices : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        std::string error;
        device = makeTestDevice(GetParam(), DeviceOptions{false, false}, error);
        ASSERT_NE(device, nullptr) << error;
    }
    void TearDown() override { device.reset(); }

    std::unique_ptr<Device> device;
};

INSTANTIATE_TEST_SUITE_P(Devices, BothDevices, ::testing::Values(Backend::OpenGL, Backend::Vulkan),
                         [](::testing::TestParamInfo<Backend> const& info) {
                             return std::string(backendName(info.param));
                         });

TEST_P(BothDevices, NamesItsBackendAndDriver) {
    EXPECT_EQ(device->backend(), GetParam());
    std::string const form = GetParam() == Backend::Vulkan ? " (Vulkan 1.3." : " (OpenGL ";
    EXPECT_NE(device->info().find(form), std::string::npos) << device->info();
}

TEST_P(BothDevices, HandlesReuseTheLastFreedSlotFirst) {
    // The white texture holds handle 1.
    std::vector<TextureHandle> made;
    for (int i = 0; i < 5; ++i) made.push_back(solidTexture(*device, kOrange));
    EXPECT_EQ(made, (std::vector<TextureHandle>{2, 3, 4, 5, 6}));
    device->destroyTexture(5);
    device->destroyTexture(3);
    EXPECT_EQ(solidTexture(*device, kOrange), 3u);
    EXPECT_EQ(solidTexture(*device, kOrange), 5u);
    // None of these frees a slot: the next texture still takes a new one.
    device->destroyTexture(4);
    for (TextureHandle handle : {0u, 1u, 4u, 99u}) device->destroyTexture(handle);
    EXPECT_EQ(solidTexture(*device, kOrange), 4u);
    EXPECT_EQ(solidTexture(*device, kOrange), 7u);
}

TEST_P(BothDevices, HandlesThatAreNotLiveDrawWhite) {
    TextureHandle const red = solidTexture(*device, {255, 0, 0, 255});
    TextureHandle const gone = solidTexture(*device, {0, 255, 0, 255});
    device->destroyTexture(gone);
    EXPECT_EQ(drawnWith(*device, red, {255, 255, 255, 255}), (Rgba{255, 0, 0, 255}));
    struct Case {
        char const* what;
        TextureHandle handle;
    };
    for (Case const& c : {Case{"none", 0}, Case{"white", 1}, Case{"destroyed", gone}, Case{"beyond the table", 99}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(drawnWith(*device, c.handle, kOrange), kOrange);
    }
    // The white texture survived its destruction.
    device->destroyTexture(1);
    EXPECT_EQ(drawnWith(*device, 1, kOrange), kOrange);
}

TEST_P(BothDevices, TextureWithoutPixelsIsTransparentBlack) {
    TextureHandle const empty = device->createTexture(TextureDesc{4, 4, TextureFilter::Linear, "empty"}, nullptr);
    ListBuilder lists;
    lists.quad(kWhole, {255, 255, 255, 255}).command(empty);
    std::optional<Capture> const capture = drawFrame(*device, {0, 0, 1, 1}, {lists.list()});
    ASSERT_TRUE(capture);
    EXPECT_EQ(pixelAt(*capture, 10, 10), (Rgba{0, 0, 255, 255}));
}

TEST_P(BothDevices, UpdatesReadRowsAtTheirPitchAndSkipEmptyRectangles) {
    TextureHandle const texture = device->createTexture(TextureDesc{2, 2, TextureFilter::Nearest, "update"}, nullptr);
    // Two rows of three pixels, of which the update takes the first two.
    std::vector<std::uint8_t> const rows = {
        255, 0,   0, 255, /**/ 0, 255, 0,   255, /**/ 9, 9, 9, 9,
        0,   0, 255, 255, /**/ 255, 255, 0, 255, /**/ 9, 9, 9, 9,
    };
    device->updateTexture(texture, 0, 0, 2, 2, rows.data(), 12);
    std::vector<std::uint8_t> const grey(16, 128);
    device->updateTexture(texture, 0, 0, 0, 2, grey.data(), 8);
    device->updateTexture(texture, 0, 0, 2, 0, grey.data(), 8);
    device->updateTexture(texture, 99, 0, 0, 2, grey.data(), 8);
    // Rectangles reaching outside the texture are left alone.
    device->updateTexture(texture, 1, 1, 2, 2, grey.data(), 8);
    device->updateTexture(texture, -1, 0, 2, 2, grey.data(), 8);
    ListBuilder lists;
    lists.quad({0, 0, 40, 40}, {255, 255, 255, 255}).command(texture);
    std::optional<Capture> const capture = drawFrame(*device, kBlack, {lists.list()});
    ASSERT_TRUE(capture);
    EXPECT_EQ(pixelAt(*capture, 10, 10), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(*capture, 30, 10), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(pixelAt(*capture, 10, 30), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(pixelAt(*capture, 30, 30), (Rgba{255, 255, 0, 255}));
}

TEST_P(BothDevices, CommandsOutsideTheFrameOrEmptyDrawNothing) {
    using Clip = std::array<std::int64_t, 4>;
    struct Case {
        char const* what;
        Clip clip;
    };
    std::vector<Case> const cases = {
        {"no width", {10, 10, 0, 50}},
        {"no height", {10, 10, 50, 0}},
        {"right of the frame", {kWindowWidth, 0, 50, 50}},
        {"below the frame", {0, kWindowHeight + 5, 50, 50}},
        {"left of the frame", {-60, 0, 50, 50}},
        {"above the frame", {0, -60, 50, 50}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        ListBuilder lists;
        lists.quad(kWhole, kOrange).command(0, c.clip);
        std::optional<Capture> const capture = drawFrame(*device, kBlack, {lists.list()});
        ASSERT_TRUE(capture);
        for (std::size_t i = 0; i < capture->pixels.size(); i += 4) {
            ASSERT_EQ(capture->pixels[i], 0) << "at byte " << i;
        }
    }
    // A command without indices, and a list without vertices or indices.
    ListBuilder lists;
    lists.emptyCommand(0);
    lists.quad(kWhole, kOrange);
    DrawList noIndices = lists.list();
    noIndices.indices = {};
    DrawList noVertices = lists.list();
    noVertices.vertices = {};
    DrawList emptyCommandOnly = lists.list();
    std::optional<Capture> const capture = drawFrame(*device, kBlack, {emptyCommandOnly, noIndices, noVertices});
    ASSERT_TRUE(capture);
    EXPECT_EQ(pixelAt(*capture, 80, 50), (Rgba{0, 0, 0, 255}));
}

TEST_P(BothDevices, ClipsAreCutToTheFrameAndCountRowsFromTheTop) {
    ListBuilder lists;
    // Partly outside at the top left: cut to 0..20 by 0..10.
    lists.quad(kWhole, kOrange).command(0, std::array<std::int64_t, 4>{-30, -10, 50, 20});
    // Partly outside at the bottom right.
    lists.quad(kWhole, {0, 0, 255, 255}).command(0, std::array<std::int64_t, 4>{150, 90, 100, 100});
    std::optional<Capture> const capture = drawFrame(*device, kBlack, {lists.list()});
    ASSERT_TRUE(capture);
    EXPECT_EQ(pixelAt(*capture, 0, 0), kOrange);
    EXPECT_EQ(pixelAt(*capture, 19, 9), kOrange);
    EXPECT_EQ(pixelAt(*capture, 20, 9), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(pixelAt(*capture, 19, 10), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(pixelAt(*capture, 0, kWindowHeight - 1), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(pixelAt(*capture, 159, 99), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(pixelAt(*capture, 150, 90), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(pixelAt(*capture, 149, 90), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(pixelAt(*capture, 150, 89), (Rgba{0, 0, 0, 255}));
}

TEST_P(BothDevices, CommandsReachingPastTheIndicesAreSkipped) {
    ListBuilder lists;
    lists.quad(kWhole, kOrange).command(0);
    DrawList list = lists.list();
    std::vector<DrawCommand> commands(list.commands.begin(), list.commands.end());
    commands[0].indexCount += 3;
    list.commands = commands;
    std::optional<Capture> const capture = drawFrame(*device, kBlack, {list});
    ASSERT_TRUE(capture);
    EXPECT_EQ(pixelAt(*capture, 80, 50), (Rgba{0, 0, 0, 255}));
}

TEST_P(BothDevices, CallsOutsideAFrameDoNothingAndARequestWaitsForADrawnFrame) {
    ListBuilder lists;
    lists.quad(kWhole, kOrange).command(0);
    device->requestCapture();
    device->draw(lists.list());
    device->endFrame();
    EXPECT_FALSE(device->takeCapture());

    ASSERT_TRUE(device->beginFrame(kBlack));
    device->endFrame();
    std::optional<Capture> const capture = device->takeCapture();
    ASSERT_TRUE(capture);
    EXPECT_EQ(pixelAt(*capture, 80, 50), (Rgba{0, 0, 0, 255}));
    EXPECT_FALSE(device->takeCapture());

    // After the frame ended, drawing and ending again change nothing.
    device->draw(lists.list());
    device->requestCapture();
    device->endFrame();
    EXPECT_FALSE(device->takeCapture());
}

TEST_P(BothDevices, CaptureIsTopRowFirstAndOpaque) {
    ListBuilder lists;
    lists.quad({0, 0, kWindowWidth, 20}, {255, 0, 0, 128}).command(0);
    std::optional<Capture> const capture = drawFrame(*device, {0, 0, 1, 0.25f}, {lists.list()});
    ASSERT_TRUE(capture);
    EXPECT_EQ(capture->width, kWindowWidth);
    EXPECT_EQ(capture->height, kWindowHeight);
    ASSERT_EQ(capture->pixels.size(), std::size_t{kWindowWidth} * kWindowHeight * 4);
    Rgba const top = pixelAt(*capture, 5, 5);
    Rgba const bottom = pixelAt(*capture, 5, kWindowHeight - 5);
    EXPECT_NEAR(top[0], 128, 1);
    EXPECT_NEAR(top[2], 127, 1);
    EXPECT_EQ(bottom, (Rgba{0, 0, 255, 255}));
    for (std::size_t i = 3; i < capture->pixels.size(); i += 4) ASSERT_EQ(capture->pixels[i], 255) << "at byte " << i;
}


// A frame's picture kept in the middle of the frame and put back into later
// ones whole, pixel for pixel, with what is drawn after it on top; nothing
// is kept outside a frame, and a changed texture lets the kept picture go.
TEST_P(BothDevices, AKeptFrameIsPutBackPixelForPixelUntilATextureChanges) {
    EXPECT_FALSE(device->keepFrame());
    EXPECT_FALSE(device->restoreKeptFrame());
    TextureHandle const checker = checkerTexture(*device, TextureFilter::Nearest);
    ListBuilder still;
    still.quad(kWhole, {255, 255, 255, 255}).command(checker);
    still.quad({10, 10, 60, 30}, {0, 200, 100, 160}).command(0);
    ListBuilder front;
    front.quad({100, 60, 20, 20}, {255, 208, 64, 255}).command(0);

    // The still part alone, as the reference.
    std::optional<Capture> const reference = drawFrame(*device, kBlack, {still.list()});
    ASSERT_TRUE(reference);

    ASSERT_TRUE(device->beginFrame(kBlack));
    device->draw(still.list());
    EXPECT_TRUE(device->keepFrame());
    device->draw(front.list());
    device->requestCapture();
    device->endFrame();
    std::optional<Capture> const kept = device->takeCapture();
    ASSERT_TRUE(kept);
    EXPECT_EQ(pixelAt(*kept, 110, 70), (Rgba{255, 208, 64, 255}));

    // Twice, so that both of the Vulkan device's frames in flight put it back.
    for (int frame = 0; frame < 2; ++frame) {
        ASSERT_TRUE(device->beginFrame({1, 0, 1, 1}));
        ASSERT_TRUE(device->restoreKeptFrame());
        device->requestCapture();
        device->endFrame();
        std::optional<Capture> const restored = device->takeCapture();
        ASSERT_TRUE(restored);
        EXPECT_EQ(restored->pixels, reference->pixels) << "frame " << frame;
    }

    // What is drawn after the copy lies over it.
    ASSERT_TRUE(device->beginFrame(kBlack));
    ASSERT_TRUE(device->restoreKeptFrame());
    device->draw(front.list());
    device->requestCapture();
    device->endFrame();
    std::optional<Capture> const over = device->takeCapture();
    ASSERT_TRUE(over);
    EXPECT_EQ(over->pixels, kept->pixels);

    std::array<std::uint8_t, 4> const red{255, 0, 0, 255};
    device->updateTexture(checker, 0, 0, 1, 1, red.data(), 4);
    ASSERT_TRUE(device->beginFrame(kBlack));
    EXPECT_FALSE(device->restoreKeptFrame());
    device->endFrame();
}

// A device clears a frame once something uses it, so a frame that draws
// nothing, or is kept before it draws, still shows its clear colour and
// never what the swapchain's image held from an earlier frame.
TEST_P(BothDevices, AFrameUsedBeforeItDrawsShowsItsClearColour) {
    ListBuilder whole;
    whole.quad(kWhole, kOrange).command(0);
    // Both of the Vulkan device's frames in flight hold orange first.
    for (int frame = 0; frame < 2; ++frame) ASSERT_TRUE(drawFrame(*device, kBlack, {whole.list()}));
    std::array<float, 4> const blue{0, 0, 1, 1};
    Rgba const blueSeen{0, 0, 255, 255};

    std::optional<Capture> const empty = drawFrame(*device, blue, {});
    ASSERT_TRUE(empty);
    EXPECT_EQ(pixelAt(*empty, 80, 50), blueSeen);

    ASSERT_TRUE(device->beginFrame(blue));
    ASSERT_TRUE(device->keepFrame());
    device->endFrame();
    ASSERT_TRUE(drawFrame(*device, kBlack, {whole.list()}));
    ASSERT_TRUE(device->beginFrame(kBlack));
    ASSERT_TRUE(device->restoreKeptFrame());
    device->requestCapture();
    device->endFrame();
    std::optional<Capture> const restored = device->takeCapture();
    ASSERT_TRUE(restored);
    EXPECT_EQ(pixelAt(*restored, 0, 0), blueSeen);
    EXPECT_EQ(pixelAt(*restored, kWindowWidth - 1, kWindowHeight - 1), blueSeen);
}

}  // namespace
}  // namespace vastrel::gfx::test
