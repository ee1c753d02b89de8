// The classic playlist from a data set's settings, its report, the track
// chosen for each cue, and the event and storm sounds.
#include "client/audiomix/event_sounds.h"
#include "client/audiomix/music_playlist.h"

#include "core/log.h"
#include "media/media_index.h"
#include "ruleset/settings.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace vastrel::client::audiomix {
namespace {

using test::TempFolder;

// Counts each matching line once and is case-sensitive, which matters where two spellings of one
// file are reported.
std::size_t linesWith(std::string const& text) {
    std::vector<std::string> const lines = core::recentLogLines();
    return static_cast<std::size_t>(std::count_if(
        lines.begin(), lines.end(), [&](std::string const& line) { return line.find(text) != std::string::npos; }));
}

TEST(MusicPlaylist, ReadsAtMost64OfAKind) {
    ruleset::Settings settings;
    settings.set("Num Background Songs", "70");
    // The settings number their songs from 1. Names that carry the number show which 64 are kept:
    // the first and last below prove it is b1 to b64, not the end of the list.
    for (int m = 1; m <= 70; ++m) settings.set("Background Song " + std::to_string(m) + " Filename", "b" + std::to_string(m) + ".mp3");
    MusicPlaylist const playlist = classicPlaylist(settings);
    ASSERT_EQ(playlist.background.size(), 64u);
    EXPECT_EQ(playlist.background.front(), "b1.mp3");
    EXPECT_EQ(playlist.background.back(), "b64.mp3");
    EXPECT_TRUE(playlist.intro.empty());
    EXPECT_TRUE(playlist.combat.empty());
}

TEST(MusicPlaylist, CdTrackNumbersBecomeFileNames) {
    ruleset::Settings settings;
    settings.set("Num Intro Songs", "5");
    settings.set("Intro Song 1", "2");   // the CD's first music track
    settings.set("Intro Song 2", "1");   // its data track
    settings.set("Intro Song 3", "0");
    settings.set("Intro Song 4 Filename", "");
    settings.set("Intro Song 4", "12");  // an empty file name falls back to the number
    settings.set("Intro Song 5 Filename", "Theme.ogg");
    settings.set("Intro Song 5", "7");
    // The file number is the CD track less one, in two digits: 2 gives Track 01 and 12 gives Track
    // 11. Tracks 1 and 0 give nothing and leave no gap, so five songs make three entries. A file
    // name that is not empty wins over the number, so the 7 of song 5 is not used.
    EXPECT_EQ(classicPlaylist(settings).intro,
              (std::vector<std::string>{"Farcourt Saga - Track 01.mp3", "Farcourt Saga - Track 11.mp3", "Theme.ogg"}));

    settings.set("Num Combat Songs", "-3");
    EXPECT_TRUE(classicPlaylist(settings).combat.empty());
    // The five intro songs are still in the settings, so an empty playlist shows that this switch
    // overrides them.
    settings.set("Allow CD Music", "FALSE");
    EXPECT_EQ(classicPlaylist(settings), MusicPlaylist{});
}

TEST(MusicPlaylist, AFileNamedTwiceIsReportedOnce) {
    TempFolder const install;
    install.write("Music/here.mp3", "x");
    MediaFiles media(install.path());
    ruleset::Settings settings;
    settings.set("Num Intro Songs", "2");
    settings.set("Intro Song 1 Filename", "gone.mp3");
    settings.set("Intro Song 2 Filename", "here.mp3");
    settings.set("Num Background Songs", "1");
    settings.set("Background Song 1 Filename", "GONE.mp3");  // the same file to the index
    MusicPlaylist const playlist = classicPlaylist(settings);
    // Clears the ring of earlier lines, as the counts below take in whatever it still holds.
    for (int i = 0; i < 40; ++i) core::logInfo("-- {}", i);
    reportPlaylist(settings, playlist, media);
    EXPECT_EQ(linesWith("Music: Data/Settings.txt names 2 intro, 1 background and 0 combat tracks"), 1u);
    EXPECT_EQ(linesWith("named by Settings.txt, is not in the installed game"), 2u);  // two spellings
    // Matches the intro's spelling alone; the other line names GONE.mp3.
    EXPECT_EQ(linesWith("Music/gone.mp3, named by Settings.txt"), 1u);
    // The index has this file, so it gets no line.
    EXPECT_EQ(linesWith("here.mp3, named by"), 0u);
    // The missing tracks stay in the list.
    EXPECT_EQ(playlist.intro.size(), 2u);

    ruleset::Settings none;
    reportPlaylist(none, classicPlaylist(none), media);
    EXPECT_EQ(linesWith("Music: none: the game's Data/Settings.txt names no tracks"), 1u);
    // Written "False" here and "FALSE" in the test above, and both switch the music off. An empty
    // playlist is therefore reported with one of two reasons: no tracks named, or CD music not
    // allowed.
    none.set("Allow CD Music", "False");
    reportPlaylist(none, classicPlaylist(none), media);
    EXPECT_EQ(linesWith("Music: none: the game's Data/Settings.txt sets Allow CD Music to FALSE"), 1u);
}

// The first letter tells which list a name came from. With three names in each, a choice needs a
// draw.
MusicPlaylist threeOfEach() {
    return {{"i1", "i2", "i3"}, {"b1", "b2", "b3"}, {"c1", "c2", "c3"}};
}

TEST(ChooseTrack, ASingleTrackTakesNoDraw) {
    MusicPlaylist playlist = threeOfEach();
    playlist.combat = {"only.mp3"};
    game::RandomState random = game::RandomState::fromSeed(7);
    game::RandomState const before = random;
    // Cue 3 takes from the combat list, which holds one name here.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(chooseTrack(random, 3, playlist, 1, true), "only.mp3");
    // Equal states mean the generator was not advanced, so a list of one leaves later draws as
    // they were. The empty list below does the same and gives an empty name.
    EXPECT_EQ(random, before);
    playlist.combat.clear();
    EXPECT_EQ(chooseTrack(random, 3, playlist, 1, true), "");
    EXPECT_EQ(random, before);
}

TEST(ChooseTrack, EachCueDrawsFromItsList) {
    MusicPlaylist const playlist = threeOfEach();
    game::RandomState random = game::RandomState::fromSeed(11);
    // The pick is random, so the test checks which list it came from and not which name it is.
    auto const in = [](std::vector<std::string> const& list, std::string const& name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    };
    EXPECT_TRUE(in(playlist.intro, chooseTrack(random, 0, playlist, 0, false)));
    EXPECT_TRUE(in(playlist.background, chooseTrack(random, 1, playlist, 0, true)));
    EXPECT_TRUE(in(playlist.combat, chooseTrack(random, 3, playlist, 0, true)));
    EXPECT_TRUE(in(playlist.background, chooseTrack(random, 4, playlist, 0, true)));
    // Cue 5 depends on the last argument: the background list when it is true, the intro list when
    // it is false.
    EXPECT_TRUE(in(playlist.background, chooseTrack(random, 5, playlist, 0, true)));
    EXPECT_TRUE(in(playlist.intro, chooseTrack(random, 5, playlist, 0, false)));
    // A cue outside 0 to 5 gives no track.
    EXPECT_EQ(chooseTrack(random, 6, playlist, 0, true), "");
    EXPECT_EQ(chooseTrack(random, -1, playlist, 0, true), "");

    // Cue 2 gives a track on turns that divide by five: 5, 10 and 15 do, while 1, 7, 11 and 14
    // below give an empty name.
    for (std::int32_t turn : {5, 10, 15}) EXPECT_TRUE(in(playlist.background, chooseTrack(random, 2, playlist, turn, true)));
    game::RandomState const before = random;
    for (std::int32_t turn : {1, 7, 11, 14}) EXPECT_EQ(chooseTrack(random, 2, playlist, turn, true), "") << turn;
    // The turns without a track took no draw either.
    EXPECT_EQ(random, before);
}

TEST(ChooseTrack, ThePickIsTheGeneratorsDrawBelowTheCount) {
    MusicPlaylist const playlist = threeOfEach();
    std::set<std::string> seen;
    for (std::uint64_t seed = 0; seed < 40; ++seed) {
        game::RandomState random = game::RandomState::fromSeed(seed);
        // A copy made before the pick. Drawing below(3) from it must give the same index, and the
        // equal states afterwards show that the pick took that one draw and no more.
        game::RandomState expected = random;
        std::string const name = chooseTrack(random, 0, playlist, 0, false);
        EXPECT_EQ(name, playlist.intro[expected.below(3)]);
        EXPECT_EQ(random, expected);
        seen.insert(name);
    }
    // Over the 40 seeds each of the three names comes up, so no entry is out of reach.
    EXPECT_EQ(seen.size(), 3u);
}

TEST(EventSounds, MatchTheStartOfTheLineExactly) {
    struct Case {
        char const* line;
        char const* sound;
    };
    // The match takes in the colon and the space after it, so "Planet Destroyed:Sol IV" finds
    // nothing, and neither does a line with a small first letter or with a word in front. Nebulae
    // and black holes share the sound of a destroyed star.
    for (Case const& c : {Case{"Planet Created: Sol IV", "crteplnt"}, Case{"Planet Destroyed: Sol IV", "destplnt"},
                          Case{"Star Created: Vega", "crtesun"}, Case{"Star Destroyed: Vega", "destsun"},
                          Case{"Warp Point Opened to Vega", "openwp"}, Case{"Warp Point Closed: Vega", "closewp"},
                          Case{"Nebulae Created: Vega", "destsun"}, Case{"Black Hole Created: Vega", "destsun"},
                          Case{"planet destroyed: Sol IV", ""}, Case{"Planet Destroyed:Sol IV", ""},
                          Case{"The Planet Destroyed: Sol IV", ""}, Case{"", ""}}) {
        EXPECT_EQ(eventSound(c.line), c.sound) << c.line;
    }
    EXPECT_EQ(stormSound(true), "crtestrm");
    EXPECT_EQ(stormSound(false), "deststrm");
}

}  // namespace
}  // namespace vastrel::client::audiomix
