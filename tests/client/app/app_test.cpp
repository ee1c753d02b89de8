// The App's start-up in real windows on the virtual screen, with devices and
// modes that the tests make: the renderer it chooses, every way the start
// fails with its message and exit code, the mode it starts and the frames it
// runs, and what it reports of an input script and a recording.
#include "client/app/app.h"
#include "client/app/no_boxes.h"
#include "client/classic/mode/classic_mode.h"
#include "core/log.h"

#include "sdk/log_lines.h"
#include "support/test_files.h"
#include "support/video_start.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <memory>
#include <string>
#include <vector>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

// The folder above Data. The mode is later expected to receive the canonical path of the Data
// folder inside it.
std::string const kClassic = std::string(VASTREL_TEST_DATA) + "/classic";

// What the devices of a test were asked; it outlives them.
struct DeviceCalls {
    std::vector<std::array<float, 4>> clears;
    int frames = 0;
    int idleWaits = 0;
    // Empty until setVsync is called, so that a test can tell a setting that was never applied
    // from one that was switched off.
    std::optional<bool> vsync;
};

// A device that draws nothing, of either backend.
class FakeDevice final : public gfx::Device {
public:
    // The calls are held by reference and belong to the factory, which lets a test read them after
    // the App has destroyed the device.
    FakeDevice(gfx::Backend backend, std::string info, DeviceCalls& calls)
        : backend_(backend), info_(std::move(info)), calls_(calls) {}

    gfx::Backend backend() const override { return backend_; }
    std::string const& info() const override { return info_; }
    // Each texture gets a new handle, counting up from 2, and its pixels are dropped.
    gfx::TextureHandle createTexture(gfx::TextureDesc const&, std::uint8_t const*) override { return next_++; }
    void updateTexture(gfx::TextureHandle, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                       std::uint8_t const*, std::int32_t) override {}
    void destroyTexture(gfx::TextureHandle) override {}
    // Always gives an extent, equal to the window size that the run options ask for, whatever the
    // window really measures.
    std::optional<gfx::Extent> beginFrame(std::array<float, 4> const& clear) override {
        calls_.clears.push_back(clear);
        return gfx::Extent{640, 480};
    }
    void draw(gfx::DrawList const&) override {}
    void endFrame() override { ++calls_.frames; }
    bool keepFrame() override { return false; }
    bool restoreKeptFrame() override { return false; }
    void setVsync(bool on) override { calls_.vsync = on; }
    void requestCapture() override {}
    std::optional<gfx::Capture> takeCapture() override { return std::nullopt; }
    void waitIdle() override { ++calls_.idleWaits; }

private:
    gfx::Backend backend_;
    std::string info_;
    DeviceCalls& calls_;
    gfx::TextureHandle next_ = 2;
};

// One factory of a backend: whether it gives a device or fails, and what it
// was asked.
struct FakeFactory {
    gfx::Backend backend = gfx::Backend::OpenGL;
    bool works = true;
    std::string error;
    int calls = 0;
    SDL_WindowFlags windowFlags = 0;
    gfx::DeviceOptions options;
    DeviceCalls made;

    DeviceFactory factory() {
        // The function keeps a pointer to this object, so the factory must stay alive and in its
        // place as long as an App can call it.
        return [this](SDL_Window* window, gfx::DeviceOptions const& given, std::string& failure) {
            ++calls;
            // Read here because the window may be gone by the time the test looks; a failed
            // attempt can take its window with it.
            windowFlags = SDL_GetWindowFlags(window);
            options = given;
            if (!works) {
                // A failure is a text together with a null device, and the App puts the text into
                // its log lines.
                failure = error;
                return std::unique_ptr<gfx::Device>();
            }
            return std::unique_ptr<gfx::Device>(std::make_unique<FakeDevice>(
                backend, backend == gfx::Backend::Vulkan ? "fake Vulkan driver" : "fake OpenGL driver", made));
        };
    }
};

class AppTest : public ::testing::Test {
protected:
    // A message box would wait for a click that nobody makes. The setting is not tied to an App,
    // so TearDown puts it back for the tests that follow.
    void SetUp() override { classic::setNoBoxes(true); }
    void TearDown() override { classic::setNoBoxes(false); }

