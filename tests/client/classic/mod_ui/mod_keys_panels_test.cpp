// The mods' keyboard actions and the main window's mod panels: which
// actions the mods offer and which suggested keys they get, the log of
// those they cannot have, the per-frame test of a key; which panels the
// selection shows, what a panel's button gives its order to, and what a
// key action does. Over hand-built games with the trio, keys and echo test
// mods; a stand-in runner takes the orders the engine hands on.
#include "client/classic/captured_log.h"
#include "client/classic/classic_imgui_context.h"
#include "client/classic/item_clicks.h"
#include "client/classic/main_window_orders.h"
#include "client/classic/signals_mod.h"

#include "client/classic/mod_ui/mod_interface.h"
#include "client/classic/mod_ui/mod_key_publishing.h"
#include "client/classic/mod_ui/mod_order_target.h"
#include "client/input/mod_keys.h"
#include "client/script/ui_items.h"
#include "client/settings/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using testing::kHome;
using testing::kOther;
using testing::kViewer;
using Texts = std::vector<std::string>;

std::filesystem::path testMod(std::string_view folder) {
    return std::filesystem::path(VASTREL_TEST_DATA) / "client" / folder;
}

std::shared_ptr<game::Rules const> const& trioRules() {
    static std::shared_ptr<game::Rules const> const rules =
        testing::rulesWithModFolders({testMod("trio_mod")}, "trio-cache");
    return rules;
}

std::shared_ptr<game::Rules const> const& keysRules() {
    static std::shared_ptr<game::Rules const> const rules =
        testing::rulesWithModFolders({testMod("keys_mod"), testMod("echo_mod")}, "keys-cache");
    return rules;
}

Texts idsOf(std::vector<ModKeyAction> const& actions) {
    Texts ids;
    for (ModKeyAction const& action : actions) ids.push_back(action.id);
    return ids;
}

// The lines of the captured log that tell of an interface problem.
Texts interfaceLines(std::string const& log) {
    Texts lines;
    std::size_t at = 0;
    while ((at = log.find("Interface: ", at)) != std::string::npos) {
        std::size_t const end = log.find('\n', at);
        lines.push_back(log.substr(at, end - at));
        at = end;
    }
    return lines;
}

// The client settings' mod key choices as they were, back after the test.
class KeptModKeys {
public:
    KeptModKeys() : kept_(settings().mod_keys) {}
    ~KeptModKeys() {
        settings().mod_keys = kept_;
        setModActionsPublished(false);
    }
    KeptModKeys(KeptModKeys const&) = delete;
    KeptModKeys& operator=(KeptModKeys const&) = delete;

private:
    ModKeyChoices kept_;
};

TEST(ModKeyActions, OrdersWithoutStylesGiveActionsWithoutKeysAndNothingIsLogged) {
    KeptModKeys const kept;
    std::vector<ModKeyAction> const actions = modKeyActions(*trioRules());
    EXPECT_EQ(idsOf(actions), (Texts{"trio:order:one", "trio:order:two", "trio:order:three"}));
    for (ModKeyAction const& action : actions) {
        EXPECT_EQ(action.modName, "Trio");
        EXPECT_EQ(action.label, action.id.substr(11));
        EXPECT_TRUE(action.suggestedKey.empty());
    }
    testing::CapturedLog const log;
    ASSERT_TRUE(log.opened());
    setModActionsPublished(false);
    publishModKeyActions(*trioRules());
    EXPECT_TRUE(interfaceLines(log.text()).empty()) << log.text();
    EXPECT_EQ(idsOf(std::vector<ModKeyAction>(modKeyBindings().begin(), modKeyBindings().end())), idsOf(actions));
}

TEST(ModKeyActions, EachModGivesItsOrdersThenItsPanelsAndPagesWithAKey) {
    std::vector<ModKeyAction> const actions = modKeyActions(*keysRules());
    EXPECT_EQ(idsOf(actions), (Texts{"keys:order:mark", "keys:order:claim", "keys:order:call", "keys:panel:tally",
                                     "keys:page:roll", "echo:order:shout"}));
    EXPECT_EQ(actions[0].suggestedKey, "Ctrl+Shift+K");
    EXPECT_TRUE(actions[1].suggestedKey.empty());
    EXPECT_EQ(actions[3].label, "Show or hide the panel Tally");
    EXPECT_EQ(actions[3].suggestedKey, "Alt+G");
    EXPECT_EQ(actions[4].label, "Empires: Roll");
    EXPECT_EQ(actions[5].modName, "Echo");
}

