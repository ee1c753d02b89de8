#pragma once
// The pulse of the Tutorial button's outline on the title screen, in the
// few brightness steps a player tells apart, so that the screen is drawn
// again only when the outline's step changes rather than at every frame
// the pulse would allow.

namespace vastrel::client::classic {

struct GlowStep {
    int alpha = 0;            // the outline's alpha, 0 to 255
    double nextChange = 0;    // the first later time (seconds) of another step
};

// The steps are 20, 40, 60, 80 and 100 % of full brightness, each the
// nearest to 0.6 + 0.4 sin(4 t); the next change is found to a 1/60 s
// frame, so that a redraw asked for then shows the new step.
[[nodiscard]] GlowStep tutorialGlowAt(double time) noexcept;

}  // namespace vastrel::client::classic
