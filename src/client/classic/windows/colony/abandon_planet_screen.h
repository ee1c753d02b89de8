#pragma once
// The Abandon Planet window: the player gives up one of the empire's
// colonies in small centred boxes, one step at a time: whether to abandon
// it, a colony with more people than the rules allow refused with the
// limit named, whether to scrap its facilities first, then the command.

#include "client/classic/kit/screen.h"
#include "game/model/colony.h"
#include "game/model/ids.h"

#include <cstdint>
#include <string>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

class ClassicSession;

// The people of the colony, in millions.
[[nodiscard]] std::int64_t colonyPeople(game::Colony const& colony) noexcept;

class AbandonPlanetScreen final : public Screen {
public:
    enum class Step : std::uint8_t { Ask = 0, Facilities = 1, Message = 2, Done = 3 };

    // The space object of the arguments.
    explicit AbandonPlanetScreen(ScreenArgs const& args);

    bool draw(UiContext& ui) override;

    // The first Yes: refused over the rules' limit, else abandoned at once
    // without facilities, else the facilities question.
    void confirmed(UiContext& ui, game::Colony const& colony, std::string const& name);
    // Gives AbandonPlanet; done, or the refusal shown.
    void submitAbandon(ClassicSession& session, bool scrapFacilities);

    game::ObjectId object;
    Step step = Step::Ask;
    std::string message;
};

}  // namespace vastrel::client::classic
