// The runtime: start-up, raising, the C stack check, calls, modules and
// imports. The machine itself lies in vm.cpp.
#include "script/py/vm/runtime.h"

#include "script/py/objects/arrays.h"
#include "script/py/syntax/ast.h"
#include "script/py/vm/builtins_min.h"
#include "script/py/vm/class_object.h"
#include "script/py/compiler/compiler.h"
#include "script/py/objects/dict.h"
#include "script/py/vm/exceptions.h"
#include "script/py/modules/library_modules.h"
#include "script/py/objects/list.h"
#include "script/py/modules/math_module.h"
#include "script/py/modules/regex_module.h"
#include "script/py/vm/ops.h"
#include "script/py/syntax/parser.h"
#include "script/py/objects/tuple.h"
#include "script/py/vm/vm_objects.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace vastrel::script::py {
namespace {

// The stack comes from calloc, so its unique_ptr needs this deleter; the default one would call
// delete[] on it.
void freeStack(Word* words) { std::free(words); }

// Room in the BudgetExceeded instance's traceback, in frames.
constexpr std::uint64_t kBudgetTracebackFrames = 256;

}  // namespace

Runtime::Runtime(Heap& heap, RuntimeOptions const& options)
    : heap_(heap),
      options_(options),
      interns_(heap),
      rootRange_(heap, roots_, kRootCount),
      // calloc leaves untouched pages unmapped, so a large stack costs only
      // what the frames use.
      stack_(static_cast<Word*>(std::calloc(options.stackWords, sizeof(Word))), freeStack),
      stackRange_(heap) {
    for (Word& w : roots_) w = Word();
    // "Nothing is being handled" is None here, not the empty word: raiseException tests for None
    // before it links a context.
    roots_[kHandled] = Word::none();
    heap_.setKeyHooks(&runtimeKeyHooks, this);
    heap_.setBudget(&budget_);
}

// The heap belongs to the caller and outlives the runtime, so the pointers to this object and to
// its budget must be taken back.
Runtime::~Runtime() {
    heap_.setKeyHooks(nullptr, nullptr);
    heap_.setBudget(nullptr);
}

// A direct-mapped cache in front of resolveNativeMethod. Only pairs that matched are stored, so a
// wrong pair is looked up in full each time, and two pairs that share a slot simply replace each
// other.
bool Runtime::isNativeMethodOf(Type const* type, NativeFunction const* function) noexcept {
    auto const key = reinterpret_cast<std::uintptr_t>(type) ^ (reinterpret_cast<std::uintptr_t>(function) >> 4);
    // The mask works because the size is a power of two. A key of 0x12345 is folded with 0x91 to
    // 0x123D4, which picks slot 0xD4, or 212.
    NativeMethodEntry& entry = nativeMethodPairs_[(key ^ (key >> 9)) & (kNativeMethodCacheSize - 1)];
    if (entry.type == type && entry.function == function) return true;
    if (resolveNativeMethod(type, function->name) != function) return false;
    entry.type = type;
    entry.function = function;
    return true;
}

// Containers are compared by identity, so equal but distinct lists do not count as recursion.
// leaveRepr pops the last entry, so marks must be released in reverse order and only by a caller
// that got true; ReprGuard sees to both.
bool Runtime::enterRepr(Word container) {
    Object const* object = container.asObject();
    for (Object const* active : reprActive_)
        if (active == object) return false;
    reprActive_.push_back(object);
    return true;
}

bool Runtime::roomFor(std::uint64_t bytes) {
    if (bytes <= heap_.freeBytes()) return true;
    // A request above the whole capacity fails without a collection, since none could help. That
    // test also comes before the cast, so the size cannot be cut short by it. Free room is
    // measured again afterwards.
    if (bytes <= heap_.capacity() && heap_.collectForRoom(static_cast<std::size_t>(bytes)) && bytes <= heap_.freeBytes())
        return true;
    raiseNoMemory();
    return false;
}