TEST(ModKeyActions, TakenSuggestionsAreLoggedOncePerPublicationAndASavedBindingWinsSilently) {
    KeptModKeys const kept;
    settings().mod_keys.clear();
    testing::CapturedLog const log;
    ASSERT_TRUE(log.opened());
    setModActionsPublished(false);
    publishModKeyActions(*keysRules());
    publishModKeyActions(*keysRules());  // nothing new: no second publication
    Texts const expected{
        "Interface: Keys suggests F1 for \"Call\": not used, F1 is the key of Help",
        "Interface: Echo suggests Ctrl+Shift+K for \"Shout\": not used, Ctrl+Shift+K is the key of Mark",
    };
    EXPECT_EQ(interfaceLines(log.text()), expected) << log.text();

    // The player's own key for the later mod's action: nothing to say of it.
    settings().mod_keys["echo:order:shout"] = KeyBinding{*parseKeyChord("Alt+J"), {}};
    setModActionsPublished(false);
    publishModKeyActions(*keysRules());
    Texts lines = interfaceLines(log.text());
    EXPECT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines.back(), expected.front());
}

// A main window over a game of the keys and echo mods: the viewer's
// warship in a fleet of its own, a planet without a colony, a planet of
// the viewer's and one of another empire, and a star.
class ModPanelsInMain : public testing::MainWindowOrders {
protected:
    ModPanelsInMain() {
        rulesHeld = keysRules();
        state.mods = {{"keys", "1.0", "", true}, {"echo", "1.0", "", true}};
        for (game::Empire& empire : state.empires) {
            for (game::Relation& relation : empire.relations) relation.contact = 1;
        }
        context = testing::classicContext();
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(1024, 768);
        io.BackendFlags |= ImGuiBackendFlags_RendererHasTextures;
        script::setItemRecording(true);
        settings().mod_keys.clear();
    }
    ~ModPanelsInMain() override {
        script::setItemRecording(false);
        ImGui::DestroyContext(context);
    }

    void build() {
        own = ship({2, 2});
        loner = ship({2, 3});
        squad = fleet(kViewer, "Squad", {own});
        bare = object(game::kObjectPlanet, {4, 4}, "Bare Rock", "Small");
        home = object(game::kObjectPlanet, {5, 5}, "Homeworld", "Large");
        settle(home, kViewer);
        theirs = object(game::kObjectPlanet, {6, 6}, "Far World", "Large");
        settle(theirs, kOther);
        star = object(game::kObjectStar, {1, 1}, "Sol");
        start();
        publishModKeyActions(*session->rules);
        ui.opener = [this](ScreenId id, ScreenArgs args) { opened.emplace_back(id, std::move(args.text)); };
    }

    // One frame drawing the mods' panels into a window at the top left, with
    // the keys down through it (held with their modifiers, let go after);
    // the items it recorded for scripts.
    Texts frame(std::vector<ImGuiKey> const& keys = {}, std::function<void()> const& more = {}) {
        ImGuiIO& io = ImGui::GetIO();
        if (!held.empty()) {
            // The last frame's keys go up in a frame of their own.
            for (ImGuiKey const key : held) io.AddKeyEvent(key, false);
            held.clear();
            ImGui::NewFrame();
            ImGui::Render();
        }
        for (ImGuiKey const key : keys) io.AddKeyEvent(key, true);
        held = keys;
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(600, 700));
        ImGui::Begin("report", nullptr, ImGuiWindowFlags_NoDecoration);
        (void)window.drawReportModPanels(ui, true);
        if (more) more();
        ImGui::End();
        ImGui::Render();
        script::beginItemFrame();
        Texts texts;
        for (script::UiItem const& item : script::recordedItems()) texts.push_back(item.text);
        for (script::UiItem const& item : script::recordedTags()) texts.push_back(item.text);
        for (TagRecord const& tag : ui.tags) texts.push_back(tag.text);
        ui.tags.clear();
        return texts;
    }

    [[nodiscard]] static bool has(Texts const& texts, std::string_view text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    // A click on the button of that label, as the mouse gives it.
    void clickButton(std::string_view label) {
        (void)frame();
        std::optional<ImVec2> const centre = testing::recordedItemCentre(label);
        ASSERT_TRUE(centre) << "no button " << label;
        testing::clickOver(*centre, [this] { (void)frame(); });
    }

    ImGuiContext* context = nullptr;
    std::vector<ImGuiKey> held;
    testing::KeptModOrders keptOrders;
    KeptModKeys keptKeys;
    game::VehicleId own;
    game::VehicleId loner;
    game::FleetId squad;
    game::ObjectId bare;
    game::ObjectId home;
    game::ObjectId theirs;
    game::ObjectId star;
    std::vector<std::pair<ScreenId, std::string>> opened;
};

