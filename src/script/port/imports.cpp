// Imports through the callbacks and the compiled-code cache. Modules are
// read only through the callbacks, never from the file system.
#include "script/port/state.h"

#include "script/py/vm/exceptions.h"
#include "script/py/vm/exceptions_more.h"
#include "script/py/compiler/module_code.h"
#include "script/py/objects/tuple.h"

#include <vector>

namespace vastrel::script::port {

using detail::state;

namespace {

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The path is copied because the callback takes a null-terminated string, which a string_view need
// not be. Without a source callback `length` is left as it was, so callers start it at 0. The
// returned bytes are not owned here and never freed.
char const* sourceOf(std::string_view path, std::size_t& length) {
    Callbacks const& c = state().callbacks;
    if (c.source == nullptr) return nullptr;
    std::string const key(path);
    length = 0;
    return c.source(c.userData, key.c_str(), &length);
}

void raiseMissing() {
    py::Runtime& rt = runtime();
    Word const text = rt.newString("No such file or directory");
    if (text.isEmpty()) return;
    // Making the tuple may run the collector, and a word held only in a local is no root, so the
    // text is rooted first and read back through the handle. The tuple is rooted likewise before
    // the exception is made from it.
    py::RootedWord keepText(rt.heap(), text);
    py::Tuple* args = py::newTuple(rt.heap(), 2);
    if (args == nullptr) {
        (void)rt.raiseNoMemory();
        return;
    }
    args->items()[0] = Word::smallInt(2);
    args->items()[1] = keepText.get();
    py::RootedWord keepArgs(rt.heap(), Word::object(&args->header));
    py::ExceptionObject* e = py::newExceptionObject(rt, &py::osErrorType, keepArgs.get());
    if (e == nullptr) {
        (void)rt.raiseNoMemory();
        return;
    }
    (void)rt.raiseException(Word::object(&e->header));
}

}  // namespace

ImportStat importStat(std::string_view path) {
    // Precompiled modules are never read, from anywhere.
    if (endsWith(path, ".mpy")) return ImportStat::None;
    // The suffix decides which callback is asked: "a/b.py" goes to `source`, "a/b" to `isPackage`.
    // A file exists when the pointer is not null, so an empty module with a non-null pointer still
    // counts as a file.
    if (endsWith(path, ".py")) {
        std::size_t length = 0;
        return sourceOf(path, length) != nullptr ? ImportStat::File : ImportStat::None;
    }
    Callbacks const& c = state().callbacks;
    if (c.isPackage == nullptr) return ImportStat::None;
    std::string const key(path);
    return c.isPackage(c.userData, key.c_str()) ? ImportStat::Folder : ImportStat::None;
}

bool openSource(std::string_view path, std::string& text) {
    std::size_t length = 0;
    char const* bytes = sourceOf(path, length);
    if (bytes == nullptr) {
        raiseMissing();
        return false;
    }
    // The bytes are copied, so `text` does not depend on how long the callback keeps its buffer.
    text.assign(bytes, length);
    return true;
}

py::ModuleFinder::Load loadCompiled(std::string_view path, py::Rooted<py::Code>& code) {
    using Load = py::ModuleFinder::Load;
    Callbacks const& c = state().callbacks;
    py::Runtime& rt = runtime();
    std::size_t sourceLength = 0;
    char const* source = sourceOf(path, sourceLength);
    // The source is asked for before the cache, so cached code is not used for a path whose source
    // is gone.
    if (source == nullptr) return Load::Declined;
    std::string const key(path);
    // Compiling and loading run on budgets of their own, and every exit after the first change
    // puts this value back: a script with 500 steps left still has 500 after the import.
    std::int64_t const saved = rt.budget().remaining;

    std::uint8_t const* bytes = nullptr;
    std::size_t length = 0;
    if (c.cachedCode != nullptr) bytes = c.cachedCode(c.userData, key.c_str(), &length);
    if (bytes == nullptr) {
        // Declined on every failure: the loader then compiles the source
        // itself and reports a syntax error with its usual text.
        if (c.storeCode == nullptr) return Load::Declined;
        rt.budget().remaining = compileBudget;
        std::vector<std::uint8_t> compiled;
        py::SyntaxIssue issue;
        bool const ok = py::compileModuleBytes(rt.heap(), rt.interns(), rt.budget(),
                                               std::string_view(source, sourceLength), path, compiled, issue);
        // Whatever the compiler raised is dropped, since Declined has to leave nothing pending for
        // the loader that tries next.
        rt.clearPending();
        // `compiled` dies with this block, so `bytes` must point at the copy that storeCode keeps,
        // not at the vector. It stays null when compiling or storing failed, and both end in
        // Declined.
        if (ok) bytes = c.storeCode(c.userData, key.c_str(), compiled.data(), compiled.size(), &length);
        if (bytes == nullptr) {
            rt.budget().remaining = saved;
            return Load::Declined;
        }
    }

    // Loading is not metered, so a script with little budget left cannot fail here for want of it.
    rt.budget().remaining = unmetered;
    std::string message;
    py::CodeFormatOutcome const outcome =
        py::loadModuleCode(rt.heap(), rt.interns(), rt.budget(), std::span(bytes, length), code, message);
    rt.budget().remaining = saved;
    if (outcome == py::CodeFormatOutcome::Ok) return Load::Loaded;
    // An exception that the load itself raised is kept; one is made from the outcome only when
    // nothing is pending.
    if (!rt.hasPending()) {
        if (outcome == py::CodeFormatOutcome::NoMemory)
            (void)rt.raiseNoMemory();
        else
            (void)rt.raiseFormat(&py::importErrorType, "bad compiled code for '{}': {}", path, message);
    }
    return Load::Failed;
}

namespace detail {

bool CallbackFinder::find(std::string_view name, std::string& source, std::string& fileName) {
    if (name.empty()) return false;
    std::string relative(name);
    for (char& ch : relative)
        if (ch == '.') ch = '/';
    // "a.b" becomes "a/b" and then "a/b.py". The file is tried first, so it wins over a package
    // folder of the same name.
    std::string const file = relative + ".py";
    std::size_t length = 0;
    if (importStat(file) == ImportStat::File) {
        char const* text = sourceOf(file, length);
        source.assign(text, length);
        fileName = file;
        return true;
    }
    if (importStat(relative) != ImportStat::Folder) return false;
    std::string const init = relative + "/__init__.py";
    if (char const* text = sourceOf(init, length); text != nullptr) {
        source.assign(text, length);
        fileName = init;
    } else {
        // A folder without an __init__ is a package with an empty body.
        source.clear();
        // The name is then the bare folder, such as "a/b", with no ".py" at its end.
        fileName = relative;
    }
    return true;
}

py::ModuleFinder::Load CallbackFinder::loadCompiled(py::Runtime&, std::string_view fileName,
                                                    py::Rooted<py::Code>& code) {
    return port::loadCompiled(fileName, code);
}

}  // namespace detail
}  // namespace vastrel::script::port
