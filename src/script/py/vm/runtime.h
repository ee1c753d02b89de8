#pragma once
// The runtime every operation of the interpreter runs in: the heap, the
// intern table, the budget counter, the pending exception, the builtins and
// loaded modules, the call depth and the C stack check, the output sink and
// the module finder, and the virtual machine's stack of frames.
//
// Errors are values: an operation that fails sets the pending exception and
// returns an empty word (or false); the machine then unwinds.

#include "script/py/vm/budget.h"
#include "script/py/vm/frame.h"
#include "script/py/objects/heap.h"
#include "script/py/objects/literal_objects.h"
#include "script/py/objects/object.h"
#include "script/py/objects/rooted.h"
#include "script/py/objects/str_object.h"
#include "script/py/objects/word.h"

#include <fmt/format.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::script::py {

struct Code;
struct Function;
struct NativeFunction;

// The budget that no call can use up.
inline constexpr std::int64_t kUnmetered = std::int64_t{1} << 62;


struct RuntimeOptions {
    // Python frames that may run at once; the next one raises RecursionError.
    std::uint64_t maxDepth = 1000;
    // Words of the machine's stack (frames' variables and value stacks).
    std::size_t stackWords = std::size_t{1} << 20;
};

// Where imports find their source: the text and file name of a module by
// its dotted name, or false when there is none.
class Runtime;

class ModuleFinder {
public:
    virtual ~ModuleFinder() = default;
    [[nodiscard]] virtual bool find(std::string_view name, std::string& source, std::string& fileName) = 0;

    // The compiled code of the module file that find() named, when a cache
    // can give it: Loaded with `code` set; Declined, and the source is
    // compiled as usual; Failed with the exception set.
    enum class Load { Declined, Loaded, Failed };
    [[nodiscard]] virtual Load loadCompiled(Runtime& rt, std::string_view fileName, Rooted<Code>& code) {
        (void)rt, (void)fileName, (void)code;
        return Load::Declined;
    }
};

class Runtime {
public:
    explicit Runtime(Heap& heap, RuntimeOptions const& options = {});
    ~Runtime();
    Runtime(Runtime const&) = delete;
    Runtime& operator=(Runtime const&) = delete;

    // Makes the builtins, the BudgetExceeded instance and the preallocated
    // MemoryError; false when the heap is too small.
    [[nodiscard]] bool startUp();

    [[nodiscard]] Heap& heap() noexcept { return heap_; }
    [[nodiscard]] InternTable& interns() noexcept { return interns_; }
    [[nodiscard]] Budget& budget() noexcept { return budget_; }

    // --- Exceptions -------------------------------------------------------
    [[nodiscard]] bool hasPending() const noexcept { return !root(kPending).isEmpty(); }
    [[nodiscard]] Word pending() const noexcept { return root(kPending); }
    // Returns the pending exception and clears it.
    Word takePending() noexcept;
    void clearPending() noexcept { setRoot(kPending, Word()); }
    // Each returns an empty word, for `return rt.raise...(...)`.
    Word raiseException(Word exception) noexcept;
    Word raise(Type const* type, std::string_view message);
    template <typename... Args>
    Word raiseFormat(Type const* type, fmt::format_string<Args...> format, Args&&... args) {
        return raise(type, fmt::format(format, std::forward<Args>(args)...));
    }
    Word raiseNoMemory() noexcept;
    Word raiseBudgetExceeded() noexcept;
    Word raiseRecursionError();
    // The exception being handled (for a bare raise), or None.
    [[nodiscard]] Word handled() const noexcept { return root(kHandled); }
    void setHandled(Word exception) noexcept { setRoot(kHandled, exception); }
    // Raises the exception again as it is: its context and traceback stay.
    Word reraise(Word exception) noexcept {
        setRoot(kPending, exception);
        return Word();
    }
    [[nodiscard]] Word budgetExceededInstance() const noexcept { return root(kBudgetInstance); }

    // --- The C stack check ------------------------------------------------
    // The top of the C stack and the bytes below it the interpreter may use.
    void setStack(void const* top, std::size_t bytes) noexcept {
        stackTop_ = reinterpret_cast<std::uintptr_t>(top);
        stackBytes_ = bytes;
    }
    // False, with the recursion error raised, when less than 4 KiB of the
    // allowance is left.
    [[nodiscard]] bool checkCStack();

    // --- Depth and budget -------------------------------------------------
    [[nodiscard]] std::uint64_t depth() const noexcept { return depth_; }
    [[nodiscard]] std::uint64_t maxDepth() const noexcept { return options_.maxDepth; }
    void setMaxDepth(std::uint64_t depth) noexcept { options_.maxDepth = depth; }
    // For the port, which writes an exception at depth 0 and then puts the
    // caller's depth back.
    void setDepth(std::uint64_t depth) noexcept { depth_ = depth; }
    // Sets the depth to 0 and empties the BudgetExceeded traceback.
    void resetForCall() noexcept;

