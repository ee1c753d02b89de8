// The classic pointers as the windowing library shows them, on a virtual
// screen: which cursor is current after each frame.

#include "client/classic/kit/classic_pointers.h"

#include "core/log.h"
#include "media/media_index.h"
#include "support/test_cursors.h"
#include "support/test_files.h"
#include "support/video_start.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

// Gives the tests a started video system, a window and a set of pointers. The usual path is
// loadFiles, then frameShowing, then a comparison of SDL's current cursor with the one the set
// holds for that kind.
class ClassicPointersSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::startTestVideo()) << SDL_GetError();
        window_ = SDL_CreateWindow("pointers", 64, 64, 0);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        // The cursors have to go while SDL still runs. set_ is a member and outlives TearDown, so
        // leaving this to its destructor would free them after SDL_Quit.
        set_.releaseCursors();
        // GoogleTest runs TearDown even when an assertion in SetUp failed, so the window may still
        // be null here.
        if (window_ != nullptr) SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    // Our own cursor files for the kinds named, in a folder of the test's.
    void loadFiles(std::vector<PointerKind> const& kinds) {
        for (PointerKind const kind : kinds) {
            test::CursorPicture picture;
            picture.width = 8;
            picture.height = 8;
            picture.hotspotX = 3;
            picture.hotspotY = 4;
            // Red carries the kind, so no two kinds share a picture; the highest, 20 * 11 = 220,
            // still fits a byte.
            picture.colour = [kind](std::uint32_t x, std::uint32_t y) {
                return test::Rgba{static_cast<std::uint8_t>(20 * static_cast<int>(kind)),
                                  static_cast<std::uint8_t>(x * 30), static_cast<std::uint8_t>(y * 30), 255};
            };
            folder_.write(std::string("Pictures/Game/") + std::string(pointerFileName(kind)),
                          test::cursorFile(picture));
        }
        // The index ends with this function, while the tests go on to ask for cursors at other
        // scales, so the set must work from what load kept.
        MediaFiles media(folder_.path());
        set_.load(media);
    }

    // Asks for a kind and ends the frame.
    SDL_Cursor* frameShowing(PointerKind kind, std::int32_t scale = 1) {
        // A request alone leaves the cursor as it is; endFrame puts it into effect, so SDL is
        // asked only after both.
        set_.request(kind);
        set_.endFrame(scale);
        return SDL_GetCursor();
    }

    test::TempFolder folder_;
    ClassicPointers set_;
    SDL_Window* window_ = nullptr;
};

// Relies on the kinds being numbered from 0 to kPointerKinds - 1 without a gap.
std::vector<PointerKind> everyKind() {
    std::vector<PointerKind> kinds;
    for (std::size_t i = 0; i < kPointerKinds; ++i) kinds.push_back(static_cast<PointerKind>(i));
    return kinds;
}

TEST_F(ClassicPointersSceneTest, EachKindShowsItsOwnCursor) {
    loadFiles(everyKind());
    std::set<SDL_Cursor*> seen;
    for (PointerKind const kind : everyKind()) {
        SDL_Cursor* const shown = frameShowing(kind);
        ASSERT_NE(shown, nullptr) << pointerFileName(kind);
        EXPECT_EQ(shown, set_.cursorFor(kind)) << pointerFileName(kind);
        EXPECT_TRUE(set_.isShown(kind));
        seen.insert(shown);
    }
    // Two kinds sharing a cursor would leave the set smaller than the number of kinds.
    EXPECT_EQ(seen.size(), kPointerKinds);
    // Nothing asked for: back to Normal.
    set_.endFrame(1);
    // A request lasts for one frame. The loop ended on another kind, and without a new request
    // this frame falls back to Normal.
    EXPECT_EQ(SDL_GetCursor(), set_.cursorFor(PointerKind::Normal));
}

