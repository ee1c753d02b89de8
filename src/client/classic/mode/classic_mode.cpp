// The classic mode's object and its frame: the front screens through their
// runner while no game runs, else the session's update, the main window and
// the open windows bottom to top, the windows asked for during the frame
// opened only after every window has drawn.
#include "client/classic/mode/classic_mode_object.h"

#include "client/app/frame_demand.h"
#include "client/app/imgui_style.h"
#include "client/audiomix/mixer.h"
#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/classic_pointers.h"
#include "client/classic/kit/classic_style.h"
#include "client/classic/kit/screen_placement.h"
#include "client/classic/main_window/net_status.h"
#include "client/classic/settings/classic_settings.h"
#include "client/classic/windows/combat/sample_battles.h"
#include "client/classic/windows/combat/simulated_start.h"
#include "client/gfx/transform.h"
#include "client/input/hit_test.h"
#include "client/input/key_chord.h"
#include "client/script/sdl_events.h"
#include "client/script/ui_items.h"
#include "client/settings/settings.h"

#include <SDL3/SDL.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <chrono>
#include <utility>

namespace vastrel::client {
namespace {

// While set, Dear ImGui leaves the system's mouse cursor alone.
void holdImGuiCursor(bool held) {
    if (ImGui::GetCurrentContext() == nullptr) return;
    ImGuiIO& io = ImGui::GetIO();
    if (held) {
        io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    } else {
        io.ConfigFlags &= ~ImGuiConfigFlags_NoMouseCursorChange;
    }
}

}  // namespace

ClassicMode::ClassicMode(ModeContext context)
    : musicRandom(game::RandomState::fromSeed(
          static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()))),
      context_(std::move(context)) {
    hooks.statusBars = [this] {
        if (!ui_) return;
        classic::drawNetStatus(*ui_, statusBars_);
        classic::drawPbemStatus(*ui_);
    };
    hooks.lesson = [this](learn::LessonKind kind, std::string const& id, bool resume) {
        return resume ? resumeLesson(kind, id) : startLesson(kind, id, true);
    };
    // Links, lessons and the command line open the combat windows by name
    // on battles made from the player's own designs.
    classic::installSampleBattles(classic::SampleBattles{classic::startSampleBattle, classic::startSampleGroundCombat});
}

ClassicMode::~ClassicMode() {
    // Windows before the context they draw with, the context before the
    // session it points at (whose end waits for its turn job), the session
    // before the textures its windows showed. A tutorial keeps its place.
    keepLessonPlace();
    closeWindows();
    lessonRunner_.reset();
    ui_.reset();
    session_.reset();
    fronts_.reset();
    classic::pointers().releaseCursors();
    holdImGuiCursor(false);
    if (TextureCache::current() == textures.get()) TextureCache::setCurrent(nullptr);
    audiomix::mixer().setMediaFiles(nullptr);
    textures.reset();
}

void ClassicMode::loadPointers() {
    classicPointers_ = false;
    if (textures) {
        classic::ClassicPointers& set = classic::pointers();
        set.load(textures->media());
        classicPointers_ = set.hasPicture(classic::PointerKind::Normal);
    }
    holdImGuiCursor(classicPointers_);
}

script::EventOutcome ClassicMode::handleEvent(SDL_Event const& event) {
    // The lesson's lock judges the player's input before Dear ImGui sees it.
    switch (lockVerdict(event)) {
    case classic::LockVerdict::Swallow: return script::EventOutcome::Game;
    case classic::LockVerdict::HidePointer: return script::EventOutcome::GameWithPointer;
    case classic::LockVerdict::Pass: noteLetThrough(event); break;
    }
    // A wheel over a covered window scrolls nothing.
    if (event.type == SDL_EVENT_MOUSE_WHEEL && session_ && ImGui::GetCurrentContext() != nullptr) {
        ImGuiWindow* hovered = nullptr;
        ImGuiWindow* underMoving = nullptr;
        ImGui::FindHoveredWindowEx(ImVec2(event.wheel.mouse_x, event.wheel.mouse_y), false, &hovered, &underMoving);
        if (isBlocked(hovered)) return script::EventOutcome::Game;
    }
    return script::EventOutcome::Interface;
}

