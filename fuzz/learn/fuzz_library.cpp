// Any set of learning files loads into a library whose links can be checked
// and whose manual can be searched without a crash; every snippet is UTF-8
// when its page is. Every lesson loaded is audited, fingerprinted and played
// over a small game, its shown step always one of its steps. The input is
// split into files at lines "@@ <name>"; its first line is also the search
// query.
#include "core/utf8.h"
#include "game/rules/rules.h"
#include "learn/lesson_audit.h"
#include "learn/lesson_progress.h"
#include "learn/library.h"
#include "learn/manual_search.h"
#include "learn/step_windows.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace {

using vastrel::game::EmpireId;

// Built on the first call and never deleted, so the reference stays good for every later input and
// no destructor runs at exit. The ruleset is empty, so lessons are played without any data-set
// records.
vastrel::game::Rules const& rules() {
    static vastrel::game::Rules const* const made =
        new vastrel::game::Rules(vastrel::ruleset::Ruleset{}, std::filesystem::path{});
    return *made;
}

// Two empires that have met, a system of three planets and a colony each.
vastrel::game::GameState smallGame() {
    // Returned by value, so each lesson played gets a state of its own whose turn it can move on.
    vastrel::game::GameState state;
    state.turn = 3;
    vastrel::game::System system;
    system.id = vastrel::game::SystemId{0};
    system.name = "Home";
    state.galaxy.systems.edit().push_back(system);
    for (int i = 0; i < 3; ++i) {
        vastrel::game::Object planet;
        planet.kind = vastrel::game::kObjectPlanet;
        planet.sector = vastrel::game::Sector{static_cast<std::uint8_t>(i), 1};
        state.addObject(planet, vastrel::game::SystemId{0});
    }
    for (int id = 0; id < 2; ++id) {
        vastrel::game::Empire empire;
        empire.id = EmpireId(id);
        empire.relations.resize(2);
        // 1 - id is the other empire: empire 0 marks entry 1 and empire 1 marks entry 0. The
        // resize above has to come first, since this writes by index.
        empire.relations[static_cast<std::size_t>(1 - id)].contact = 1;
        state.empires.push_back(empire);
    }
    // Comes before the loop below, which assigns colonies by index instead of appending them.
    state.growObjectLists();
    for (int id = 0; id < 2; ++id) {
        vastrel::game::Colony colony;
        colony.owner = EmpireId(id);
        colony.population.push_back(vastrel::game::PopulationGroup{EmpireId(id), 100});
        state.colonies[static_cast<std::size_t>(id)] = colony;
    }
    return state;
}

// Aborts unless currentStep <= furthestStep < steps and every hint and page index lies inside its
// list. A lesson without steps has no valid index, so both step numbers must then be 0.
void check(vastrel::learn::LessonProgress const& progress) {
    std::size_t const steps = progress.lesson.steps.size();
    if (steps > 0 && (progress.currentStep > progress.furthestStep || progress.furthestStep >= steps)) std::abort();
    if (steps == 0 && (progress.currentStep != 0 || progress.furthestStep != 0)) std::abort();
    for (std::size_t const hint : progress.dueHints) {
        if (hint >= progress.lesson.hints.size()) std::abort();
    }
    for (std::size_t const page : progress.seriesPages()) {
        if (page >= progress.lesson.pages.size()) std::abort();
    }
}

