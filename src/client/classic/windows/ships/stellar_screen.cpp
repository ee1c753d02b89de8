/*
 * Lets the player pick a stellar action for one vehicle and turns it into an order. A press may
 * lead through a size picker, a confirmation and then a target picker or the galaxy map before the
 * order is submitted. These steps take many frames, so the action, the chosen world and the
 * candidates are kept in members, and the vehicle is looked up again by its ID at each step, since
 * it may have gone in between. The action under the pointer drives the explanation and the
 * animation of the following frame.
 */
#include "client/classic/windows/ships/stellar_screen.h"

#include "client/audiomix/mixer.h"
#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/screen_id.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/reports/report_kit.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/parts/ship_lookups.h"
#include "client/classic/windows/ships/ship_windows.h"
#include "client/classic/windows/ships/window_lines.h"
#include "client/textures/texture_cache.h"
#include "core/format.h"
#include "game/model/fleet.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace vastrel::client::classic {
namespace {

constexpr float kColumnWidth = 190;
// These numbers are positions in the action list, the same ones that index kQuestions and the
// buttons.
constexpr std::int32_t kCreateStorm = 6;
constexpr std::int32_t kDestroyStorm = 7;
constexpr std::int32_t kConstruct = 12;
constexpr char const* kCannot = "Cannot Perform Action";
constexpr ImVec4 kNoteColour{0.55F, 0.62F, 0.72F, 1.0F};
constexpr ImVec4 kTitleColour{0.49F, 0.62F, 1.0F, 1.0F};
constexpr ImVec4 kAllowedColour{0.9F, 0.93F, 1.0F, 1.0F};
constexpr ImVec4 kRefusedColour{1.0F, 0.45F, 0.4F, 1.0F};
constexpr ImU32 kObjectNameColour = IM_COL32(200, 210, 235, 255);
constexpr ImU32 kBorderColour = IM_COL32(68, 106, 216, 255);

// Indexed by action number, so the order is binding. The last entry is not read, because
// stellarQuestion words the construct question itself with the world's name.
constexpr std::array<char const*, kStellarActionCount> kQuestions{
    "Do you want to create a planet in this sector?",
    "Do you want to destroy the planet in this sector?",
    "Do you want to create a star in this sector?",
    "Do you want to destroy the star in this sector?",
    "Do you want to open a warp point from this sector?",
    "Do you want to close the warp point in this sector?",
    "Do you want to create a storm in this sector?",
    "Do you want to destroy the storm in this sector?",
    "Do you want to turn this system into a nebula?",
    "Do you want to clear the nebula from this system?",
    "Do you want to turn this system's star into a black hole?",
    "Do you want to collapse the black hole in this system?",
    "",
};

// Called afresh wherever the vehicle is needed instead of keeping the pointer, because an order
// can change the state it was found in.
[[nodiscard]] game::Vehicle const* own(UiContext const& ui, game::VehicleId id) {
    return id.isNone() ? nullptr : ownVehicle(ui, id);
}

// giveOrder compares this count before and after an order to learn whether a storm appeared or
// vanished. An unknown system counts as 0, and an ID without an object is passed over.
[[nodiscard]] std::int32_t stormsIn(game::GameState const& state, game::SystemId id) {
    game::System const* const system = state.findSystem(id);
    if (system == nullptr) return 0;
    auto const isStorm = [&](game::ObjectId id) {
        game::Object const* const object = state.findObject(id);
        return object != nullptr && object->kind == game::kObjectStorm;
    };
    return static_cast<std::int32_t>(std::count_if(system->objects.begin(), system->objects.end(), isStorm));
}

void drawPicture(ImDrawList* list, Picture const& picture, ImVec2 min, ImVec2 max) {
    if (picture.empty()) return;
    list->AddImage(textureRef(picture), min, max, ImVec2(picture.left, picture.top),
                   ImVec2(picture.right, picture.bottom));
}

}  // namespace

std::string stellarQuestion(std::int32_t action, std::string_view worldName) {
    // Tested before the table lookup, as this question needs the name chosen in the size picker.
    if (action == kConstruct) return core::format("Do you want to construct a {} around this star?", worldName);
    // Guards the index below: a number outside the table gets a general question.
    if (action < 0 || action >= kStellarActionCount) return "Do you want to give this order?";
    return kQuestions[static_cast<std::size_t>(action)];
}