void ClassicMode::noteLetThrough(SDL_Event const& event) {
    if (!lessonGate_.on) return;
    if (event.type == SDL_EVENT_MOUSE_BUTTON_DOWN) {
        passedClick_ = script::Point{event.button.x, event.button.y};
    } else if (event.type == SDL_EVENT_KEY_DOWN && !event.key.repeat) {
        KeyChord const chord = lockChord(event);
        if (chord.key != 0) passedChord_ = keyChordName(chord);
    }
}

KeyChord ClassicMode::lockChord(SDL_Event const& event) {
    return KeyChord{static_cast<std::int32_t>(script::imguiKeyOf(event.key)), (event.key.mod & SDL_KMOD_CTRL) != 0,
                    (event.key.mod & SDL_KMOD_SHIFT) != 0, (event.key.mod & SDL_KMOD_ALT) != 0};
}

classic::LockVerdict ClassicMode::lockVerdict(SDL_Event const& event) {
    classic::InputLock const& lock = lessonGate_;
    switch (event.type) {
    case SDL_EVENT_MOUSE_MOTION: return lock.mouseMoved(lockMemory_, script::Point{event.motion.x, event.motion.y});
    case SDL_EVENT_MOUSE_BUTTON_DOWN:
    case SDL_EVENT_MOUSE_BUTTON_UP:
        return lock.mouseButton(lockMemory_, script::Point{event.button.x, event.button.y}, event.button.button,
                                event.type == SDL_EVENT_MOUSE_BUTTON_DOWN);
    case SDL_EVENT_MOUSE_WHEEL: return lock.wheel(script::Point{event.wheel.mouse_x, event.wheel.mouse_y});
    case SDL_EVENT_KEY_DOWN:
    case SDL_EVENT_KEY_UP: return lock.key(lockChord(event), event.type == SDL_EVENT_KEY_DOWN);
    case SDL_EVENT_TEXT_INPUT:
    case SDL_EVENT_TEXT_EDITING: return lock.textInput();
    default: return classic::LockVerdict::Pass;
    }
}

bool ClassicMode::onQuitRequest() {
    bool const jobRunning = session_ && session_->job && !session_->job->done.load();
    if (!session_ || options.probeOn || jobRunning) return false;
    quitAsked_ = true;
    return true;
}

void ClassicMode::placeScreen(FrameState const& frame) {
    pixelRatio_ = frame.pixelScale;
    ImVec2 const display = ImGui::GetIO().DisplaySize;
    classic::ScreenPlacement const placement =
        classic::screenPlacement(static_cast<std::int32_t>(display.x), static_cast<std::int32_t>(display.y));
    viewport_.scale = placement.scale;
    viewport_.originX = placement.originX;
    viewport_.originY = placement.originY;
    viewport_.leftMargin = placement.visibleLeft;
    viewport_.rightEdge = placement.visibleRight;
}

classic::MenuContext ClassicMode::menuContext(double time) const {
    classic::MenuContext menu;
    menu.rules = rules;
    menu.textures = textures.get();
    menu.fonts = &fonts;
    menu.scale = viewport_.scale;
    menu.originX = viewport_.originX;
    menu.originY = viewport_.originY;
    menu.visibleLeft = viewport_.leftMargin;
    menu.visibleRight = viewport_.rightEdge;
    menu.pixelsPerPoint = pixelRatio_;
    menu.time = time;
    menu.seed = options.seed;
    menu.hasSeed = options.seedGiven;
    menu.app = context_.app;
    menu.learning = &learning->library;
    menu.learningContent = learning.get();
    return menu;
}

void ClassicMode::showFront(std::unique_ptr<classic::FrontScreen> screen) {
    fronts_ = std::make_unique<classic::FrontRunner>(std::move(screen));
    fronts_->notice = frontNotice;
    // The lesson's game replaces the runner that asks: it starts after the
    // runner's frame.
    fronts_->lessons = [this](classic::FrontRunner::LessonRequest const& asked) -> std::optional<std::string> {
        pendingLesson_ = asked;
        return std::nullopt;
    };
    fronts_->mods = [this](classic::MenuContext::ModsChange& change) { changeModsFor(change); };
}

classic::FrontScreen* ClassicMode::frontScreen() const noexcept {
    return fronts_ && !session_ ? fronts_->current() : nullptr;
}

