#include "game/ai/data/builtin_race_ai.h"

#include "game/ai/data/builtin_plans.h"
#include "game/ai/data/builtin_speech.h"
#include "game/ai/data/builtin_templates.h"

namespace vastrel::game::ai {
namespace {

// The scalar sections and the politics and fleet lists take their built-in
// values from their members' initialisers.
RaceAiData makeBuiltIn() {
    RaceAiData data;
    data.planetTypes = builtInPlanetTypes();
    data.facilityPlans = builtInFacilityPlans();
    data.vehiclePlans = builtInVehiclePlans();
    data.designTemplates = builtInDesignTemplates();
    data.speechTexts = builtInSpeechTexts();
    return data;
}

}  // namespace

RaceAiData const& builtInRaceAiData() {
    // A function-local static: initialised once under the compiler's lock,
    // and left uninitialised, to be tried again, when the making throws.
    static RaceAiData const builtIn = makeBuiltIn();
    return builtIn;
}

}  // namespace vastrel::game::ai
