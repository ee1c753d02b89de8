// Talking to one other empire: a received message read and answered, or a
// message of our own written and sent. The window holds the message being
// written (message_drafting.h) and nothing of the game: every frame it looks
// the empires and messages up again by id, and it changes the game only by
// the message commands, after which it closes.
#include "client/app/no_boxes.h"
#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/message_boxes.h"
#include "client/classic/kit/string_fields.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/empire/empire_helpers.h"
#include "client/classic/windows/empire/empire_windows.h"
#include "client/classic/windows/empire/message_drafting.h"
#include "client/classic/windows/empire/message_texts.h"
#include "client/classic/windows/empire/package_page.h"
#include "client/classic/windows/parts/popups.h"
#include "client/script/ui_items.h"
#include "client/textures/texture_cache.h"
#include "core/format.h"
#include "game/diplomacy/message_types.h"
#include "game/diplomacy/package_items.h"
#include "game/model/colony.h"
#include "game/model/empire.h"
#include "game/model/game_state.h"
#include "learn/slug.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

constexpr float kColumnWidth = 190;
constexpr float kWhoWidth = 150;
// In classic units: controlColumn multiplies it by the UI scale, while labelValue is given it as
// it stands.
constexpr float kControlAt = 110;
constexpr float kControlWidth = 300;
constexpr ImVec4 kWarningColour(1.0F, 0.55F, 0.35F, 1.0F);
constexpr ImVec4 kTextColour(0.85F, 0.88F, 0.94F, 1.0F);
// These two titles are also the popup ids, so opening a popup and beginning it must use the same
// constant.
constexpr char const* kTheirOffer = "Their Offer";
constexpr char const* kAreYouSure = "Are you sure?";

void muted(std::string_view text) { wrappedText(text, kEmpireMutedColour); }

// A combo box recorded under its id, for input scripts: true while open.
bool openCombo(char const* id, char const* preview, ImGuiComboFlags flags = 0) {
    // A caller that gets true must call ImGui::EndCombo, and one that gets false must not.
    bool const open = ImGui::BeginCombo(id, preview, flags);
    script::recordLastItem(id);
    return open;
}

// Two framed lists side by side, or one of them over the whole width;
// `draw` fills the list of a side.
template <typename Draw>
void packagePair(char const* const (&ids)[2], bool const (&shown)[2], float height, Draw&& draw) {
    float const spacing = ImGui::GetStyle().ItemSpacing.x;
    bool const both = shown[0] && shown[1];
    // With 400 pixels free and a spacing of 8 the first list gets 196; the second is given width
    // 0, which Dear ImGui takes as all that is left, the other 196. A list shown alone gets 0 too
    // and so fills the whole width.
    float const first = both ? (ImGui::GetContentRegionAvail().x - spacing) / 2 : 0;
    for (int side = 0; side < 2; ++side) {
        if (!shown[side]) continue;
        // Only a pair shares a line. A second list shown alone must start its own, or it would be
        // set beside whatever was drawn before it.
        if (side == 1 && both) ImGui::SameLine();
        ImGui::BeginChild(ids[side], ImVec2(side == 0 && both ? first : 0, height), ImGuiChildFlags_Borders);
        draw(side);
        // Dear ImGui wants EndChild for every BeginChild, whatever that returned, so the result is
        // not tested.
        ImGui::EndChild();
    }
}

// A received package pair, read-only.
void receivedPair(UiContext& ui, char const* const (&ids)[2], char const* const (&headings)[2],
                  game::Message const& message, float height) {
    // The order offer, request must match that of `ids` and `headings`, since the side number
    // indexes all three.
    std::vector<game::PackageItem> const* const lists[2] = {&message.offer, &message.request};
    packagePair(ids, {true, true}, height, [&](int side) { receivedPackageList(ui, headings[side], *lists[side]); });
}

// The labels of the writing page's rows; the controls stand right of the
// widest, at their classic place when it fits there (the client's font is
// wider than the classic one).
constexpr std::array<char const*, 7> kRowLabels{"Message Type", "Tone",   "Treaty",    "About empire",
                                                "System",       "Planet", "Our planet"};

// Every label is measured, not just those of the rows now shown, so the controls keep their column
// when a change of message type adds or removes rows. At scale 1 with a spacing of 8, a widest
// label of 95 gives 110 (the classic place), and one of 120 gives 128.
float controlColumn(UiContext const& ui) {
    float widest = 0;
    for (char const* const label : kRowLabels) widest = std::max(widest, ImGui::CalcTextSize(label).x);
    return std::max(kControlAt * ui.uiScale(), widest + ImGui::GetStyle().ItemSpacing.x);
}

