#pragma once
// The classic mode itself: between games it shows the front screens; once
// a game starts it owns the game's session, the UI context every classic
// window draws with, the main window and the stack of open windows. It owns
// the data set in use (rules, textures, fonts, music list and the errors by
// source file) and replaces it only when the mods change while no game
// runs. The start-up (classic_mode_start.cpp) makes it; the App drives it
// through the Mode interface, on the main thread only.

#include "client/audiomix/music_playlist.h"
#include "client/classic/classic_fonts.h"
#include "client/classic/classic_session.h"
#include "client/classic/front_runner.h"
#include "client/classic/front_screen.h"
#include "client/classic/main_window.h"
#include "client/classic/pbem_files.h"
#include "client/classic/pbem_turn.h"
#include "client/classic/screen.h"
#include "client/classic/screen_id.h"
#include "client/classic/ui_context.h"
#include "client/classic_data.h"
#include "client/classic_mode.h"
#include "client/front_probe.h"
#include "client/texture_cache.h"
#include "game/numbers/random.h"
#include "learn/lesson.h"
#include "learn/library.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::client {

// The texts of what later builds of the classic mode add.
inline constexpr char const* kNoLessonsText = "Lessons are not available in this build";
inline constexpr char const* kNoSelectText = "--select is not available in this build";
inline constexpr char const* kNoCommandLineSignInText = "Signing in from the command line is not available in this build";

// The lesson "--tutorial" or "--training" asks for: the tutorial wins, and
// its "SLUG:N" starts at step index max(N, 1) - 1, N read as atoi reads it.
struct LessonChoice {
    learn::LessonKind kind;
    std::string id;
    std::int32_t stepIndex = 0;
};
[[nodiscard]] std::optional<LessonChoice> lessonChoice(ClassicOptions const& options);

// Where the classic screen lies in the window, in device pixels.
struct ClassicViewport {
    float scale = 1;
    float originX = 0;
    float originY = 0;
    float leftMargin = 0;
    float rightEdge = 1024;
};

class ClassicMode final : public Mode {
public:
    explicit ClassicMode(ModeContext context);
    ~ClassicMode() override;
    ClassicMode(ClassicMode const&) = delete;
    ClassicMode& operator=(ClassicMode const&) = delete;

    // --- The mode interface (classic_mode.cpp). ---
    script::EventOutcome handleEvent(SDL_Event const& event) override;
    std::int32_t exitCode() const override { return checkFailed_; }
    // Ends the program at once between games, in a scripted run and while a
    // turn is worked out; otherwise the player is asked first.
    bool onQuitRequest() override;
    bool update(FrameState const& frame) override;
    void draw(gfx::DrawBatch& batch, std::int32_t width, std::int32_t height) override;
    void idle() override;
    void rescale() override;
    std::array<float, 4> clearColour() const override { return {0, 0, 0, 1}; }
    script::Probe const* probe() const override { return options.probeOn ? &probe_ : nullptr; }

    // --- The data set and the mods (classic_mode_data.cpp). ---
    [[nodiscard]] mods::EnableRequest modRequest(std::vector<std::string> mods) const;
    // Installs a loaded data set: its errors by source file, the rules, a
    // new texture cache, the sounds' media, the fonts (loaded again only
    // when their files changed), the music list and the session's mods.
    void applyData(ClassicData data);
    // Only while no game runs; the error text, or nothing when the new mods
    // are in force (and stored in the classic settings).
    [[nodiscard]] std::optional<std::string> changeMods(std::vector<std::string> mods);

    // --- Games (classic_mode_game.cpp). ---
    // The session becomes the running game with a new UI context and main
    // window; the front screen goes.
    void startGame(std::unique_ptr<classic::ClassicSession> started);
    // A play-by-e-mail turn as the game; the error text, or nothing.
    [[nodiscard]] std::optional<std::string> startPbemTurn(classic::OpenedTurnFile& file,
                                                           classic::PbemTurn const& turn);
    // "--select" once a game runs; the error text, or nothing.
    [[nodiscard]] std::optional<std::string> select(std::string const& text);
    // A window by its name ("--open"); the error text, or nothing. An empty
    // name opens nothing.
    [[nodiscard]] std::optional<std::string> openWindowByName(std::string const& name);
    // The computer plays that many whole turns for every empire.
    void playTurns(std::int32_t turns);

    [[nodiscard]] bool gameRunning() const noexcept { return session_ != nullptr; }
    [[nodiscard]] classic::ClassicSession* session() const noexcept { return session_.get(); }
    [[nodiscard]] classic::FrontScreen* frontScreen() const noexcept;
    [[nodiscard]] std::vector<classic::ScreenId> openWindowIds() const;
    [[nodiscard]] bool quitAsked() const noexcept { return quitAsked_; }

    // Set by the start-up.
    std::deque<DataErrorReport> dataErrors;
    std::string classicFolder;  // the installation's data folder, UTF-8
    std::vector<std::string> fontFiles;
    bool smallDesktop = false;
    std::optional<std::string> classicModFolder;
    ClassicOptions options;
    std::shared_ptr<game::Rules const> rules;
    std::unique_ptr<TextureCache> textures;
    classic::ClassicFonts fonts;
    learn::Library learning;
    audiomix::MusicPlaylist musicList;
    game::RandomState musicRandom;  // seeded from the steady clock
    std::string frontNotice;
    std::string pendingSelect;
    bool selectGiven = false;
    // The screen shown while no game runs; the start-up sets the first.
    void showFront(std::unique_ptr<classic::FrontScreen> screen);
    // The installed game's mouse pointers, read once by the start-up; while
    // their normal pointer is there they alone are shown, Dear ImGui's own
    // cursor changes held off.
    void loadPointers();
    [[nodiscard]] bool classicPointersShown() const noexcept { return classicPointers_; }

private:
    struct OpenWindow {
        classic::ScreenId id;
        std::unique_ptr<classic::Screen> screen;
    };

    void placeScreen(FrameState const& frame);
    // The mixer takes the classic settings; music on and none playing asks
    // for a track. The event and combat music come with the game's frame.
    void updateAudio();
    void playMusic(audiomix::MusicCue cue);
    [[nodiscard]] classic::MenuContext menuContext(double time) const;
    void frontFrame(FrameState const& frame);
    void gameFrame(FrameState const& frame);
    void openWaiting();
    void drawQuitQuestion();
    void closeWindows();

    ModeContext context_;
    ClassicViewport viewport_;
    float pixelRatio_ = 1;
    std::unique_ptr<classic::FrontRunner> fronts_;
    std::unique_ptr<classic::ClassicSession> session_;
    std::unique_ptr<classic::UiContext> ui_;
    classic::MainWindow mainWindow_;
    std::vector<OpenWindow> windows_;
    std::vector<std::pair<classic::ScreenId, classic::ScreenArgs>> pendingOpens_;
    classic::FrontScreenFactory pendingFront_;  // after a change of mods
    bool classicPointers_ = false;
    bool quitAsked_ = false;
    bool quitNow_ = false;
    std::int32_t checkFailed_ = 0;
    FrontProbe probe_;
};

}  // namespace vastrel::client
