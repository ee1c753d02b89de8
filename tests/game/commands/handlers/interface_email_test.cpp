/*
 * Sends interface choices and e-mail addresses through their commands on a fresh
 * ColonyDesignFixture and checks what the acting empire ends up holding. The accepting tests also
 * look at empire 1, so a handler that wrote to the wrong empire would be caught. The refusing
 * tests match the exact refusal text, which is how they tell which check fired when two fields are
 * bad at once.
 */
#include "colony_design_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace vastrel::game {
namespace {

using testing::ColonyDesignFixture;

// --- SetInterfaceOptions ---

TEST(SetInterfaceOptions, StoresEveryFieldAtTheLimits) {
    ColonyDesignFixture f;
    InterfaceOptions options;
    // These choices hold the largest value accepted, paired with the refusal table in the next
    // test: log_filter takes 7 but not 8, queues_shown 15 but not 16, facility_markers 4095 but
    // not 4096. Moving a bound means changing both tests.
    options.log_filter = 7;
    options.queues_tab = 4;
    options.queues_shown = 15;
    options.designs_tab = 3;
    options.empires_tab = 2;
    options.planets_tab = 9;
    options.set_queue_tab = 3;
    options.colonies_tab = 8;
    options.facility_markers = 4095;
    // Zero is the lowest log position allowed, since -1 is refused. The scroll value is merely
    // large, to show that no small upper limit applies to it.
    options.log_position = 0;
    options.log_scroll = 123456;
    options.auto_claim_colonized = 0;
    options.ships_sort = {3, 1, 0, 0, 0};
    options.cargo_step = 4;
    f.expectDone(cmd::SetInterfaceOptions{options});
    EXPECT_EQ(f.empire().interface_settings, options);
    EXPECT_EQ(f.empire(1).interface_settings, InterfaceOptions{});
}

TEST(SetInterfaceOptions, RefusesOutOfRangeChoicesInTheirOrder) {
    struct Case {
        char const* what;
        // Spoils options that are otherwise acceptable, so the refusal can only come from the
        // fields it touches.
        void (*spoil)(InterfaceOptions&);
        char const* refusal;
    };
    Case const cases[] = {
        {"log filter", [](InterfaceOptions& o) { o.log_filter = 8; }, "Unknown log filter"},
        {"log filter before a window choice",
         [](InterfaceOptions& o) {
             // Two bad fields at once show the order of the checks: the log filter is judged
             // before the queues tab, so its text is the one reported.
             o.log_filter = 8;
             o.queues_tab = 5;
         },
         "Unknown log filter"},
        {"queues tab", [](InterfaceOptions& o) { o.queues_tab = 5; }, "Unknown window choice"},
        {"queues shown", [](InterfaceOptions& o) { o.queues_shown = 16; }, "Unknown window choice"},
        {"designs tab", [](InterfaceOptions& o) { o.designs_tab = 4; }, "Unknown window choice"},
        {"empires tab", [](InterfaceOptions& o) { o.empires_tab = 3; }, "Unknown window choice"},
        {"planets tab", [](InterfaceOptions& o) { o.planets_tab = 10; }, "Unknown window choice"},
        {"set queue tab", [](InterfaceOptions& o) { o.set_queue_tab = 4; }, "Unknown window choice"},
        {"colonies tab", [](InterfaceOptions& o) { o.colonies_tab = 9; }, "Unknown window choice"},
        {"window choice before markers",
         [](InterfaceOptions& o) {
             o.colonies_tab = 255;
             o.facility_markers = 4096;
         },
         "Unknown window choice"},
        {"markers", [](InterfaceOptions& o) { o.facility_markers = 4096; }, "Unknown facility markers"},
        {"markers with the top bit", [](InterfaceOptions& o) { o.facility_markers = -1; }, "Unknown facility markers"},
        {"markers before the log position",
         [](InterfaceOptions& o) {
             o.facility_markers = 4096;
             o.log_position = -1;
         },
         "Unknown facility markers"},
        {"log position", [](InterfaceOptions& o) { o.log_position = -1; }, "Invalid log position"},
        {"log scroll", [](InterfaceOptions& o) { o.log_scroll = -1; }, "Invalid log position"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        ColonyDesignFixture f;
        InterfaceOptions options;
        options.auto_claim_colonized = 0;
        c.spoil(options);
        f.expectRefused(cmd::SetInterfaceOptions{options}, c.refusal);
    }
}

// --- SetEmail ---

TEST(SetEmail, StoresTheCleanedAddress) {
    // The given text and what must be stored after cleaning: surrounding blanks and line ends go,
    // and an empty address is accepted.
    struct Case {
        std::string given;
        std::string stored;
    };
    Case const cases[] = {
        {"  player@example.org  ", "player@example.org"},
        {"player@example.org\r\n", "player@example.org"},
        {"", ""},
        {std::string(128, 'm'), std::string(128, 'm')},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.given);
        ColonyDesignFixture f;
        // Starting from an older address makes the empty case meaningful: storing "" has to clear
        // what was there, not leave it alone.
        f.empire().email = "old@example.org";
        f.expectDone(cmd::SetEmail{c.given});
        EXPECT_EQ(f.empire().email, c.stored);
        EXPECT_EQ(f.empire(1).email, "");
    }
}

// Refused, never cut: the sender would believe the game holds what it sent.
TEST(SetEmail, RefusesAnAddressLongerThanANameMayBe) {
    ColonyDesignFixture f;
    f.empire().email = "old@example.org";
    // One byte past the 128 that the test above stores whole, so the limit is pinned from both
    // sides.
    f.expectRefused(cmd::SetEmail{std::string(129, 'm')}, "E-mail address too long");
    EXPECT_EQ(f.empire().email, "old@example.org");
}

}  // namespace
}  // namespace vastrel::game