// Each object is put in a root as soon as it is made, because the next allocation may collect. The
// order matters too: the MemoryError instance must be in place before internString, which reports
// a full heap through it.
bool Runtime::startUp() {
    if (stack_ == nullptr) return false;
    Table* builtins = newTable(heap_, &dictType);
    if (builtins == nullptr) return false;
    setRoot(kBuiltins, Word::object(&builtins->header));
    Table* modules = newTable(heap_, &dictType);
    if (modules == nullptr) return false;
    setRoot(kModules, Word::object(&modules->header));

    // Raising either of these must not need the heap: one allocates nothing
    // by design, the other reports that nothing can be allocated.
    ExceptionObject* memory = newExceptionObject(*this, &memoryErrorType, emptyTuple());
    if (memory == nullptr) return false;
    setRoot(kMemoryInstance, Word::object(&memory->header));
    Word message = internString("the script used up its budget of bytecodes");
    if (message.isEmpty()) return false;
    RootedWord keepMessage(heap_, message);
    Tuple* args = newTuple(heap_, 1);
    if (args == nullptr) return false;
    args->items()[0] = keepMessage.get();
    RootedWord keepArgs(heap_, Word::object(&args->header));
    ExceptionObject* budget = newExceptionObject(*this, &budgetExceededType, keepArgs.get());
    if (budget == nullptr) return false;
    setRoot(kBudgetInstance, Word::object(&budget->header));
    // Two words for each of the 256 frames, 512 in all, taken now so that recording them later
    // needs no allocation.
    WordArray* traceback = newWordArray(heap_, 2 * kBudgetTracebackFrames);
    if (traceback == nullptr) return false;
    budget = asException(root(kBudgetInstance));
    budget->traceback = Word::object(&traceback->header);
    budget->growable = 0;

    if (!installBuiltins(*this, root(kBuiltins))) {
        // The caller learns of the failure from the false alone, so no exception is left pending.
        clearPending();
        return false;
    }
    return true;
}

// Once the root is cleared nothing here keeps the exception alive; a caller that goes on to
// allocate must root the result first.
Word Runtime::takePending() noexcept {
    Word const w = root(kPending);
    setRoot(kPending, Word());
    return w;
}

Word Runtime::raiseException(Word exception) noexcept {
    // An exception raised while another is handled remembers it.
    Word const handling = root(kHandled);
    // The shared budget instance never gets a context, an exception never becomes its own, and one
    // that already has a context keeps it. Raising a ValueError while a KeyError is handled sets
    // the KeyError as its context.
    if (exception != root(kBudgetInstance) && !handling.isNone() && handling != exception && isException(handling)) {
        ExceptionObject* e = asException(exception);
        if (e->context.isNone()) e->context = handling;
    }
    setRoot(kPending, exception);
    return Word();
}

// Text, tuple and exception are three allocations, each rooted before the next. If one fails, the
// exception left pending is the one for that failure, not the requested type. newString may itself
// come back here for bad UTF-8, but with a fixed ASCII message, so this goes no deeper.
Word Runtime::raise(Type const* type, std::string_view message) {
    Word text = newString(message);
    if (text.isEmpty()) return Word();
    RootedWord keep(heap_, text);
    Tuple* args = newTuple(heap_, 1);
    if (args == nullptr) return raiseNoMemory();
    args->items()[0] = keep.get();
    RootedWord keepArgs(heap_, Word::object(&args->header));
    ExceptionObject* e = newExceptionObject(*this, type, keepArgs.get());
    if (e == nullptr) return raiseNoMemory();
    return raiseException(Word::object(&e->header));
}

// Sets the root directly instead of going through raiseException, so the shared instance gets no
// context and nothing is allocated.
Word Runtime::raiseNoMemory() noexcept {
    setRoot(kPending, root(kMemoryInstance));
    return Word();
}

Word Runtime::raiseBudgetExceeded() noexcept {
    setRoot(kPending, root(kBudgetInstance));
    return Word();
}

Word Runtime::raiseRecursionError() { return raise(&recursionErrorType, "maximum recursion depth exceeded"); }

// The stack grows downwards, so the use is the top minus this function's frame address. With 4 MiB
// allowed (4194304 bytes), the check passes up to 4190208 bytes used. Without a call to setStack
// the top is 0 and the check is off.
bool Runtime::checkCStack() {
    if (stackTop_ == 0) return true;
    auto const here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    std::size_t const used = here < stackTop_ ? stackTop_ - here : 0;
    if (used + 4096 <= stackBytes_) return true;
    raiseRecursionError();
    return false;
}

void Runtime::resetForCall() noexcept {
    depth_ = 0;
    setRoot(kHandled, Word::none());
    Word const budget = root(kBudgetInstance);
    // The instance is shared by all calls, so frames recorded by an earlier one would show up in
    // the next traceback. Only the count is reset; the array stays. The root is empty until
    // startUp has made the instance.
    if (!budget.isEmpty()) asException(budget)->tracebackCount = 0;
}

Word Runtime::newString(std::string_view bytes) {
    StrOutcome outcome{};
    Str* s = newStr(heap_, bytes, outcome);
    if (s == nullptr) {
        if (outcome == StrOutcome::BadUtf8) return raise(&valueErrorType, "text is not valid UTF-8");
        return raiseNoMemory();
    }
    return Word::object(&s->header);
}

Word Runtime::internString(std::string_view bytes) {
    StrOutcome outcome{};
    Str* s = interns_.internText(bytes, outcome);
    if (s == nullptr) {
        if (outcome == StrOutcome::BadUtf8) return raise(&valueErrorType, "text is not valid UTF-8");
        return raiseNoMemory();
    }
    return Word::object(&s->header);
}

