/*
 * Checks the parts of the pointers that can be settled without starting video: names, the choice
 * of a kind, the scale, the enlarged picture and loading. The choices and sizes are tables of
 * input and expected result, run through plain functions. The loading test writes a pointer
 * folder, indexes it with MediaFiles and runs load inside linesLoggedBy, which returns what was
 * logged meanwhile for holds to search. The log is shared by the whole program, so lines from
 * earlier work have to be cut off before a search means anything.
 */
#include "client/classic/kit/classic_pointers.h"

#include "core/log.h"
#include "media/media_index.h"
#include "support/test_cursors.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

TEST(ClassicPointersTest, EveryKindHasItsFile) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < kPointerKinds; ++i) {
        names.emplace_back(pointerFileName(static_cast<PointerKind>(i)));
    }
    // Compares the whole list in the order of the enum, so a kind added, removed or moved fails
    // here as well as a renamed file.
    EXPECT_EQ(names, (std::vector<std::string>{"normal.cur", "hourglass.cur", "select.cur", "target.cur",
                                               "arrown.cur", "arrowne.cur", "arrowe.cur", "arrowse.cur",
                                               "arrows.cur", "arrowsw.cur", "arroww.cur", "arrownw.cur"}));
}

TEST(ClassicPointersTest, TheDirectionPointerFollowsTheSigns) {
    struct Case {
        std::int32_t dx, dy;
        PointerKind kind;
    };
    // The signs alone decide, not the size: 5, -1 is ArrowNE although it points almost due east. A
    // negative dy is up the screen, so it means north.
    Case const cases[] = {
        {0, 0, PointerKind::Normal},   {0, -3, PointerKind::ArrowN},  {5, -1, PointerKind::ArrowNE},
        {2, 0, PointerKind::ArrowE},   {1, 7, PointerKind::ArrowSE},  {0, 1, PointerKind::ArrowS},
        {-4, 2, PointerKind::ArrowSW}, {-1, 0, PointerKind::ArrowW},  {-1, -1, PointerKind::ArrowNW},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(directionPointer(c.dx, c.dy), c.kind) << c.dx << ", " << c.dy;
    }
}

TEST(ClassicPointersTest, TheTacticalPointerAsksOnlyOverAReadyMap) {
    // Filled by position, so a field added or moved in TacticalPointer shifts these values without
    // an error. The final 1, 0 is the direction, which gives ArrowE in the first case.
    TacticalPointer ready{true, false, true, false, true, false, false, 1, 0};
    struct Case {
        char const* what;
        TacticalPointer pointer;
        PointerKind kind;
    };
    // Changes a copy, so each case differs from the ready pointer by its own change alone.
    auto with = [&](auto change) {
        TacticalPointer p = ready;
        change(p);
        return p;
    };
    // The cases also fix which condition goes first. Aiming gives Select even with nothing
    // selected, where no aiming gives Normal; a target gives Target even when fixed is set, where
    // fixed alone gives Normal.
    Case const cases[] = {
        {"direction", ready, PointerKind::ArrowE},
        {"off the map", with([](TacticalPointer& p) { p.overMap = false; }), PointerKind::Normal},
        {"busy", with([](TacticalPointer& p) { p.busy = true; }), PointerKind::Normal},
        {"not ready", with([](TacticalPointer& p) { p.ready = false; }), PointerKind::Normal},
        {"aiming, none selected", with([](TacticalPointer& p) { p.aiming = true, p.selected = false; }),
         PointerKind::Select},
        {"nothing selected", with([](TacticalPointer& p) { p.selected = false; }), PointerKind::Normal},
        {"over a target", with([](TacticalPointer& p) { p.target = true, p.fixed = true; }), PointerKind::Target},
        {"fixed", with([](TacticalPointer& p) { p.fixed = true; }), PointerKind::Normal},
    };
    for (Case const& c : cases) EXPECT_EQ(c.pointer.kind(), c.kind) << c.what;
}

TEST(ClassicPointersTest, TheScaleIsRoundedAndHeldWithinOneAndFour) {
    struct Case {
        double screenScale, density;
        std::int32_t scale;
    };
    // The scale is screenScale / density, rounded and then held: 3 / 1.5 gives 2, and 5.6 gives 4.
    // Halves go up, 2.5 to 3, not to the even neighbour. A density of 0 ends at 4, and 1e300 must
    // be held before it becomes an integer, as it fits none.
    Case const cases[] = {{0.4, 1, 1}, {5.6, 1, 4}, {1.5, 1, 2}, {2.4, 1, 2}, {3, 1.5, 2},
                          {3, 0, 4},   {-2, 1, 1},  {1e300, 1, 4}, {2.5, 1, 3}};
    for (Case const& c : cases) {
        EXPECT_EQ(pointerScale(c.screenScale, c.density), c.scale) << c.screenScale << " / " << c.density;
    }
}