std::int32_t stellarAnimationFrame(std::int32_t frames, double seconds) noexcept {
    if (frames <= 0) return 0;
    // Plays 12 frames a second and adds 12 to the cycle, so the last frame is held for about a
    // second longer. With 24 frames the cycle lasts 3 seconds: at 1 s frame 12 shows, at 2.5 s the
    // value 30 is cut to 23, and at 3 s it starts over. Negative times count as 0.
    double const cycle = std::fmod(12.0 * std::max(seconds, 0.0), static_cast<double>(frames + 12));
    return std::min(frames - 1, static_cast<std::int32_t>(cycle));
}

// destination_ is a shared slot, because the galaxy map's callback also holds it and may run after
// this window is gone.
StellarScreen::StellarScreen(game::VehicleId vehicle)
    : vehicle_(vehicle), destination_(std::make_shared<std::optional<game::SystemId>>()) {}

// Runs at the start of every frame but changes nothing while the current vehicle is still the
// empire's own. Otherwise, for instance after an order used the vehicle up, it takes the first own
// vehicle with a usable action, and failing that the general default.
void StellarScreen::chooseVehicle(UiContext const& ui) {
    if (ui.session == nullptr || own(ui, vehicle_) != nullptr) return;
    game::GameState const& state = ui.session->state;
    game::Rules const& rules = *ui.session->rules;
    for (game::Vehicle const& each : state.vehicles) {
        if (each.owner != ui.session->empire) continue;
        for (std::int32_t n = 0; n < kStellarActionCount; ++n) {
            if (checkStellarAction(rules, state, each, n).usable) {
                vehicle_ = each.id;
                return;
            }
        }
    }
    vehicle_ = defaultVehicle(ui);
}

// Reached directly from a press, or after the size picker for a construction, so world_ is already
// settled when the question is worded.
void StellarScreen::confirmOrAim(UiContext& ui) {
    game::Vehicle const* const vehicle = own(ui, vehicle_);
    if (vehicle == nullptr || !pending_) return;
    game::Empire const* const empire = ui.session->state.findEmpire(ui.session->empire);
    // Asks when the empire cannot be found, so a missing setting does not skip the confirmation.
    bool const ask = empire == nullptr || empire->interface_settings.confirm_stellar_manipulation != 0;
    if (!ask) {
        aim(ui, *vehicle);
        return;
    }
    // Only opens the question; draw calls aim in a later frame once it is answered.
    question_.open("Confirm Action", stellarQuestion(*pending_, world_.name));
}

// Decides what else the order needs: an object in the sector, a system from the map, or nothing.
void StellarScreen::aim(UiContext& ui, game::Vehicle const& vehicle) {
    if (!pending_) return;
    std::int32_t const action = *pending_;
    switch (stellarTargetMode(action)) {
    case kStellarAimObject: {
        // Kept in a member, because the picker answers in a later frame with an index into this
        // very list.
        candidates_ = stellarCandidates(ui.session->state.galaxy, vehicle, action);
        if (candidates_.empty()) {
            notice_.open(core::format("There is no {} in this sector.", stellarTargetWord(action)), kCannot);
        } else if (candidates_.size() == 1) {
            // A single candidate leaves nothing to choose, so the order is given at once.
            orderWith(ui, vehicle, candidates_.front(), game::SystemId::none());
        } else {
            std::vector<Picker::Item> items;
            game::GameState const& state = ui.session->state;
            // Items are added in the candidates' order and none is left out, even if its object is
            // not found, so that picker index and candidate index agree.
            for (game::ObjectId const id : candidates_) {
                Picker::Item item;
                item.text = objectName(state, id.value, ui.session->empire);
                if (game::Object const* const object = state.findObject(id)) item.picture = objectPicture(ui, *object);
                items.push_back(std::move(item));
            }
            targetPicker_.open(core::format("Please select the {}", stellarTargetWord(action)), std::move(items), -1);
        }
        return;
    }
    case kStellarAimSystem: {
        ScreenArgs args;
        args.vehicle = vehicle.id.value;
        args.location = vehicle.location;
        std::shared_ptr<std::optional<game::SystemId>> slot = destination_;
        // Captures the slot by value and not `this`: the write stays valid even if this window was
        // destroyed while the map was open. Draw collects the system from the slot.
        args.callback = [slot](game::Location picked) { *slot = picked.system; };
        ui.openScreen(ScreenId::GalaxyMap, std::move(args));
        return;
    }
    default: orderWith(ui, vehicle, game::ObjectId::none(), game::SystemId::none()); return;
    }
}

// Joins the pending action with its target. world_.size is passed for every action, which is why
// pressed resets world_ first.
void StellarScreen::orderWith(UiContext& ui, game::Vehicle const& vehicle, game::ObjectId target,
                              game::SystemId destination) {
    if (!pending_) return;
    giveOrder(ui, vehicle, stellarOrder(vehicle, *pending_, target, world_.size, destination));
}

