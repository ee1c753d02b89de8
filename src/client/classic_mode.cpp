// The classic mode's object and its frame: the front screens through their
// runner while no game runs, else the session's update, the main window and
// the open windows bottom to top, the windows asked for during the frame
// opened only after every window has drawn.
#include "client/classic_mode_object.h"

#include "client/audiomix/mixer.h"
#include "client/classic/classic_layout.h"
#include "client/classic/classic_pointers.h"
#include "client/classic/classic_settings.h"
#include "client/classic/classic_style.h"
#include "client/classic/screen_placement.h"
#include "client/hit_test.h"
#include "client/imgui_style.h"
#include "client/script/ui_items.h"

#include <imgui.h>

#include <chrono>
#include <utility>

namespace vastrel::client {
namespace {

constexpr float kClassicTextPixels = 13;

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
      context_(std::move(context)) {}

ClassicMode::~ClassicMode() {
    // Windows before the context they draw with, the context before the
    // session it points at (whose end waits for its turn job), the session
    // before the textures its windows showed.
    closeWindows();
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

void ClassicMode::closeWindows() {
    while (!windows_.empty()) windows_.pop_back();
    pendingOpens_.clear();
}

script::EventOutcome ClassicMode::handleEvent(SDL_Event const&) {
    // No lesson holds the player's input yet: every event is Dear ImGui's.
    return script::EventOutcome::Interface;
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
    menu.learning = &learning;
    return menu;
}

void ClassicMode::showFront(std::unique_ptr<classic::FrontScreen> screen) {
    fronts_ = std::make_unique<classic::FrontRunner>(std::move(screen));
    fronts_->notice = frontNotice;
    fronts_->lessons = [](classic::FrontRunner::LessonRequest const&) -> std::optional<std::string> {
        return std::string(kNoLessonsText);
    };
    fronts_->mods = [this](classic::MenuContext::ModsChange& change) {
        if (std::optional<std::string> const failed = changeMods(change.mods)) {
            if (change.onError) change.onError(*failed);
            return;
        }
        if (change.nextScreen) pendingFront_ = change.nextScreen;
    };
}

classic::FrontScreen* ClassicMode::frontScreen() const noexcept {
    return fronts_ && !session_ ? fronts_->current() : nullptr;
}

std::vector<classic::ScreenId> ClassicMode::openWindowIds() const {
    std::vector<classic::ScreenId> ids;
    for (OpenWindow const& open : windows_) ids.push_back(open.id);
    return ids;
}

void ClassicMode::updateAudio() {
    classic::ClassicSettings const& chosen = classic::classicSettings();
    audiomix::AudioSettings heard;
    heard.effectsOn = chosen.sound_on;
    heard.musicOn = chosen.music_on;
    heard.effectsVolume = chosen.effects_volume;
    heard.musicVolume = static_cast<float>(chosen.music_percent) / 100.0f;
    heard.remasteredSounds = !chosen.classic_sound_effects;
    heard.muteInBackground = chosen.mute_in_background;
    audiomix::Mixer& mixer = audiomix::mixer();
    mixer.applySettings(heard);
    if (!chosen.music_on) {
        mixer.stopMusic();
    } else if (mixer.isOpen() && !mixer.musicPlaying()) {
        playMusic(audiomix::MusicCue::Idle);
    }
}

void ClassicMode::playMusic(audiomix::MusicCue cue) {
    if (!classic::classicSettings().music_on) return;
    std::int32_t const turn = session_ ? session_->state.turn : 0;
    std::string const track =
        audiomix::chooseTrack(musicRandom, static_cast<std::int32_t>(cue), musicList, turn, session_ != nullptr);
    if (!track.empty()) audiomix::mixer().playMusic(track);
}

void ClassicMode::frontFrame(FrameState const& frame) {
    if (!fronts_) showFront(classic::makeFrontScreen(classic::FrontId::Intro));
    // With the title bar hidden, the classic screen's top 36 rows move the
    // window. The placement is in window points already.
    addDragRegion({0, 0}, {ImGui::GetIO().DisplaySize.x, viewport_.scale * 36 + viewport_.originY});
    fronts_->frame(menuContext(frame.time));
    if (fronts_->session() != nullptr) {
        startGame(fronts_->takeSession());
    } else if (pendingFront_) {
        // A change of mods asked for the screen that follows it; the runner
        // has finished with the screen that asked.
        classic::FrontScreenFactory const next = std::exchange(pendingFront_, {});
        bool const quit = fronts_->quitRequested();
        if (!quit) showFront(next());
    }
}

void ClassicMode::openWaiting() {
    for (auto& [id, args] : std::exchange(pendingOpens_, {})) {
        // A structured binding cannot be captured by every compiler we build with.
        auto const wanted = id;
        std::erase_if(windows_, [wanted](OpenWindow const& open) { return open.id == wanted; });
        if (std::unique_ptr<classic::Screen> made = classic::makeScreen(id, std::move(args))) {
            windows_.push_back(OpenWindow{id, std::move(made)});
        }
    }
}

void ClassicMode::gameFrame(FrameState const& frame) {
    classic::ScreenPlacement placement;
    placement.scale = viewport_.scale;
    placement.originX = viewport_.originX;
    placement.originY = viewport_.originY;
    placement.visibleLeft = viewport_.leftMargin;
    placement.visibleRight = viewport_.rightEdge;
    ui_->beginFrame(placement, pixelRatio_, frame.time, frame.deltaTime, 1);
    session_->update();
    ui_->session = session_.get();
    bool const covered = !windows_.empty();
    ui_->behindTopWindow = covered;
    mainWindow_.draw(*ui_, covered);
    openWaiting();
    for (std::size_t i = 0; i < windows_.size(); ++i) {
        ui_->currentScreen = windows_[i].id;
        ui_->behindTopWindow = i + 1 < windows_.size();
        script::UiScope const scope(classic::screenSlug(windows_[i].id));
        // A window that asks to close goes only after the loop, never under
        // its own draw.
        if (!windows_[i].screen->draw(*ui_)) windows_[i].screen.reset();
    }
    std::erase_if(windows_, [](OpenWindow const& open) { return open.screen == nullptr; });
    ui_->behindTopWindow = false;
    if (ui_->openScenarioText) ui_->openScreen(classic::ScreenId::ScenarioText, classic::ScreenArgs{});
    ui_->openScenarioText = false;
    ui_->toggleLessonPanel = false;
    openWaiting();
    if (std::exchange(ui_->endTurnRequested, false)) session_->endTurn();
}

void ClassicMode::drawQuitQuestion() {
    ImVec2 const display = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos(ImVec2(display.x / 2, display.y / 2), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    ImGuiWindowFlags const flags = ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoCollapse |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove;
    if (ImGui::Begin("Quit###quitquestion", nullptr, flags)) {
        ImGui::TextUnformatted("Quit Vastrel? The game is not saved.");
        if (ImGui::Button("Quit")) quitNow_ = true;
        ImGui::SameLine();
        if (ImGui::Button("Keep playing") || ImGui::IsKeyPressed(ImGuiKey_Escape)) quitAsked_ = false;
    }
    ImGui::End();
}

bool ClassicMode::update(FrameState const& frame) {
    updateAudio();
    placeScreen(frame);
    ImGui::PushFont(fonts.body, kClassicTextPixels * viewport_.scale);
    if (session_) {
        gameFrame(frame);
    } else {
        frontFrame(frame);
    }
    ImGui::PopFont();
    if (quitAsked_ && session_) drawQuitQuestion();
    if (classicPointers_) {
        // The placement is in window points: framebuffer pixels per classic
        // pixel are that scale times the pixel density.
        classic::pointers().endFrame(classic::pointerScale(viewport_.scale * pixelRatio_, pixelRatio_));
    }
    if (quitNow_) return false;
    return session_ != nullptr || !fronts_ || !fronts_->quitRequested();
}

void ClassicMode::draw(gfx::DrawBatch&, std::int32_t, std::int32_t) {
    // The frame is cleared to black; the star map's 2D drawing joins here
    // once the main window has it.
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