    DeviceFactories factories(bool withVulkan) {
        // A FakeFactory starts out as OpenGL, so the Vulkan one is marked here, after a test may
        // have replaced it with a fresh one. Leaving the Vulkan entry empty stands for a build
        // without that device.
        vulkan.backend = gfx::Backend::Vulkan;
        DeviceFactories made;
        if (withVulkan) made.vulkan = vulkan.factory();
        made.opengl = opengl.factory();
        return made;
    }

    // createRenderer on its own, between the windowing library's start and
    // the App's shutdown.
    bool createRenderer(App& app, AppOptions const& options) {
        // The options come first, because createRenderer takes the renderer, the window size and
        // the device options from them.
        app.useOptions(options);
        EXPECT_TRUE(vastrel::test::startTestVideo()) << SDL_GetError();
        return app.createRenderer();
    }

    FakeFactory vulkan;
    FakeFactory opengl;
};

// What the windows of both backends have in common; each adds its own graphics flag.
constexpr SDL_WindowFlags kCommonFlags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIGH_PIXEL_DENSITY;

TEST_F(AppTest, TheWindowIsMadeForTheDeviceWithTheOptions) {
    App app(factories(false));
    AppOptions options;
    options.windowWidth = 640;
    options.windowHeight = 480;
    options.vsync = false;
    options.validation = true;
    ASSERT_TRUE(createRenderer(app, options));
    // Masked to the expected flags, since SDL may report others of its own for the window.
    EXPECT_EQ(opengl.windowFlags & (kCommonFlags | SDL_WINDOW_OPENGL), kCommonFlags | SDL_WINDOW_OPENGL);
    EXPECT_FALSE(opengl.options.vsync);
    EXPECT_TRUE(opengl.options.validation);
    EXPECT_EQ(app.backend(), gfx::Backend::OpenGL);
    int width = 0;
    int height = 0;
    // The minimum size is fixed at 800 x 600 and does not follow the smaller size that the options
    // ask for.
    ASSERT_TRUE(SDL_GetWindowMinimumSize(app.window(), &width, &height));
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    app.shutdown();
    EXPECT_EQ(app.window(), nullptr);
    EXPECT_EQ(app.device(), nullptr);
}