// Simultaneous games queue the order and close the window; turn-based ones carry it out at once,
// so a refusal is checked beforehand and the effects are shown here.
void StellarScreen::giveOrder(UiContext& ui, game::Vehicle const& vehicle, game::Order const& order) {
    if (!pending_ || ui.session == nullptr) return;
    std::int32_t const action = *pending_;
    bool const storms = action == kCreateStorm || action == kDestroyStorm;
    // Copied out now, since the storms are counted again after the submit, when the vehicle may no
    // longer exist.
    game::SystemId const system = vehicle.location.system;
    std::int32_t const before = storms ? stormsIn(ui.session->state, system) : 0;
    bool const simultaneous = ui.session->state.options.simultaneous;
    std::string success = core::format("{}: ordered.{}", stellarAction(action).name,
                                       simultaneous ? " It happens when the turn is processed." : "");
    // A turn-based game carries the order out at once, and a manipulation
    // it refuses then is only a message of the turn's: said here instead,
    // rather than "ordered" for nothing.
    if (!simultaneous) {
        if (std::string refusal = stellarOrderRefusal(*ui.session->rules, ui.session->state, vehicle, order);
            !refusal.empty()) {
            status_.setError(std::move(refusal));
            return;
        }
    }
    // The vehicle may be gone once a turn-based order is carried out.
    game::cmd::SetOrders command = stellarOrdersCommand(vehicle, order);
    // An order that was not accepted ends here, without sound or animation and with the window
    // still open.
    if (!status_.submit(ui, std::move(command), std::move(success))) return;
    if (simultaneous) {
        // Draw reads this at its end, so the frame in progress is still completed. No animation
        // starts, as nothing has happened yet.
        closeAfterOrder_ = true;
        return;
    }
    if (storms) {
        std::int32_t const after = stormsIn(ui.session->state, system);
        // The sound follows what happened, not what was ordered: 2 storms becoming 3 plays the
        // creation sound, 2 becoming 1 the destruction sound, and an unchanged count none.
        if (after != before) {
            char const* const sound = after > before ? "crtestrm" : "deststrm";
            sounds_.emplace_back(sound);
            audiomix::mixer().playSound(sound);
        }
    }
    last_ = action;
    animationAction_ = action;
    // Set as if the pointer were off the buttons, so that drawAnimation does not take the next
    // such frame for a change and restart the clock.
    animationHover_ = false;
    animationStart_ = ui.time;
}

void StellarScreen::drawAnimation(UiContext& ui, ImVec2 centre, float side) {
    // The action under the pointer wins over the last one ordered, which comes back when the
    // pointer leaves.
    std::optional<std::int32_t> const shown = hovered_ ? hovered_ : last_;
    bool const hovering = hovered_.has_value();
    // Restarts the clock when pointing begins, ends or moves to another action, so that each
    // animation plays from its first frame.
    if (hovering != animationHover_ || (hovering && hovered_ != animationAction_)) {
        animationHover_ = hovering;
        animationAction_ = shown;
        animationStart_ = ui.time;
    }
    if (!shown || ui.textures == nullptr) return;
    StellarAction const& action = stellarAction(*shown);
    std::int32_t const frame = stellarAnimationFrame(action.frames, ui.time - animationStart_);
    Picture const picture =
        ui.textures->tile(stellarPicturePath(*shown), frame, kStellarFrameSide, kStellarFrameSide, true);
    // Half the picture's side: it covers 0.46 of the square and is centred on the given point.
    float const half = 0.23F * side;
    drawPicture(ImGui::GetWindowDrawList(), picture, ImVec2(centre.x - half, centre.y - half),
                ImVec2(centre.x + half, centre.y + half));
}

