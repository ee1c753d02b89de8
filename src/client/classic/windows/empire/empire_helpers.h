#pragma once
// What the empire and diplomacy windows share: the empires the current
// empire knows, an empire's one-line label, wrapped and framed drawing, a
// growing multi-line field, an empire's technology progress, the mood word
// of an anger value and the treaties' short codes and colours.

#include "client/classic/reports/empire_texts.h"
#include "client/classic/reports/met_empires.h"
#include "client/textures/picture.h"
#include "game/model/ids.h"
#include "game/names/model_names.h"

#include <imgui.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vastrel::game {
struct Empire;
struct GameState;
class Rules;
}

namespace vastrel::client::classic {

class UiContext;

// Notes, hints and "Unknown"; and the labels of the windows' tables.
inline constexpr ImVec4 kEmpireMutedColour(0.55F, 0.62F, 0.72F, 1.0F);
inline constexpr ImVec4 kEmpireLabelColour(0.44F, 0.61F, 1.0F, 1.0F);

// empiresInContact (client/classic/reports/met_empires.h) of the session's
// empire.
[[nodiscard]] inline std::vector<game::EmpireId> contactsOfCurrentEmpire(UiContext const& ui) {
    return metEmpires(ui);
}
// The session's empire first, then its contacts.
[[nodiscard]] std::vector<game::EmpireId> knownEmpires(UiContext const& ui);

// The race emblem (26 x 18 classic pixels when large, else 18 x 13; a swatch
// of the empire's colour without a picture) and the name in the empire's
// colour on one line; "Unknown" in the muted colour for no empire. `align`
// lines it up with framed widgets beside it; `fitted` cuts the name to the
// room left on the line, whole as a tooltip.
void empireLabel(UiContext& ui, game::EmpireId empire, bool large, bool align, bool fitted = false);
// A note after a heading: on its line when it fits the room left there,
// else wrapped on a line of its own.
void noteAfterHeading(std::string_view text, ImVec4 colour);

// wrappedText, techProgress, angerMoodName: client/classic/reports/empire_texts.h.
// The picture `size` classic pixels large on black, framed.
void framedPicture(UiContext& ui, Picture const& picture, ImVec2 size);
// inputMultiline: client/classic/kit/string_fields.h.

// The treaty's short code ("War", "NI", "" for none ... "P") and colour;
// empty and white outside the ten treaties.
[[nodiscard]] std::string_view treatyCode(game::Treaty treaty) noexcept;
[[nodiscard]] ImU32 treatyColor(game::Treaty treaty) noexcept;

}  // namespace vastrel::client::classic