    // Whether a result of `bytes` bytes, built outside the heap, could still
    // be kept on it: at most the heap's free room, after a collection for
    // room when that is short. False with MemoryError raised, so that no
    // text larger than the heap is ever built beside it.
    [[nodiscard]] bool roomFor(std::uint64_t bytes);

    // The most decimal digits an int/str conversion takes (0: no limit),
    // as sys.set_int_max_str_digits sets it for this interpreter.
    [[nodiscard]] std::uint64_t maxIntDigits() const noexcept { return maxIntDigits_; }
    void setMaxIntDigits(std::uint64_t digits) noexcept { maxIntDigits_ = digits; }

    // --- Representations being written ------------------------------------
    // A container's repr marks it while its items are written, so that one
    // holding itself writes "[...]" (and the like) where CPython does.
    // False when it is marked already; else it is marked until leaveRepr.
    [[nodiscard]] bool enterRepr(Word container);
    void leaveRepr() noexcept { reprActive_.pop_back(); }

    // --- Values -----------------------------------------------------------
    // A str word of the bytes; empty with the exception set.
    [[nodiscard]] Word newString(std::string_view bytes);
    [[nodiscard]] Word internString(std::string_view bytes);
    [[nodiscard]] Word builtins() const noexcept { return root(kBuiltins); }
    [[nodiscard]] Word modules() const noexcept { return root(kModules); }
    // The patterns ure's module functions compiled, by pattern text (a
    // dict made on first use, or empty).
    [[nodiscard]] Word regexCache() const noexcept { return root(kRegexCache); }
    void setRegexCache(Word cache) noexcept { setRoot(kRegexCache, cache); }

    // --- Calls and modules ------------------------------------------------
    // Calls any callable; native callers re-enter the machine here.
    [[nodiscard]] Word call(Word callable, std::span<Word const> arguments, Word keywordNames = Word());
    // Runs a class body with `ns` as its namespace; what the body returns
    // (the __class__ cell or None), or empty with the exception set.
    [[nodiscard]] Word runClassBody(Word body, Word ns);
    // Runs the code of a module in a fresh module object; the module, or
    // empty with the exception set. A package (`packagePath` not empty, its
    // folder) gets __path__ before its body runs, so that the body may
    // import its own submodules.
    [[nodiscard]] Word runModule(Code* code, std::string_view name, std::string_view fileName,
                                 std::string_view packagePath = {});
    // Compiles and runs module source.
    [[nodiscard]] Word runSource(std::string_view source, std::string_view name, std::string_view fileName,
                                 std::string_view packagePath = {});
    // The module of that dotted name, loaded through the finder when new.
    [[nodiscard]] Word importModule(std::string_view name);
    void setFinder(ModuleFinder* finder) noexcept { finder_ = finder; }

    // Whether the module's body is still running (a circular import).
    [[nodiscard]] bool isInitializing(Word module) const noexcept {
        for (Object const* m : initializing_)
            if (m == module.asObject()) return true;
        return false;
    }

    // --- Output -----------------------------------------------------------
    using OutputSink = std::function<void(std::string_view)>;
    void setOutput(OutputSink sink) { output_ = std::move(sink); }
    void write(std::string_view bytes) {
        if (output_) output_(bytes);
    }

    // Resumes a generator with a sent value: what it yields, or what it
    // returns with `finished` set; empty with the exception set. Resuming
    // takes a unit of the call depth, checked before anything else. With
    // `thrown`, the exception is raised where the generator stopped instead
    // (generators.cpp).
    [[nodiscard]] Word resumeGenerator(Word generator, Word sent, bool& finished, Word thrown = Word());

    // For super() without arguments: the class of the method that called
    // (its __class__ cell) and its first argument; false with RuntimeError.
    [[nodiscard]] bool callerClassAndSelf(Word& cls, Word& self);

    // --- exec, eval, globals() and locals() (builtins_exec.cpp) ----------
    // The globals of the frame that called the running native function
    // (the builtins when no frame runs), and its locals: the namespace of a
    // module or class body, a fresh dict of the bound variables of a
    // function.
    [[nodiscard]] Word callerGlobals() const noexcept;
    [[nodiscard]] Word callerLocals();
    // Runs the code of a module or of an evaluated expression with these
    // globals and locals; its result, or empty with the exception set.
    [[nodiscard]] Word runCodeWith(Code* code, Word globals, Word locals);