// The width set at the end holds for the next item only, so the row's control must be the very
// next thing drawn.
void labelRow(UiContext const& ui, char const* label) {
    ImGui::AlignTextToFramePadding();
    ImGui::TextColored(kEmpireLabelColour, "%s", label);
    ImGui::SameLine(controlColumn(ui));
    ImGui::SetNextItemWidth(std::min(kControlWidth * ui.uiScale(), ImGui::GetContentRegionAvail().x));
}

// A negative id means no object and is not looked up. It gives an empty name, as does an id that
// is not found, and messageDetails leaves out a row whose name is empty.
std::string objectName(game::GameState const& state, std::int32_t id) {
    game::Object const* const object = id < 0 ? nullptr : state.findObject(game::ObjectId{id});
    return object == nullptr ? std::string() : object->name;
}

std::string systemName(game::GameState const& state, std::int32_t id) {
    game::System const* const system = id < 0 ? nullptr : state.findSystem(game::SystemId{id});
    return system == nullptr ? std::string() : system->name;
}

std::string empireName(game::GameState const& state, game::EmpireId id) {
    game::Empire const* const empire = state.findEmpire(id);
    return empire == nullptr ? std::string() : empire->name;
}

// Runs the whole window from one draw a frame: it settles which empire is talked to, draws the
// page that draft_.page names (0 the received message, 1 writing, 2 the package), then that page's
// buttons, then the popups. Buttons change the page, raise a flag for a popup, or send. The result
// of answering or sending goes into done_, and once that is true draw returns false.
class CommunicateScreen final : public Screen {
public:
    CommunicateScreen(std::int32_t empire, std::int32_t message) {
        draft_.empire = game::EmpireId{empire};
        // A negative message id means the window was opened to write, and the draft's own default
        // for the shown message stays.
        if (message >= 0) draft_.shownMessage = message;
    }

    bool draw(UiContext& ui) override {
        if (ui.session == nullptr) return false;
        ClassicSession& session = *ui.session;
        game::GameState const& state = session.state;
        // The viewer's empire is tested here once for the whole frame; systemRow and planetRow
        // dereference it without asking again.
        if (state.findEmpire(session.empire) == nullptr) return false;
        std::optional<game::Message> shown = shownMessage(session);
        // The sender of a shown message decides who is talked to, in every frame, over the empire
        // the window was opened with.
        if (shown) draft_.empire = shown->from_empire;
        bool const someone = chooseEmpire(session);
        DraftScene const scene = draftScene(session);
        // The draft is set up once, in the first frame that has an empire to talk to, which may
        // come well after opening if there was no contact yet. Done every frame, it would keep
        // forcing the page back to 0 or 1.
        if (someone && !initialised_) {
            initialised_ = true;
            if (!shown) {
                game::Message const* const latest = latestMessageFrom(state, session.empire, draft_.empire);
                // When no message is shown, their latest one is still remembered if it awaits an
                // answer, so that the draft can serve as that answer.
                if (latest != nullptr && awaitsAnswer(latest->type)) draft_.answerable = latest->id;
            }
            resetOutgoing(scene, draft_);
            draft_.page = shown ? 0 : 1;
        }

        Dialog dialog(ui, "Communicate###communicate", DialogSize::Standard, kColumnWidth);
        if (!dialog.visible) return dialog.keepOpen;
        ui.coverWindow();
        dialog.content();
        if (!someone) {
            ImGui::Dummy(ImVec2(0, 40 * ui.uiScale()));
            muted("There is no one to talk to: we have not made contact with any other empire yet.");
            dialog.buttons();
            // closeButton stands first so that it is called, and the button drawn, even when
            // keepOpen is already false.
            return !dialog.closeButton() && dialog.keepOpen;
        }
        // The message is looked up anew each frame and may be gone, or be none of ours. Page 0
        // dereferences it, so the window falls back to writing.
        if (draft_.page == 0 && !shown) draft_.page = 1;
        if (draft_.page == 1) {
            writingPage(ui, scene);
        } else if (draft_.page == 0) {
            receivedPage(ui, *shown);
        } else {
            drawPackagePage(ui, scene, draft_, editor_);
        }
        dialog.buttons();
        // A button that changes draft_.page here shows its effect in the next frame, as this
        // frame's page is already drawn.
        if (draft_.page == 0) {
            receivedButtons(ui, dialog, scene, *shown);
        } else if (draft_.page == 1) {
            writingButtons(ui, dialog, scene, shown.has_value());
        } else {
            packagePageButtons(dialog, scene, draft_, editor_);
        }
        bool const closed = dialog.closeButton();
        theirOfferPopup(ui);
        confirmPopup(ui);
        // The popups come before this test because a "Yes" in confirmPopup can set done_, and the
        // window then closes in the same frame.
        return !closed && dialog.keepOpen && !done_;
    }

private:
    // A copy for the frame: answering changes the state's list.
    std::optional<game::Message> shownMessage(ClassicSession const& session) const {
        game::Message const* const found = messageById(session.state, draft_.shownMessage);
        // Only a message addressed to the viewer's empire is shown; the id of any other gives
        // nothing, just like an unknown id.
        if (found == nullptr || found->to_empire != session.empire) return std::nullopt;
        return *found;
    }

