// The mode the client starts until the classic screens are built, drawn by
// the real OpenGL device in a window of the virtual screen: black, with one
// Dear ImGui window that names the renderer.
#include "client/app.h"
#include "client/classic_mode.h"
#include "client/gfx/capture_png.h"
#include "client/no_boxes.h"
#include "client/settings.h"

#include "capturing_mode.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <memory>
#include <optional>
#include <string>

namespace vastrel::client {
namespace {

std::string const kClassic = std::string(VASTREL_TEST_DATA) + "/classic";

bool isBlack(gfx::Capture const& capture, int x, int y) {
    std::size_t const at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(capture.width) +
                            static_cast<std::size_t>(x)) *
                           4;
    return capture.pixels[at] == 0 && capture.pixels[at + 1] == 0 && capture.pixels[at + 2] == 0;
}

TEST(StandInMode, DrawsTheRendererWindowOnBlack) {
    classic::setNoBoxes(true);
    std::optional<gfx::Capture> capture;
    std::string rendererText;
    App app(standardDeviceFactories(),
            [&](ModeContext const& context, ClassicOptions const& options, std::string& error,
                std::int32_t& exitCode) -> std::unique_ptr<Mode> {
                rendererText = context.rendererText;
                std::unique_ptr<Mode> mode = startStandInMode(context, options, error, exitCode);
                if (!mode) return mode;
                return std::make_unique<test::CapturingMode>(std::move(mode), *context.device, capture);
            });
    AppOptions options;
    options.classicDir = kClassic;
    options.renderer = 2;
    options.vsync = false;
    options.windowWidth = 800;
    options.windowHeight = 600;
    options.noDialogs = true;
    options.noAudio = true;
    // As "--size" sets them: the start applies the settings' window size.
    Settings const saved = settings();
    settings().window_width = 800;
    settings().window_height = 600;
    EXPECT_EQ(app.run(options), 0);
    settings() = saved;
    classic::setNoBoxes(false);

    EXPECT_TRUE(rendererText.starts_with("OpenGL: ")) << rendererText;
    ASSERT_TRUE(capture.has_value());
    ASSERT_TRUE(gfx::writeCapturePng("stand_in_mode.png", *capture));
    ASSERT_EQ(capture->width, 800);
    ASSERT_EQ(capture->height, 600);
    // The window opens at 40, 40 in points: its title bar is drawn there and
    // the rest of the screen stays black.
    EXPECT_FALSE(isBlack(*capture, 60, 45));
    for (auto const& [x, y] : {std::pair{0, 0}, {799, 0}, {0, 599}, {799, 599}, {30, 30}, {600, 400}}) {
        EXPECT_TRUE(isBlack(*capture, x, y)) << x << ", " << y;
    }
    int lit = 0;
    for (int y = 40; y < 120; ++y) {
        for (int x = 40; x < 400; ++x) lit += isBlack(*capture, x, y) ? 0 : 1;
    }
    EXPECT_GT(lit, 2000);
}

}  // namespace
}  // namespace vastrel::client
