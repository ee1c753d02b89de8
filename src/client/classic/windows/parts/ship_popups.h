#pragma once
// The small modal questions the ship windows and their neighbours ask over
// themselves: the report of a ship, fleet or planet, a name, one entry of a
// list, yes or no. Each is a record its window owns for its lifetime: `open`
// asks for the popup and `draw`, called every frame whether open or not,
// shows it while it is open and gives the answer in the frame it is given.
// Every popup is modal, centred on the classic screen, fixed in size and
// place, without a close box, and named "{title}###shipui_{kind}{owner}" by
// the record's owner number, so the title may change while it is open and
// no two records made apart share a popup.

#include "client/classic/reports/report_kit.h"
#include "client/classic/windows/parts/item_report.h"
#include "client/textures/picture.h"
#include "game/model/ids.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {

class UiContext;

// A number for each popup record made, from 1 up: what names its popup.
// Not the record's address: a record made where a freed one was would take
// over that one's popup and the place its list was scrolled to, and where
// that happens depends on the heap, so one script would meet other popups
// on another system. A copy keeps its record's number.
[[nodiscard]] std::uint64_t nextPopupOwner() noexcept;

// A vehicle, a fleet or a space object: the body of the main window's
// report panel for it, with its tab row and Close. It closes itself when
// there is nothing left to report (a vehicle destroyed while it is open).
struct ReportPopup {
    game::VehicleId vehicle;
    game::FleetId fleet;
    game::ObjectId object;
    ReportTab tab = ReportTab::Detail;
    bool openRequest = false;
    ItemReport itemReport;  // what a click in the body asks for
    // An item or race report was open at the end of the last frame: the
    // Escape that closed it as this frame began is its own.
    bool itemReportWasOpen = false;
    std::uint64_t owner = nextPopupOwner();

    void openVehicle(game::VehicleId id);
    void openFleet(game::FleetId id);
    void openObject(game::ObjectId id);
    void draw(UiContext& ui);
};

inline constexpr std::size_t kNamePromptBytes = 64;

// A name, of at most kNamePromptBytes bytes of whole characters.
struct NamePrompt {
    std::string title;
    std::string label;
    std::array<char, kNamePromptBytes + 1> text{};  // the field's buffer, always terminated
    bool openRequest = false;
    bool focusRequest = false;
    std::uint64_t owner = nextPopupOwner();

    // The field starts with the initial text's whole characters that fit.
    void open(std::string_view heading, std::string_view prompt, std::string_view initialText);
    // The name in the frame in which the player confirms one (OK or Enter
    // with a text); Cancel and Escape close without one.
    std::optional<std::string> draw(UiContext& ui);
    [[nodiscard]] std::string_view shown() const noexcept;
};

// One entry of a list, picked by a click.
struct Picker {
    struct Item {
        std::string text;
        std::string detail;  // a second line; may be empty
        bool enabled = true;
        Picture picture;
    };

    std::string title;
    std::vector<Item> items;
    std::int32_t current = -1;  // the row drawn selected
    bool openRequest = false;
    std::uint64_t owner = nextPopupOwner();

    void open(std::string_view heading, std::vector<Item> entries, std::int32_t currentIndex);
    // The index of the enabled item clicked in this frame, which closes the
    // popup; Cancel and Escape close it without one.
    std::optional<std::size_t> draw(UiContext& ui);
};

// Yes or no. Without boxes (-nd) the question is only logged, answered No.
struct ConfirmPopup {
    std::string title;
    std::string text;
    bool openRequest = false;
    std::uint64_t owner = nextPopupOwner();

    void open(std::string_view heading, std::string_view question);
    // True only in the frame in which the player answers yes.
    bool draw(UiContext& ui);
};

// "{title}###shipui_{kind}{owner}": the popup of the record numbered `owner`.
[[nodiscard]] std::string shipPopupName(std::string_view title, std::string_view kind, std::uint64_t owner);

}  // namespace vastrel::client::classic