TEST_F(AppTest, TheRendererIsChosenAsAskedAndFallsBackOnlyWhenAutomatic) {
    struct Row {
        char const* name;
        std::int32_t renderer;  // 0 automatic, 1 Vulkan, 2 OpenGL
        bool vulkanBuilt;
        bool vulkanWorks;
        bool openglWorks;
        bool made;
        int vulkanCalls;
        int openglCalls;
        // Each of these must be found exactly once and each of the next list not at all. A part of
        // a line is enough, so "Renderer: " covers both backends.
        std::vector<std::string> logged;
        std::vector<std::string> notLogged;
    };
    std::string const noVulkan = "no Vulkan driver here";
    std::string const noOpenGL = "no OpenGL context here";
    std::string const noDriver = "Vastrel found no graphics driver to draw with. It needs Vulkan 1.3 or OpenGL 3.3.";
    // A Vulkan device that fails leads on to OpenGL in automatic mode, but ends the start when
    // Vulkan was asked for by name. A build without Vulkan goes on to OpenGL in both cases and
    // logs a line about it when Vulkan was asked for.
    std::vector<Row> const rows = {
        {"automatic without a Vulkan device", 0, false, false, true, true, 0, 1,
         {"Renderer: OpenGL: fake OpenGL driver"}, {"Vulkan unavailable"}},
        {"automatic takes Vulkan", 0, true, true, true, true, 1, 0, {"Renderer: Vulkan: fake Vulkan driver"}, {}},
        {"automatic falls back", 0, true, false, true, true, 1, 1,
         {"Vulkan unavailable (" + noVulkan + "); falling back to OpenGL", "Renderer: OpenGL: fake OpenGL driver"},
         {}},
        {"Vulkan asked for never tries OpenGL", 1, true, false, true, false, 1, 0,
         {"Vulkan renderer unavailable: " + noVulkan}, {"Renderer: "}},
        {"Vulkan asked for in a build without it", 1, false, false, true, true, 0, 1,
         {"Vulkan unavailable (this build has no Vulkan device); falling back to OpenGL"}, {}},
        {"OpenGL asked for never makes a Vulkan window", 2, true, true, true, true, 0, 1,
         {"Renderer: OpenGL: fake OpenGL driver"}, {}},
        {"OpenGL asked for that fails has no Vulkan line", 2, true, true, false, false, 0, 1,
         {noDriver, "OpenGL: " + noOpenGL}, {"Vulkan: "}},
        {"no device at all names both errors", 0, true, false, false, false, 1, 1,
         {noDriver, "Vulkan: " + noVulkan, "OpenGL: " + noOpenGL}, {"Renderer: "}},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(row.name);
        // Fresh factories bring the call counts back to zero. This has to happen before the App is
        // made, because its functions point at these two members.
        vulkan = FakeFactory{};
        opengl = FakeFactory{};
        vulkan.works = row.vulkanWorks;
        vulkan.error = noVulkan;
        opengl.works = row.openglWorks;
        opengl.error = noOpenGL;
        // Made anew for each row, so that lines logged by earlier rows are not counted.
        sdk::testing::LogSince const log;
        App app(factories(row.vulkanBuilt));
        AppOptions options;
        options.renderer = row.renderer;
        EXPECT_EQ(createRenderer(app, options), row.made);
        EXPECT_EQ(vulkan.calls, row.vulkanCalls);
        EXPECT_EQ(opengl.calls, row.openglCalls);
        // The flags are filled in by a call; without one they are still 0 and the check would
        // fail.
        if (row.vulkanCalls > 0) {
            EXPECT_NE(vulkan.windowFlags & SDL_WINDOW_VULKAN, 0U);
        }
        if (row.openglCalls > 0) {
            EXPECT_NE(opengl.windowFlags & SDL_WINDOW_OPENGL, 0U);
        }
        for (std::string const& line : row.logged) EXPECT_EQ(log.count(line), 1U) << line;
        for (std::string const& line : row.notLogged) EXPECT_EQ(log.count(line), 0U) << line;
        if (row.made) {
            // A fallback row calls both factories and ends with OpenGL, so a Vulkan call alone
            // does not prove that Vulkan is in use.
            EXPECT_EQ(app.rendererInUse(), row.vulkanCalls > 0 && row.openglCalls == 0 ? "Vulkan: fake Vulkan driver"
                                                                                       : "OpenGL: fake OpenGL driver");
        } else {
            EXPECT_EQ(app.rendererInUse(), "");
            // Only the OpenGL window stays until the shutdown.
            EXPECT_EQ(app.window() != nullptr, row.openglCalls > 0);
        }
        // Shut down in each row, also after a failure, since the next one starts the video and
        // makes its window again.
        app.shutdown();
        EXPECT_EQ(app.window(), nullptr);
    }
}

// What a test's mode was asked; it outlives the mode.
struct ModeCalls {
    int updates = 0;
    int draws = 0;
    std::int32_t drawnWidth = 0;
    std::int32_t drawnHeight = 0;
    // A copy of the latest frame state, which stays readable when the loop and the mode are gone.
    FrameState lastFrame;
};

// A mode that counts what the App asks of it and ends the loop after a few
// frames.
class CountingMode final : public Mode {
public:
    CountingMode(std::int32_t frames, ModeCalls& calls) : frames_(frames), calls_(calls) {}

    script::EventOutcome handleEvent(SDL_Event const&) override { return script::EventOutcome::Interface; }
    // Seven differs from the 1 that the App returns for its own failures, so a run that returns 7
    // passed the mode's code on.
    std::int32_t exitCode() const override { return 7; }
    bool onQuitRequest() override { return false; }
    bool update(FrameState const& frame) override {
        ++calls_.updates;
        calls_.lastFrame = frame;
        // ImGui accepts a window only between the start and the end of its frame, so the App must
        // have begun one before it calls update.
        ImGui::Begin("Counting");
        ImGui::TextUnformatted("frame");
        ImGui::End();
        // With three frames the first two updates return true and the third false. The App still
        // draws that third frame, which is why the tests expect three draws as well.
        return calls_.updates < frames_;
    }
    void draw(gfx::DrawBatch&, std::int32_t width, std::int32_t height) override {
        ++calls_.draws;
        calls_.drawnWidth = width;
        calls_.drawnHeight = height;
    }
    void idle() override {}
    void rescale() override {}
    // 0.25 has an exact float value, so the test can compare the colour for equality.
    std::array<float, 4> clearColour() const override { return {0.25f, 0, 0, 1}; }
    script::Probe const* probe() const override { return nullptr; }

private:
    std::int32_t frames_;
    ModeCalls& calls_;
};

