// The places of the main window that input scripts, recordings and lessons
// name by text: the sectors of the shown system and the systems of the
// galaxy panel that a query's words pick, and the sector or system under a
// point, all in the classic pixels of the last drawn frame. The words see
// only what the map shows the viewer, so a query reveals nothing more.

#include "client/classic/kit/ui_context.h"
#include "client/classic/main_window/colonizable_check.h"
#include "client/classic/main_window/main_window.h"
#include "client/classic/main_window/query_words.h"
#include "client/classic/reports/sector_objects.h"
#include "client/classic/session/classic_session.h"
#include "core/format.h"
#include "game/model/colony.h"
#include "game/model/empire.h"
#include "game/model/galaxy.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {
namespace {

// Shown in the error for an unknown word; it has to name the words that SectorWords::test answers,
// as nothing else ties the two together.
constexpr std::string_view kSectorWords =
    "empty, home, colony, planet, colonizable, star, warp-point, ship, enemy, selected, marked, noted, gliding, "
    "waiting, line, line-start, any; joined with +, negated with !";
constexpr std::string_view kSystemWords =
    "home, shown, explored, noted, any, or a system's number; joined with +, negated with !";

bool inRect(ClassicRect const& rect, ClassicPoint point) noexcept {
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

// The words tried left to right on one place: true when each holds (its
// test true and not negated, or false and negated); the first that does
// not ends the trial, so words after it are never tested. A word the test
// does not know sets `unknown` and ends the trial.
bool wordsHold(std::vector<QueryWord> const& words, std::function<std::optional<bool>(std::string_view)> const& test,
               std::string& unknown) {
    for (QueryWord const& word : words) {
        std::optional<bool> const holds = test(word.text);
        if (!holds) {
            unknown = word.text;
            return false;
        }
        // One comparison covers both ways to fail: `star` without a star is false == false, and
        // `!ship` over a ship is true == true.
        if (*holds == word.negated) return false;
    }
    return true;
}

// Position (3.7, 4.2) lies in sector 3,4. The clamp comes before the cast, since casting a double
// that a byte cannot hold is undefined; the callers drop places off the grid with onGrid first, so
// it moves none of theirs.
game::Sector flooredSector(double x, double y) noexcept {
    return game::Sector{static_cast<std::uint8_t>(std::clamp(std::floor(x), 0.0, double{game::kSectorMax})),
                        static_cast<std::uint8_t>(std::clamp(std::floor(y), 0.0, double{game::kSectorMax}))};
}

// Tests the floored values: -0.5 floors to -1 and is off the grid, where a plain cast would make
// it 0, while a fraction past kSectorMax still lies in the last sector.
bool onGrid(double x, double y) noexcept {
    return std::floor(x) >= 0 && std::floor(y) >= 0 && std::floor(x) <= game::kSectorMax &&
           std::floor(y) <= game::kSectorMax;
}

// What the sector tests read of one sector: the objects and vehicles there
// that the viewer sees, gathered once.
struct SectorSight {
    std::vector<game::Object const*> objects;
    std::vector<game::Vehicle const*> vehicles;
};

// The sector words' answers for the query's one pass over the shown system.
class SectorWords {
public:
    // Dereferences the session and its rules at once, so sectorQuery tests both for null before it
    // makes one. The colonizable check is made here once and serves all sectors of the query.
    SectorWords(MainWindow const& window, UiContext const& ui)
        : window_(window),
          ui_(ui),
          state_(ui.session->state),
          viewer_(ui.session->empire),
          colonizable_(*ui.session->rules, ui.session->state, ui.session->empire) {}

    SectorSight sight(game::Sector at) const {
        SectorSight seen;
        game::Location const location{window_.shownSystem, at};
        for (game::ObjectId const id : visibleObjects(*ui_.session->rules, state_, viewer_, window_.shownSystem, at)) {
            if (game::Object const* const object = state_.findObject(id)) seen.objects.push_back(object);
        }
        seen.vehicles = vehiclesSeenAt(ui_, location);
        return seen;
    }

    // No value means the word is unknown, which wordsHold tells apart from a plain no. Not const,
    // because `gliding` and `waiting` gather their lists at the first question.
    std::optional<bool> test(std::string_view word, game::Sector at, SectorSight const& seen) {
        auto const anyObject = [&seen](auto const& holds) { return std::ranges::any_of(seen.objects, holds); };
        auto const kindIs = [](std::uint8_t kind) {
            return [kind](game::Object const* object) { return object->kind == kind; };
        };
        // With `homeworld` set the colony must also carry the homeworld mark, so a sector that
        // answers to `home` answers to `colony` too.
        auto const ownColony = [this](game::Object const* object, bool homeworld) {
            game::Colony const* const colony = state_.findColony(object->id);
            return colony != nullptr && colony->owner == viewer_ && (!homeworld || colony->homeworld != 0);
        };
        if (word == "any") return true;
        if (word == "empty") return seen.objects.empty() && seen.vehicles.empty();
        if (word == "home") return anyObject([&](game::Object const* object) { return ownColony(object, true); });
        if (word == "colony") return anyObject([&](game::Object const* object) { return ownColony(object, false); });
        if (word == "planet") {
            return anyObject(kindIs(game::kObjectPlanet)) || anyObject(kindIs(game::kObjectAsteroidField));
        }
        if (word == "colonizable") {
            return anyObject([this](game::Object const* object) {
                // Narrower than `planet`: an asteroid field does not count, and a planet that has
                // a colony is out before the check is asked.
                return object->kind == game::kObjectPlanet && state_.findColony(object->id) == nullptr &&
                       colonizable_.allows(object->id);
            });
        }
        if (word == "star") return anyObject(kindIs(game::kObjectStar));
        if (word == "warp-point") return anyObject(kindIs(game::kObjectWarpPoint));
        if (word == "ship" || word == "enemy") {
            bool const own = word == "ship";
            return std::ranges::any_of(seen.vehicles, [&](game::Vehicle const* vehicle) {
                // A ship needs the viewer as its owner. An enemy needs some other owner: an
                // ownerless vehicle is not one, and no treaty is looked at, so any other empire
                // counts.
                return (vehicle->owner == viewer_) == own && (own || vehicle->owner.isSome());
            });
        }
        if (word == "selected") return window_.sector == at;
        if (word == "marked") return window_.markedSector() == at && window_.sectorHasContent(ui_, at);
        if (word == "noted") {
            return std::ranges::any_of(window_.aiNotes, [&](AiNoteEntry const& note) {
                // A note without a sector matches none here; the system query's `noted` takes it
                // as well.
                return note.hasSector && note.system == window_.shownSystem.value && note.sectorX == at.x &&
                       note.sectorY == at.y;
            });
        }
        // Both calls give the same vector, since the first one keeps it; iterators of two separate
        // lists could not be compared.
        if (word == "gliding") return std::ranges::find(gliding(), at) != gliding().end();
        if (word == "waiting") return std::ranges::find(waiting(), at) != waiting().end();
        if (word == "line") return std::ranges::find(window_.lineSectors, at) != window_.lineSectors.end();
        if (word == "line-start") return window_.lineStart == at;
        return std::nullopt;
    }

private:
    // Where the moving pictures are this moment: the replay's gliding
    // vehicles while it runs, else the playback's moving groups.
    std::vector<game::Sector> const& gliding() {
        // The optional tells a list not yet gathered from one gathered and found empty, so an
        // empty list is not gathered anew for the next sector.
        if (gliding_) return *gliding_;
        gliding_.emplace();
        if (window_.replayRunning()) {
            for (game::Vehicle const& copy : window_.replayPlayer.shown()) {
                // A copy counts when it is in the shown system and its id is among the replay's
                // vehicles; it then still needs a moving position to be listed.
                if (copy.location.system != window_.shownSystem || !window_.replayVehicles.contains(copy.id)) continue;
                std::optional<GlidingShip> const at = window_.replayPlayer.movingPosition(copy.id);
                // Places off the grid are dropped here; flooredSector alone would pull them onto
                // an edge sector.
                if (at && onGrid(at->x, at->y)) gliding_->push_back(flooredSector(at->x, at->y));
            }
            return *gliding_;
        }
        for (MovingGroup const& group : window_.playback.groups()) {
            MovingGroup::Point const at = group.position();
            if (onGrid(at.x, at.y)) gliding_->push_back(flooredSector(at.x, at.y));
        }
        return *gliding_;
    }

    // Where the playback holds back the seen vehicles that are not moving.
    std::vector<game::Sector> const& waiting() {
        if (waiting_) return *waiting_;
        waiting_.emplace();
        for (game::Vehicle const& vehicle : state_.vehicles) {
            // A vehicle in a moving group is not waiting, and one the viewer does not see is
            // skipped, so that the word gives no hidden vehicle away.
            if (window_.playback.groupOf(vehicle.id) != nullptr || !viewerSeesVehicle(ui_, vehicle)) continue;
            std::optional<game::Location> const held = window_.playback.heldLocation(vehicle.id);
            if (held && held->system == window_.shownSystem) waiting_->push_back(held->sector);
        }
        return *waiting_;
    }

    MainWindow const& window_;
    UiContext const& ui_;
    game::GameState const& state_;
    game::EmpireId viewer_;
    ColonizableCheck colonizable_;
    std::optional<std::vector<game::Sector>> gliding_;
    std::optional<std::vector<game::Sector>> waiting_;
};

// With a grid origin of (10, 30) and sectors of 20, sector 3,4 spans 70 to 90 across and 110 to
// 130 down.
script::Rect sectorRect(PanelGeometry const& geometry, game::Sector at) noexcept {
    float const size = geometry.sectorSize;
    float const left = geometry.gridOrigin.x + static_cast<float>(at.x) * size;
    float const top = geometry.gridOrigin.y + static_cast<float>(at.y) * size;
    return script::Rect{left, top, left + size, top + size};
}

// The half steps from the cell's corner to its middle: origin (5, 5), cells of 10 by 8 and system
// place (2, 3) give (30, 33).
ClassicPoint systemCentre(GalaxyGrid const& grid, game::System const& system) noexcept {
    return ClassicPoint{grid.originX + (static_cast<float>(system.x) + 0.5f) * grid.cellWidth,
                        grid.originY + (static_cast<float>(system.y) + 0.5f) * grid.cellHeight};
}

}  // namespace

// Tries the query as numbers first, then as words. Numbers name one sector whatever lies in it;
// words pick the sectors where all of them hold, and no match is an empty list with `error` empty.
std::vector<script::Rect> MainWindow::sectorQuery(UiContext const& ui, std::string_view query,
                                                  std::string& error) const {
    error.clear();
    if (shownSystem.isNone() || ui.session == nullptr || ui.session->rules == nullptr) {
        error = "the system view shows no system";
        return {};
    }
    PanelGeometry const& geometry = panelGeometry();
    std::vector<std::int32_t> numbers;
    if (parseNumberList(query, numbers)) {
        auto const inside = [](std::int32_t n) { return n >= 0 && n <= game::kSectorMax; };
        // The count is tested first, so a lone `3` is refused before numbers[1] would be read; the
        // range is tested before the casts, as 256 would turn into 0 as a byte.
        if (numbers.size() != 2 || !inside(numbers[0]) || !inside(numbers[1])) {
            error = core::format("sector {} is outside the system (0,0 to 12,12)", query);
            return {};
        }
        return {sectorRect(geometry,
                           game::Sector{static_cast<std::uint8_t>(numbers[0]), static_cast<std::uint8_t>(numbers[1])})};
    }
    std::vector<QueryWord> words;
    if (!parseQueryWords(query, words)) {
        error = core::format("'{}' is not a sector query", query);
        return {};
    }
    SectorWords tests(*this, ui);
    std::vector<script::Rect> found;
    // Rows from the top, each from left to right, so the answers come in that order. The byte
    // counters need kSectorMax below 255: at 255 the increment would wrap to 0 and the loop would
    // not end.
    for (std::uint8_t y = 0; y <= game::kSectorMax; ++y) {
        for (std::uint8_t x = 0; x <= game::kSectorMax; ++x) {
            game::Sector const at{x, y};
            SectorSight const seen = tests.sight(at);
            std::string unknown;
            bool const match =
                wordsHold(words, [&](std::string_view word) { return tests.test(word, at, seen); }, unknown);
            // parseQueryWords lets no empty word through, so a non-empty `unknown` is a sure sign.
            // Matches found in earlier sectors are dropped with it.
            if (!unknown.empty()) {
                error = core::format("unknown sector word '{}' ({})", unknown, kSectorWords);
                return {};
            }
            if (match) found.push_back(sectorRect(geometry, at));
        }
    }
    return found;
}

std::vector<ClassicPoint> MainWindow::systemQuery(UiContext const& ui, std::string_view query,
                                                  std::string& error) const {
    error.clear();
    if (ui.session == nullptr) {
        error = "no game is running";
        return {};
    }
    game::GameState const& state = ui.session->state;
    GalaxyGrid const grid = galaxyPanelGeometry(panelGeometry());
    std::vector<std::int32_t> numbers;
    // Two numbers, such as `3,4`, name no system; they go on to the words, where `3,4` is one word
    // that the test does not know.
    if (parseNumberList(query, numbers) && numbers.size() == 1) {
        // The number is an index into the galaxy's systems. The sign is tested before the cast,
        // which would make -1 a huge number.
        if (numbers[0] < 0 || static_cast<std::size_t>(numbers[0]) >= state.galaxy.systems.size()) {
            error = core::format("there is no system {}", query);
            return {};
        }
        return {systemCentre(grid, state.galaxy.systems[static_cast<std::size_t>(numbers[0])])};
    }
    std::vector<QueryWord> words;
    if (!parseQueryWords(query, words)) {
        error = core::format("'{}' is not a system query", query);
        return {};
    }
    // May be null; then `home` and `explored` answer no for each system, and their negations yes.
    game::Empire const* const viewer = state.findEmpire(ui.session->empire);
    std::vector<ClassicPoint> found;
    for (game::System const& system : state.galaxy.systems) {
        auto const test = [&](std::string_view word) -> std::optional<bool> {
            if (word == "any") return true;
            if (word == "home") return viewer != nullptr && viewer->home_system == system.id;
            if (word == "shown") return shownSystem == system.id;
            if (word == "explored") return viewer != nullptr && viewer->knowledge.hasExplored(system.id);
            if (word == "noted") {
                return std::ranges::any_of(
                    aiNotes, [&](AiNoteEntry const& note) { return note.system == system.id.value; });
            }
            return std::nullopt;
        };
        std::string unknown;
        bool const match = wordsHold(words, test, unknown);
        if (!unknown.empty()) {
            error = core::format("unknown system word '{}' ({})", unknown, kSystemWords);
            return {};
        }
        if (match) found.push_back(systemCentre(grid, system));
    }
    return found;
}

std::optional<game::Sector> MainWindow::sectorAt(ClassicPoint point) const {
    PanelGeometry const& geometry = panelGeometry();
    if (!inRect(geometry.systemRect, point)) return std::nullopt;
    return sectorAtPoint(geometry, point);
}

std::optional<game::SystemId> MainWindow::systemAt(UiContext const& ui, ClassicPoint point) const {
    if (!inRect(panelGeometry().galaxyRect, point)) return std::nullopt;
    // A none id becomes an empty optional, so that a caller has one sign for no system, be the
    // point off the panel or near nothing.
    game::SystemId const nearest = galaxySystemAt(ui, *this, point, false);
    if (nearest.isNone()) return std::nullopt;
    return nearest;
}

}  // namespace vastrel::client::classic
