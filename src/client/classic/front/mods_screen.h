#pragma once
// The Mods screen: every mod of the user's mods folder and of the program's
// own, and those the settings name that are gone, with the chosen ones
// numbered in load order; a pane describing the chosen row; and below them
// the load order that results, or what stands in its way. Done hands the
// new choice to the classic mode, which reads the data set again with it
// and keeps it in the settings only when that works. Nothing is read from
// disk before the first frame.

#include "client/classic/front/front_screen.h"
#include "client/classic/session/mod_lists.h"
#include "mods/enable.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client::classic {

class Dialog;

class ModsScreen final : public FrontScreen {
public:
    explicit ModsScreen(FrontScreenFactory back);
    void draw(MenuContext& menu) override;
    // The pane of the chosen row, into the current child window.
    void details(Painter const& painter);

    FrontScreenFactory back;  // empty: the title screen
    std::optional<mods::Selection> selection;
    std::vector<ModRow> rows;
    mods::EnabledMods resolved = mods::EnabledMods::success({});
    std::string selected;
    std::string interfaceKey;
    std::vector<std::string> interfaceProblems;
    std::string loadError;
    std::int32_t interfaceReads = 0;  // how often the interface files were read

private:
    // A fresh scan of the folders; the first one starts from the settings'
    // list, later ones keep the current choice.
    void makeSelection();
    void list(MenuContext const& menu, Painter const& painter);
    void choice();
    void buttons(Dialog& dialog, MenuContext& menu);
    void leave(MenuContext& menu) const;
};

// The screen; Cancel, and Done once the change is made, go to the screen
// the factory makes (empty: the title screen).
[[nodiscard]] std::unique_ptr<FrontScreen> makeModsScreen(FrontScreenFactory returnScreen);

// What the pane's interface problems are cached under: the id, the folder
// read and each ui/ and text/ file with its size.
[[nodiscard]] std::string interfaceFilesKey(mods::Package const& package);

// The problems of the package's interface declarations, then of its
// translations.
[[nodiscard]] std::vector<std::string> interfaceProblemsOf(mods::Package const& package);

}  // namespace vastrel::client::classic
