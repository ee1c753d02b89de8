#pragma once
// The Convert Resources window: a plan of conversions at one of the current
// empire's colonies, made of steps clicked on the source resources, each
// line shown with what it takes and what arrives after the colony's loss.
// "OK" appends the plan's orders to the colony's own with one SetOrders and
// closes once the session takes it; nothing reaches the game before.

#include "client/classic/kit/screen.h"
#include "client/classic/windows/parts/cargo_lists.h"
#include "client/classic/windows/parts/status_line.h"
#include "game/model/ids.h"


namespace vastrel::client::classic {

class ConvertResourcesScreen final : public Screen {
public:
    // The colony is the object of the arguments (-1: the empire's home).
    explicit ConvertResourcesScreen(ScreenArgs const& args);

    bool draw(UiContext& ui) override;

    // The colony's orders followed by the plan's, given as one SetOrders;
    // whether the session took it. A refusal stays in the status line and
    // the plan is kept.
    bool order(UiContext& ui);

    game::ObjectId colony;
    ConversionList plan;
    StatusLine status;

private:
    void drawSources(UiContext& ui, float half, float height, class Dialog const& dialog);
    void drawLines(UiContext& ui, float height);
};

}  // namespace vastrel::client::classic