TEST_F(ModPanelsInMain, TheSelectionChoosesThePanelsAndTagsHideThem) {
    build();
    window.vehicle = loner;
    EXPECT_TRUE(window.drawReportModPanels(ui, false));
    Texts drawn = frame();
    EXPECT_TRUE(has(drawn, "mod-panel:Tally"));
    EXPECT_TRUE(has(drawn, session->state.findVehicle(loner)->name));

    window.tags = {loner};
    EXPECT_FALSE(window.drawReportModPanels(ui, false));
    window.tags.clear();

    // A selected fleet shows its own panels, never its member's.
    window.vehicle = own;
    window.fleet = squad;
    drawn = frame();
    EXPECT_TRUE(has(drawn, "mod-panel:Squadron"));
    EXPECT_FALSE(has(drawn, "mod-panel:Tally"));
    EXPECT_TRUE(has(drawn, "Squad"));

    // A star has none; a planet without a known colony only the object's.
    window.vehicle.reset();
    window.fleet.reset();
    window.object = star;
    EXPECT_FALSE(window.drawReportModPanels(ui, false));
    window.object = bare;
    drawn = frame();
    EXPECT_TRUE(has(drawn, "mod-panel:Bare"));
    EXPECT_FALSE(has(drawn, "mod-panel:Holding"));
    window.object = home;
    drawn = frame();
    EXPECT_TRUE(has(drawn, "mod-panel:Bare"));
    EXPECT_TRUE(has(drawn, "mod-panel:Holding"));

    // The shown system, once explored.
    window.object.reset();
    drawn = frame();
    EXPECT_TRUE(has(drawn, "mod-panel:Sky"));
    EXPECT_TRUE(has(drawn, "Sol System"));
}

TEST(ModOrderTarget, TheOrdersTargetComesFromTheSubjectAndWhatTheOrderAppliesTo) {
    game::GameState state;
    state.empires.resize(3);
    for (std::int32_t e = 0; e < 3; ++e) state.empires[static_cast<std::size_t>(e)].id = game::EmpireId{e};
    game::Object planet;
    planet.kind = game::kObjectPlanet;
    state.galaxy.systems.edit().push_back(game::System{});
    game::ObjectId const theirs = state.addObjectToSystem(game::SystemId{0}, planet);
    game::ObjectId const mine = state.addObjectToSystem(game::SystemId{0}, planet);
    game::ObjectId const empty = state.addObjectToSystem(game::SystemId{0}, planet);
    for (auto [where, owner] : {std::pair{theirs, 1}, std::pair{mine, 0}}) {
        game::Colony colony;
        colony.owner = game::EmpireId{owner};
        colony.planet = where;
        state.colonies[static_cast<std::size_t>(where.value)] = colony;
    }
    game::EmpireId const me{0};
    struct Case {
        std::string_view appliesTo;
        ModSubject subject;
        std::optional<ModOrderTarget> target;
    };
    std::vector<Case> const cases{
        {"fleet", {"fleet", 4}, ModOrderTarget{"fleet", 4}},
        {"fleet", {"vehicle", 4}, std::nullopt},
        {"vehicle", {"vehicle", 7}, ModOrderTarget{"vehicle", 7}},
        {"colony", {"object", empty.value}, ModOrderTarget{"colony", empty.value}},
        {"colony", {"colony", mine.value}, ModOrderTarget{"colony", mine.value}},
        {"colony", {"system", 0}, std::nullopt},
        {"empire", {"colony", theirs.value}, ModOrderTarget{"empire", 1}},
        {"empire", {"object", mine.value}, std::nullopt},  // one's own
        {"empire", {"object", empty.value}, std::nullopt},
        {"empire", {"object", 999}, std::nullopt},
        {"empire", {"empire", 2}, ModOrderTarget{"empire", 2}},
        {"empire", {"vehicle", 999}, std::nullopt},
        {"empire", {"system", 0}, std::nullopt},
        {"self", {"system", 3}, ModOrderTarget{"self", -1}},
        {"self", {"fleet", 1}, ModOrderTarget{"self", -1}},
        {"colonies", {"colony", mine.value}, std::nullopt},
        {"", {"colony", mine.value}, std::nullopt},
    };
    for (Case const& tried : cases) {
        EXPECT_EQ(modOrderTarget(state, me, tried.appliesTo, tried.subject), tried.target)
            << tried.appliesTo << " of " << tried.subject.kind << " " << tried.subject.id;
    }
}