    // Keeps the empire of the draft while it exists and is not our own, else takes the first
    // contact. With contacts 3 and 5, an unknown id 99 becomes 3; with no contacts the id stays as
    // it is and the result is false. Contact is asked about only for this fallback.
    bool chooseEmpire(ClassicSession const& session) {
        game::EmpireId& empire = draft_.empire;
        if (empire.isNone() || session.state.findEmpire(empire) == nullptr || empire == session.empire) {
            std::vector<game::EmpireId> const contacts = empiresInContact(session.state, session.empire);
            if (!contacts.empty()) empire = contacts.front();
        }
        return empire.isSome() && empire != session.empire && session.state.findEmpire(empire) != nullptr;
    }

    // The message belongs to the session's state, so use the pointer at once and do not hold it
    // across a command.
    [[nodiscard]] game::Message const* latest(UiContext const& ui) const {
        return latestMessageFrom(ui.session->state, ui.session->empire, draft_.empire);
    }

    // Whether the shown message is their latest recent one and awaits us.
    [[nodiscard]] bool shownAnswerable(UiContext const& ui, game::Message const& shown) const {
        game::Message const* const newest = latest(ui);
        return newest != nullptr && newest->id == shown.id && awaitsAnswer(shown.type);
    }

    void openRaceReport(UiContext& ui) const {
        ScreenArgs args;
        args.empire = draft_.empire.value;
        ui.openScreen(ScreenId::RaceReport, std::move(args));
    }

    void empireColumn(UiContext& ui) {
        float const s = ui.uiScale();
        game::GameState const& state = ui.session->state;
        // Dereferenced below without a null test: the pages are drawn only in frames where
        // chooseEmpire has found this empire.
        game::Empire const* const them = state.findEmpire(draft_.empire);
        ImGui::BeginChild("##who", ImVec2(kWhoWidth * s, 0));
        Picture const portrait = ui.textures == nullptr ? Picture{} : ui.textures->racePortrait(them->race.style);
        framedPicture(ui, portrait, ImVec2(128, 128));
        if (ImGui::IsItemHovered()) ImGui::SetTooltip("Right-click for the race report");
        if (ImGui::IsItemClicked(ImGuiMouseButton_Right)) openRaceReport(ui);
        ImGui::Dummy(ImVec2(0, 2 * s));
        // A long name wraps at the column's edge.
        ImGui::PushTextWrapPos(0.0F);
        empireLabel(ui, draft_.empire, true, false);
        ImGui::TextColored(kEmpireMutedColour, "%s %s", them->leader_title.c_str(), them->leader_name.c_str());
        ImGui::TextColored(kEmpireLabelColour, "Treaty");
        std::string_view const treaty = game::treatyName(treatyToward(state, ui.session->empire, draft_.empire));
        ImGui::TextUnformatted(treaty.data(), treaty.data() + treaty.size());
        if (!them->isHuman()) {
            // The figure used when their relations hold no entry for us: an empire id of 3 against
            // a table of three entries (0 to 2) keeps 50. Only empires not run by a human show a
            // mood.
            std::int32_t anger = 50;
            if (ui.session->empire.value >= 0 &&
                static_cast<std::size_t>(ui.session->empire.value) < them->relations.size()) {
                anger = them->relations[static_cast<std::size_t>(ui.session->empire.value)].anger;
            }
            ImGui::TextColored(kEmpireLabelColour, "Mood");
            std::string_view const mood = angerMoodName(anger);
            ImGui::TextUnformatted(mood.data(), mood.data() + mood.size());
        }
        if (messageSentThisTurn(state, ui.session->empire, draft_.empire)) {
            ImGui::TextColored(kWarningColour, "We have already sent them a message this turn.");
        }
        ImGui::PopTextWrapPos();
        ImGui::EndChild();
        // Leaves the cursor beside the column, so the page's own child window, drawn next, stands
        // to its right.
        ImGui::SameLine();
    }