// A mode starter that keeps what it was given and gives the mode, or fails
// with a text and an exit code.
struct FakeStarter {
    bool works = true;
    std::string error;
    std::int32_t exitCode = 1;
    int calls = 0;
    // A copy of the context, but its pointers lead to things that end with the run. Tests that
    // look at it afterwards compare the pointers and do not follow them.
    ModeContext context;
    ClassicOptions options;
    ModeCalls mode;

    ModeStarter starter() {
        // Captures this, as the device factories do: the starter has to outlive the App that holds
        // the function.
        return [this](ModeContext const& given, ClassicOptions const& classic, std::string& failure,
                      std::int32_t& code) -> std::unique_ptr<Mode> {
            ++calls;
            context = given;
            options = classic;
            // A failed start gives a text, an exit code and no mode. The App must return this code
            // in place of its own.
            if (!works) {
                failure = error;
                code = exitCode;
                return nullptr;
            }
            return std::make_unique<CountingMode>(3, mode);
        };
    }
};

class AppRunTest : public AppTest {
protected:
    AppOptions options() const {
        AppOptions made;
        made.classicDir = kClassic;
        made.windowWidth = 640;
        made.windowHeight = 480;
        // Together with the fixture's switch this keeps a failing run from stopping at a dialog.
        made.noDialogs = true;
        return made;
    }

    FakeStarter starter;
    // Starts with the fixture, before the test body, so it covers everything the test makes the
    // App log.
    sdk::testing::LogSince const log;
};

TEST_F(AppRunTest, NoClassicInstallationEndsBeforeAnyWindow) {
    App app(factories(true), starter.starter());
    AppOptions given = options();
    given.classicDir = "/no/such/classic/installation";
    EXPECT_EQ(app.run(given), 1);
    // Counts cannot be negative, so a sum of 0 means that no device and no mode was asked for.
    EXPECT_EQ(vulkan.calls + opengl.calls + starter.calls, 0);
    EXPECT_EQ(log.count("No copy of the game was found at /no/such/classic/installation."), 1U);
}

TEST_F(AppRunTest, TheHostRunOfTheClassicCommandLineMakesNoWindow) {
    // The third argument is what the App calls for a host run; the tests that leave it out have an
    // App that cannot do one.
    App app(factories(true), starter.starter(), runHostTurn);
    AppOptions given = options();
    // "-nd" stands where the player number would be and is no number. The player is therefore 0,
    // which makes this a host run and not the start of a game.
    given.positional = {"game.gam", "hostpw", "-nd"};
    EXPECT_EQ(app.run(given), 1);
    EXPECT_EQ(vulkan.calls + opengl.calls + starter.calls, 0);
    EXPECT_EQ(log.count("The game file game.gam was not found: the program quits."), 1U);
    // The password was on the command line and must not turn up in the log.
    EXPECT_EQ(log.count("hostpw"), 0U);

    // The switch alone is the game file of a host run: one found nowhere.
    App alone(factories(true), starter.starter(), runHostTurn);
    given.positional = {"-nd"};
    EXPECT_EQ(alone.run(given), 1);
    EXPECT_EQ(vulkan.calls + opengl.calls + starter.calls, 0);
    EXPECT_EQ(log.count("The game file -nd was not found: the program quits."), 1U);
}

TEST_F(AppRunTest, AnAppWithoutAHostRunRefusesTheCommandLineWithoutAPlayer) {
    // No host run is passed in, so the same arguments as above end in a refusal, again before any
    // window and without the password in the log.
    App app(factories(true), starter.starter());
    AppOptions given = options();
    given.positional = {"game.gam", "hostpw", "-nd"};
    EXPECT_EQ(app.run(given), 1);
    EXPECT_EQ(vulkan.calls + opengl.calls + starter.calls, 0);
    EXPECT_EQ(log.count("This client cannot host a play-by-e-mail turn from the command line."), 1U);
    EXPECT_EQ(log.count("hostpw"), 0U);
}

