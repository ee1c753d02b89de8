#include "client/classic/new_game/save_chosen_empire.h"

#include "client/classic/new_game/empire_edit.h"
#include "client/classic/new_game/empire_files.h"
#include "core/format.h"
#include "core/text_encoding.h"

namespace vastrel::client::classic {

bool saveChosenEmpire(EmpireSaveState& state, game::Rules const& rules, std::span<game::EmpireSetup const> empires,
                      std::string_view keepDesignsAnswer, bool setupSavesDesigns, std::filesystem::path const& userFolder) {
    if (state.saveRow < 0 || static_cast<std::size_t>(state.saveRow) >= empires.size()) return false;
    bool const keepDesigns = keepDesignsAnswer == "Yes" && setupSavesDesigns;
    state.saved = empireForFile(empires[static_cast<std::size_t>(state.saveRow)], keepDesigns);
    // A listed empire may leave its name to its preset; a file without one
    // would be refused when it is loaded, so it takes the name it is listed
    // under.
    if (state.saved->name.empty()) state.saved->name = empireDisplayName(rules, *state.saved);
    EmpireFileSave const written = saveEmpireFile(rules, empiresFolder(userFolder), *state.saved);
    state.failed = !written.ok();
    state.message = written ? core::format("Saved to {}", core::pathToUtf8(written.value())) : written.error();
    state.exportFileName = state.saved->name;
    state.exportResult.clear();
    return true;
}

}  // namespace vastrel::client::classic
