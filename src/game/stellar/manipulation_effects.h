#pragma once
// Where a manipulation that passed its check changes the galaxy. The
// manipulation calls only this seam; the default carries out the plan
// (ManipulationPlan::carryOut). Tests install their own through
// ScopedManipulationEffects.

#include "game/stellar/manipulation.h"

namespace vastrel::game {

struct TurnContext;

class ManipulationEffects {
public:
    virtual ~ManipulationEffects() = default;

    // Carries out a checked plan without the gone flag on the context's
    // state. The plan's state is the context's.
    virtual void carryOut(TurnContext& turn, ManipulationPlan const& plan);
};

// The effects in force: the installed ones, or the defaults.
[[nodiscard]] ManipulationEffects& manipulationEffects() noexcept;

// Installs effects for the life of the object and puts the earlier ones back
// after it. Installed only while no turn runs.
class ScopedManipulationEffects {
public:
    explicit ScopedManipulationEffects(ManipulationEffects& effects) noexcept;
    ~ScopedManipulationEffects();
    ScopedManipulationEffects(ScopedManipulationEffects const&) = delete;
    ScopedManipulationEffects& operator=(ScopedManipulationEffects const&) = delete;

private:
    ManipulationEffects* previous_;
};

}  // namespace vastrel::game
