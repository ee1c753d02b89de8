#pragma once
// The report popup of one design: its picture, name and hull, when it was
// made, its costs and figures, and its components counted by name. A record
// its window keeps and draws every frame.

#include "client/textures/picture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::game {
struct Design;
class Rules;
}

namespace vastrel::client::classic {

class UiContext;

struct DesignReportPopup {
    bool openRequest = false;
    std::int32_t design = -1;  // index into the state's designs

    void show(std::int32_t shown);
    void draw(UiContext& ui);
};

// The design's map picture in its owner's ship set, unturned; empty for -1,
// a design beyond the state's and one whose hull is not in the data set.
[[nodiscard]] Picture designPicture(UiContext const& ui, std::int32_t design);

// The design's components, one line a name in byte order of the names:
// the name, or "{} x{}" with the count when it holds more than one; entries
// of components beyond the data set are left out.
[[nodiscard]] std::vector<std::string> designComponentLines(game::Rules const& rules, game::Design const& design);

}  // namespace vastrel::client::classic
