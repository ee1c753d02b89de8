// The Tutorials and Training pages: the progress line, the list of lessons
// with their done, next and step marks, and the selected lesson's details
// with its kept place, objectives or steps.
#include "client/classic/windows/learn/learn_lists.h"

#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/small_widgets.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/settings/lesson_keeping.h"
#include "client/classic/windows/learn/learn_list_parts.h"
#include "client/classic/windows/learn/learning_content.h"
#include "client/script/ui_items.h"
#include "core/format.h"
#include "learn/library.h"

#include <imgui.h>

#include <cstddef>
#include <vector>

namespace vastrel::client::classic {
namespace {

using namespace learn_lists;

// Hands out a reference into the library, not a copy, so the result is good only while that
// library lives. Any kind other than Tutorial gets the training games.
std::vector<learn::Lesson> const& lessonsOf(learn::Library const& library, learn::LessonKind kind) {
    return kind == learn::LessonKind::Tutorial ? library.tutorials : library.trainingGames;
}

// An empty id, which is how a page's selection starts, matches no lesson unless one has an empty
// id, so the caller then picks a selection itself.
bool hasLesson(std::vector<learn::Lesson> const& lessons, std::string const& id) {
    for (learn::Lesson const& lesson : lessons) {
        if (lesson.id == id) return true;
    }
    return false;
}

// The lesson a page opens on: the tutorial left last while it can still
// resume, else the first not done, else the first.
std::string repairedSelection(learn::Library const& library, learn::LessonKind kind) {
    std::vector<learn::Lesson> const& lessons = lessonsOf(library, kind);
    // For training games this branch yields nothing: keptPlaceOf gives them no kept place, so
    // resumable() is false and the search goes on below.
    if (std::optional<std::string> const last = lastLessonOf(kind)) {
        learn::Lesson const* const lesson = library.findLesson(kind, *last);
        if (lesson != nullptr && keptPlaceOf(*lesson).resumable()) return lesson->id;
    }
    for (learn::Lesson const& lesson : lessons) {
        if (!isLessonDone(kind, lesson.id)) return lesson.id;
    }
    // front() needs a list that is not empty; drawLessons returns before calling this when there
    // are no lessons.
    return lessons.front().id;
}

// Fills the right-hand region for the selected lesson. Training games stop after their objectives;
// tutorials go on to the kept place and the numbered steps.
void lessonDetails(Painter const& painter, learn::Lesson const& lesson) {
    bool const tutorial = lesson.kind == learn::LessonKind::Tutorial;
    painter.heading(lesson.title);
    // IsItemHovered asks about the last item submitted, so this must stay directly after the
    // heading. The origin is passed as an argument to "%s", so percent signs in it are shown as
    // they are.
    if (lesson.origin != "built in" && ImGui::IsItemHovered()) {
        ImGui::SetTooltip("From %s", lesson.origin.c_str());
    }
    if (isLessonDone(lesson.kind, lesson.id)) plainText(tutorial ? "Completed" : "Won", kGreen);
    ImGui::Spacing();
    wrappedText(lesson.summary, kWhite);
    ImGui::Spacing();
    if (lesson.minutes > 0) plainText(core::format("About {} minutes", lesson.minutes), kLabelColor);

    if (!tutorial) {
        plainText("Objectives", kLabelColor);
        for (learn::Objective const& objective : lesson.objectives) {
            bulletLine(objective.byTurn ? core::format("{} (by {})", objective.text, gameDate(*objective.byTurn))
                                        : objective.text);
        }
        return;
    }

    KeptPlace const place = keptPlaceOf(lesson);
    if (place.kept) {
        ImGui::Spacing();
        // Both stored numbers count from zero and are shown from one. With step 4 and value 2 the
        // text says the lesson was left at step 5 and that Resume goes back to step 3; with both
        // at 4 it says Resume goes on from step 5.
        std::uint32_t const left = place.kept->step + 1;
        std::uint32_t const resume = place.kept->value + 1;
        // A reason means the place cannot resume, so it is tested first and the resume step is
        // left out of that text.
        if (place.reason) {
            wrappedText(core::format("You left this lesson at step {}. {}, so it starts again from the first step.",
                                     left, *place.reason),
                        kGreyTextColor);
        } else if (resume == left) {
            wrappedText(core::format("You left this lesson at step {}. Resume goes on from there.", left), kYellow);
        } else {
            wrappedText(core::format("You left this lesson at step {}. Resume goes back to step {}, where the work "
                                     "in its window began: open windows are not kept.",
                                     left, resume),
                        kYellow);
        }
    }
    ImGui::Spacing();
    plainText(core::format("{} steps", lesson.steps.size()), kLabelColor);
    ImGui::Spacing();
    for (std::size_t at = 0; at < lesson.steps.size(); ++at) {
        ImU32 colour = kWhite;
        // The colours follow the step Resume starts from, not the one the player left. With value
        // 2, steps 1 and 2 are grey, step 3 is yellow and the rest stay white. Without a resumable
        // place every step is white, and kept is not read.
        if (place.resumable()) {
            if (at < place.kept->value) colour = kGreyTextColor;
            if (at == place.kept->value) colour = kYellow;
        }
        plainText(core::format("{}. {}", at + 1, lesson.steps[at].title), colour);
    }
}

}  // namespace

// Draws both lesson pages, with the kind choosing the list, the wording and which selection is
// used. The selection is settled first, then the list may change it, and the details come last so
// that they show this frame's choice.
void LearnView::drawLessons(Painter const& painter, LearnHost const& host, learn::LessonKind kind) {
    bool const tutorials = kind == learn::LessonKind::Tutorial;
    // Static because the references below are bound to it when the host has no content; that case
    // then takes the same path as an installed but empty library.
    static learn::Library const kNoLibrary;
    learn::Library const& library = host.content != nullptr ? host.content->library : kNoLibrary;
    std::vector<learn::Lesson> const& lessons = lessonsOf(library, kind);
    if (lessons.empty()) {
        painter.heading(tutorials ? "Tutorials" : "Training");
        wrappedText(tutorials ? "No tutorials are installed yet." : "No training games are installed yet.",
                    kGreyTextColor);
        return;
    }
    std::string& selected = tutorials ? tutorial : training;
    // Checked on every draw, so an id that has left the library is replaced before a row or the
    // details use it. The reference writes straight into the view, which keeps the choice for the
    // next frame.
    if (!hasLesson(lessons, selected)) selected = repairedSelection(library, kind);

    std::size_t done = 0;
    for (learn::Lesson const& lesson : lessons) done += isLessonDone(kind, lesson.id) ? 1 : 0;
    std::string const progress = core::format("{} of {} {}", done, lessons.size(), tutorials ? "done" : "won");
    plainText(progress, kLabelColor);
    script::recordLastItem(progress);

    float const s = painter.uiScale();
    learn::Lesson const* chosen = nullptr;
    if (ImGui::BeginChild("##lessons", ImVec2(250 * s, 0), ImGuiChildFlags_Borders)) {
        bool nextMarked = false;
        for (learn::Lesson const& lesson : lessons) {
            // Each row's Selectable has the same "##row" label, so the lesson id on the ID stack
            // is what keeps the rows apart for ImGui. PopID must be reached on each pass.
            ImGui::PushID(lesson.id.data(), lesson.id.data() + lesson.id.size());
            KeptPlace const place = keptPlaceOf(lesson);
            std::string const minutes = lesson.minutes > 0 ? core::format("About {} minutes", lesson.minutes) : "";
            bool const done = isLessonDone(kind, lesson.id);
            // A training game is won; a tutorial done.
            std::string_view const badge = done ? (tutorials ? "Done" : "Won") : !nextMarked ? "Next" : "";
            ListRow const row =
                listRow(painter, selected == lesson.id, lesson.title, lesson.title, minutes, badge);
            if (row.clicked) {
                selected = lesson.id;
                // Double-clicking resumes when there is a valid place and the host can resume;
                // otherwise it starts the lesson from the host's startLesson. A single click only
                // selects.
                if (row.doubleClicked) {
                    if (place.resumable() && host.resumeLesson) {
                        host.resumeLesson(kind, lesson.id);
                    } else if (host.startLesson) {
                        host.startLesson(kind, lesson.id);
                    }
                }
            }
            if (done) {
                rowBadge(painter, row, false, badge, kGreen, lesson.id);
            } else if (!nextMarked) {
                // Only the first lesson not yet done is marked. With lessons done, open, open, the
                // badges read Done, Next and none.
                rowBadge(painter, row, false, badge, kYellow, lesson.id);
                nextMarked = true;
            }
            // Independent of the badge above: a finished tutorial with a resumable place shows
            // Done on its first line and the step on its second.
            if (place.resumable()) {
                rowBadge(painter, row, true, core::format("Step {}", place.kept->value + 1), kYellow, lesson.id);
            }
            ImGui::PopID();
        }
    }
    // ImGui wants EndChild after BeginChild even when that returned false, so it stands outside
    // the if; the same holds for the details region below.
    ImGui::EndChild();
    // Looked up after the list, so a lesson clicked in this frame already shows its details in
    // this frame.
    chosen = library.findLesson(kind, selected);

    ImGui::SameLine();
    if (ImGui::BeginChild("##lesson", ImVec2(0, 0), ImGuiChildFlags_Borders) && chosen != nullptr) {
        lessonDetails(painter, *chosen);
    }
    ImGui::EndChild();
}

}  // namespace vastrel::client::classic