bool dropsFrameInput(bool sameSession, bool stepped, bool probeOn, std::uint64_t frameNs) noexcept {
    return sameSession && stepped && !probeOn && frameNs > kInputFlushNs;
}

void flushInput() {
    SDL_ResetKeyboard();
    for (std::uint32_t const type : {SDL_EVENT_KEY_DOWN, SDL_EVENT_KEY_UP, SDL_EVENT_TEXT_EDITING, SDL_EVENT_TEXT_INPUT,
                                     SDL_EVENT_MOUSE_BUTTON_DOWN, SDL_EVENT_MOUSE_BUTTON_UP, SDL_EVENT_MOUSE_WHEEL}) {
        SDL_FlushEvent(type);
    }
    if (ImGui::GetCurrentContext() == nullptr) return;
    ImGuiIO& io = ImGui::GetIO();
    io.ClearEventsQueue();
    io.ClearInputKeys();
    io.ClearInputMouse();
}

bool ClassicMode::update(FrameState const& frame) {
    frameTime_ = frame.time;
    updateAudio();
    LayoutChoice const layout = settings().layout;
    classic::setSmallScreenLayout(layout == LayoutChoice::Auto ? smallDesktop : layout == LayoutChoice::Classic800x600);
    placeScreen(frame);
    ImGui::PushFont(fonts.body, kClassicTextPixels * viewport_.scale);
    std::uint64_t const serial = session_ ? session_->serial : 0;
    std::uint64_t const steps = session_ ? session_->callCount : 0;
    auto const began = std::chrono::steady_clock::now();
    bool const goOn = updateFrame(frame);
    auto const took = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - began);
    bool const same = session_ && session_->serial == serial;
    // Clicks and keys made while a turn step held the client up never act
    // on what the step left on the screen.
    if (dropsFrameInput(same, same && session_->callCount != steps, options.probeOn,
                        static_cast<std::uint64_t>(took.count()))) {
        flushInput();
    }
    ImGui::PopFont();
    if (classicPointers_) {
        // The placement is in window points: framebuffer pixels per classic
        // pixel are that scale times the pixel density.
        classic::pointers().endFrame(classic::pointerScale(viewport_.scale * pixelRatio_, pixelRatio_));
    }
    return goOn;
}

void ClassicMode::draw(gfx::DrawBatch& batch, std::int32_t width, std::int32_t height) {
    // Classic pixels over the whole window; the placement is in window
    // points, the batch in framebuffer pixels.
    float const scale = viewport_.scale > 0 ? viewport_.scale : 1.0f;
    float const pointsWide = static_cast<float>(width) / pixelRatio_;
    float const pointsHigh = static_cast<float>(height) / pixelRatio_;
    batch.begin(gfx::orthographicTransform(-viewport_.originX / scale, -viewport_.originY / scale, pointsWide / scale,
                                           pointsHigh / scale),
                gfx::Extent{static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)},
                scale * pixelRatio_);
    // A sign-in window hides the whole game.
    if (session_ && ui_ && signIn_ == 0) {
        mainWindow_.draw2D(batch, *ui_);
    } else {
        float const high = static_cast<float>(classic::classicLayout(classic::smallScreenLayout()).height);
        batch.fillRect(gfx::Rect{viewport_.leftMargin, 0, viewport_.rightEdge, high}, gfx::Colour{0, 0, 0, 1});
    }
    batch.submit();
}

FrameDemand ClassicMode::frameDemand() {
    // A network game's host is heard from ten times a second.
    constexpr double kNetworkPoll = 0.1;
    FrameDemand demand = takeFrameDemand();
    if (!session_) return demand;
    // The progress of a turn worked out on another thread.
    if (session_->job && !session_->job->done.load()) demand.animateUntil = FrameDemand::kNever;
    if (session_->transport) demand.redrawAt = std::min(demand.redrawAt, frameTime_ + kNetworkPoll);
    return demand;
}

void ClassicMode::idle() {
    if (session_) session_->update();
}

void ClassicMode::rescale() {
    // The classic screens scale through the placement, never the style.
    classic::applyImGuiStyle(1.0f);
    classic::applyClassicStyle();
}

}  // namespace vastrel::client