void StellarScreen::drawSector(UiContext& ui, game::Vehicle const& vehicle) {
    game::GameState const& state = ui.session->state;
    game::Rules const& rules = *ui.session->rules;
    float const s = ui.uiScale();
    ImVec2 const room = ImGui::GetContentRegionAvail();
    // A square that takes at most 64% of the width, leaving the rest to the facts beside it, and
    // no more than the height: room of 1000 by 500 gives 500. The floor of 1 keeps the Dummy and
    // the clip from having no size.
    float const side = std::max(std::min(0.64F * room.x, room.y), 1.0F);
    ImVec2 const min = ImGui::GetCursorScreenPos();
    ImVec2 const max(min.x + side, min.y + side);
    // The rest is painted through the draw list, which reserves no space; this item claims the
    // square in the layout.
    ImGui::Dummy(ImVec2(side, side));
    ImDrawList* const list = ImGui::GetWindowDrawList();
    list->PushClipRect(min, max, true);
    list->AddRectFilled(min, max, IM_COL32(0, 0, 0, 255));
    game::System const* const system = state.findSystem(vehicle.location.system);
    if (system != nullptr && ui.textures != nullptr) {
        // The type is an index from the state, so both ends are checked; without a valid type the
        // general star map serves as background.
        game::SystemType const* const type =
            system->type >= 0 && static_cast<std::size_t>(system->type) < rules.systemTypes.size()
                ? &rules.systemTypes[static_cast<std::size_t>(system->type)]
                : nullptr;
        std::string_view const background = type == nullptr || type->nonTiledCenterPicture
                                                ? std::string_view("Starmap")
                                                : std::string_view(type->backgroundBitmap);
        drawPicture(list, ui.textures->systemPicture(background, classicLayout(smallScreenLayout()).systemsFolder),
                    min, max);
    }
    if (system != nullptr) {
        float x = min.x + 0.08F * side;
        float const top = min.y + 0.1F * side;
        for (game::ObjectId const id : system->objects) {
            game::Object const* const object = state.findObject(id);
            // The system lists all its objects; those elsewhere than the vehicle's own location
            // are left out.
            if (object == nullptr || object->location() != vehicle.location) continue;
            drawPicture(list, objectPicture(ui, *object), ImVec2(x, top), ImVec2(x + 0.3F * side, top + 0.3F * side));
            std::string const name = objectName(state, id.value, ui.session->empire);
            list->AddText(ImVec2(x, top + 0.3F * side + 2 * s), kObjectNameColour, name.c_str());
            // Pictures 0.3 wide start at 0.08, 0.42 and 0.76 of the side. The third would already
            // reach 1.06, and the clip rectangle cuts it at the square's edge.
            x += 0.34F * side;
        }
    }
    drawPicture(list, vehiclePortrait(ui, vehicle), ImVec2(min.x + 0.52F * side, min.y + 0.52F * side),
                ImVec2(min.x + 0.88F * side, min.y + 0.88F * side));
    // Drawn after the objects and the portrait, so that it lies over them.
    drawAnimation(ui, ImVec2(min.x + 0.5F * side, min.y + 0.5F * side), side);
    if (system != nullptr) {
        std::string const title = core::format("{} System", system->name);
        list->AddText(ImVec2(min.x + 8 * s, min.y + 6 * s), ImGui::GetColorU32(kTitleColour), title.c_str());
    }
    // Popped before the border is drawn, so that the clip does not trim the frame's line.
    list->PopClipRect();
    list->AddRect(min, max, kBorderColour);
    ImGui::SameLine(0, 14 * s);
}

void StellarScreen::drawFacts(UiContext& ui, game::Vehicle const& vehicle) {
    game::GameState const& state = ui.session->state;
    float const s = ui.uiScale();
    ImGui::BeginGroup();
    ImGui::PushTextWrapPos(ImGui::GetContentRegionMax().x);
    ui.heading("Vehicle");
    taggedLine(ui, vehicle.name, ImGui::GetStyle().Colors[ImGuiCol_Text]);
    taggedLine(ui, locationName(state, vehicle.location, ui.session->empire), kNoteColour);
    if (game::Fleet const* const fleet = vehicle.fleet.isNone() ? nullptr : state.fleet(vehicle.fleet)) {
        taggedLine(ui, core::format("In fleet {}: the order goes to this vehicle's own list only.", fleet->name),
                   kNoteColour);
    }
    ImGui::Dummy(ImVec2(0, 10 * s));
    // Filled by the buttons of the previous frame, as the facts are drawn before the buttons.
    if (hovered_) {
        ui.heading(stellarAction(*hovered_).name);
        // Checked anew against the current state, so the reason shown matches the vehicle as it is
        // now.
        StellarCheck const check = checkStellarAction(*ui.session->rules, state, vehicle, *hovered_);
        taggedLine(ui, check.message, check.allowed ? kAllowedColour : kRefusedColour);
    } else {
        taggedLine(ui,
                   "Point at an action to see what it needs. A manipulation component is used up when the order is "
                   "carried out, and several actions destroy the ship itself.",
                   kNoteColour);
    }
    ImGui::Dummy(ImVec2(0, 10 * s));
    status_.draw(ui);
    ImGui::PopTextWrapPos();
    ImGui::EndGroup();
}