    // Shared by the received page and the popup of their offer. It reads everything from
    // `message`, so it works for a message other than the shown one.
    static void messageDetails(UiContext& ui, game::Message const& message) {
        float const s = ui.uiScale();
        game::GameState const& state = ui.session->state;
        ui.labelValue("Type", game::messageTypeName(message.type), kControlAt);
        ui.labelValue("Tone", toneName(message.tone), kControlAt);
        ui.labelValue("Sent", gameDate(message.sent_turn), kControlAt);
        // Accepting and refusing a treaty are named apart so that their treaty is shown whatever
        // messageFields says of these types.
        if (messageFields(message.type).treaty || message.type == game::kMessageAcceptTreaty ||
            message.type == game::kMessageRefuseTreaty) {
            ui.labelValue("Treaty", game::treatyName(static_cast<game::Treaty>(message.treaty)), kControlAt);
        }
        if (state.findEmpire(message.third_empire) != nullptr) {
            ui.labelValue("About", empireName(state, message.third_empire), kControlAt);
        }
        if (std::string const system = systemName(state, message.system); !system.empty()) {
            ui.labelValue("System", system, kControlAt);
        }
        if (std::string const planet = objectName(state, message.planet); !planet.empty()) {
            ui.labelValue("Planet", planet, kControlAt);
        }
        ImGui::Dummy(ImVec2(0, 2 * s));
        ImGui::BeginChild("##text", ImVec2(0, 80 * s), ImGuiChildFlags_Borders);
        // A null font keeps the current one and changes only its size.
        ImGui::PushFont(nullptr, 13 * s);
        // Another player's words, drawn as they are.
        wrappedText(message.text.empty() ? std::string_view("(no text)") : std::string_view(message.text),
                    kTextColour);
        ImGui::PopFont();
        ImGui::EndChild();
        // One filled list is enough to draw both, so that a one-sided package shows its empty side
        // as well.
        if (!message.offer.empty() || !message.request.empty()) {
            PackageHeads const heads = packageHeads(message, ui.session->empire);
            receivedPair(ui, {"##offer", "##request"}, {heads.offer, heads.request}, message, 120 * s);
        }
    }

    void receivedPage(UiContext& ui, game::Message const& shown) {
        empireColumn(ui);
        ImGui::BeginChild("##received", ImVec2(0, 0));
        ui.heading("Message received");
        messageDetails(ui, shown);
        // Three cases: a type that needs no answer; one that does but is no longer their latest,
        // where the note tells an answered message from an outdated one; and one that can be
        // answered now, which gets the answer box. receivedButtons uses the same shownAnswerable
        // test, so box and buttons agree.
        if (!awaitsAnswer(shown.type)) {
            muted("This message needs no answer; you may reply with a message of your own.");
        } else if (!shownAnswerable(ui, shown)) {
            muted(shown.answered != 0 ? "We have answered this message."
                                      : "Only the newest message from an empire can be answered, and only while it "
                                        "is recent.");
        } else {
            if (shown.answered != 0) muted("We have answered this message already.");
            ImGui::TextColored(kEmpireLabelColour, "Our answer (optional)");
            (void)inputMultiline("##answer", answerText_, ImVec2(-FLT_MIN, 60 * ui.uiScale()));
            // The same test turns off the Accept button in receivedButtons, and this line tells
            // the player why.
            if (game::hasAnyItem(shown.request)) {
                wrappedText("They left us to choose some items: counter-propose with real items to accept.",
                            kWarningColour);
            }
        }
        draft_.status.draw(ui);
        ImGui::EndChild();
    }

    void receivedButtons(UiContext& ui, Dialog& dialog, DraftScene const& scene, game::Message const& shown) {
        bool const answerable = shownAnswerable(ui, shown);
        bool const accept = answerable && !game::hasAnyItem(shown.request);
        // A type whose counterType is the general message has no counter-proposal of its own, so
        // the button is off for it.
        bool const counter = answerable && counterType(shown.type) != game::kMessageGeneral;
        // Each press is tested together with its condition again, so that the action does not
        // depend on how the button treats a press while it is off.
        if (dialog.button("Accept", accept) && accept) done_ = answerShown(*ui.session, draft_, true, answerText_);
        if (dialog.button("Refuse", answerable) && answerable) {
            done_ = answerShown(*ui.session, draft_, false, answerText_);
        }
        if (dialog.button("Counter", counter) && counter) startCounter(scene, draft_, shown);
        if (dialog.button("Reply")) {
            resetOutgoing(scene, draft_);
            // replyTo and the page are set after the reset so that the reset cannot undo them.
            draft_.replyTo = shown.id;
            draft_.page = 1;
        }
        dialog.emptySlot();
        if (dialog.button("Report")) openRaceReport(ui);
    }

