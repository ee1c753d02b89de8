/*
 * Chooses and orders the planet rows to list and forms the texts of their cells.
 * listedPlanetRows() filters first, then sorts with comparePlanetRows(), moving on to the next
 * column of the sort history only on a tie. It returns pointers into the caller's vector, so they
 * hold only while that vector is left unchanged.
 */
#include "client/classic/windows/colony/planets_list.h"

#include "core/format.h"

#include <algorithm>

namespace vastrel::client::classic {
namespace {

// Compares without subtracting, so no pair of values can overflow.
int ascending(std::int64_t a, std::int64_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

}  // namespace

std::string planetTypeAndSize(game::Object const& object) {
    std::string const type = object.kind == game::kObjectAsteroidField ? std::string("Asteroids") : object.surface;
    return object.size.empty() ? type : core::format("{} - {}", type, object.size);
}

std::string_view planetAtmosphereText(game::Object const& object) {
    return object.kind == game::kObjectAsteroidField ? std::string_view("None") : std::string_view(object.atmosphere);
}

std::string planetValueText(std::int32_t value, bool finiteResources) {
    return finiteResources ? std::to_string(value) : core::format("{}%", value);
}

int comparePlanetRows(game::GameState const& state, PlanetRow const& a, PlanetRow const& b, int column) {
    game::Object const* const x = state.findObject(a.object);
    game::Object const* const y = state.findObject(b.object);
    // Rows whose object is gone go last and tie with each other, which keeps the order consistent
    // for the sort.
    if (x == nullptr || y == nullptr) return ascending(x == nullptr ? 1 : 0, y == nullptr ? 1 : 0);
    switch (column) {
    case kPlanetsPicColumn:
    case kPlanetsEnrouteColumn: return ascending(a.sizeIndex, b.sizeIndex);
    case kPlanetsNameColumn: return compareNoCase(x->name, y->name);
    case kPlanetsAtmosphereColumn: return compareNoCase(planetAtmosphereText(*x), planetAtmosphereText(*y));
    // The operands are swapped to put high values first: with 120 in a and 80 in b, ascending(80,
    // 120) gives -1 and a leads.
    case kPlanetsMineralsColumn: return ascending(y->minerals, x->minerals);
    case kPlanetsOrganicsColumn: return ascending(y->organics, x->organics);
    case kPlanetsRadioactivesColumn: return ascending(y->radioactives, x->radioactives);
    default: return 0;
    }
}

std::vector<PlanetRow const*> listedPlanetRows(game::GameState const& state, std::vector<PlanetRow> const& rows,
                                               PlanetFilter tab, bool hideAvoided, SortHistory const& sort) {
    std::vector<PlanetRow const*> listed;
    for (PlanetRow const& row : rows) {
        if (passesPlanetFilter(tab, row) && !(hideAvoided && row.avoided)) listed.push_back(&row);
    }
    std::vector<int> const keys = sort.columns(kPlanetsNameColumn);
    std::stable_sort(listed.begin(), listed.end(), [&](PlanetRow const* a, PlanetRow const* b) {
        for (int const column : keys) {
            if (int const order = comparePlanetRows(state, *a, *b, column); order != 0) return order < 0;
        }
        // A full tie must give false, as the sort needs a strict order; being stable, it then
        // keeps the rows' own order.
        return false;
    });
    return listed;
}

}  // namespace vastrel::client::classic