// A few turns of a lesson, the panel's buttons chosen by the fingerprint.
void play(vastrel::learn::Lesson const& lesson) {
    using namespace vastrel::learn;
    for (Step const& step : lesson.steps) {
        if (step.done) (void)auditCondition(*step.done, stepAccess(step));
    }
    StepAccess const none;
    for (Objective const& objective : lesson.objectives) (void)auditCondition(objective.when, none);
    for (Hint const& hint : lesson.hints) (void)auditCondition(hint.when, none);
    if (lesson.failure) (void)auditCondition(lesson.failure->when, none);
    // Used as a repeatable source of choices: the same lesson always presses the same buttons, so
    // a failing input fails again.
    std::uint64_t choices = lessonFingerprint(lesson);
    // Goes one past the last step, up to 7: a lesson of 3 steps is tried at 0, 1, 2 and 3. Neither
    // answer may lie later than the step asked about.
    for (std::size_t i = 0; i <= lesson.steps.size() && i < 8; ++i) {
        if (resumeStep(lesson, i) > i) std::abort();
        for (std::string_view const window : {"communicate", "create-design", "combat-simulator"}) {
            if (windowWorkStart(lesson, i, window) > i) std::abort();
        }
    }

    vastrel::game::GameState state = smallGame();
    LessonProgress progress(lesson, rules(), state, EmpireId(0));
    UiFacts facts;
    facts.openWindows = {"planets", "communicate"};
    facts.selectionKinds = {"planet"};
    check(progress);
    for (int round = 0; round < 12; ++round) {
        if (round % 3 == 0) progress.log.commands.emplace_back(vastrel::game::cmd::Rename{});
        ++facts.selectionSerial;
        // The turn starts at 3, so the updates see 5, 7 and so on up to 27.
        state.turn += 2;
        (void)progress.update(rules(), state, EmpireId(0), facts);
        check(progress);
        // The low three bits choose the button; 5, 6 and 7 fall to the default, so next() takes
        // four of the eight values.
        switch (choices & 7) {
        case 0: (void)progress.next(rules(), state, EmpireId(0)); break;
        case 1: progress.back(); break;
        case 2: progress.skip(rules(), state, EmpireId(0)); break;
        // Shift binds before &, so this is bits 3 and 4, a step from 0 to 3. It may exceed the
        // lesson's last step, and the check below still has to hold.
        case 3: progress.restartFrom(choices >> 3 & 3, rules(), state, EmpireId(0)); break;
        case 4: progress.resumeAt(choices >> 3 & 7, rules(), state, EmpireId(0)); break;
        default: (void)progress.next(rules(), state, EmpireId(0)); break;
        }
        // Rotates right by three bits, so this round's argument bits also choose the next button.
        // With choices 11, this round restarts from step 1 and the next goes back.
        choices = choices >> 3 | choices << 61;
        check(progress);
        (void)progress.canGoOn();
        (void)progress.stepMeasures(rules(), state, EmpireId(0), facts);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vastrel;
    std::string_view text(reinterpret_cast<char const*>(data), size);
    // Taken before the loop below eats the text; without a newline the whole input is the query.
    std::string_view const query = text.substr(0, text.find('\n'));

    learn::MemorySource source("m/");
    std::map<std::string, std::string, std::less<>> texts;
    // Lines before the first "@@ " header belong to this page, so input without headers is one
    // manual page.
    std::string name = "manual/page.md";
    std::string body;
    auto const flush = [&] {
        // The key carries the source's "m/" prefix because the lookup at the end goes by the hit's
        // page file.
        texts["m/" + name] = body;
        source.add(name, body);
        body.clear();
    };
    while (!text.empty()) {
        std::size_t const end = text.find('\n');
        // Keeps the newline, so even a blank line shortens the text and the loop ends.
        std::string_view const line = text.substr(0, end == std::string_view::npos ? text.size() : end + 1);
        text.remove_prefix(line.size());
        if (line.starts_with("@@ ")) {
            // Must run before the name changes, as it stores the body under the old name.
            flush();
            name = std::string(line.substr(3));
            while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
            continue;
        }
        body += line;
    }
    // Stores the last file, which no header follows.
    flush();

    learn::Library library = learn::loadLibrary(source);
    for (learn::Lesson const& lesson : library.tutorials) play(lesson);
    for (learn::Lesson const& lesson : library.trainingGames) play(lesson);
    (void)learn::checkLinks(library);
    for (learn::SearchHit const& hit : learn::searchManual(library, query, 50)) {
        auto const page = texts.find(hit.page->file);
        if (page != texts.end() && core::isValidUtf8(page->second) && !core::isValidUtf8(hit.snippet)) std::abort();
    }
    return 0;
}
