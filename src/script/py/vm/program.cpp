// Running a whole program in a fresh interpreter.
#include "script/py/vm/program.h"

#include "script/py/vm/exceptions.h"

#include <fstream>
#include <iterator>
#include <memory>

namespace vastrel::script::py {

// With the folder "lib", the name "a.b" is tried as lib/a/b.py and then as lib/a/b/__init__.py.
// Both outputs are written only once a file has opened, so a false return leaves them as they
// were.
bool FolderFinder::find(std::string_view name, std::string& source, std::string& fileName) {
    if (folder_.empty() || name.empty()) return false;
    std::string relative(name);
    for (char& c : relative)
        if (c == '.') c = '/';
    // A module file first, then a package's __init__.py, as CPython looks.
    std::string path = folder_ + "/" + relative + ".py";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        path = folder_ + "/" + relative + "/__init__.py";
        in.open(path, std::ios::binary);
        if (!in) return false;
    }
    source.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // importModule reads the ending of this name to tell a package from a plain module.
    fileName = path;
    return true;
}

ProgramResult runProgram(std::string_view source, std::string_view fileName, ProgramOptions const& options) {
    ProgramResult result;
    // Left uninitialised: the heap clears what it hands out, and zeroing a
    // large block up front would cost more than most programs run.
    std::unique_ptr<std::byte[]> block(new std::byte[options.heapBytes]);
    // The heap works inside the block, so the block is declared first and freed last.
    Heap heap(block.get(), options.heapBytes);
    heap.setStress(options.gcStress || Heap::stressDefault());
    {
        RuntimeOptions runtimeOptions;
        runtimeOptions.maxDepth = options.maxDepth;
        // The inner scope ends the runtime before the heap, which the runtime's destructor still
        // touches.
        Runtime rt(heap, runtimeOptions);
        rt.setStack(VASTREL_PY_STACK_HERE(), options.cStackBytes);
        if (!rt.startUp()) return result;
        result.started = true;
        FolderFinder finder(options.folder);
        rt.setFinder(options.finder != nullptr ? options.finder : &finder);
        rt.setOutput([&result](std::string_view bytes) { result.output += bytes; });
        rt.resetForCall();
        // Set after startUp, so that building the builtins is not charged to the program.
        rt.budget().remaining = options.budget;
        Word module = rt.runSource(source, "__main__", fileName);
        result.budgetUsed = options.budget - rt.budget().remaining;
        // Lifted once budgetUsed is taken, so that a program which spent its whole budget can
        // still have its traceback written.
        rt.budget().remaining = kUnmetered;
        result.ok = !module.isEmpty();
        if (!result.ok) {
            RootedWord exception(heap, rt.takePending());
            if (!formatTraceback(rt, exception.get(), result.traceback))
                result.traceback = "(the traceback could not be written)\n";
            if (!exceptionLastLine(rt, exception.get(), result.lastLine))
                result.lastLine = "(the message could not be written)";
        }
    }
    return result;
}

}  // namespace vastrel::script::py