    void typeRow(UiContext& ui, DraftScene const& scene) {
        std::vector<std::uint8_t> const types = draftTypes(scene, draft_);
        // The types on offer depend on the scene and the draft, so the one chosen earlier may have
        // dropped out; the first of the list then replaces it. This relies on draftTypes giving at
        // least one type.
        if (std::find(types.begin(), types.end(), draft_.outgoing.type) == types.end()) {
            setOutgoingType(scene, draft_, types.front(), false);
        }
        labelRow(ui, "Message Type");
        std::string const shown = typeLabel(scene, draft_, draft_.outgoing.type);
        if (openCombo("##type", shown.c_str(), ImGuiComboFlags_HeightLarge)) {
            for (std::uint8_t const type : types) {
                std::string const label = typeLabel(scene, draft_, type);
                bool const chosen = type == draft_.outgoing.type;
                if (ImGui::Selectable(label.c_str(), chosen) && !chosen) setOutgoingType(scene, draft_, type, true);
                // The tag is made from the type's plain name and not from the label, which
                // typeLabel builds from the draft as well.
                ui.tagLastItem("communicate:message-type", learn::slug(game::messageTypeName(type)));
            }
            ImGui::EndCombo();
        }
        // After EndCombo the last item is the combo box again, so the tagged area is the box and
        // not a row of its open list.
        ui.tagArea("communicate:message-type", ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    }

    // On the label's line when the three buttons fit there, else on the
    // line below it.
    void toneRow(UiContext& ui) {
        float const s = ui.uiScale();
        float const room = ImGui::GetContentRegionAvail().x - controlColumn(ui);
        ImGuiStyle const& style = ImGui::GetStyle();
        // Starts with the two gaps between three buttons. At scale 1, with a frame height of 20,
        // an inner spacing of 4 and names 40 wide, the sum is 8 + 3 * 64 = 200, so the buttons
        // share the label's line from 200 pixels of room upward.
        float needed = 2 * 4 * s;
        for (std::int32_t tone = 0; tone < 3; ++tone) {
            needed += ImGui::GetFrameHeight() + style.ItemInnerSpacing.x +
                      ImGui::CalcTextSize(std::string(toneName(tone)).c_str()).x;
        }
        if (needed <= room) {
            labelRow(ui, "Tone");
        } else {
            ImGui::TextColored(kEmpireLabelColour, "Tone");
        }
        ImVec2 first;
        for (std::int32_t tone = 0; tone < 3; ++tone) {
            if (tone > 0) ImGui::SameLine(0, 4 * s);
            std::string_view const name = toneName(tone);
            if (ImGui::RadioButton(std::string(name).c_str(), draft_.outgoing.tone == tone)) {
                draft_.outgoing.tone = tone;
            }
            // The first button's corner is kept so that the tagged area spans all three, from here
            // to the last one's lower right.
            if (tone == 0) first = ImGui::GetItemRectMin();
        }
        ui.tagArea("communicate:tone", first, ImGui::GetItemRectMax());
    }

    void treatyRow(UiContext& ui, DraftScene const& scene) {
        std::vector<game::Treaty> const treaties = proposableTreaties();
        auto const current = static_cast<game::Treaty>(draft_.outgoing.treaty);
        // A draft may hold a treaty that cannot be proposed. It is then replaced by the default
        // proposal for the treaty now in force, before the box shows its name.
        if (std::find(treaties.begin(), treaties.end(), current) == treaties.end()) {
            draft_.outgoing.treaty = static_cast<std::uint8_t>(
                defaultProposal(treatyToward(scene.state, scene.viewer, draft_.empire)));
        }
        labelRow(ui, "Treaty");
        std::string const shown(game::treatyName(static_cast<game::Treaty>(draft_.outgoing.treaty)));
        if (openCombo("##treaty", shown.c_str())) {
            for (game::Treaty const treaty : treaties) {
                bool const chosen = static_cast<std::uint8_t>(treaty) == draft_.outgoing.treaty;
                std::string const name(game::treatyName(treaty));
                if (ImGui::Selectable(name.c_str(), chosen) && !chosen) {
                    // Asked before the draft changes, and only an untouched text is written anew,
                    // so words the player has typed survive a new choice. The other rows that feed
                    // the text follow the same order.
                    bool const untouched = textUntouched(draft_);
                    draft_.outgoing.treaty = static_cast<std::uint8_t>(treaty);
                    if (untouched) regenerateText(scene, draft_);
                }
                ui.tagLastItem("communicate:treaty", learn::slug(name));
            }
            ImGui::EndCombo();
        }
        ui.tagArea("communicate:treaty", ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    }

    void thirdEmpireRow(UiContext& ui, DraftScene const& scene) {
        labelRow(ui, "About empire");
        // A copy, so the marked row stays the same for the rest of the loop even when a pick
        // changes the draft midway.
        game::EmpireId const third = draft_.outgoing.third_empire;
        std::string const shown = third.isNone() ? std::string("Choose an empire") : empireName(scene.state, third);
        if (!openCombo("##third", shown.c_str())) return;
        std::vector<game::EmpireId> contacts = empiresInContact(scene.state, scene.viewer);
        // The message is about somebody else, so the empire it goes to is taken out of the list.
        std::erase(contacts, draft_.empire);
        for (game::EmpireId const id : empiresByName(std::move(contacts), scene.state)) {
            // Dear ImGui hides what follows "##" but counts it in the id, so two empires of the
            // same name remain separate rows.
            std::string const label = core::format("{}##third{}", empireName(scene.state, id), id.value);
            bool const chosen = id == third;
            if (ImGui::Selectable(label.c_str(), chosen) && !chosen) {
                bool const untouched = textUntouched(draft_);
                draft_.outgoing.third_empire = id;
                if (untouched) regenerateText(scene, draft_);
            }
        }
        ImGui::EndCombo();
    }

    void systemRow(UiContext& ui, DraftScene const& scene) {
        labelRow(ui, "System");
        // System -1 has two meanings: for a request to attack an empire it is the real choice
        // "Anywhere", and for the other types it means that none is chosen yet.
        bool const anywhere = draft_.outgoing.type == game::kMessageRequestAttackEmpire;
        std::int32_t const system = draft_.outgoing.system;
        std::string shown = systemName(scene.state, system);
        if (system == -1) shown = anywhere ? "Anywhere" : "Choose a system";
        bool const untouched = textUntouched(draft_);
        if (!openCombo("##system", shown.c_str(), ImGuiComboFlags_HeightLarge)) return;
        // The pick is only noted inside the list and applied after EndCombo, so every way out of
        // an open list passes through EndCombo first.
        std::optional<std::int32_t> picked;
        if (anywhere && ImGui::Selectable("Anywhere", system == -1) && system != -1) picked = -1;
        game::Empire const& viewer = *scene.state.findEmpire(scene.viewer);
        std::vector<std::int32_t> explored;
        for (std::size_t i = 0; i < scene.state.galaxy.systems.size(); ++i) {
            // A system's id is its index in the galaxy's list, so the loop counter serves as the
            // id.
            auto const id = static_cast<std::int32_t>(i);
            if (viewer.knowledge.hasExplored(game::SystemId{id})) explored.push_back(id);
        }
        // Sorted by name; being stable, the sort leaves systems of equal name in id order, so the
        // rows do not swap between frames.
        std::stable_sort(explored.begin(), explored.end(), [&](std::int32_t a, std::int32_t b) {
            return systemName(scene.state, a) < systemName(scene.state, b);
        });
        for (std::int32_t const id : explored) {
            std::string const label = core::format("{}##system{}", systemName(scene.state, id), id);
            if (ImGui::Selectable(label.c_str(), id == system) && id != system) picked = id;
        }
        ImGui::EndCombo();
        if (!picked) return;
        draft_.outgoing.system = *picked;
        if (untouched) regenerateText(scene, draft_);
    }

    // One row for both kinds of planet, since the draft has a single planet field: `ours` lists
    // our own colonies, otherwise those of other empires in systems we have explored.
    void planetRow(UiContext& ui, DraftScene const& scene, bool ours) {
        labelRow(ui, ours ? "Our planet" : "Planet");
        std::int32_t const planet = draft_.outgoing.planet;
        std::string const shown = planet == -1 ? std::string("Choose a planet") : objectName(scene.state, planet);
        bool const untouched = textUntouched(draft_);
        if (!openCombo("##planet", shown.c_str(), ImGuiComboFlags_HeightLarge)) return;
        game::Empire const& viewer = *scene.state.findEmpire(scene.viewer);
        bool const theirsOnly = draft_.outgoing.type == game::kMessageDemandLeavePlanet;
        std::optional<std::int32_t> picked;
        bool any = false;
        for (std::optional<game::Colony> const& colony : scene.state.colonies) {
            // The list of colonies has empty slots, which are passed over.
            if (!colony) continue;
            game::Object const* const object = scene.state.findObject(colony->planet);
            if (object == nullptr) continue;
            bool const mine = colony->owner == scene.viewer;
            if (ours != mine) continue;
            // Say we talk to empire 2. A demand to leave a planet lists only colonies of empire 2,
            // while the other types leave out empire 2 and list those of empires 3, 4 and so on.
            // Comparing the two truths covers both cases in one test.
            if (!ours && (!viewer.knowledge.hasExplored(object->system) || (colony->owner == draft_.empire) != theirsOnly)) {
                continue;
            }
            any = true;
            // A foreign planet's name carries its owner in brackets, as the list can mix several
            // empires.
            std::string const name =
                mine ? object->name : core::format("{} ({})", object->name, empireName(scene.state, colony->owner));
            std::string const label = core::format("{}##planet{}", name, object->id.value);
            if (ImGui::Selectable(label.c_str(), object->id.value == planet) && object->id.value != planet) {
                picked = object->id.value;
            }
        }
        if (!any) muted("No suitable planet known");
        ImGui::EndCombo();
        if (!picked) return;
        draft_.outgoing.planet = *picked;
        if (untouched) regenerateText(scene, draft_);
    }

    void packageArea(UiContext& ui, DraftScene const& scene) {
        float const s = ui.uiScale();
        MessageFields const fields = messageFields(draft_.outgoing.type);
        // Leaves 34 units below for the status line but never goes under 40: at scale 1, 200
        // pixels of free height give 166, and 60 give 40.
        float const height = std::max(40 * s, ImGui::GetContentRegionAvail().y - 34 * s);
        if (fields.offer || fields.request) {
            ImGui::Dummy(ImVec2(0, 2 * s));
            packagePair({"##give", "##take"}, {fields.offer, fields.request}, height, [&](int side) {
                outgoingPackageList(ui, side == 0 ? "We give" : "We ask for", draft_, editor_, side == 0);
            });
            return;
        }
        game::Message const* const awaited = answerableNow(scene, draft_);
        // A type that answers something carries no package of its own, so the message being
        // answered is shown in that place, with its lists if it has any.
        if (answerFlags(draft_.outgoing.type).isAnswer && awaited != nullptr) {
            std::string const line = core::format("In answer to their {} of {}.", game::messageTypeName(awaited->type),
                                                  gameDate(awaited->sent_turn));
            muted(line);
            if (!awaited->offer.empty() || !awaited->request.empty()) {
                // Measured again instead of using `height`, because the line above has taken some
                // of the room.
                receivedPair(ui, {"##theygive", "##theyask"}, {"They give", "They ask for"}, *awaited,
                             std::max(40 * s, ImGui::GetContentRegionAvail().y - 34 * s));
            }
            return;
        }
        muted("This kind of message carries no package.");
    }

    void writingPage(UiContext& ui, DraftScene const& scene) {
        empireColumn(ui);
        ImGui::BeginChild("##compose", ImVec2(0, 0));
        typeRow(ui, scene);
        toneRow(ui);
        // Read after typeRow, which may have just changed the type; read earlier, the rows below
        // would be those of the old type for a frame.
        MessageFields const fields = messageFields(draft_.outgoing.type);
        if (fields.treaty) treatyRow(ui, scene);
        // Taken after the type and treaty rows so that lessons see this frame's choices.
        DraftLessonValues values = draftLessonValues(draft_.outgoing);
        ui.messageDraft.messageType = std::move(values.messageType);
        ui.messageDraft.treaty = std::move(values.treaty);
        if (fields.thirdEmpire) thirdEmpireRow(ui, scene);
        if (fields.system) systemRow(ui, scene);
        if (fields.planet || fields.ourPlanet) planetRow(ui, scene, fields.ourPlanet);
        ImGui::TextColored(kEmpireLabelColour, "Message");
        (void)inputMultiline("##text", draft_.outgoing.text, ImVec2(-FLT_MIN, 96 * ui.uiScale()));
        ui.tagArea("communicate:text", ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
        packageArea(ui, scene);
        draft_.status.draw(ui);
        ImGui::EndChild();
    }

    void writingButtons(UiContext& ui, Dialog& dialog, DraftScene const& scene, bool hasShown) {
        if (dialog.button("Report")) openRaceReport(ui);
        // Their latest message makes one kind of offer, so at most one of the three View buttons
        // is on. A press only raises openOffer_, and theirOfferPopup opens the popup later in the
        // frame.
        OfferKind const offer = offerKind(latest(ui));
        if (dialog.button("View Trade", offer == OfferKind::Trade)) openOffer_ = offer == OfferKind::Trade;
        if (dialog.button("View Gift", offer == OfferKind::Gift)) openOffer_ = offer == OfferKind::Gift;
        if (dialog.button("View Tribute", offer == OfferKind::Tribute)) openOffer_ = offer == OfferKind::Tribute;
        MessageFields const fields = messageFields(draft_.outgoing.type);
        bool const trade = isTradeType(draft_.outgoing.type);
        // Trades are kept out here because they have their own button below, so at most one of the
        // two Edit buttons is on.
        bool const package = (fields.offer || fields.request) && !trade;
        if (dialog.button("Edit Package", package) && package) {
            draft_.page = 2;
            // Editing starts on the giving side if the type has an offer; a type with only a
            // request starts on the asking side.
            draft_.giveSide = fields.offer;
        }
        if (dialog.button("Edit Trade", trade) && trade) {
            draft_.page = 2;
            draft_.giveSide = true;
        }
        if (dialog.button("Start Again")) resetOutgoing(scene, draft_);
        // hasShown stands first, so the button is not drawn at all without a message to go back
        // to.
        if (hasShown && dialog.button("Back To Message")) draft_.page = 0;
        dialog.emptySlot();
        // One message to an empire per turn; empireColumn shows its warning by the same test.
        bool const canSend = !messageSentThisTurn(scene.state, scene.viewer, draft_.empire);
        bool const send = dialog.button("Send Message", canSend);
        ui.tagArea("communicate:send", ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
        if (!send || !canSend) return;
        std::uint8_t const type = draft_.outgoing.type;
        // Surrender and war need a "Yes" first: the flag makes confirmPopup ask, and sending is
        // left to that popup. The other types go out at once.
        if (type == game::kMessageSurrender || type == game::kMessageDeclareWar) {
            confirmSend_ = true;
        } else {
            done_ = sendOutgoing(*ui.session, draft_);
        }
    }

    void theirOfferPopup(UiContext& ui) {
        // The flag is cleared as it is read, so the popup is opened once per press. Opening
        // happens here, next to where the popup is begun, because Dear ImGui ties a popup's id to
        // the id stack at both calls.
        if (std::exchange(openOffer_, false)) ImGui::OpenPopup(kTheirOffer);
        if (!ui.beginCentredPopup(kTheirOffer, ImVec2(520, 440))) return;
        ui.coverWindow();
        float const s = ui.uiScale();
        game::Message const* const offer = latest(ui);
        if (offerKind(offer) != OfferKind::None) {
            // A copy: the details outlive no frame but the state may not be
            // touched meanwhile either way.
            game::Message const copy = *offer;
            empireLabel(ui, copy.from_empire, true, false);
            messageDetails(ui, copy);
        } else {
            muted("No offer.");
        }
        float const bottom = ImGui::GetWindowHeight() - 26 * s - ImGui::GetStyle().WindowPadding.y;
        // Moves the button down to the bottom edge but never up over the text. At scale 1, with a
        // height of 440 and a padding of 8, the edge is 406: a cursor at 300 moves there, and one
        // at 420 stays.
        if (ImGui::GetCursorPosY() < bottom) ImGui::SetCursorPosY(bottom);
        bool const close = ImGui::Button("Close", ImVec2(-FLT_MIN, 26 * s));
        // Escape is ignored in the frame the popup appears, so the press that was meant for
        // something before it does not close it; a held key does not repeat.
        if (close || (!ImGui::IsWindowAppearing() && ImGui::IsKeyPressed(ImGuiKey_Escape, false))) {
            ImGui::CloseCurrentPopup();
        }
        ImGui::EndPopup();
    }

    void confirmPopup(UiContext& ui) {
        if (std::exchange(confirmSend_, false)) {
            // With boxes turned off nobody can answer, so the question is logged as answered "No"
            // and the message is not sent.
            if (noBoxes()) {
                logNoBox(kAreYouSure, "No");
            } else {
                ImGui::OpenPopup(kAreYouSure);
            }
        }
        if (!ui.beginCentredPopup(kAreYouSure, ImVec2(420, 170))) return;
        ui.coverWindow();
        std::string const name = empireName(ui.session->state, draft_.empire);
        std::string const question = draft_.outgoing.type == game::kMessageSurrender
                                         ? core::format("Surrender our whole empire to the {}? This cannot be undone.",
                                                        name)
                                         : core::format("Declare war on the {}? It takes effect at once.", name);
        wrappedText(question, kTextColour);
        float const s = ui.uiScale();
        float const bottom = ImGui::GetWindowHeight() - 26 * s - ImGui::GetStyle().WindowPadding.y;
        if (ImGui::GetCursorPosY() < bottom) ImGui::SetCursorPosY(bottom);
        std::optional<bool> const answer = yesNoButtons(26 * s);
        // Empty until a button is pressed. "No" just closes the popup and leaves the draft as it
        // was; "Yes" sends it, and the window closes if sendOutgoing returns true.
        if (answer) {
            ImGui::CloseCurrentPopup();
            if (*answer) done_ = sendOutgoing(*ui.session, draft_);
        }
        ImGui::EndPopup();
    }

    MessageDraft draft_;
    PackageEditor editor_;
    bool initialised_ = false;
    // Kept apart from the text of the outgoing draft, so writing a message of our own does not
    // overwrite a half-written answer.
    std::string answerText_;
    bool openOffer_ = false;
    // Raised by writingButtons and lowered by confirmPopup in the same frame, just as openOffer_
    // is by theirOfferPopup.
    bool confirmSend_ = false;
    bool done_ = false;
};

}  // namespace

// The index of the arguments carries the id of the message to show, negative for none; the screen
// id is not needed.
std::unique_ptr<Screen> makeCommunicateScreen(ScreenId, ScreenArgs args) {
    return std::make_unique<CommunicateScreen>(args.empire, args.index);
}

}  // namespace vastrel::client::classic