TEST(ModOrderTarget, TheFirstChoiceOfTheModAndOrderIsFound) {
    mods::OrderDecl mark;
    mark.name = "mark";
    std::vector<ModOrderChoice> const choices{
        {"keys", mark, {"self", -1}, "A"}, {"echo", mark, {"self", -1}, "B"}, {"echo", mark, {"fleet", 2}, "C"}};
    ASSERT_NE(findModOrderChoice(choices, "echo", "mark"), nullptr);
    EXPECT_EQ(findModOrderChoice(choices, "echo", "mark")->label, "B");
    EXPECT_EQ(findModOrderChoice(choices, "echo", "Mark"), nullptr);
    EXPECT_EQ(findModOrderChoice(choices, "ech", "mark"), nullptr);
}

TEST_F(ModPanelsInMain, AnEmpireOrderOnOnesOwnColonyIsRefusedAndASelfOrderGoesFromAnyPanel) {
    build();
    window.object = home;
    clickButton("Claim");
    EXPECT_EQ(window.orderMessage, "Claim: not an order you can give here");
    EXPECT_TRUE(testing::givenModOrders().commands.empty());

    window.object = bare;
    clickButton("Mark");
    EXPECT_EQ(window.orderMessage, "Mark: given");
    ASSERT_EQ(sent().size(), 1U);

    // Another empire's colony takes the empire order.
    window.object = theirs;
    clickButton("Claim");
    EXPECT_EQ(window.orderMessage, "Claim: given");
    EXPECT_EQ(sent().size(), 2U);
}

TEST_F(ModPanelsInMain, KeyActionsOpenAPageFlipThePanelsAndStartOrdersOneAFrame) {
    build();
    window.vehicle = loner;
    auto const runKeys = [this] { window.runModKeyAction(ui); };

    // The panel key flips the panels whichever panel it names.
    EXPECT_FALSE(window.modShown);
    (void)frame({ImGuiMod_Alt, ImGuiKey_G}, runKeys);
    EXPECT_TRUE(window.modShown);
    (void)frame({}, runKeys);
    EXPECT_TRUE(window.modShown);

    // The page key opens the Empires window on the page.
    (void)frame({ImGuiMod_Ctrl, ImGuiMod_Shift, ImGuiKey_R}, runKeys);
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_EQ(opened[0].first, ScreenId::Empires);
    EXPECT_EQ(opened[0].second, "mod-page:keys:roll");

    // Two actions in one frame: only the first of the list acts (the order,
    // given at once for it asks nothing).
    (void)frame({ImGuiMod_Ctrl, ImGuiMod_Shift, ImGuiKey_K, ImGuiKey_R}, runKeys);
    EXPECT_EQ(opened.size(), 1U);
    EXPECT_EQ(window.orderMessage, "Mark: given");

    // An order the selection cannot take; its key set by the player counts
    // from the next frame on.
    settings().mod_keys["keys:order:call"] = KeyBinding{*parseKeyChord("Alt+J"), {}};
    (void)frame({ImGuiMod_Alt, ImGuiKey_J}, runKeys);
    EXPECT_EQ(window.orderMessage, "Call: select what it is given to first");
    window.orderMessage.clear();
    (void)frame({ImGuiMod_Alt, ImGuiKey_H}, [] {
        // Changed within the frame: this frame still reads the old key.
        EXPECT_FALSE(modKeyActionPressed("keys:order:call"));
        settings().mod_keys["keys:order:call"] = KeyBinding{*parseKeyChord("Alt+H"), {}};
        EXPECT_FALSE(modKeyActionPressed("keys:order:call"));
    });
    EXPECT_TRUE(window.orderMessage.empty());
    (void)frame({ImGuiMod_Alt, ImGuiKey_H}, runKeys);
    EXPECT_EQ(window.orderMessage, "Call: select what it is given to first");
}

}  // namespace
}  // namespace vastrel::client::classic
