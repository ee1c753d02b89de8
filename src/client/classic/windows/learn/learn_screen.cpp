// The Learn window of a running game: the Learn lists, with a lesson
// started or resumed only after the player agreed to leave the game; the
// classic mode carries the request out after the frame.
#include "client/classic/kit/dialog.h"
#include "client/classic/kit/question.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/windows/learn/learn_windows.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace vastrel::client::classic {
namespace {

constexpr float kColumnWidth = 190;

class LearnScreen final : public Screen {
public:
    explicit LearnScreen(std::string const& page) { view.page = learnPageFromName(page); }

    // Within a frame the host is filled first, the view may then call one of the two callbacks
    // while it draws, and the question is read last. The callbacks only note the lesson in
    // `pending` and ask; nothing reaches `ui` until the answer is yes.
    bool draw(UiContext& ui) override {
        if (ui.learningContent == nullptr) return false;
        LearnHost host = gameHost(ui);
        host.startLesson = [this](learn::LessonKind kind, std::string const& id) {
            pending = Pending{kind, id, false};
            question.ask("Leave this game and start the lesson's game? Anything not saved is lost.", "Start Lesson");
        };
        host.resumeLesson = [this](learn::LessonKind kind, std::string const& id) {
            pending = Pending{kind, id, true};
            question.ask("Leave this game and go on with the lesson where you left it? Anything not saved is lost.",
                         "Resume Lesson");
        };
        // Declared outside the inner scope to carry the view's result past the dialog, which is
        // destroyed at the closing brace, before the question is read below.
        bool open = true;
        {
            Dialog dialog(ui, "Learn###learn", DialogSize::Standard, kColumnWidth);
            open = view.draw(dialog.painter, dialog, host);
        }
        // No answer yet leaves `pending` as it is for a later frame. Both yes and no clear it, so
        // a lesson asked about earlier cannot be taken up by the answer to a later question.
        if (std::optional<bool> const answer = question.answer(ui)) {
            if (*answer && pending) {
                // Start and resume requests hold the same kind and id; only the field of `ui` they
                // are moved into tells them apart.
                LessonRequest request{pending->kind, pending->id};
                if (pending->resume) {
                    ui.lessonResumeRequest = std::move(request);
                } else {
                    ui.lessonStartRequest = std::move(request);
                }
            }
            pending.reset();
        }
        return open;
    }

private:
    struct Pending {
        learn::LessonKind kind = learn::LessonKind::Tutorial;
        std::string id;
        bool resume = false;
    };

    LearnView view;
    std::optional<Pending> pending;
    Question question;
};

}  // namespace

std::unique_ptr<Screen> makeLearnScreen(ScreenId, ScreenArgs args) { return std::make_unique<LearnScreen>(args.text); }

}  // namespace vastrel::client::classic
