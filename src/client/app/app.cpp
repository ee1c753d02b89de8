/*
 * Runs the client from start to exit code. It settles options, finds the classic installation and
 * either hosts a turn without opening a window or brings up video, renderer, Dear ImGui, a mode
 * and audio in that order. The mode then lives through the frame loop, after which the script
 * result, a failed screenshot and the recording are dealt with. Once video start has succeeded,
 * the ways out go through one shutdown, which copes with a half-finished start.
 */
#include "client/app/app.h"

#include "client/app/assets_folder.h"
#include "client/app/box_text.h"
#include "client/app/imgui_errors.h"
#include "client/app/no_boxes.h"
#include "client/app/platform/heap.h"
#include "client/app/unattended_run.h"
#include "client/app/wiped_text.h"
#include "client/script/ui_items.h"
#include "core/environment.h"
#include "core/log.h"
#include "core/text_encoding.h"
#include "core/version.h"
#include "ruleset/classic_install.h"

#include <SDL3/SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl3.h>

#include <cstdio>
#include <string>
#include <system_error>

namespace vastrel::client {
namespace {

constexpr char const* kAppIdentifier = "org.vastrel.client";

// A display that is up may still refuse a connection for a moment (a busy
// X server does): the video is tried a few times, a tenth of a second
// apart, before the start gives up. A driver that is missing fails each
// time at once.
bool startVideo() {
    constexpr int kAttempts = 5;
    for (int attempt = 1;; ++attempt) {
        if (SDL_Init(SDL_INIT_VIDEO)) return true;
        // Tested before the delay, so five failed tries wait four times, 0.4 seconds in all, and
        // the last failure returns at once.
        if (attempt == kAttempts) return false;
        SDL_Delay(100);
    }
}

std::filesystem::path scriptOutputFolder(std::string const& given) {
    if (!given.empty()) return core::pathFromUtf8(given);
    // The error-code overload keeps a missing temporary folder from throwing; the current folder
    // is used instead.
    std::error_code error;
    std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (error) temporary = ".";
    return temporary / "vastrel-scripts";
}

}  // namespace

App::App(DeviceFactories devices, ModeStarter startMode, HostRunner hostRun)
    : devices_(std::move(devices)), startMode_(std::move(startMode)), hostRun_(std::move(hostRun)) {}

App::~App() = default;

void App::showErrorBox(std::string const& text) const {
    // A box waits for somebody to close it, so a run with nobody present would hang here.
    if (classic::noBoxes() || unattended_) return;
    std::string const shown = wrappedForBox(text);
    if (!SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Vastrel", shown.c_str(), nullptr)) {
        core::logWarn("The message box could not be shown: {}", SDL_GetError());
    }
}

// The texts the user is shown often span several lines: each goes into the
// log as a line of its own.
void App::fatal(std::string_view text) {
    // Logged before the box, so the text is kept even when the box is suppressed or cannot be
    // shown.
    core::logLines(core::LogLevel::Error, text);
    showErrorBox(std::string(text));
}

int App::run(AppOptions const& options) {
    // Comes first because the steps below read `options_`, not the parameter.
    useOptions(options);
    std::string const version(core::kVersionNumber);
    SDL_SetAppMetadata("Vastrel", version.c_str(), kAppIdentifier);
    classic::setNoBoxes(options_.noDialogs);
    // Must be set before the first `fatal` below, since `showErrorBox` reads it to decide whether
    // a box may appear.
    unattended_ = unattendedRun(options_, core::environmentVariable("SDL_VIDEO_DRIVER"));

    std::optional<std::filesystem::path> const install =
        ruleset::findClassicInstall(core::pathFromUtf8(options_.classicDir));
    if (!install) {
        fatal(noClassicCopyText(options_.classicDir));
        SDL_Quit();
        return 1;
    }

    // Parsing has to come before the wipe below, which clears the argument that holds the
    // password.
    std::optional<ClassicCommandLine> commandLine = parseClassicCommandLine(options_.positional);
    // The parsed line and the mode's options carry the password from here.
    if (options_.positional.size() > 1) WipedText const wiped(options_.positional[1]);
    // Player 0 means hosting. This path returns before video is started, so it needs no display.
    if (commandLine && commandLine->player == 0) {
        int exitCode = 1;
        if (hostRun_) {
            exitCode = hostRun_(*this, *install, *commandLine);
        } else {
            WipedText const wiped(commandLine->password);
            fatal("This client cannot host a play-by-e-mail turn from the command line.");
        }
        SDL_Quit();
        return exitCode;
    }

    // The window's frames come next: the renderers' buffers stay in the heap
    // from one frame to the next.
    platform::keepFreedMemory();
    if (!startVideo()) {
        fatal(core::format("SDL_Init failed: {}", SDL_GetError()));
        SDL_Quit();
        return 1;
    }

    // SDL may return null when it cannot tell the folder; the choice is then made without a base
    // path. The string belongs to SDL and is not freed here.
    char const* base = SDL_GetBasePath();
    assetsDir_ = chooseAssetsFolder(options_.assetsDir, base != nullptr
                                                            ? std::optional(core::pathFromUtf8(base))
                                                            : std::nullopt);
    if (!createRenderer()) {
        shutdown();
        return 1;
    }
    setupImGui();

    bool const scripted = options_.inputScript.has_value();
    bool const scriptedUi = scripted || !options_.recordInput.empty();
    // A recording needs the interface items noted just as a replay does, so `scriptedUi` covers
    // both.
    if (scriptedUi || options_.lessonAudit) script::setItemRecording(true);

    // The context hands out plain pointers to the window, the device, the fonts and this object,
    // so the mode must be gone before they are.
    ModeContext const context{window_, device_.get(), &fonts_, core::pathToUtf8(assetsDir_), rendererText_, this};
    if (options_.screenshot.empty() && !scripted) applyDisplaySettings();

    std::string error;
    // Stands at failure unless the starter changes it. A starter may return no mode and no error
    // text, and the run then ends quietly with the code it set.
    std::int32_t exitCode = 1;
    if (startMode_) {
        mode_ = startMode_(context, classicStartOptions(options_, core::pathToUtf8(*install), commandLine, scriptedUi),
                           error, exitCode);
    } else {
        error = "This client has no mode to start.";
    }
    // Wiped only after the starter has been given the parsed line, and before the failure check,
    // so both outcomes clear it.
    if (commandLine) WipedText const wiped(commandLine->password);
    if (!mode_) {
        if (!error.empty()) fatal(error);
        shutdown();
        return exitCode;
    }

    startAudio();

    if (scripted) {
        std::filesystem::path const folder = scriptOutputFolder(options_.scriptOutputDir);
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
        scriptRunner_ = std::make_unique<script::ScriptRunner>(*options_.inputScript, folder);
        core::logInfo("Input script {} ({} steps)", scriptRunner_->name(), scriptRunner_->stepCount());
        // Only Dear ImGui's errors from here on are the script's.
        lastImGuiErrorMark_ = classic::windowErrorCount();
    }
    if (!options_.recordInput.empty()) {
        recorder_ = std::make_unique<script::InputRecorder>(core::pathFromUtf8(options_.recordInput),
                                                            options_.recordedOptions);
    }

    // A person may be at the window: the loop rests while nothing changes.
    rests_ = !scripted && options_.screenshot.empty() && !unattended_ && !recorder_;
    SDL_ShowWindow(window_);
    // Taken after loading, so the first frame does not count the start-up time as elapsed.
    lastTicks_ = clock_->ticks();
    lastActiveAt_ = lastTicks_;
    std::uint64_t const loopStart = lastTicks_;
    // The condition does all the work: each call is one turn of the loop, and false ends it.
    while (frameLoop()) {
    }
    if (rests_) {
        // The clock counts nanoseconds: 2,500,000,000 ticks are 2.5 seconds.
        double const seconds = static_cast<double>(clock_->ticks() - loopStart) / 1e9;
        core::logInfo("Drew {} frames in {:.1f} s", frameCount_, seconds);
    }

    // Reads the mode's code while the mode still exists. A passed script leaves that code as it
    // is; a failed or unfinished one makes it 1.
    exitCode = reportScript(mode_->exitCode());
    // A picture asked for and not written is a failed run.
    if (screenshotFailed_) exitCode = 1;
    if (recorder_) {
        std::string saveError;
        // A recording that cannot be saved is logged but does not change the exit code.
        if (recorder_->save(saveError)) {
            core::logInfo("Recorded the session as {}", core::pathToUtf8(recorder_->file()));
        } else {
            core::logError("{}", saveError);
        }
    }
    mode_.reset();
    shutdown();
    return exitCode;
}

int App::reportScript(int exitCode) const {
    if (!scriptRunner_) return exitCode;
    script::ScriptRunner const& runner = *scriptRunner_;
    // Neither flag set means that the loop ended early, which counts as a failure too but has no
    // failure picture to name.
    if (runner.finished() && !runner.failed()) {
        std::printf("input-script %s: passed (%zu steps, %llu frames)\n", runner.name().c_str(), runner.stepCount(),
                    static_cast<unsigned long long>(runner.frames()));
    } else {
        std::string const reason =
            runner.failed() ? runner.failureText() : std::string("the game quit before the script ended");
        std::printf("input-script %s: FAILED\n%s\n", runner.name().c_str(), reason.c_str());
        if (runner.failed()) std::printf("  picture: %s\n", core::pathToUtf8(runner.failurePicture()).c_str());
        exitCode = 1;
    }
    // Pushes the result out at once, since output to a pipe or file is buffered and would be lost
    // if the shutdown crashed.
    std::fflush(stdout);
    return exitCode;
}

// Also called after a failed start, so each part is checked for or harmless to release when it was
// never made.
void App::shutdown() {
    // The graphics device may still be working on the last frame; its resources must not be
    // released under it.
    if (device_) device_->waitIdle();
    mode_.reset();
    stopAudio();
    if (imguiReady_) {
        // The renderer and the SDL backend both use the Dear ImGui context, so the context goes
        // last.
        imguiRenderer_.reset();
        ImGui_ImplSDL3_Shutdown();
        ImGui::DestroyContext();
        imguiReady_ = false;
    }
    // The batch is dropped before the device, and the device before the window it was created for.
    drawBatch_.reset();
    device_.reset();
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    SDL_Quit();
}

}  // namespace vastrel::client