Word Runtime::call(Word callable, std::span<Word const> arguments, Word keywordNames) {
    if (!checkCStack()) return Word();
    if (isFunction(callable)) {
        // The frame is marked as the entry, so runFrames returns here when it ends instead of
        // carrying on with the frames beneath it.
        if (!pushFunctionFrame(callable, arguments.data(), arguments.size(), keywordNames, true)) return Word();
        // A generator function has pushed no frame, so runFrames must not be reached: it would run
        // whatever frame was on top before.
        if (Word made = takeMadeGenerator(); !made.isEmpty()) return made;
        return runFrames();
    }
    if (!callable.isObject())
        return raiseFormat(&typeErrorType, "'{}' object is not callable", typeName(callable));
    Type const* type = callable.asObject()->type;
    if (type == &nativeFunctionType)
        return as<NativeFunction>(callable.asObject())->call(*this, Word(), arguments, keywordNames);
    if (type == &boundNativeType) {
        BoundNative const* bound = as<BoundNative>(callable.asObject());
        return bound->function->call(*this, bound->self, arguments, keywordNames);
    }
    if (type == &methodType) {
        // The method holds the function and the instance; the caller holds
        // the method.
        std::vector<Word> all;
        // The instance goes in front of the arguments: a method of x called with (1, 2) calls its
        // function with (x, 1, 2).
        all.reserve(arguments.size() + 1);
        all.push_back(asMethod(callable)->self);
        all.insert(all.end(), arguments.begin(), arguments.end());
        return call(asMethod(callable)->function, all, keywordNames);
    }
    if (type == &typeType) {
        // Both kinds of type object have typeType as their type, so this test has to choose
        // between callClass and callType.
        if (isClass(callable)) return callClass(*this, callable, arguments, keywordNames);
        return callType(*this, asTypeObject(callable), arguments, keywordNames);
    }
    if (type->slots.call != nullptr) return type->slots.call(*this, callable, arguments, keywordNames);
    return raiseFormat(&typeErrorType, "'{}' object is not callable", type->name);
}

Word Runtime::runClassBody(Word body, Word ns) {
    if (!checkCStack()) return Word();
    RootedWord keep(heap_, ns);
    if (!pushFunctionFrame(body, nullptr, 0, Word(), true)) return Word();
    // Stored after the push, because the slot exists only once the frame does; until then the root
    // above keeps the namespace alive.
    stack_[frames_.back().base + frame_slot::kLocals] = keep.get();
    return runFrames();
}

Word Runtime::runModule(Code* code, std::string_view name, std::string_view fileName, std::string_view packagePath) {
    Rooted<Code> keepCode(heap_, code);
    RootedWord nameWord(heap_, internString(name));
    if (nameWord.get().isEmpty()) return Word();
    Table* dict = newTable(heap_, &dictType);
    if (dict == nullptr) return raiseNoMemory();
    RootedWord globals(heap_, Word::object(&dict->header));
    auto* module = heap_.make<Module>(&moduleType);
    if (module == nullptr) return raiseNoMemory();
    module->name = nameWord.get();
    module->dict = globals.get();
    RootedWord moduleWord(heap_, Word::object(&module->header));

    // The value is rooted before the key is interned, since interning may allocate and the caller
    // may hold the value nowhere else.
    auto setGlobal = [&](std::string_view key, Word value) {
        RootedWord keep(heap_, value);
        Word k = internString(key);
        return !k.isEmpty() && setItem(*this, globals.get(), k, keep.get());
    };
    Word file = newString(fileName);
    if (file.isEmpty() || !setGlobal("__file__", file) || !setGlobal("__name__", nameWord.get()) ||
        !setGlobal("__builtins__", builtins()))
        return Word();
    if (!packagePath.empty()) {
        RootedWord folder(heap_, newString(packagePath));
        if (folder.get().isEmpty()) return Word();
        List* path = newList(heap_, 1);
        if (path == nullptr) return raiseNoMemory();
        path->items()[0] = folder.get();
        if (!setGlobal("__path__", Word::object(&path->header))) return Word();
    }
    // This must come before the body runs, because importModule looks here first. If a imports b
    // and b imports a, b gets the unfinished a instead of starting it a second time.
    if (!setItem(*this, modules(), nameWord.get(), moduleWord.get())) return Word();
    // Partly made while its body runs: what a circular import finds.
    initializing_.push_back(moduleWord.get().asObject());
    // Each step runs only if the one before it succeeded, and each that fails leaves its exception
    // pending for the block below.
    bool const ran = checkCStack() && pushModuleFrame(keepCode.get(), globals.get(), true) && !runFrames().isEmpty();
    initializing_.erase(std::find(initializing_.begin(), initializing_.end(), moduleWord.get().asObject()));
    if (!ran) {
        // A module that failed is forgotten, so that importing it again
        // tries again.
        RootedWord exception(heap_, takePending());
        Word ignored;
        (void)tableRemove(heap_, budget_, modules(), nameWord.get(), ignored);
        // The exception was set aside while the entry was removed. It goes back by setRoot, not
        // raiseException, so its context stays as it was.
        setRoot(kPending, exception.get());
        return Word();
    }
    return moduleWord.get();
}

