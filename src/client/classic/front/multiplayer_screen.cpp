/*
 * Runs the multiplayer pages: a choice of what to do, a form to host, a form to join with a table
 * of local games, and the lobby. A page number selects what each frame draws, and buttons change
 * it for the next one. The text fields live in the screen while the other settings are edited in
 * its copy of a shared form, which is written back when the screen goes, so a later screen starts
 * with the same entries. A start request can fill in the form and begin hosting or joining before
 * the first page is drawn.
 */
#include "client/classic/front/multiplayer_screen.h"

#include "client/app/frame_demand.h"
#include "client/classic/front/front_window.h"
#include "client/classic/front/pbem_screen.h"
#include "client/classic/kit/list_widgets.h"
#include "client/classic/kit/small_widgets.h"
#include "client/classic/new_game/computer_player_choices.h"
#include "client/script/ui_items.h"
#include "core/format.h"
#include "game/codec/data_set_identity.h"
#include "game/rules/rules.h"
#include "net/secrets.h"
#include "netgame/client/client_session.h"
#include "netgame/host/host_session.h"
#include "netgame/protocol/host_messages.h"
#include "netgame/protocol/message_type.h"

#include <imgui.h>

#include <algorithm>
#include <span>
#include <utility>

namespace vastrel::client::classic {
namespace {

constexpr ImVec4 kErrorColour(1.0f, 0.5f, 0.4f, 1.0f);
constexpr ImVec4 kNoteColour(1.0f, 0.6f, 0.4f, 1.0f);

constexpr char const* kLevels[] = {"Low (1-3)", "Medium (3-7)", "High (6-10)"};
constexpr char const* kQuadrantSizes[] = {"Small", "Medium", "Large"};
constexpr char const* kTurnStyles[] = {"Simultaneous", "Turn-based (one player after another)"};

// The configured targets replace the default ones entirely; they are not added to them.
std::vector<std::string> lanTargets() {
    std::vector<std::string> const& chosen = multiplayerNetwork().lanTargets;
    return chosen.empty() ? net::LanFinder::defaultTargets() : chosen;
}

void textField(char const* label, FormField& field, float width, ImGuiInputTextFlags flags = 0) {
    ImGui::SetNextItemWidth(width);
    (void)inputTextFitted(label, field.data(), field.size(), flags);
}

// A combo of fixed texts, recorded under its label for input scripts.
bool combo(char const* label, std::int32_t& value, std::span<char const* const> items, float width) {
    // Brings a stored index back into the list, so 7 among three items becomes 2. The list must
    // not be empty, since the upper bound would then fall below 0.
    value = std::clamp<std::int32_t>(value, 0, static_cast<std::int32_t>(items.size()) - 1);
    ImGui::SetNextItemWidth(width);
    bool const open = ImGui::BeginCombo(label, items[static_cast<std::size_t>(value)]);
    // Recorded before the entries are drawn, while the combo itself is still the last item.
    script::recordLastItem(label);
    if (!open) return false;
    bool changed = false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        bool const selected = static_cast<std::int32_t>(i) == value;
        // Choosing the entry that is already selected closes the list but does not count as a
        // change.
        if (ImGui::Selectable(items[i], selected) && !selected) {
            value = static_cast<std::int32_t>(i);
            changed = true;
        }
    }
    ImGui::EndCombo();
    return changed;
}

// The leading decimal digits of the text; none gives 0. Large numbers stop
// growing, the port's clamp takes them to 65535.
std::int32_t leadingNumber(std::string_view text) {
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        // The cap is applied after each digit, so the value never comes near overflowing and fits
        // the 32-bit result. "24x7" gives 24 and "-5" gives 0.
        value = std::min<std::int64_t>(value * 10 + (c - '0'), 1'000'000);
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace

// One form for the whole run of the program. It outlives the screens, which copy it on creation
// and write it back on destruction.
MultiplayerForm& multiplayerForm() noexcept {
    static MultiplayerForm form;
    return form;
}

MultiplayerNetwork& multiplayerNetwork() noexcept {
    static MultiplayerNetwork network;
    return network;
}

// The request is only stored here, since acting on it needs the menu that the first draw brings.
MultiplayerScreen::MultiplayerScreen(std::string_view request)
    : startRequest(request), form(multiplayerForm()), lanFinder(lanTargets()) {
    setFieldText(playerName, form.playerName);
    setFieldText(gameName, form.gameName);
    setFieldText(hostAddress, form.hostAddress);
}

// The entries are kept first; then the passwords and the unsent chat text are wiped from their
// buffers rather than left in freed memory.
MultiplayerScreen::~MultiplayerScreen() {
    keepForm();
    wipePasswords();
    net::wipe(std::span<char>(chatText));
}

void MultiplayerScreen::keepForm() {
    form.playerName = fieldText(playerName);
    form.gameName = fieldText(gameName);
    form.hostAddress = fieldText(hostAddress);
    // The whole form is stored, with the names and address taken from their fields. The passwords
    // are not among what is copied, so a new screen starts without them.
    multiplayerForm() = form;
    // A start request to host turns port forwarding off for that game only, so the value from
    // before it goes back into the shared form.
    if (upnpBeforeRequest) multiplayerForm().upnp = *upnpBeforeRequest;
}

void MultiplayerScreen::wipePasswords() noexcept {
    net::wipe(std::span<char>(playerPassword));
    net::wipe(std::span<char>(joinPassword));
}

void MultiplayerScreen::addLog(std::string line) {
    // The line is cut by bytes, and the oldest lines go once the log is over its limit, so a long
    // session can't grow it without bound.
    if (line.size() > kLogLineBytes) line.resize(kLogLineBytes);
    log.push_back(std::move(line));
    while (log.size() > kMultiplayerLogLines) log.pop_front();
}

void MultiplayerScreen::leave() {
    // The other side is told the reason before the sessions are destroyed, as afterwards there is
    // nothing left to send it with.
    if (hostSession) hostSession->stop(net::kHostClosedTheGame);
    if (clientSession) clientSession->leave("Left the game.");
    hostSession.reset();
    clientSession.reset();
    page = 0;
}

void MultiplayerScreen::takeStartRequest(MenuContext& menu) {
    if (startRequest.empty()) return;
    // Emptied as it is taken, because draw calls this each frame and the request must be carried
    // out once.
    std::string const request = std::exchange(startRequest, std::string());
    if (request == "host") {
        // Remembered before it is switched off, so that keepForm can put the player's own setting
        // back.
        upnpBeforeRequest = form.upnp;
        form.upnp = false;
        hostGame(menu);
    } else if (request == "browse") {
        page = 2;
    } else if (request.size() >= 5 && request.starts_with("join=")) {
        // For "join=myhost:5000,ready" the target is first "myhost:5000,ready", then "myhost:5000"
        // with the ready mark set, and at last "myhost" with port 5000.
        std::string target = request.substr(5);
        constexpr std::string_view kReady = ",ready";
        if (target.ends_with(kReady)) {
            // The suffix goes before the port is looked for; in a request without a port it would
            // otherwise stay in the address.
            target.resize(target.size() - kReady.size());
            readyOnJoin = true;
        }
        std::size_t const colon = target.rfind(':');
        if (colon != std::string::npos) {
            // A colon with no digits after it gives 0, which becomes port 1. Without a colon the
            // port from the form is used.
            form.port = std::clamp(leadingNumber(std::string_view(target).substr(colon + 1)), 1, 65535);
            target.resize(colon);
        }
        setFieldText(hostAddress, target);
        joinGame(menu);
    }
}

void MultiplayerScreen::draw(MenuContext& menu) {
    // Comes before the page is looked at, so a request shows its own page in the first frame.
    takeStartRequest(menu);
    Painter const painter = menu.painter();
    if (beginFrontWindow(painter, page == 3 ? "Multiplayer Lobby" : "Multiplayer")) {
        script::UiScope const scope("multiplayer");
        switch (page) {
        case 0: choosePage(menu); break;
        case 1: hostForm(menu); break;
        case 2: joinForm(menu); break;
        default: lobby(menu); break;
        }
        // In the lobby, a client refused over its mods does not get the general error line as
        // well.
        bool const modsListed = page == 3 && clientSession && clientSession->modsRefused();
        if (!error.empty() && !modsListed) {
            ImGui::PushTextWrapPos(0);
            frontLine(error, kErrorColour);
            ImGui::PopTextWrapPos();
        }
    }
    // Called whether or not the window was visible, to match the begin call above.
    endFrontWindow(painter);
}

void MultiplayerScreen::choosePage(MenuContext& menu) {
    float const u = menu.painter().uiScale();
    ImGui::PushTextWrapPos(0);
    frontLine("Play with other people over the network, with simultaneous turns or one player after another. One "
              "player hosts; the others join with the host's address. The host's computer runs the game.");
    ImGui::Spacing();
    float const spacing = ImGui::GetStyle().ItemSpacing.x;
    // Four buttons share the width that three gaps leave, up to 200 units each. At a scale of 1
    // with gaps of 8, a width of 624 gives 150 each and 824 gives the full 200.
    ImVec2 const size(std::min((ImGui::GetContentRegionAvail().x - 3 * spacing) * 0.25f, 200 * u),
                      std::max(ImGui::GetFrameHeight(), 40 * u));
    if (ImGui::Button("Host a Game", size)) page = 1;
    ImGui::SameLine();
    if (ImGui::Button("Join a Game", size)) page = 2;
    ImGui::SameLine();
    if (ImGui::Button("Play by E-mail", size) && menu.showFront) menu.showFront(FrontId::PlayByEmail);
    ImGui::SameLine();
    if (ImGui::Button("Back", size) && menu.showFront) menu.showFront(FrontId::Intro);
    ImGui::Spacing();
    disabledFrontLine("To host a game without a player on the host machine, or to host a play-by-e-mail game, use "
                      "vastrel-server.");
    ImGui::PopTextWrapPos();
}

void MultiplayerScreen::portField(float width) {
    ImGui::SetNextItemWidth(width);
    ImGui::InputInt("Port (TCP)", &form.port, 1, 100);
    // The input field itself accepts other numbers: a typed 70000 becomes 65535, and 0 becomes 1.
    form.port = std::clamp(form.port, 1, 65535);
}

void MultiplayerScreen::hostForm(MenuContext& menu) {
    float const u = menu.painter().uiScale();
    float const width = 300 * u;
    ImGui::SeparatorText("Game");
    textField("Game name", gameName, width);
    portField(width);
    ImGui::SetNextItemWidth(width);
    ImGui::SliderInt("Human players", &form.humanPlayers, 2, 20);
    ImGui::SetNextItemWidth(width);
    ImGui::SliderInt("Computer players", &form.computerPlayers, 0, 19);
    ImGui::Checkbox("Random computer players", &form.randomComputers);
    ImGui::SameLine();
    ImGui::Checkbox("Random neutral players", &form.randomNeutrals);
    // The level matters only when one of the two random options is on, so it is hidden otherwise;
    // the stored value stays.
    if (form.randomComputers || form.randomNeutrals) combo("Number of random players", form.randomLevel, kLevels, width);

    // Worked out once for the screen, when this form is first drawn, instead of in each frame.
    if (!choicesComputed) {
        choicesComputed = true;
        computerChoicesExist = menu.rules && !computerPlayerChoices(*menu.rules).empty();
    }
    // The rules are checked again because the cached answer says nothing about whether they are
    // there now.
    if (computerChoicesExist && menu.rules) {
        computerPlayerCombo(*menu.rules, "Computer empires are played by",
                            computerPlayerLabel(*menu.rules, form.computerPlayer), form.computerPlayer, width);
        ImGui::Checkbox("Computer players see everything", &form.computersSeeEverything);
    }

    combo("Quadrant size", form.quadrantSize, kQuadrantSizes, width);
    combo("Turn style", form.turnStyle, kTurnStyles, width);
    ImGui::SetNextItemWidth(width);
    ImGui::SliderInt("Turn time limit (s, 0 = none)", &form.turnTimeLimit, 0, 3600);
    textField("Join password (optional)", joinPassword, width, ImGuiInputTextFlags_Password);
    ImGui::Checkbox("Forward the port on my router automatically (UPnP)", &form.upnp);
    textField("Saved game to host again (optional)", savedGame, width);
    if (!fieldText(savedGame).empty()) {
        ImGui::PushTextWrapPos(0);
        disabledFrontLine("A name in the saves folder, or a path. The game goes on where it was saved, with its own "
                          "empires and options; its players join with their names and passwords, and you play the "
                          "empire of your name.");
        ImGui::PopTextWrapPos();
    }

    ImGui::SeparatorText("You");
    playerFields(menu);
    ImGui::Spacing();
    if (ImGui::Button("Open Lobby", ImVec2(200 * u, 36 * u))) hostGame(menu);
    ImGui::SameLine();
    if (ImGui::Button("Back", ImVec2(200 * u, 36 * u))) page = 0;
}

void MultiplayerScreen::lanTable(MenuContext& menu) {
    Painter const painter = menu.painter();
    float const u = painter.uiScale();
    // Tried again in each frame while it is closed. The result is not needed, since isOpen is
    // asked below.
    if (!lanFinder.isOpen()) (void)lanFinder.open(multiplayerNetwork().discoveryPort);
    if (lanFinder.isOpen()) {
        lanFinder.poll();
        // The games on the network are looked for twice a second.
        redrawAt(menu.time + 0.5);
    }

    ImGui::SeparatorText("Games on your local network");
    if (!lanFinder.isOpen()) {
        disabledFrontLine("LAN discovery is not available on this machine; enter the host's address below.");
        // Only the table is left out; the join form goes on to draw the address fields.
        return;
    }
    ImGuiTableFlags const flags = ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerH;
    if (beginTable(painter, "##lan", 5, flags, ImVec2(0, 140 * u), 16)) {
        ImGui::TableSetupColumn("Game", ImGuiTableColumnFlags_WidthStretch);
        ImGui::TableSetupColumn("Address", ImGuiTableColumnFlags_WidthFixed, 170 * u);
        ImGui::TableSetupColumn("Players", ImGuiTableColumnFlags_WidthFixed, 70 * u);
        ImGui::TableSetupColumn("State", ImGuiTableColumnFlags_WidthFixed, 90 * u);
        ImGui::TableSetupColumn("Note", ImGuiTableColumnFlags_WidthFixed, 190 * u);
        ImGui::TableHeadersRow();
        // Computed once per frame and compared with each game below. Without rules it is empty.
        std::string const ownData = menu.rules ? game::dataSetIdentity(*menu.rules) : std::string();
        std::vector<net::DiscoveryInfo> const& games = lanFinder.games();
        for (std::size_t i = 0; i < games.size(); ++i) {
            net::DiscoveryInfo const& game = games[i];
            // Two hosts may give their games the same name, so the row number keeps the ids apart.
            ImGui::PushID(static_cast<int>(i));
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            // The row is marked by comparing it with the fields, so an address typed by hand marks
            // its game too.
            bool const selected = fieldText(hostAddress) == game.address && form.port == game.port;
            if (ImGui::Selectable(game.name.c_str(), selected, ImGuiSelectableFlags_SpanAllColumns)) {
                setFieldText(hostAddress, game.address);
                form.port = std::clamp<std::int32_t>(game.port, 1, 65535);
            }
            ImGui::TableNextColumn();
            ImGui::Text("%s:%u", game.address.c_str(), static_cast<unsigned>(game.port));
            ImGui::TableNextColumn();
            ImGui::Text("%u / %u", game.players, game.slots);
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(game.started ? "In progress" : "Lobby");
            ImGui::TableNextColumn();
            char const* note = nullptr;
            // One note at most, with the strongest obstacle first: a game of another protocol that
            // also needs a password shows only the version note. The password comes last because
            // the player can supply it.
            if (game.protocol != net::kNetworkProtocol) {
                note = "Other Vastrel version";
                ImGui::TextColored(kNoteColour, "%s", note);
            } else if (!game::sameDataSet(game.data, ownData)) {
                note = "Different game data";
                ImGui::TextColored(kNoteColour, "%s", note);
            } else if (game.password) {
                note = "Password needed";
                ImGui::TextUnformatted(note);
            }
            if (note != nullptr) script::recordTag(note, ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
            ImGui::PopID();
        }
        endTable(painter);
    }
    // A line either way: the form below stays where it is when a game
    // appears.
    if (lanFinder.games().empty()) {
        disabledFrontLine("Looking for games...");
    } else {
        disabledFrontLine("Click a game to fill in its address.");
    }
    if (ImGui::SmallButton("Refresh")) lanFinder.refresh();
}

void MultiplayerScreen::joinForm(MenuContext& menu) {
    float const u = menu.painter().uiScale();
    float const width = 300 * u;
    // Drawn before the fields, so a game clicked in the table appears in the address and port
    // below within the same frame.
    lanTable(menu);
    ImGui::SeparatorText("Host");
    textField("Address", hostAddress, width);
    portField(width);
    textField("Join password (if the host set one)", joinPassword, width, ImGuiInputTextFlags_Password);
    ImGui::SeparatorText("You");
    playerFields(menu);
    disabledFrontLine("To rejoin a game in progress, use the same name and password as before.");
    ImGui::Spacing();
    if (ImGui::Button("Connect", ImVec2(200 * u, 36 * u))) joinGame(menu);
    ImGui::SameLine();
    if (ImGui::Button("Back", ImVec2(200 * u, 36 * u))) page = 0;
}

// Both forms draw these fields from the same buffers, so a name or password typed in one is still
// there in the other.
void MultiplayerScreen::playerFields(MenuContext& menu) {
    float const width = 300 * menu.painter().uiScale();
    textField("Your name", playerName, width);
    textField("Your password (optional)", playerPassword, width, ImGuiInputTextFlags_Password);
    raceCombo(menu);
}

void MultiplayerScreen::listRaceChoices(game::Rules const& presets) {
    if (!raceChoices.empty()) return;
    // Keeps the positions of the presets that players can take. With a neutral preset second of
    // three, the choices are 0 and 2. The list is built once and then kept.
    for (std::size_t i = 0; i < presets.racePresets.size(); ++i) {
        if (!presets.racePresets[i].neutral) raceChoices.push_back(i);
    }
}

void MultiplayerScreen::raceCombo(MenuContext& menu) {
    if (!menu.rules) return;
    listRaceChoices(*menu.rules);
    if (raceChoices.empty()) return;
    std::vector<game::RacePreset> const& presets = menu.rules->racePresets;
    // The form's race index counts among the choices, not the presets: with choices 0 and 2, index
    // 1 means preset 2. It is clamped first because it may come from an earlier screen.
    form.raceIndex = static_cast<std::int32_t>(raceIndexClamped());
    auto const nameOf = [&](std::size_t choice) -> std::string const& {
        // The choices were made from the rules first seen, so a position past the end of a shorter
        // preset list falls back to the last one.
        return presets[std::min(raceChoices[choice], presets.size() - 1)].name;
    };
    ImGui::SetNextItemWidth(300 * menu.painter().uiScale());
    bool const open = ImGui::BeginCombo("Your race", nameOf(static_cast<std::size_t>(form.raceIndex)).c_str());
    script::recordLastItem("Your race");
    if (open) {
        for (std::size_t i = 0; i < raceChoices.size(); ++i) {
            bool const selected = static_cast<std::int32_t>(i) == form.raceIndex;
            ImGui::PushID(static_cast<int>(i));
            if (ImGui::Selectable(nameOf(i).c_str(), selected)) form.raceIndex = static_cast<std::int32_t>(i);
            ImGui::PopID();
        }
        ImGui::EndCombo();
    }
}

std::unique_ptr<FrontScreen> makeMultiplayerScreen(std::string_view request) {
    return std::make_unique<MultiplayerScreen>(request);
}

FrontScreenFactory multiplayerWayBack() {
    // The factory makes a fresh screen that opens on the join page. Names, address and port come
    // back through the shared form.
    return [] { return makeMultiplayerScreen("browse"); };
}

}  // namespace vastrel::client::classic