TEST_F(AppRunTest, AVideoSubsystemThatDoesNotStart) {
    // SDL reads the variable when its video part starts, so it has to be set before run; the scope
    // ends its effect with the test.
    test::ScopedVariable driver("SDL_VIDEO_DRIVER", "no-such-video-driver");
    App app(factories(true), starter.starter());
    EXPECT_EQ(app.run(options()), 1);
    // The message is checked up to the colon, as the rest is SDL's own text.
    EXPECT_EQ(log.count("SDL_Init failed: "), 1U);
    EXPECT_EQ(vulkan.calls + opengl.calls, 0);
}

TEST_F(AppRunTest, AWindowThatCannotBeMade) {
    // The dummy video driver has no OpenGL.
    test::ScopedVariable driver("SDL_VIDEO_DRIVER", "dummy");
    // Without Vulkan the App goes straight to an OpenGL window. Making that window fails, so the
    // device factory is not reached.
    App app(factories(false), starter.starter());
    EXPECT_EQ(app.run(options()), 1);
    EXPECT_EQ(log.count("Could not create a window: "), 1U);
    EXPECT_EQ(opengl.calls, 0);
    EXPECT_EQ(starter.calls, 0);
}

TEST_F(AppRunTest, ARendererThatFailsEndsTheRun) {
    vulkan.works = false;
    vulkan.error = "the fake driver refused";
    App app(factories(true), starter.starter());
    AppOptions given = options();
    // Vulkan is asked for by name, so its failure ends the run although the OpenGL factory would
    // have worked.
    given.renderer = 1;
    EXPECT_EQ(app.run(given), 1);
    EXPECT_EQ(log.count("Vulkan renderer unavailable: the fake driver refused"), 1U);
    EXPECT_EQ(starter.calls, 0);
}

TEST_F(AppRunTest, AModeThatCannotStartEndsWithItsCode) {
    starter.works = false;
    // The text has a line break, and both of its lines must be found in the log.
    starter.error = "The data set could not be loaded:\nline 3 is wrong";
    starter.exitCode = 2;
    App app(factories(false), starter.starter());
    // The code comes from the starter; 2 sets it apart from the 1 of the App's own failures.
    EXPECT_EQ(app.run(options()), 2);
    EXPECT_EQ(starter.calls, 1);
    EXPECT_EQ(log.count("The data set could not be loaded:"), 1U);
    EXPECT_EQ(log.count("line 3 is wrong"), 1U);
}

TEST_F(AppRunTest, AnAppGivenNoModeEndsWithAnErrorAndNoFrame) {
    // No starter is given. The run must still clean up, so the window is expected to be gone at
    // the end.
    App app(factories(false));
    EXPECT_EQ(app.run(options()), 1);
    EXPECT_EQ(log.count("This client has no mode to start."), 1U);
    EXPECT_EQ(opengl.made.frames, 0);
    EXPECT_EQ(app.window(), nullptr);
}

TEST_F(AppRunTest, TheModeGetsTheContextAndRunsUntilItEndsTheLoop) {
    App app(factories(false), starter.starter());
    AppOptions given = options();
    TempFolder assets;
    // An empty folder without fonts is taken as given and reaches the mode unchanged, and the mode
    // still gets a fonts object.
    given.assetsDir = assets.path().string();
    given.quickStartRace = "Morrow";
    // With a player number the command line starts the mode and is handed to it, and no host run
    // takes place.
    given.positional = {"save.gam", "pw", "3"};
    EXPECT_EQ(app.run(given), 7);
    ASSERT_EQ(starter.calls, 1);
    EXPECT_NE(starter.context.window, nullptr);
    EXPECT_NE(starter.context.device, nullptr);
    ASSERT_NE(starter.context.fonts, nullptr);
    EXPECT_EQ(starter.context.assetsDir, given.assetsDir);
    EXPECT_EQ(starter.context.rendererText, "OpenGL: fake OpenGL driver");
    EXPECT_EQ(starter.context.app, &app);
    // The options name the installation's folder, while the mode is given the Data folder inside
    // it in canonical form.
    EXPECT_EQ(starter.options.classicDir, fs::weakly_canonical(fs::path(kClassic) / "Data").string());
    EXPECT_EQ(starter.options.race, "Morrow");
    ASSERT_TRUE(starter.options.commandLine.has_value());
    EXPECT_EQ(starter.options.commandLine->player, 3);
    EXPECT_FALSE(starter.options.probeOn);
    // The mode is gone with the device and window once run returns.
    EXPECT_EQ(app.window(), nullptr);
    EXPECT_EQ(app.device(), nullptr);
}

