// The Learn screen before a game: the Learn lists and the manual reader of
// the in-game windows, with lessons started through the classic mode and
// scenarios started here. Window and Help links of the manual are refused,
// since no game is running.
#include "client/classic/front/learn_front_screen.h"

#include "client/classic/front/learn_front_scenarios.h"
#include "client/classic/kit/dialog.h"
#include "client/classic/windows/learn/learn_lists.h"
#include "client/classic/windows/learn/manual_view.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

// In units that the dialog receives unscaled.
constexpr float kColumnWidth = 190;
constexpr std::string_view kManualPrefix = "manual:";

// Shows one of two dialogs a frame: the manual while manualView holds a value, else the Learn
// lists. The lists and the reader reach the menu only through the LearnHost callbacks that draw()
// sets up anew each frame.
class LearnFrontScreen final : public FrontScreen {
public:
    explicit LearnFrontScreen(std::string_view page) : madeWith(page) {
        // "manual:" has 7 characters, so it passes with an empty target, while plain "manual"
        // falls through to learnPageFromName.
        if (page.size() > 6 && page.starts_with(kManualPrefix)) {
            openManual(std::string(page.substr(kManualPrefix.size())));
            openedForManual = true;
        } else {
            learnView.page = learnPageFromName(page);
        }
    }

    void draw(MenuContext& menu) override {
        menu.drawBackground();
        if (menu.learningContent == nullptr) {
            if (menu.showFront) menu.showFront(FrontId::Intro);
            return;
        }
        LearnHost host;
        host.content = menu.learningContent;
        host.inGame = false;
        host.lessonLocked = false;
        // These callbacks hold menu by reference, so host must not outlive this call of draw().
        host.startLesson = [&menu](learn::LessonKind kind, std::string const& id) {
            if (menu.startLesson) menu.startLesson(kind, id);
        };
        host.resumeLesson = [&menu](learn::LessonKind kind, std::string const& id) {
            if (menu.resumeLesson) menu.resumeLesson(kind, id);
        };
        host.openManual = [this](std::string const& target) { openManual(target); };
        // The list is read from disk, so it is rebuilt only when the menu holds another rules
        // object, not every frame.
        if (menu.rules && menu.rules.get() != scenarioRules) {
            scenarios = learnFrontScenarios(*menu.rules);
            scenarioRules = menu.rules.get();
        }
        host.scenarios = scenarios;
        // Failures are laid over this frame's copy; the stored list keeps the problems found on
        // disk.
        for (LearnHost::Scenario& scenario : host.scenarios) {
            auto const failure = startFailures.find(scenarioKey(scenario));
            if (failure != startFailures.end()) scenario.problem = failure->second;
        }
        host.startScenario = [this, &menu](LearnHost::Scenario const& scenario) {
            std::optional<std::string> failure = startLearnScenario(menu, scenario);
            // Shows from the next frame on, since host.scenarios was filled before this ran.
            if (failure) startFailures[scenarioKey(scenario)] = std::move(*failure);
        };

        Painter const painter = menu.painter();
        if (manualView) {
            bool open = true;
            {
                Dialog dialog(painter, "Manual###manual", DialogSize::Full, kColumnWidth);
                open = manualView->draw(dialog.painter, dialog, host);
            }
            if (!open) {
                // The view is dropped only after its dialog's scope has ended. Opened from the
                // lists, the manual gives way to them on the next frame.
                manualView.reset();
                if (openedForManual && menu.showFront) menu.showFront(FrontId::Intro);
            }
            return;
        }
        bool open = true;
        {
            Dialog dialog(painter, "Learn###learn", DialogSize::Standard, kColumnWidth);
            open = learnView.draw(dialog.painter, dialog, host);
        }
        if (!open && menu.showFront) menu.showFront(FrontId::Intro);
    }

    std::string const madeWith;

private:
    void openManual(std::string const& target) {
        // A link followed inside the manual also comes here, while manualView is drawing;
        // emplacing again would destroy the view in the middle of its own draw().
        if (!manualView) manualView.emplace();
        manualView->open(target);
    }

    LearnView learnView;
    std::optional<ManualView> manualView;
    bool openedForManual = false;
    game::Rules const* scenarioRules = nullptr;  // identity only
    std::vector<LearnHost::Scenario> scenarios;
    std::map<std::string, std::string> startFailures;  // by scenario key
};

}  // namespace

std::unique_ptr<FrontScreen> makeLearnFrontScreen(std::string_view argument) {
    return std::make_unique<LearnFrontScreen>(argument);
}

std::optional<std::string> learnFrontText(FrontScreen const* screen) {
    // The cast yields null for a null screen too, so both cases return no text.
    auto const* learn = dynamic_cast<LearnFrontScreen const*>(screen);
    if (learn == nullptr) return std::nullopt;
    return learn->madeWith;
}

}  // namespace vastrel::client::classic