// Starts a new action and drops what the last one left: the world, so its size does not slip into
// another order, and the status message.
void StellarScreen::pressed(UiContext& ui, game::Vehicle const& vehicle, std::int32_t action) {
    pending_ = action;
    world_ = ConstructibleWorld{};
    status_.setStatus("");
    if (action != kConstruct) {
        confirmOrAim(ui);
        return;
    }
    // Stored because the size picker answers in a later frame with an index into this list.
    worlds_ = constructPlanetSizes(*ui.session->rules, ui.session->state, vehicle);
    if (worlds_.empty()) {
        notice_.open("No planet size matches this vehicle's device.", kCannot);
        return;
    }
    std::vector<Picker::Item> items;
    for (ConstructibleWorld const& world : worlds_) items.push_back(Picker::Item{world.name, {}, true, {}});
    worldPicker_.open("Please select the size to construct", std::move(items), -1);
}

bool StellarScreen::draw(UiContext& ui) {
    chooseVehicle(ui);
    std::string const title = std::string(screenDisplayName(ScreenId::StellarManipulation)) + "###" +
                              std::string(screenSlug(ScreenId::StellarManipulation));
    Dialog dialog(ui, title.c_str(), DialogSize::Standard, kColumnWidth);
    if (!dialog.visible) return dialog.keepOpen;
    ui.coverWindow();

    // Takes the system the map's callback left. The slot is emptied first, so one choice gives one
    // order.
    if (destination_->has_value()) {
        game::SystemId const picked = **destination_;
        destination_->reset();
        if (game::Vehicle const* const vehicle = own(ui, vehicle_);
            vehicle != nullptr && pending_ == static_cast<std::int32_t>(game::ManipulationKind::OpenWarpPoint)) {
            orderWith(ui, *vehicle, game::ObjectId::none(), picked);
        }
    }

    dialog.content();
    if (game::Vehicle const* const vehicle = own(ui, vehicle_)) {
        // The order above may have changed the state: copied, so the frame draws one vehicle throughout.
        game::Vehicle const shown = *vehicle;
        drawSector(ui, shown);
        drawFacts(ui, shown);
    } else {
        taggedLine(ui, "You have no ships.", kNoteColour);
    }

    dialog.buttons();
    // Cleared after the facts and the animation have used it, then set again by the button under
    // the pointer.
    hovered_.reset();
    std::optional<std::int32_t> press;
    {
        game::Vehicle const* const vehicle = own(ui, vehicle_);
        for (std::int32_t n = 0; n < kStellarActionCount; ++n) {
            bool const usable = vehicle != nullptr &&
                                checkStellarAction(*ui.session->rules, ui.session->state, *vehicle, n).usable;
            // The press is just noted, so that all buttons of the frame are judged against the
            // same unchanged state.
            if (dialog.button(stellarAction(n).name, usable)) press = n;
            // Disabled buttons count too, since those are the ones whose reason the player wants
            // to read.
            if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) hovered_ = n;
        }
    }
    bool const closed = dialog.closeButton();
    if (closed) return false;
    if (press) {
        // Passes a copy: the press can lead straight to a submitted order, which may remove the
        // vehicle a reference would point to.
        if (game::Vehicle const* const vehicle = own(ui, vehicle_)) pressed(ui, game::Vehicle(*vehicle), *press);
    }

    if (std::optional<std::size_t> const chosen = worldPicker_.draw(ui); chosen && *chosen < worlds_.size()) {
        // The vehicle can be lost while the picker is open; the choice is then ignored.
        if (own(ui, vehicle_) != nullptr) {
            world_ = worlds_[*chosen];
            confirmOrAim(ui);
        }
    }
    // A confirmed question continues with aim, again on a copy of the vehicle.
    if (question_.draw(ui) && pending_) {
        if (game::Vehicle const* const vehicle = own(ui, vehicle_)) aim(ui, game::Vehicle(*vehicle));
    }
    // The index is checked against candidates_ because the list can be replaced between opening
    // the picker and its answer.
    if (std::optional<std::size_t> const chosen = targetPicker_.draw(ui); chosen && *chosen < candidates_.size()) {
        if (game::Vehicle const* const vehicle = own(ui, vehicle_); vehicle != nullptr && pending_) {
            orderWith(ui, game::Vehicle(*vehicle), candidates_[*chosen], game::SystemId::none());
        }
    }
    notice_.draw(ui);
    // Comes after all popups are drawn, so the window closes once the frame is complete.
    if (closeAfterOrder_) return false;
    return dialog.keepOpen;
}

// The ID passed in is just a wish: if it is none or not the empire's own, chooseVehicle replaces
// it in the first frame.
std::unique_ptr<Screen> makeStellarScreen(ScreenId, ScreenArgs args) {
    return std::make_unique<StellarScreen>(game::VehicleId{args.vehicle});
}

}  // namespace vastrel::client::classic