TEST(ClassicPointersTest, APictureGrowsByRepeatingPixelsWithTheHotSpotInTheMiddle) {
    CursorImage picture;
    picture.width = 2;
    picture.height = 1;
    picture.hotspotX = 1;
    picture.hotspotY = 0;
    // Two pixels of four bytes; their first bytes, 1 and 5, are enough to tell them apart below.
    picture.pixels = {1, 2, 3, 4, 5, 6, 7, 8};
    struct Case {
        std::int32_t factor, hotX, hotY;
    };
    // The hot spot moves to the middle of its enlarged pixel: hot * factor + factor / 2. At factor
    // 2, x is 1 * 2 + 1 = 3 and y is 0 * 2 + 1 = 1; at factor 3, x is 3 + 1 = 4. A factor of 0
    // counts as 1.
    for (Case const c : {Case{1, 1, 0}, Case{2, 3, 1}, Case{3, 4, 1}, Case{0, 1, 0}}) {
        CursorImage const scaled = scaledPointerPicture(picture, c.factor);
        std::int32_t const e = std::max(c.factor, 1);
        ASSERT_EQ(scaled.width, 2 * e);
        ASSERT_EQ(scaled.height, e);
        EXPECT_EQ(scaled.hotspotX, c.hotX);
        EXPECT_EQ(scaled.hotspotY, c.hotY);
        for (std::int32_t y = 0; y < e; ++y) {
            for (std::int32_t x = 0; x < 2 * e; ++x) {
                // x / e is the source column. At factor 3, columns 0 to 2 come from the first
                // pixel and 3 to 5 from the second.
                std::uint8_t const first = (x / e == 0) ? 1 : 5;
                EXPECT_EQ(scaled.pixels[(static_cast<std::size_t>(y) * scaled.width + x) * 4], first);
            }
        }
    }
    // An empty picture stays empty instead of being read for pixels it lacks.
    EXPECT_EQ(scaledPointerPicture(CursorImage{}, 2).width, 0);
}

// The installed game's pointer folder with the files named, each a small
// cursor of our own.
struct PointerFolder {
    test::TempFolder folder;

    // Takes the bytes as they are, so a test can also place a damaged file.
    void add(std::string_view file, std::string const& bytes) {
        folder.write(std::string("Pictures/Game/") + std::string(file), bytes);
    }
    void addCursor(std::string_view file) {
        test::CursorPicture picture;
        picture.width = 4;
        picture.height = 4;
        picture.hotspotX = 1;
        picture.hotspotY = 2;
        picture.colour = [](std::uint32_t x, std::uint32_t y) {
            return test::Rgba{static_cast<std::uint8_t>(x * 60), static_cast<std::uint8_t>(y * 60), 200, 255};
        };
        add(file, test::cursorFile(picture));
    }
};

// The lines logged while `work` runs.
template <typename Work>
std::vector<std::string> linesLoggedBy(Work&& work) {
    // Numbered across calls, so a search cannot stop at the mark of an earlier call still in the
    // log.
    static int marks = 0;
    std::string const mark = "pointer test mark " + std::to_string(++marks);
    core::logInfo("{}", mark);
    work();
    std::vector<std::string> lines = core::recentLogLines();
    auto const at = std::find_if(lines.begin(), lines.end(),
                                 [&](std::string const& line) { return line.find(mark) != std::string::npos; });
    // Leaves out the mark itself. If it is no longer among the recent lines, whatever is left is
    // returned.
    return at == lines.end() ? lines : std::vector<std::string>(at + 1, lines.end());
}

// Looks for a part of a line, so a caller can leave out the rest, such as a folder that differs
// from run to run.
bool holds(std::vector<std::string> const& lines, std::string_view text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](std::string const& line) { return line.find(text) != std::string::npos; });
}

TEST(ClassicPointersTest, LoadingCountsTheFilesFoundAndLogsTheRest) {
    PointerFolder all;
    for (std::size_t i = 0; i < kPointerKinds; ++i) all.addCursor(pointerFileName(static_cast<PointerKind>(i)));
    MediaFiles allMedia(all.folder.path());
    ClassicPointers complete;
    std::int32_t found = 0;
    std::vector<std::string> lines = linesLoggedBy([&] { found = complete.load(allMedia); });
    EXPECT_EQ(found, 12);
    // A full set logs no summary; the line appears when something is left to the system's pointer.
    EXPECT_FALSE(holds(lines, "Classic pointers:"));
    EXPECT_TRUE(complete.hasPicture(PointerKind::ArrowNW));

    PointerFolder one;
    one.addCursor("normal.cur");
    MediaFiles oneMedia(one.folder.path());
    ClassicPointers single;
    lines = linesLoggedBy([&] { found = single.load(oneMedia); });
    EXPECT_EQ(found, 1);
    EXPECT_TRUE(holds(lines, "Classic pointers: 1 of 12 found; the system's pointer stands in for the others"));
    EXPECT_TRUE(holds(lines, "Not in the installed game: Pictures/Game/hourglass.cur"));
    EXPECT_TRUE(single.hasPicture(PointerKind::Normal));
    EXPECT_FALSE(single.hasPicture(PointerKind::Busy));

    PointerFolder broken;
    broken.addCursor("normal.cur");
    test::CursorPicture picture;
    // 40 bytes reach past the 6-byte header and the 16-byte directory entry of the cursor format,
    // so the file starts as a cursor and breaks off in its picture. select.cur fails at the header
    // already.
    broken.add("target.cur", test::cursorFile(picture).substr(0, 40));
    broken.add("select.cur", "not a cursor at all");
    MediaFiles brokenMedia(broken.folder.path());
    ClassicPointers partial;
    lines = linesLoggedBy([&] { found = partial.load(brokenMedia); });
    // A file that is there but cannot be read counts the same as a missing one, here and in the
    // summary line.
    EXPECT_EQ(found, 1);
    // The file as the system names it (on Windows with backslashes only).
    std::string const target = (broken.folder.path() / "Pictures/Game/target.cur").make_preferred().string();
    EXPECT_TRUE(holds(lines, "Pointer " + target + ": ")) << target;
    EXPECT_TRUE(holds(lines, "select.cur: not a cursor or icon file"));
    EXPECT_FALSE(partial.hasPicture(PointerKind::Target));
    EXPECT_TRUE(holds(lines, "Classic pointers: 1 of 12 found"));
}

}  // namespace
}  // namespace vastrel::client::classic
