// Runs a program in an interpreter made as the engine makes one.
#include "program_runner.h"

#include "script/interpreter.h"
#include "script/interpreter_state.h"
#include "script/module_names.h"
#include "script/port/port.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace vastrel::script::pyrun {

namespace {

namespace fs = std::filesystem;

// Adds every .py file under `folder`, walking only into folders that could
// be packages (so a temporary folder's unrelated trees are left alone).
void addFolder(Interpreter& interpreter, fs::path const& folder, std::string const& prefix, int depth,
               RunResult& result) {
    if (depth > 8) return;
    std::error_code error;
    for (fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end; it.increment(error)) {
        std::string const name = it->path().filename().string();
        if (it->is_directory(error)) {
            if (isPythonName(name)) addFolder(interpreter, it->path(), prefix + name + "/", depth + 1, result);
            continue;
        }
        if (!name.ends_with(".py") || !it->is_regular_file(error)) continue;
        std::ifstream in(it->path(), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto added = interpreter.addModule(prefix + name, std::move(text));
        if (!added.ok()) result.refused.push_back(added.error().message);
    }
}

struct MainJob {
    detail::InterpreterState* state;
    std::string_view source;
    std::string_view fileName;
};

void runMain(void* argument) {
    auto* job = static_cast<MainJob*>(argument);
    if (!detail::registerEngineFunctions(*job->state)) return;
    (void)port::runtime().runSource(job->source, "__main__", job->fileName);
}

void appendTo(void* argument, char const* bytes, std::size_t length) {
    static_cast<std::string*>(argument)->append(bytes, length);
}

}  // namespace

RunResult runProgramFile(std::string_view source, std::string_view fileName, RunOptions const& options) {
    RunResult result;
    Interpreter::Options made;
    made.heapBytes = options.heapBytes;
    made.budget = options.budget;
    made.maxCallDepth = options.maxDepth;
    made.cStackBytes = options.cStackBytes;
    made.maxOutputBytes = std::uint64_t{1} << 40;
    auto created = Interpreter::create(made);
    if (!created.ok()) {
        result.startError = created.error().text();
        return result;
    }
    result.started = true;
    Interpreter& interpreter = created.value();
    if (!options.folder.empty()) addFolder(interpreter, options.folder, "", 0, result);

    MainJob job{interpreter.state(), source, fileName};
    port::setStack(__builtin_frame_address(0), options.cStackBytes);
    port::resetForCall();
    port::setBudget(options.budget);
    port::Word exception;
    int const failed = port::protectedCall(runMain, &job, exception);
    result.budgetUsed = options.budget - port::budget();
    port::setBudget(port::unmetered);
    result.ok = failed == 0;
    if (!result.ok) {
        port::writeTraceback(exception, appendTo, &result.traceback);
        std::string_view lines = result.traceback;
        while (lines.ends_with('\n')) lines.remove_suffix(1);
        std::size_t const cut = lines.rfind('\n');
        result.lastLine = std::string(cut == std::string_view::npos ? lines : lines.substr(cut + 1));
    }
    result.output = interpreter.output();
    return result;
}

}  // namespace vastrel::script::pyrun