TEST_F(ClassicPointersSceneTest, TheSystemCursorStandsInForAMissingFile) {
    loadFiles({PointerKind::Normal});
    SDL_Cursor* const normal = frameShowing(PointerKind::Normal);
    SDL_Cursor* const busy = frameShowing(PointerKind::Busy);
    ASSERT_NE(busy, nullptr);
    EXPECT_NE(busy, normal);
    EXPECT_EQ(busy, set_.cursorFor(PointerKind::Busy));
    EXPECT_FALSE(set_.hasPicture(PointerKind::Busy));
    // The same role's cursor each time, made once.
    EXPECT_EQ(set_.cursorFor(PointerKind::Busy), busy);
}

TEST_F(ClassicPointersSceneTest, TheLaterRequestOfAFrameWins) {
    loadFiles(everyKind());
    set_.request(PointerKind::Target);
    set_.request(PointerKind::ArrowSW);
    set_.endFrame(2);
    EXPECT_EQ(SDL_GetCursor(), set_.cursorFor(PointerKind::ArrowSW));
    // endFrame also uses up the request, so the next frame starts from Normal.
    EXPECT_EQ(set_.requested(), PointerKind::Normal);
}

TEST_F(ClassicPointersSceneTest, AScaleChangeMakesTheCursorsAgain) {
    loadFiles(everyKind());
    EXPECT_NE(frameShowing(PointerKind::Normal, 2), nullptr);
    EXPECT_EQ(set_.scale(), 2);
    SDL_Cursor* const atThree = frameShowing(PointerKind::Normal, 3);
    EXPECT_EQ(set_.scale(), 3);
    EXPECT_EQ(atThree, set_.cursorFor(PointerKind::Normal));
    // A scale of 9 is taken as 4, the largest, and still yields a cursor.
    EXPECT_NE(frameShowing(PointerKind::Normal, 9), nullptr);
    EXPECT_EQ(set_.scale(), 4);
}

TEST_F(ClassicPointersSceneTest, ARefusedCursorKeepsThePreviousOne) {
    loadFiles({PointerKind::Normal});
    // Shown first so that there is a cursor to fall back on when Target is refused.
    SDL_Cursor* const normal = frameShowing(PointerKind::Normal);
    ASSERT_NE(normal, nullptr);
    // A hot spot outside the picture, which the library refuses.
    CursorImage odd;
    odd.width = 2;
    odd.height = 2;
    odd.hotspotX = 9;
    odd.hotspotY = 9;
    // 2 x 2 pixels of 4 bytes are 16 bytes, so the hot spot at 9, 9 is the only thing wrong with
    // the picture.
    odd.pixels.assign(16, 255);
    set_.setPicture(PointerKind::Target, odd);
    core::logInfo("refused cursor test starts");
    EXPECT_EQ(frameShowing(PointerKind::Target), normal);
    EXPECT_FALSE(set_.isShown(PointerKind::Target));
    std::vector<std::string> const lines = core::recentLogLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](std::string const& line) {
        return line.find("Pointer target.cur: ") != std::string::npos;
    }));
}

TEST_F(ClassicPointersSceneTest, ABusyPointerShowsAtOnceAndAsksForNormalWhenItGoes) {
    // BusyPointer takes no set as an argument and works on the shared one, so this test leaves
    // set_ alone.
    ClassicPointers& shared = pointers();
    MediaFiles media(folder_.path());
    shared.load(media);  // nothing there: the system's cursors
    {
        // The constructor changes the cursor itself, with no endFrame, so that it shows before
        // long work that ends no frame.
        BusyPointer const busy;
        EXPECT_TRUE(shared.isShown(PointerKind::Busy));
        EXPECT_EQ(SDL_GetCursor(), shared.cursorFor(PointerKind::Busy));
        shared.request(PointerKind::Target);
    }
    // The end of BusyPointer replaces the Target asked for meanwhile. It only makes a request, so
    // the cursor itself changes with the endFrame below.
    EXPECT_EQ(shared.requested(), PointerKind::Normal);
    shared.endFrame(1);
    EXPECT_EQ(SDL_GetCursor(), shared.cursorFor(PointerKind::Normal));
    // TearDown releases the cursors of set_ only; those of the shared set must be released here,
    // before SDL_Quit.
    shared.releaseCursors();
}

}  // namespace
}  // namespace vastrel::client::classic