    // The machine (vm.cpp): runs frames from the top one until the frame
    // marked as the entry returns; its result, or empty with the exception
    // set.
    [[nodiscard]] Word runFrames();

private:
    friend struct MachineAccess;

    enum RootIndex : std::size_t {
        kPending,
        kHandled,
        kBuiltins,
        kModules,
        kBudgetInstance,
        kMemoryInstance,
        kMadeGenerator,
        kRegexCache,
        kRootCount
    };
    [[nodiscard]] Word root(std::size_t i) const noexcept { return roots_[i]; }
    void setRoot(std::size_t i, Word w) noexcept { roots_[i] = w; }

    // Frames (vm.cpp).
    // Starts a frame for `function` (or a module's code when `function` is
    // empty) with the arguments bound; false with the exception set (the
    // frame then did not start).
    bool pushFunctionFrame(Word function, Word const* arguments, std::size_t count, Word keywordNames, bool entry);
    bool pushModuleFrame(Code* code, Word globals, bool entry);
    // A call of a generator function makes a generator instead of a frame:
    // pushFunctionFrame then returns true with no new frame, and this gives
    // the generator (once).
    [[nodiscard]] Word takeMadeGenerator() noexcept {
        Word const w = roots_[kMadeGenerator];
        roots_[kMadeGenerator] = Word();
        return w;
    }
    bool makeGenerator();
    // The frame's words from `clearFrom` on start empty; the caller fills
    // those below at once (0: the header is filled here).
    Frame* pushFrame(Code* code, std::size_t clearFrom, bool entry);
    void popFrame() noexcept;
    void syncRange() noexcept;

    Heap& heap_;
    RuntimeOptions options_;
    InternTable interns_;
    Budget budget_{kUnmetered};
    Word roots_[kRootCount];
    RootRange rootRange_;

    std::unique_ptr<Word[], void (*)(Word*)> stack_;
    std::vector<Frame> frames_;
    RootRange stackRange_;

    std::uint64_t depth_ = 0;
    std::uint64_t maxIntDigits_ = kDefaultMaxIntDigits;
    // The next runFrames() raises the pending exception at its top frame
    // first (an exception thrown into a generator).
    bool throwOnEntry_ = false;
    std::uintptr_t stackTop_ = 0;
    std::size_t stackBytes_ = 0;
    ModuleFinder* finder_ = nullptr;
    OutputSink output_;
    // The containers whose repr is being written, innermost last (objects
    // never move, and each is rooted by the repr writing it).
    std::vector<Object const*> reprActive_;

public:
    // The methods of built-in types by type and interned name, as
    // LoadMethod finds them (null: none); interned names live as long as
    // the runtime, so their addresses are keys.
    struct NativeMethodEntry {
        Type const* type = nullptr;
        Object const* name = nullptr;
        NativeFunction const* function = nullptr;
    };
    static constexpr std::size_t kNativeMethodCacheSize = 256;
    [[nodiscard]] NativeMethodEntry& nativeMethodEntry(Type const* type, Word name) noexcept {
        auto const key = reinterpret_cast<std::uintptr_t>(type) ^ (reinterpret_cast<std::uintptr_t>(name.asObject()) >> 4);
        return nativeMethods_[(key ^ (key >> 9)) & (kNativeMethodCacheSize - 1)];
    }

    // Whether `function` is a method of `type` (CallMethod checks the pair
    // it is given, since loaded code may have changed the stack).
    [[nodiscard]] bool isNativeMethodOf(Type const* type, NativeFunction const* function) noexcept;

private:
    std::array<NativeMethodEntry, kNativeMethodCacheSize> nativeMethods_{};
    // Pairs found to be sound, by type and function.
    std::array<NativeMethodEntry, kNativeMethodCacheSize> nativeMethodPairs_{};
    // The modules whose bodies run, innermost last (each is in sys.modules).
    std::vector<Object const*> initializing_;
};

// Marks a container for the time its repr is written (Runtime::enterRepr).
class ReprGuard {
public:
    ReprGuard(Runtime& rt, Word container) : rt_(rt), entered_(rt.enterRepr(container)) {}
    ~ReprGuard() {
        if (entered_) rt_.leaveRepr();
    }
    ReprGuard(ReprGuard const&) = delete;
    ReprGuard& operator=(ReprGuard const&) = delete;
    // The container's repr is being written already, further out.
    [[nodiscard]] bool recursive() const noexcept { return !entered_; }

private:
    Runtime& rt_;
    bool entered_;
};

// Marks the top of the C stack for the check in the calling function's
// frame (the frame address holds under the address sanitizer's fake
// stacks).
#define VASTREL_PY_STACK_HERE() __builtin_frame_address(0)

}  // namespace vastrel::script::py