TEST_F(AppRunTest, FramesGoThroughTheModeAndTheDevice) {
    App app(factories(false), starter.starter());
    // The mode ends the loop at its third update, and each update is matched by one draw and one
    // device frame.
    EXPECT_EQ(app.run(options()), 7);
    EXPECT_EQ(starter.mode.updates, 3);
    EXPECT_EQ(starter.mode.draws, 3);
    EXPECT_EQ(starter.mode.drawnWidth, 640);
    EXPECT_EQ(starter.mode.drawnHeight, 480);
    EXPECT_EQ(opengl.made.frames, 3);
    // Asserted before front() is called, which needs at least one element.
    ASSERT_EQ(opengl.made.clears.size(), 3U);
    EXPECT_EQ(opengl.made.clears.front(), (std::array<float, 4>{0.25f, 0, 0, 1}));
    // The App waits for the device once in the whole run, not once for each frame.
    EXPECT_EQ(opengl.made.idleWaits, 1);
    FrameState const& last = starter.mode.lastFrame;
    EXPECT_GT(last.pixelWidth, 0);
    EXPECT_GT(last.pixelHeight, 0);
    EXPECT_EQ(last.pixelScale, 1.0f);
    EXPECT_GT(last.time, 0);
    EXPECT_LE(last.deltaTime, 0.1f);
    // A run without a screenshot or script applies the display settings.
    EXPECT_TRUE(opengl.made.vsync.has_value());
}

TEST_F(AppRunTest, AScreenshotRunKeepsTheWindowAsItWasMade) {
    App app(factories(false), starter.starter());
    AppOptions given = options();
    // The fake device hands out no capture and the mode ends after three frames, so no picture is
    // written and the exit code is still the mode's.
    given.screenshot = "never-taken.png";
    EXPECT_EQ(app.run(given), 7);
    // setVsync was not called at all, which shows that the display settings were left alone.
    EXPECT_FALSE(opengl.made.vsync.has_value());
    EXPECT_TRUE(starter.options.quickStart);
    EXPECT_FALSE(starter.options.quitAfterCheck);
}

TEST_F(AppRunTest, AScriptTheGameQuitBeforeFailsTheRun) {
    TempFolder folder;
    App app(factories(false), starter.starter());
    AppOptions given = options();
    given.inputScript = script::InputScript{};
    given.inputScript->name = "early";
    script::Step wait;
    wait.kind = script::StepKind::Wait;
    // The mode ends the loop at its third update, while this wait is still open, so the script
    // cannot finish.
    wait.amount = 100;
    given.inputScript->steps.push_back(wait);
    // The folder does not exist yet; the run is expected to make it even though no picture is
    // taken.
    given.scriptOutputDir = (folder.path() / "pictures").string();
    given.recordInput = (folder.path() / "recorded.txt").string();
    // These end up in the recording as an "options" line, so that it keeps the settings of the
    // session.
    given.recordedOptions = {"--seed=3"};
    // The script's result goes to standard output and the other messages to the log, so the
    // capture must span the run and be fetched before the text is compared.
    testing::internal::CaptureStdout();
    int const exitCode = app.run(given);
    std::string const out = testing::internal::GetCapturedStdout();
    // The mode asked for 7; the script's failure wins.
    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(out, "input-script early: FAILED\nthe game quit before the script ended\n");
    EXPECT_TRUE(starter.options.probeOn);
    EXPECT_EQ(log.count("Input script early (1 steps)"), 1U);
    EXPECT_TRUE(fs::is_directory(folder.path() / "pictures"));
    // The recording is complete once run has returned, also when the script failed.
    std::string const recording = test::readFile(folder.path() / "recorded.txt");
    EXPECT_TRUE(recording.starts_with("# Recorded with vastrel --record-input")) << recording;
    EXPECT_NE(recording.find("options --seed=3"), std::string::npos) << recording;
    EXPECT_EQ(log.count("Recorded the session as " + (folder.path() / "recorded.txt").string()), 1U);
}

}  // namespace
}  // namespace vastrel::client
