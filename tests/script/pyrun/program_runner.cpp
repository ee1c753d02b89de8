// Runs a program in an interpreter made as the engine makes one.
#include "program_runner.h"

#include "script/interpreter.h"
#include "script/module_names.h"
#include "script/package.h"
#include "support/script_modules.h"

#include <pthread.h>

namespace vastrel::script::pyrun {

namespace {

// Two hundred levels of native re-entry (a __repr__ calling repr) take
// about 22 KiB each under the address sanitizer: 32 MiB leaves room for
// any build, and the thread's stack is larger still.
constexpr std::size_t kGoldenCStackBytes = std::size_t{32} << 20;
// It exceeds the C stack limit given to the interpreter by 16 MiB, so that limit is met before the
// real end of the stack.
constexpr std::size_t kGoldenThreadStackBytes = std::size_t{48} << 20;

// The module a file of the folder is imported as ("pkg/mod.py" gives
// "pkg.mod"); empty when it is none.
std::string moduleNameOf(std::string_view fileName) {
    if (!fileName.ends_with(".py")) return {};
    std::string name(fileName.substr(0, fileName.size() - 3));
    std::size_t const slash = name.rfind('/');
    // Only the part after the last slash is kept: "pkg/mod.py" is "pkg/mod" after the cut above
    // and "mod" after this.
    if (slash != std::string::npos) name.erase(0, slash + 1);
    return isPythonName(name) ? name : std::string();
}

}  // namespace

// Fails only when the interpreter itself can't be created. A module that is refused does not stop
// the work: its message goes into `refused`, and the caller decides whether that matters.
core::Result<Interpreter, std::string> makeInterpreter(RunOptions const& options, std::vector<std::string>& refused) {
    using R = core::Result<Interpreter, std::string>;
    Interpreter::Options made;
    made.heapBytes = options.heapBytes;
    made.budget = options.budget;
    made.maxCallDepth = options.maxDepth;
    made.cStackBytes = options.cStackBytes;
    // One TiB, so in practice the output limit doesn't end a run.
    made.maxOutputBytes = std::uint64_t{1} << 40;
    auto created = Interpreter::create(made);
    if (!created.ok()) return R::failure(created.error().text());
    Interpreter interpreter = std::move(created).value();
    // The package first, as the engine adds it; the program's own files after.
    if (auto added = addPackage(interpreter); !added.ok()) refused.push_back(added.error().message);
    // The program's own folder comes before the extra paths, and modules are added in that order.
    std::vector<std::string> folders;
    if (!options.folder.empty()) folders.push_back(options.folder);
    folders.insert(folders.end(), options.paths.begin(), options.paths.end());
    for (std::string const& folder : folders)
        for (vastrel::test::ModuleFileText& file : vastrel::test::folderModuleFiles(folder)) {
            auto added = interpreter.addModule(file.path, std::move(file.text));
            if (!added.ok()) refused.push_back(added.error().message);
        }
    return R::success(std::move(interpreter));
}

RunResult runProgramFile(std::string_view source, std::string_view fileName, RunOptions const& options) {
    RunResult result;
    auto made = makeInterpreter(options, result.refused);
    if (!made.ok()) {
        result.startError = made.error();
        return result;
    }
    result.started = true;
    Interpreter& interpreter = made.value();

    std::string const module = options.asModule ? moduleNameOf(fileName) : std::string();
    if (options.asModule && module.empty()) {
        result.started = false;
        result.startError = "'" + std::string(fileName) + "' is not a module file";
        return result;
    }
    // As a module, the program is run by its name and `source` goes unused; otherwise the text
    // itself is executed.
    core::Result<Interpreter::Nothing, Error> const outcome =
        options.asModule ? interpreter.run(module, -1) : interpreter.exec(source, -1);
    // Read before the outcome is looked at, because a failed run has a cost too and goldenRecord
    // writes it.
    result.budgetUsed = interpreter.budgetUsed();
    result.heapUsed = interpreter.heapUsed();
    result.ok = outcome.ok();
    if (!result.ok) {
        Error const& error = outcome.error();
        result.errorKind = std::string(Error::kindName(error.kind));
        result.errorType = error.type;
        result.errorMessage = error.message;
        // An error without a traceback is given its text and a newline, so lastLine and the golden
        // record still have a line to show.
        result.traceback = error.traceback.empty() ? error.text() + "\n" : error.traceback;
        // The executed text is named "<exec>"; the reader knows it by its file.
        if (!options.asModule) {
            std::string const from = "  File \"<exec>\"";
            std::string const to = "  File \"" + std::string(fileName) + "\"";
            // Only a match at the start of a line is replaced, so the same words in the middle of
            // a printed message stay. The search resumes after the inserted text, so a file name
            // is never searched itself.
            for (std::size_t at = 0; (at = result.traceback.find(from, at)) != std::string::npos; at += to.size())
                if (at == 0 || result.traceback[at - 1] == '\n') result.traceback.replace(at, from.size(), to);
        }
        std::string_view lines = result.traceback;
        while (lines.ends_with('\n')) lines.remove_suffix(1);
        std::size_t const cut = lines.rfind('\n');
        result.lastLine = std::string(cut == std::string_view::npos ? lines : lines.substr(cut + 1));
    }
    result.output = interpreter.output();
    return result;
}

// The output is closed with a newline so that the next part starts on its own line: "hi" with a
// budget of 12 gives "hi\n== budget 12\n". A failed run has its traceback in between.
std::string goldenRecord(RunResult const& result) {
    std::string record = result.output;
    if (!record.empty() && !record.ends_with('\n')) record += '\n';
    if (!result.ok) record += result.traceback;
    record += "== budget " + std::to_string(result.budgetUsed) + "\n";
    return record;
}

// Heap and depth limits decide where a program fails, and so what its record says and costs;
// changing one can invalidate frozen files.
RunOptions goldenOptions(std::string folder) {
    RunOptions options;
    options.heapBytes = std::size_t{4} << 20;
    options.maxDepth = 200;
    options.cStackBytes = kGoldenCStackBytes;
    options.budget = std::int64_t{1} << 40;
    options.folder = std::move(folder);
    return options;
}

// Runs the program on a thread of its own, because the stack of the calling thread may be smaller
// than the C stack limit in the options.
RunResult runGoldenProgram(std::string_view source, std::string_view fileName, RunOptions const& options) {
    struct Job {
        std::string_view source;
        std::string_view fileName;
        RunOptions const* options;
        RunResult result;
    } job{source, fileName, &options, {}};
    // The lambda captures nothing, so it converts to the plain function pointer pthread_create
    // needs; the job travels through the void pointer.
    auto const body = [](void* raw) -> void* {
        auto* j = static_cast<Job*>(raw);
        j->result = runProgramFile(j->source, j->fileName, *j->options);
        return nullptr;
    };
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, kGoldenThreadStackBytes);
    pthread_t thread;
    int const made = pthread_create(&thread, &attributes, body, &job);
    pthread_attr_destroy(&attributes);
    if (made != 0) {
        job.result.startError = "could not start a thread for the golden run";
        return job.result;
    }
    // The thread writes into `job` on this function's stack, so it must have ended before the
    // result is read or the function returns.
    pthread_join(thread, nullptr);
    return job.result;
}

}  // namespace vastrel::script::pyrun
