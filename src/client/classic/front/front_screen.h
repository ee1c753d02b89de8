#pragma once
// The screens before a game: what each one is, what it draws with and asks
// through (the menu context, made afresh for every frame without a game),
// and how a screen is made from its identifier or from a name. A screen
// never changes the classic mode while it draws; it records requests in
// its menu context, which are carried out after its draw has returned, so
// that a screen may ask for its own replacement and still finish its frame.

#include "client/classic/kit/painter.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct ImDrawList;
struct ImVec2;

namespace vastrel::game {
class Rules;
}
namespace vastrel::learn {
struct Library;
enum class LessonKind : std::uint8_t;
}  // namespace vastrel::learn
namespace vastrel::client {
class AppControl;
class TextureCache;
}  // namespace vastrel::client

namespace vastrel::client::classic {

class ClassicSession;
struct ClassicFonts;
struct LearningContent;
struct MenuContext;

class FrontScreen {
public:
    FrontScreen() = default;
    FrontScreen(FrontScreen const&) = delete;
    FrontScreen& operator=(FrontScreen const&) = delete;
    virtual ~FrontScreen() = default;
    virtual void draw(MenuContext& menu) = 0;
};

// The front screens made without arguments.
enum class FrontId : std::int32_t {
    Intro = 0,
    QuickStart = 1,
    NewGame = 2,
    LoadGame = 3,
    Multiplayer = 4,
    PlayByEmail = 5,
    Settings = 6,
    Tutorials = 7,
    Training = 8,
    Manual = 9,
    Credits = 10,
    Mods = 11,
};

using FrontScreenFactory = std::function<std::unique_ptr<FrontScreen>()>;

struct MenuContext {
    struct ModsChange {
        std::vector<std::string> mods;  // identifiers, in load order
        FrontScreenFactory nextScreen;  // empty: the title screen
        std::string savedGame;          // opened once the mods are in force
        std::function<void(std::string)> onError;
    };

    std::shared_ptr<game::Rules const> rules;  // may be empty
    TextureCache* textures = nullptr;          // not owned
    ClassicFonts const* fonts = nullptr;       // not owned
    float scale = 1;
    float originX = 0;
    float originY = 0;
    float visibleLeft = 0;
    float visibleRight = 1024;
    float pixelsPerPoint = 1;
    double time = 0;  // seconds since the first frame
    std::uint64_t seed = 1;
    bool hasSeed = false;
    AppControl* app = nullptr;  // may be null
    std::function<void(std::unique_ptr<ClassicSession>)> startGame;
    std::function<void(FrontId)> showFront;
    std::function<void()> quit;
    std::function<void()> gameMusic;
    std::string notice;
    learn::Library const* learning = nullptr;  // may be null
    LearningContent const* learningContent = nullptr;  // holds `learning`; may be null
    std::function<void(learn::LessonKind, std::string)> startLesson;
    std::function<void(learn::LessonKind, std::string)> resumeLesson;
    std::function<void(std::unique_ptr<FrontScreen>)> setFront;
    std::function<void(ModsChange)> changeMods;

    [[nodiscard]] Painter painter() const;
    // The title picture stretched over the whole display, or a dark fill.
    void drawBackground() const;
    // The classic star map tiled over a black display.
    void drawStarmapBackground() const;
    // A modal popup of `size` classic pixels centred in the classic screen,
    // framed and titled; its classic top-left in `origin`. When true the
    // caller draws the content and ends the popup.
    bool beginModalBox(char const* id, ImVec2 size, std::string_view title, ImVec2& origin) const;
    // The summary in grey, its bottom at `bottomY`, and the "Computer
    // Players" button; window points, the button's size in points.
    bool computerPlayersButton(std::string_view summary, float bottomY, float leftX, ImVec2 buttonPosition,
                               ImVec2 buttonSize, float wrapWidth) const;
    // The on or off icon centred on a window point; a coloured dot without
    // the picture.
    void onOffIcon(ImDrawList* drawList, ImVec2 centre, bool on) const;
};

// Empty for a value that is no identifier.
[[nodiscard]] std::unique_ptr<FrontScreen> makeFrontScreen(FrontId id);

// "head" or "head:argument", the head compared as the data set compares
// names; empty when the head names no front screen.
[[nodiscard]] std::unique_ptr<FrontScreen> frontScreenByName(std::string_view name);

}  // namespace vastrel::client::classic