Word Runtime::runSource(std::string_view source, std::string_view name, std::string_view fileName,
                        std::string_view packagePath) {
    SyntaxIssue issue;
    // Declared outside the block so that the code outlives the arena: the syntax tree is released
    // before the module's body starts to run.
    Rooted<Code> code(heap_);
    {
        AstArena arena(heap_);
        Node* tree = parse(arena, source, ParseOptions{fileName}, issue);
        if (tree == nullptr ||
            !compileModule(heap_, interns_, budget_, tree, CompileOptions{fileName}, code, issue)) {
            // Running out of memory is kept apart from a syntax error, as raise would need the
            // heap for its message.
            if (issue.kind == SyntaxErrorKind::Memory) return raiseNoMemory();
            return raise(&syntaxErrorType,
                         fmt::format("{} ({}, line {})", issue.message, issue.fileName.empty() ? fileName : issue.fileName,
                                     issue.line));
        }
    }
    return runModule(code.get(), name, fileName, packagePath);
}

// Loaded modules are tried first, then the parent is imported, then the native, library and regex
// makers are asked, and last the finder. A native name therefore wins over a file of the same
// name.
Word Runtime::importModule(std::string_view name) {
    Word key = internString(name);
    if (key.isEmpty()) return Word();
    Word found;
    if (tableGet(heap_, budget_, modules(), key, found) == TableOutcome::Ok) {
        // None in sys.modules is how a program blocks a module: the import
        // fails rather than handing out None.
        if (found.isNone())
            return raiseFormat(&moduleNotFoundErrorType, "import of {} halted; None in sys.modules", name);
        return found;
    }
    // A dotted name needs its parent first, and becomes its attribute.
    RootedWord parent(heap_, Word());
    std::size_t const dot = name.rfind('.');
    if (dot != std::string_view::npos) {
        // The call repeats for each level: "a.b.c" imports "a.b", which imports "a". A failure
        // anywhere ends the whole import with that exception.
        parent.set(importModule(name.substr(0, dot)));
        if (parent.get().isEmpty()) return Word();
        // Only a package has submodules.
        Word path;
        Word const pathKey = internString("__path__");
        if (pathKey.isEmpty()) return Word();
        if (!isModule(parent.get()) ||
            tableGet(heap_, budget_, asModule(parent.get())->dict, pathKey, path) != TableOutcome::Ok)
            return raiseFormat(&moduleNotFoundErrorType, "No module named '{}'; '{}' is not a package", name,
                               name.substr(0, dot));
    }
    bool nativeFailed = false;
    // An empty word alone means the maker does not know the name and the search goes on; with
    // nativeFailed set, the exception is pending and the search must stop.
    if (Word native = makeNativeModule(*this, name, nativeFailed); !native.isEmpty() || nativeFailed) return native;
    if (Word native = makeLibraryModule(*this, name, nativeFailed); !native.isEmpty() || nativeFailed) return native;
    if (Word native = makeRegexModule(*this, name, nativeFailed); !native.isEmpty() || nativeFailed) return native;
    std::string source;
    std::string fileName;
    if (finder_ == nullptr || !finder_->find(name, source, fileName))
        return raiseFormat(&moduleNotFoundErrorType, "No module named '{}'", name);
    Rooted<Code> compiled(heap_);
    ModuleFinder::Load const load = finder_->loadCompiled(*this, fileName, compiled);
    if (load == ModuleFinder::Load::Failed) return Word();
    // A package's file is its folder's __init__.py, or the folder itself
    // when it has none.
    std::string_view packagePath;
    if (fileName.ends_with("/__init__.py"))
        packagePath = std::string_view(fileName).substr(0, fileName.size() - 12);
    else if (!fileName.ends_with(".py"))
        packagePath = fileName;
    RootedWord module(heap_, load == ModuleFinder::Load::Loaded
                                 ? runModule(compiled.get(), name, fileName, packagePath)
                                 : runSource(source, name, fileName, packagePath));
    if (module.get().isEmpty()) return Word();
    if (!parent.get().isEmpty()) {
        // A parent is set only when the name has a dot, so dot is a real position here: for "a.b"
        // it is 1, and the attribute is "b". The parent gets it only after the submodule's body
        // has succeeded.
        Word attribute = internString(name.substr(dot + 1));
        if (attribute.isEmpty() || !setAttribute(*this, parent.get(), attribute, module.get())) return Word();
    }
    return module.get();
}

}  // namespace vastrel::script::py
