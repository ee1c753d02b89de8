// Compiling module-level code.
#include "script/py/compiler/compiler.h"

#include "script/py/syntax/annotation_text.h"
#include "script/py/compiler/code_format.h"
#include "script/py/objects/list.h"
#include "script/py/objects/literal_objects.h"
#include "script/py/objects/str_object.h"
#include "script/py/compiler/symtable.h"
#include "script/py/objects/tuple.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vastrel::script::py {
namespace {

// Every step returns false on failure, with the first failure kept in the
// issue, so the walk unwinds without exceptions.
class Compiler {
public:
    // Settles the cell and free names before any code is emitted, since their sorted order gives
    // the numbers derefIndex returns. `parent` serves only to hand down the stack top measured at
    // the entry point, so nested compilers share one stack allowance. Heap, options, issue, symbol
    // table and scope are held by reference and must outlive the compiler. Making the constants
    // list may fail, which each of the entry methods below tests first.
    Compiler(Heap& heap, InternTable& interns, Budget& budget, CompileOptions const& options, SyntaxIssue& issue,
             SymbolTable const& table, Scope const& scope, Compiler const* parent, std::string qualifiedName,
             std::uintptr_t stackTop = 0)
        : heap_(heap), interns_(interns), budget_(budget), options_(options), issue_(issue), table_(table),
          scope_(scope), qualifiedName_(std::move(qualifiedName)), constants_(heap, newList(heap, 0)) {
        stackTop_ = parent != nullptr ? parent->stackTop_ : stackTop;
        for (Symbol const& symbol : scope.symbols) {
            if (symbol.scope == NameScope::Cell) cellvars_.push_back(symbol.name);
            // A class passes on the names its methods read from outside, even
            // those it binds itself.
            if (symbol.scope == NameScope::Free || (symbol.flags & symbol_flags::kFreeClass) != 0)
                freevars_.push_back(symbol.name);
        }
        // This cell comes from the scope's flag and not from the loop over the symbols. It has to
        // be added before the sort, as derefIndex searches the lists by halves.
        if (scope.needsClassCell) cellvars_.push_back("__class__");
        std::sort(cellvars_.begin(), cellvars_.end());
        std::sort(freevars_.begin(), freevars_.end());
    }

    // Whatever the body holds, the code ends by returning None, so even an empty module has
    // instructions and no path runs past the last one.
    bool module(Node const* module, Rooted<Code>& out) {
        if (constants_.get() == nullptr) return noMemory();
        NodeList const& body = module->l1;
        // `__annotations__` must exist before the first annotated name is recorded in it, however
        // deep in nested blocks that statement lies.
        if (hasAnnotations(body)) {
            line_ = body[0]->line;
            emit(Opcode::SetupAnnotations);
        }
        std::size_t first = 0;
        if (body.size > 0 && isDocstring(body[0])) {
            line_ = body[0]->line;
            // The docstring becomes `__doc__` and is then skipped, so it is not compiled a second
            // time as an expression statement.
            if (!constant(body[0]->a)) return false;
            emit(Opcode::StoreName, name("__doc__"));
            first = 1;
        }
        for (std::size_t i = first; i < body.size; ++i)
            if (!statement(body[i])) return false;
        if (!noneConstant()) return false;
        emit(Opcode::ReturnValue);
        return finish(out, "<module>");
    }

    // An eval's expression, whose value the code returns.
    bool evaluation(Node const* node, Rooted<Code>& out) {
        if (constants_.get() == nullptr) return noMemory();
        line_ = node->a->line;
        if (!expression(node->a)) return false;
        emit(Opcode::ReturnValue);
        return finish(out, "<module>");
    }

    // The code of a FunctionDef or Lambda, whose scope this compiler has.
    bool function(Node const* node, Rooted<Code>& out) {
        if (constants_.get() == nullptr) return noMemory();
        line_ = node->line;
        firstLine_ = node->line;
        Node const* arguments = node->a;
        // Arguments take the first local slots in a fixed order: positional-only, other
        // positional, keyword-only, *args, **kwargs. The code object records only counts and
        // flags, so the slots must follow this order. `def f(a, /, b, *args, c)` gives a 0, b 1, c
        // 2 and args 3, with argCount 2, one positional-only and one keyword-only.
        for (NodeList const* list : {&arguments->l1, &arguments->l2}) {
            for (Node const* arg : *list) local(arg->text);
        }
        argCount_ = arguments->l1.size + arguments->l2.size;
        positionalOnly_ = arguments->l1.size;
        keywordOnly_ = arguments->l3.size;
        for (Node const* arg : arguments->l3) local(arg->text);
        flags_ = code_flags::kOptimized | code_flags::kNewLocals;
        if (arguments->a != nullptr) {
            local(arguments->a->text);
            flags_ |= code_flags::kVarArgs;
        }
        if (arguments->b != nullptr) {
            local(arguments->b->text);
            flags_ |= code_flags::kVarKeywords;
        }
        if (table_.scopes[scope_.parent].kind == ScopeKind::Function && &scope_ != &table_.scopes[0])
            flags_ |= code_flags::kNested;
        // The remaining locals come after the arguments. An argument met again here keeps the slot
        // it has, because local() adds a name only once.
        for (Symbol const& symbol : scope_.symbols)
            if (symbol.scope == NameScope::Local) local(symbol.name);
        std::uint32_t index = 0;
        if (node->kind == NodeKind::Lambda) {
            // The first constant of a function is its docstring, or None when it has none, so this
            // must be added before the body is compiled. Later loads of None share it through the
            // key "n".
            if (!addConstant("n", Word::none(), index)) return false;
            if (!expression(node->b)) return false;
            emit(Opcode::ReturnValue);
            return finish(out, "<lambda>");
        }
        NodeList const& body = node->l1;
        std::size_t first = 0;
        if (body.size > 0 && isDocstring(body[0])) {
            StrOutcome outcome{};
            // The separate key "doc" puts the docstring at index 0. An equal string used in the
            // body gets a constant of its own.
            Str* doc = interns_.text(body[0]->a->text, outcome);
            if (doc == nullptr) return noMemory();
            if (!addConstant("doc", Word::object(&doc->header), index)) return false;
            first = 1;
        } else if (!addConstant("n", Word::none(), index)) {
            return false;
        }
        for (std::size_t i = first; i < body.size; ++i)
            if (!statement(body[i])) return false;
        // Running off the end of the body returns None, and that return is put on the line of the
        // function itself.
        line_ = node->line;
        if (!noneConstant()) return false;
        emit(Opcode::ReturnValue);
        return finish(out, node->text);
    }

    // The body of a comprehension's function: its one argument is the
    // first iterator.
    bool comprehensionBody(Node const* e, std::string_view own, Rooted<Code>& out) {
        if (constants_.get() == nullptr) return noMemory();
        line_ = e->line;
        firstLine_ = e->line;
        argCount_ = 1;
        flags_ = code_flags::kOptimized | code_flags::kNewLocals;
        if (table_.scopes[scope_.parent].kind == ScopeKind::Function) flags_ |= code_flags::kNested;
        // `.0` must have slot 0, where the one argument arrives, so it is added before the scope's
        // own locals. It is not a valid identifier and so cannot clash with a name in the source.
        local(".0");
        for (Symbol const& symbol : scope_.symbols)
            if (symbol.scope == NameScope::Local) local(symbol.name);
        std::uint32_t index = 0;
        if (!addConstant("n", Word::none(), index)) return false;
        // The container is made first and stays at the bottom of the stack, below the iterators. A
        // generator expression has no container and is marked as a generator instead.
        switch (e->kind) {
        case NodeKind::ListComp: emit(Opcode::BuildList, 0); break;
        case NodeKind::SetComp: emit(Opcode::BuildSet, 0); break;
        case NodeKind::DictComp: emit(Opcode::BuildMap, 0); break;
        default: flags_ |= code_flags::kGenerator; break;
        }
        if (!comprehensionLoop(e, 0)) return false;
        line_ = e->line;
        // The container left on the stack is the return value. A generator has left nothing there,
        // so it needs None.
        if (e->kind == NodeKind::GeneratorExp && !noneConstant()) return false;
        emit(Opcode::ReturnValue);
        return finish(out, own);
    }

    // A class body: it records its module and qualified name, then runs
    // its statements in its own namespace.
    bool classBody(Node const* node, Rooted<Code>& out) {
        if (constants_.get() == nullptr) return noMemory();
        line_ = node->line;
        firstLine_ = node->line;
        NodeList const& body = node->l3;
        // `__module__` and `__qualname__` are stored before the body runs, so an assignment to
        // either in the body wins.
        emit(Opcode::LoadName, name("__name__"));
        emit(Opcode::StoreName, name("__module__"));
        if (!strConstant(qualifiedName_)) return false;
        emit(Opcode::StoreName, name("__qualname__"));
        if (hasAnnotations(body)) emit(Opcode::SetupAnnotations);
        std::size_t first = 0;
        if (body.size > 0 && isDocstring(body[0])) {
            line_ = body[0]->line;
            if (!constant(body[0]->a)) return false;
            emit(Opcode::StoreName, name("__doc__"));
            first = 1;
        }
        for (std::size_t i = first; i < body.size; ++i)
            if (!statement(body[i])) return false;
        line_ = node->line;
        // The cell is needed twice: Copy leaves one for `__classcell__` and one to return. A class
        // without that cell returns None.
        if (scope_.needsClassCell) {
            emit(Opcode::LoadClosure, derefIndex("__class__"));
            emit(Opcode::Copy, 1);
            emit(Opcode::StoreName, name("__classcell__"));
        } else if (!noneConstant()) {
            return false;
        }
        emit(Opcode::ReturnValue);
        return finish(out, node->text);
    }

    [[nodiscard]] bool failed() const { return failed_; }

private:
    // What a return, break or continue leaving a block must undo.
    enum class BlockKind : std::uint8_t {
        WhileLoop,
        ForLoop,         // holds its iterator
        TryExcept,       // the body of a try with except clauses
        FinallyTry,      // the body of a try with a finally block: leaving runs the block
        FinallyEnd,      // a finally block run for an exception: holds the previous exception and the exception
        HandlerCleanup,  // an except clause's body: holds the previous exception
        With,            // holds the __exit__ to call
        PopValue,        // a finally block run on the way out of a return: holds the value
    };
    // An entry of blocks_, the stack of constructs open around the statement being compiled.
    // unwind moves entries out and back, so jumps already gathered in `breaks` survive. A
    // reference to an entry holds only until the next block is pushed.
    struct Block {
        BlockKind kind;
        std::uint32_t depth;         // statement depth where the block starts
        std::int32_t outerHandler;   // the handler in force outside the block
        std::int32_t cleanup = -1;   // FinallyEnd, HandlerCleanup: the handler that restores the previous exception
        std::uint32_t top = 0;       // loops: where continue goes
        std::vector<std::uint32_t> breaks;  // loops: jumps to patch to the loop's end
        Node const* node = nullptr;  // FinallyTry: the try; HandlerCleanup: the except clause; With: the with
    };
    // An exception handler: where it starts and the stack depth it keeps.
    struct Handler {
        // Filled in by placeHandler. Instructions are marked with a handler's number before the
        // handler's own code exists.
        std::uint32_t target = 0;
        std::uint32_t depth = 0;
    };

    // ---- failures

    bool refuse(Node const* at, std::string message) {
        // Only the first failure is kept, so a step that fails because an inner one did cannot
        // replace the message. The node's column is reported one higher, and without a node both
        // line and column are 0. The result is false so that callers can return the call itself.
        if (!failed_) {
            failed_ = true;
            issue_.kind = SyntaxErrorKind::Syntax;
            issue_.message = std::move(message);
            issue_.fileName = std::string(options_.fileName);
            issue_.line = at != nullptr ? at->line : 0;
            issue_.column = at != nullptr ? at->col + 1 : 0;
        }
        return false;
    }
    bool unsupported(Node const* at) {
        return refuse(at, fmt::format("{} is not supported by the compiler yet", nodeKindName(at->kind)));
    }
    bool noMemory() {
        // An earlier failure is kept here too. The kind Memory is what tells this case from an
        // error in the source.
        if (!failed_) {
            failed_ = true;
            issue_.kind = SyntaxErrorKind::Memory;
            issue_.message = "out of memory while compiling";
            issue_.fileName = std::string(options_.fileName);
        }
        return false;
    }
    // Called on entry to statement() and expression(). Compares the address of this frame with the
    // one taken at the entry point, on a stack that grows towards lower addresses, to find how
    // much of the allowance in stackBytes the recursion has used.
    bool stackLeft(Node const* at) {
        auto const here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
        if (here < stackTop_ && stackTop_ - here > options_.stackBytes) return refuse(at, "too many nested expressions or statements");
        // Finally blocks are compiled once per way out, so nesting them can
        // multiply the code: stop as soon as it could not fit the heap.
        if (tooLarge_) return refuse(at, "the module is too large to compile");
        return true;
    }

    // ---- emitting

    void emit(Opcode op, std::uint64_t argument = 0) {
        if (argument > kMaxArgument) emitWord(encodeInstruction(Opcode::ExtendedArg, static_cast<std::uint32_t>(argument >> 24)));
        emitWord(encodeInstruction(op, static_cast<std::uint32_t>(argument & kMaxArgument)));
    }
    // Words are added only here, which keeps coverage_ at one entry per word. Once the limit is
    // reached, further words are dropped and tooLarge_ is set. Compiling goes on until stackLeft
    // or finish turns that into a refusal.
    void emitWord(std::uint32_t word) {
        if (code_.size() >= maxWords_) {
            tooLarge_ = true;
            return;
        }
        std::uint32_t const index = static_cast<std::uint32_t>(code_.size());
        if (lines_.empty() || lines_.back().line != line_) lines_.push_back({index, line_});
        code_.push_back(word);
        coverage_.push_back(currentHandler_);
    }
    // A jump whose target is patched later; its index.
    std::uint32_t emitJump(Opcode op) {
        std::uint32_t const at = here();
        // The placeholder 0 needs no prefix, so the jump is a single word and `at` is the very
        // word that patch rewrites.
        emit(op, 0);
        return at;
    }
    [[nodiscard]] std::uint32_t here() const { return static_cast<std::uint32_t>(code_.size()); }
    void patch(std::uint32_t at, std::uint32_t target) {
        // The target must fit into the one word set aside for the jump, as a prefix can no longer
        // be put in front. `at` lies past the end when the jump itself was dropped for lack of
        // room.
        if (target > kMaxArgument || at >= code_.size()) {
            tooLarge_ = true;
            return;
        }
        code_[at] = encodeInstruction(static_cast<Opcode>(opcodeOf(code_[at])), target);
    }
    // Goes through patch although the target is known, so backward jumps are one word long as
    // well.
    void jumpTo(Opcode op, std::uint32_t target) { patch(emitJump(op), target); }

    enum class Access : std::uint8_t { Load, Store, Delete };

    // The instruction that reaches a variable, by the scope the symbol
    // table gives its name here.
    void variable(Access access, std::string_view text) {
        // These rows are indexed by Access, so their entries must keep the order Load, Store,
        // Delete.
        static constexpr Opcode kDeref[] = {Opcode::LoadDeref, Opcode::StoreDeref, Opcode::DeleteDeref};
        static constexpr Opcode kFast[] = {Opcode::LoadFast, Opcode::StoreFast, Opcode::DeleteFast};
        static constexpr Opcode kGlobal[] = {Opcode::LoadGlobal, Opcode::StoreGlobal, Opcode::DeleteGlobal};
        static constexpr Opcode kName[] = {Opcode::LoadName, Opcode::StoreName, Opcode::DeleteName};
        auto const at = static_cast<std::size_t>(access);
        Symbol const* symbol = scope_.find(text);
        // A name without a symbol in this scope is treated as an implicit global.
        NameScope const scope = symbol != nullptr ? symbol->scope : NameScope::GlobalImplicit;
        bool const optimized = scope_.kind == ScopeKind::Function;
        // Reading a free name in a class body has its own instruction, so this test must come
        // before the general one. Stores and deletes there use the ordinary cell instructions.
        if (scope == NameScope::Free && scope_.kind == ScopeKind::Class && access == Access::Load) {
            emit(Opcode::LoadClassDeref, derefIndex(text));
        } else if (scope == NameScope::Free || scope == NameScope::Cell) {
            emit(kDeref[at], derefIndex(text));
        } else if (scope == NameScope::Local && optimized) {
            emit(kFast[at], local(text));
        } else if (scope == NameScope::GlobalExplicit || (scope == NameScope::GlobalImplicit && optimized)) {
            // An explicit `global` comes here from any kind of scope. An implicit global comes
            // here only from a function; module and class bodies use the name instructions below.
            emit(kGlobal[at], name(text));
            // The code's cacheSlots must equal the number of cached instructions the verifier
            // counts, so the count goes up where the instruction is emitted.
            if (access == Access::Load) ++cached_;
        } else {
            emit(kName[at], name(text));
        }
    }

    // Slots are given in the order names are first asked for, and a known name gets its old slot
    // back. That makes the order of calls in function() and comprehensionBody() part of the
    // calling convention.
    std::uint32_t local(std::string_view text) {
        auto [it, added] = localIndex_.try_emplace(std::string(text), static_cast<std::uint32_t>(varnames_.size()));
        if (added) varnames_.emplace_back(text);
        return it->second;
    }

    // Cells first, then free names.
    [[nodiscard]] std::uint32_t derefIndex(std::string_view text) const {
        // Both lists are sorted. The name must be in one of them, because the second search does
        // not check that it found it. With cells a and c and the free name b, c is 1 and b is 2.
        auto cell = std::lower_bound(cellvars_.begin(), cellvars_.end(), text);
        if (cell != cellvars_.end() && *cell == text) return static_cast<std::uint32_t>(cell - cellvars_.begin());
        auto free = std::lower_bound(freevars_.begin(), freevars_.end(), text);
        return static_cast<std::uint32_t>(cellvars_.size() + static_cast<std::size_t>(free - freevars_.begin()));
    }

    // One table serves variables, attributes and imported modules alike, so `x` and `obj.x` share
    // an index.
    std::uint32_t name(std::string_view text) {
        auto [it, added] = nameIndex_.try_emplace(std::string(text), static_cast<std::uint32_t>(names_.size()));
        if (added) names_.emplace_back(text);
        return it->second;
    }

    // A constant's index, the same for equal constants of the same type.
    bool addConstant(std::string key, Word value, std::uint32_t& index) {
        // Keys begin with letters that tell the types apart, so 1, 1.0, '1' and True stay four
        // constants. When the key is known `value` is ignored, and callers may then pass an empty
        // Word. The new index is the size of the map, so list and map must grow together; the
        // append comes first, so that a failure leaves no key without its constant.
        auto found = constantIndex_.find(key);
        if (found != constantIndex_.end()) {
            index = found->second;
            return true;
        }
        index = static_cast<std::uint32_t>(constantIndex_.size());
        if (!listAppend(heap_, constants_.word(), value)) return noMemory();
        constantIndex_.emplace(std::move(key), index);
        return true;
    }
    bool loadConstant(std::string key, Word value) {
        std::uint32_t index = 0;
        if (!addConstant(std::move(key), value, index)) return false;
        emit(Opcode::LoadConst, index);
        return true;
    }
    bool noneConstant() { return loadConstant("n", Word::none()); }
    bool intConstant(Node const*, std::int64_t value) {
        if (Word::fitsSmallInt(value)) return loadConstant(fmt::format("i{}", value), Word::smallInt(value));
        std::string key = fmt::format("i{}", value);
        // Looking first saves making a second heap object for a repeated literal. loadConstant
        // then finds the key and never uses the empty Word.
        if (constantIndex_.contains(key)) return loadConstant(std::move(key), Word());
        // Negating as unsigned also works for the lowest 64-bit value, whose positive counterpart
        // does not fit a signed 64-bit integer.
        std::uint64_t const magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
        Word const n = intFromMagnitude(heap_, value < 0, magnitude);
        if (n.isEmpty()) return noMemory();
        return loadConstant(std::move(key), n);
    }
    // An integer literal beyond 64 bits, in decimal digits.
    bool bigIntConstant(bool negative, std::string_view digits) {
        std::string key = fmt::format("i{}{}", negative ? "-" : "", digits);
        if (constantIndex_.contains(key)) return loadConstant(std::move(key), Word());
        // The parser writes the digits of the power-of-two bases in
        // hexadecimal.
        Word const n = digits.starts_with("0x") ? intFromHex(heap_, negative, digits.substr(2))
                                                : intFromDecimal(heap_, negative, digits);
        if (n.isEmpty()) return noMemory();
        return loadConstant(std::move(key), n);
    }
    // Floats are told apart by their bits: 0.0 and -0.0 are two constants.
    bool floatConstant(double value) {
        std::string key = fmt::format("d{:016x}", std::bit_cast<std::uint64_t>(value));
        if (constantIndex_.contains(key)) return loadConstant(std::move(key), Word());
        Float* f = newFloat(heap_, value);
        if (f == nullptr) return noMemory();
        return loadConstant(std::move(key), Word::object(&f->header));
    }
    bool bytesConstant(std::string_view bytes) {
        std::string key = "b" + std::string(bytes);
        if (constantIndex_.contains(key)) return loadConstant(std::move(key), Word());
        Bytes* b = newBytes(heap_, bytes);
        if (b == nullptr) return noMemory();
        return loadConstant(std::move(key), Word::object(&b->header));
    }
    bool strConstant(std::string_view text) {
        // A string already among the constants is loaded from there without asking the intern
        // table again.
        if (auto found = constantIndex_.find("s" + std::string(text)); found != constantIndex_.end()) {
            emit(Opcode::LoadConst, found->second);
            return true;
        }
        StrOutcome outcome{};
        Str* str = interns_.text(text, outcome);
        if (str == nullptr) return noMemory();
        return loadConstant("s" + std::string(text), Word::object(&str->header));
    }

    // ---- statements

    static bool isDocstring(Node const* s) {
        // A plain string alone as a statement counts. An f-string is a different kind of node and
        // does not.
        return s->kind == NodeKind::Expr && s->a->kind == NodeKind::Constant && s->a->constKind() == ConstKind::Str;
    }

    // Whether module-level statements annotate a name anywhere, nested
    // blocks included (functions and classes have their own).
    static bool hasAnnotations(NodeList const& list) {
        for (Node const* s : list) {
            switch (s->kind) {
            case NodeKind::AnnAssign:
                return true;
            case NodeKind::If:
            case NodeKind::While:
            case NodeKind::For:
                if (hasAnnotations(s->l1) || hasAnnotations(s->l2)) return true;
                break;
            case NodeKind::With:
                if (hasAnnotations(s->l2)) return true;
                break;
            case NodeKind::Try:
                // A Try keeps its body in l1, the except clauses in l2, the else part in l3 and
                // the finally block in l4.
                if (hasAnnotations(s->l1) || hasAnnotations(s->l3) || hasAnnotations(s->l4)) return true;
                for (Node const* handler : s->l2)
                    if (hasAnnotations(handler->l1)) return true;
                break;
            default:
                break;
            }
        }
        return false;
    }

    // x: T = v stores v, and for a plain name records the annotation's text
    // in __annotations__; other targets are only evaluated.
    bool annotated(Node const* s) {
        Node const* target = s->a;
        if (s->c != nullptr) {
            // The value is computed and stored before the annotation is recorded, so a value that
            // raises leaves `__annotations__` as it was.
            if (!expression(s->c) || !store(target)) return false;
        }
        line_ = s->line;
        // Annotations of a function's locals are neither kept nor evaluated.
        if (scope_.kind == ScopeKind::Function) return true;
        if (target->kind == NodeKind::Name && s->number != 0) {
            // StoreSubscr takes value, container and key in this order: here the annotation's
            // text, `__annotations__` and the name. The annotation itself is never evaluated.
            if (!strConstant(annotationText(s->b))) return false;
            emit(Opcode::LoadName, name("__annotations__"));
            if (!strConstant(target->text)) return false;
            emit(Opcode::StoreSubscr);
            return true;
        }
        // With a value, store() has already evaluated the target's parts, and doing so again would
        // repeat their side effects.
        if (s->c != nullptr) return true;
        switch (target->kind) {
        case NodeKind::Attribute:
            if (!expression(target->a)) return false;
            emit(Opcode::PopTop);
            return true;
        case NodeKind::Subscript:
            if (!expression(target->a)) return false;
            emit(Opcode::PopTop);
            if (!subscriptKey(target->b)) return false;
            emit(Opcode::PopTop);
            return true;
        default:
            return true;
        }
    }

    bool statements(NodeList const& list) {
        for (Node const* s : list)
            if (!statement(s)) return false;
        return true;
    }

    bool statement(Node const* s) {
        if (!stackLeft(s)) return false;
        line_ = s->line;
        switch (s->kind) {
        case NodeKind::Expr:
            if (!expression(s->a)) return false;
            // Compiling the expression may have moved line_ to another line, so it is set back
            // before the instruction that belongs to the statement. The same step recurs after
            // most subexpressions below.
            line_ = s->line;
            emit(Opcode::PopTop);
            return true;
        case NodeKind::Pass:
            // The Nop gives the `pass` an instruction, and with it a place in the line table.
            emit(Opcode::Nop);
            return true;
        case NodeKind::Assign:
            if (!expression(s->a)) return false;
            return assignTargets(s);
        case NodeKind::AugAssign:
            return augmented(s);
        case NodeKind::AnnAssign:
            return annotated(s);
        case NodeKind::FunctionDef:
            // Decorators are evaluated in source order and lie below the function. Each Call 1
            // applies the one nearest the top, so `@a` above `@b` gives a(b(f)).
            for (Node const* decorator : s->l2)
                if (!expression(decorator)) return false;
            line_ = s->line;
            if (!makeFunction(s)) return false;
            for (std::uint32_t i = 0; i < s->l2.size; ++i) emit(Opcode::Call, 1);
            variable(Access::Store, s->text);
            return true;
        case NodeKind::ClassDef:
            return classDefinition(s);
        case NodeKind::Import:
            return importModules(s);
        case NodeKind::ImportFrom:
            return importFrom(s);
        case NodeKind::Return:
            if (s->a != nullptr) {
                if (!expression(s->a)) return false;
            } else if (!noneConstant()) {
                return false;
            }
            line_ = s->line;
            {
                // The value is computed under the handlers still in force. Then unwind(0) leaves
                // every open block with the value kept on top. The handler is put back afterwards,
                // since statements following the return in the same block are compiled too.
                std::int32_t const handler = currentHandler_;
                if (!unwind(0, true)) return false;
                emit(Opcode::ReturnValue);
                currentHandler_ = handler;
            }
            return true;
        case NodeKind::Try:
            return tryStatement(s);
        case NodeKind::With:
            return withStatement(s);
        // These emit nothing: their effect is already in the scopes that variable() looks names up
        // in.
        case NodeKind::Global:
        case NodeKind::Nonlocal:
            return true;
        case NodeKind::If:
            return ifStatement(s);
        case NodeKind::While:
            return whileStatement(s);
        case NodeKind::For:
            return forStatement(s);
        case NodeKind::Delete:
            for (Node const* target : s->l1)
                if (!remove(target)) return false;
            return true;
        case NodeKind::Raise:
            return raise(s);
        case NodeKind::Assert:
            return assertStatement(s);
        case NodeKind::Break:
        case NodeKind::Continue:
            return loopJump(s);
        default:
            return unsupported(s);
        }
    }

    bool assignTargets(Node const* s) {
        NodeList const& targets = s->l1;
        for (std::uint32_t i = 0; i < targets.size; ++i) {
            // Every target but the last works on a copy, so `a = b = f()` calls f once and stores
            // from left to right.
            if (i + 1 < targets.size) emit(Opcode::Copy, 1);
            if (!store(targets[i])) return false;
        }
        return true;
    }

    // Expects the value on top of the stack and uses it up. The object and key of an attribute or
    // subscript target are evaluated after the value and lie above it.
    bool store(Node const* target) {
        line_ = target->line;
        switch (target->kind) {
        case NodeKind::Name:
            variable(Access::Store, target->text);
            return true;
        case NodeKind::Attribute:
            if (!expression(target->a)) return false;
            emit(Opcode::StoreAttr, name(target->text));
            return true;
        case NodeKind::Subscript:
            if (!expression(target->a) || !subscriptKey(target->b)) return false;
            emit(Opcode::StoreSubscr);
            return true;
        case NodeKind::Tuple:
        case NodeKind::List: {
            NodeList const& items = target->l1;
            // items.size stands for "no starred item found", so one variable is both the flag and
            // the position.
            std::size_t star = items.size;
            for (std::size_t i = 0; i < items.size; ++i) {
                if (items[i]->kind != NodeKind::Starred) continue;
                if (star != items.size) return refuse(target, "multiple starred expressions in assignment");
                star = i;
            }
            if (star == items.size) {
                emit(Opcode::UnpackSequence, items.size);
            } else {
                // The number of targets before the star goes into the low 8 bits and the number
                // after it above them: `a, *b, c, d` has 1 before and 2 after, giving 1 | 2 << 8 =
                // 513. The limits keep the first from running into the second.
                std::uint64_t const after = items.size - star - 1;
                if (star >= 256 || after >= (std::uint64_t{INT32_MAX} >> 8))
                    return refuse(target, "too many expressions in star-unpacking assignment");
                emit(Opcode::UnpackEx, star | after << 8);
            }
            // Unpacking leaves the first item on top, so the targets are stored from left to
            // right, each using up one item.
            for (Node const* item : items)
                if (!store(item->kind == NodeKind::Starred ? item->a : item)) return false;
            return true;
        }
        case NodeKind::Starred:
            return refuse(target, "starred assignment target must be in a list or tuple");
        default:
            return unsupported(target);
        }
    }

    bool remove(Node const* target) {
        line_ = target->line;
        switch (target->kind) {
        case NodeKind::Name:
            variable(Access::Delete, target->text);
            return true;
        case NodeKind::Attribute:
            if (!expression(target->a)) return false;
            emit(Opcode::DeleteAttr, name(target->text));
            return true;
        case NodeKind::Subscript:
            if (!expression(target->a) || !subscriptKey(target->b)) return false;
            emit(Opcode::DeleteSubscr);
            return true;
        case NodeKind::Tuple:
        case NodeKind::List:
            for (Node const* item : target->l1)
                if (!remove(item)) return false;
            return true;
        default:
            return unsupported(target);
        }
    }

    bool raise(Node const* s) {
        std::uint32_t count = 0;
        if (s->a != nullptr) {
            if (!expression(s->a)) return false;
            ++count;
            if (s->b != nullptr) {
                if (!expression(s->b)) return false;
                ++count;
            }
        }
        line_ = s->line;
        // The count tells how many items lie on the stack: 0 for a bare `raise`, 1 for an
        // exception, 2 when a `from` cause is given.
        emit(Opcode::RaiseVarargs, count);
        return true;
    }

    bool assertStatement(Node const* s) {
        if (!expression(s->a)) return false;
        std::uint32_t const toEnd = emitJump(Opcode::PopJumpIfTrue);
        line_ = s->line;
        // Not a lookup by name, so rebinding `AssertionError` does not change what an assert
        // raises. The message is evaluated only when the test has failed.
        emit(Opcode::LoadAssertionError);
        if (s->b != nullptr) {
            if (!expression(s->b)) return false;
            emit(Opcode::Call, 1);
        }
        emit(Opcode::RaiseVarargs, 1);
        patch(toEnd, here());
        return true;
    }

    bool forStatement(Node const* s) {
        if (!expression(s->b)) return false;
        line_ = s->line;
        emit(Opcode::GetIter);
        std::uint32_t const top = here();
        // The iterator stays on the stack below everything the body pushes. ForIter either adds
        // the next value or, when there is none, drops the iterator and jumps to the else part.
        std::uint32_t const toElse = emitJump(Opcode::ForIter);
        if (!store(s->a)) return false;
        pushBlock(BlockKind::ForLoop, s).top = top;
        // Counts the iterator, so that a try statement in the body gets handlers that keep it on
        // the stack.
        ++stmtDepth_;
        if (!statements(s->l1)) return false;
        --stmtDepth_;
        line_ = s->line;
        jumpTo(Opcode::Jump, top);
        patch(toElse, here());
        // The block is closed before the else part is compiled, so a break in there belongs to an
        // enclosing loop. The breaks of this loop are patched behind the else part, which they
        // skip.
        std::vector<std::uint32_t> const breaks = std::move(blocks_.back().breaks);
        blocks_.pop_back();
        if (!statements(s->l2)) return false;
        for (std::uint32_t at : breaks) patch(at, here());
        return true;
    }

    bool augmented(Node const* s) {
        Node const* target = s->a;
        auto const op = static_cast<std::uint32_t>(binaryOp(static_cast<AstOp>(s->op))) | kInPlace;
        switch (target->kind) {
        case NodeKind::Name:
            variable(Access::Load, target->text);
            if (!expression(s->b)) return false;
            line_ = s->line;
            emit(Opcode::BinaryOp, op);
            variable(Access::Store, target->text);
            return true;
        case NodeKind::Attribute: {
            if (!expression(target->a)) return false;
            std::uint32_t const n = name(target->text);
            // The copy keeps the object for the store at the end, so the expression before the dot
            // is evaluated only once.
            emit(Opcode::Copy, 1);
            emit(Opcode::LoadAttr, n);
            ++cached_;
            if (!expression(s->b)) return false;
            line_ = s->line;
            emit(Opcode::BinaryOp, op);
            emit(Opcode::Swap, 2);  // value object
            emit(Opcode::StoreAttr, n);
            return true;
        }
        case NodeKind::Subscript:
            if (!expression(target->a) || !subscriptKey(target->b)) return false;
            // Copying the second item twice doubles the pair: container key, then container key
            // container, then container key container key.
            emit(Opcode::Copy, 2);
            emit(Opcode::Copy, 2);
            emit(Opcode::BinarySubscr);
            if (!expression(s->b)) return false;
            line_ = s->line;
            emit(Opcode::BinaryOp, op);
            // container key value -> value container key
            emit(Opcode::Swap, 3);
            // Swap 3 has given value key container. This one puts the last two into the order that
            // StoreSubscr takes.
            emit(Opcode::Swap, 2);
            emit(Opcode::StoreSubscr);
            return true;
        default:
            return unsupported(target);
        }
    }

    bool ifStatement(Node const* s) {
        if (!expression(s->a)) return false;
        std::uint32_t const toElse = emitJump(Opcode::PopJumpIfFalse);
        if (!statements(s->l1)) return false;
        if (s->l2.size == 0) {
            patch(toElse, here());
            return true;
        }
        std::uint32_t const toEnd = emitJump(Opcode::Jump);
        patch(toElse, here());
        if (!statements(s->l2)) return false;
        patch(toEnd, here());
        return true;
    }

    bool whileStatement(Node const* s) {
        // Taken before the test is compiled, because continue has to evaluate the test again. A
        // while loop holds nothing on the stack, so stmtDepth_ stays as it is.
        pushBlock(BlockKind::WhileLoop, s).top = here();
        if (!expression(s->a)) return false;
        std::uint32_t const toElse = emitJump(Opcode::PopJumpIfFalse);
        if (!statements(s->l1)) return false;
        line_ = s->line;
        jumpTo(Opcode::Jump, blocks_.back().top);
        patch(toElse, here());
        std::vector<std::uint32_t> const breaks = std::move(blocks_.back().breaks);
        blocks_.pop_back();
        if (!statements(s->l2)) return false;
        for (std::uint32_t at : breaks) patch(at, here());
        return true;
    }

    bool loopJump(Node const* s) {
        // `loop` ends up one past the index of the innermost loop block, or 0 when there is none.
        // Blocks of other kinds on the way are passed over here and undone by unwind.
        std::size_t loop = blocks_.size();
        while (loop > 0 && blocks_[loop - 1].kind != BlockKind::WhileLoop && blocks_[loop - 1].kind != BlockKind::ForLoop)
            --loop;
        // Each nested compiler starts with no blocks, so a break in a function body defined inside
        // a loop is refused as well.
        if (loop == 0)
            return refuse(s, s->kind == NodeKind::Break ? "'break' outside loop" : "'continue' not properly in loop");
        --loop;
        std::int32_t const handler = currentHandler_;
        // Undoes only the blocks inside the loop; the loop's own block stays in place.
        if (!unwind(loop + 1, false)) return false;
        line_ = s->line;
        if (s->kind == NodeKind::Break) {
            // Code after the loop expects the iterator to be gone, as it is when ForIter runs out.
            // A continue must leave it there for the next ForIter.
            if (blocks_[loop].kind == BlockKind::ForLoop) emit(Opcode::PopTop);
            blocks_[loop].breaks.push_back(emitJump(Opcode::Jump));
        } else {
            jumpTo(Opcode::Jump, blocks_[loop].top);
        }
        currentHandler_ = handler;
        return true;
    }

    // ---- blocks and exception handlers

    Block& pushBlock(BlockKind kind, Node const* node) {
        Block block{kind, stmtDepth_, currentHandler_, -1, 0, {}, node};
        blocks_.push_back(std::move(block));
        return blocks_.back();
    }

    // The number returned can be used as currentHandler_ at once, and placeHandler supplies the
    // address later. `depth` counts the items kept and not the exception put on top of them.
    std::int32_t newHandler(std::uint32_t depth) {
        handlers_.push_back({0, depth});
        return static_cast<std::int32_t>(handlers_.size() - 1);
    }
    void placeHandler(std::int32_t handler) { handlers_[static_cast<std::size_t>(handler)].target = here(); }

    // Puts the previous exception being handled back and lets the new one
    // leave: the stack holds prev exc.
    void cleanupHandler(std::int32_t handler, std::int32_t outer) {
        // Copy 2 turns prev exc into prev exc prev, PopExcept takes the copy, and Reraise sends
        // exc on. This runs under `outer`, so the cleanup does not cover itself.
        placeHandler(handler);
        currentHandler_ = outer;
        emit(Opcode::Copy, 2);
        emit(Opcode::PopExcept);
        emit(Opcode::Reraise);
    }

    // Undoes the blocks from the innermost down to blocks_[downTo] for a
    // jump out of them; `preserve`: a value to keep lies on top. The
    // blocks are back in place afterwards, for the code that follows, but
    // the handler stays the one outside them until the caller has emitted
    // its jump and puts back the handler it had.
    bool unwind(std::size_t downTo, bool preserve) {
        std::uint32_t const savedDepth = stmtDepth_;
        std::uint32_t const savedLine = line_;
        std::vector<Block> undone;
        while (blocks_.size() > downTo) {
            // The block is taken off before its undoing code is compiled, so a return or break
            // inside a finally block sees only the blocks further out.
            undone.push_back(std::move(blocks_.back()));
            blocks_.pop_back();
            Block const& block = undone.back();
            // The undoing code runs under the handler outside the block. Otherwise an exception in
            // a finally block run on the way out would start that finally block again.
            currentHandler_ = block.outerHandler;
            if (!unwindBlock(block, preserve)) return false;
            // With the block undone its items are off the stack. What is left is the depth it
            // started from, plus the value being kept.
            stmtDepth_ = block.depth + (preserve ? 1 : 0);
        }
        // The last block taken off is the outermost, so putting them back from the end restores
        // the old order.
        while (!undone.empty()) {
            blocks_.push_back(std::move(undone.back()));
            undone.pop_back();
        }
        stmtDepth_ = savedDepth;
        line_ = savedLine;
        return true;
    }

    bool unwindBlock(Block const& block, bool preserve) {
        switch (block.kind) {
        case BlockKind::WhileLoop:
        case BlockKind::TryExcept:
            return true;
        case BlockKind::ForLoop:
        case BlockKind::PopValue:
            // Brings the item to be dropped above the value being kept.
            if (preserve) emit(Opcode::Swap, 2);
            emit(Opcode::PopTop);
            return true;
        case BlockKind::With:
            line_ = block.node->line;
            if (preserve) emit(Opcode::Swap, 2);
            return callExitWithNones();
        case BlockKind::FinallyTry: {
            // The finally block is compiled afresh here, starting from the depth at its try. A
            // value on its way out is represented by a PopValue block, so a return, break or
            // continue inside the finally block drops that value first.
            stmtDepth_ = block.depth;
            if (preserve) {
                pushBlock(BlockKind::PopValue, block.node);
                ++stmtDepth_;
            }
            bool const ok = statements(block.node->l4);
            if (preserve) blocks_.pop_back();
            return ok;
        }
        // Until PopExcept, the previous exception being handled is still on
        // the stack, and an exception (a used-up budget) must put it back.
        case BlockKind::FinallyEnd:
            currentHandler_ = block.cleanup;
            // When a value is kept, the stack goes from prev exc value to prev value exc, loses
            // exc, and is swapped to value prev, so that PopExcept finds prev on top.
            if (preserve) emit(Opcode::Swap, 2);
            emit(Opcode::PopTop);
            if (preserve) emit(Opcode::Swap, 2);
            currentHandler_ = block.outerHandler;
            emit(Opcode::PopExcept);
            return true;
        case BlockKind::HandlerCleanup:
            currentHandler_ = block.cleanup;
            if (preserve) emit(Opcode::Swap, 2);
            currentHandler_ = block.outerHandler;
            emit(Opcode::PopExcept);
            // PopExcept comes before this, so the name is cleared under the outer handler, as at
            // the normal end of the clause.
            if (!block.node->text.empty()) return clearName(block.node->text);
            return true;
        }
        return true;
    }

    // `except E as name` leaves no trace of name.
    bool clearName(std::string_view text) {
        // Storing None first lets the delete succeed even when the clause has already deleted the
        // name itself.
        if (!noneConstant()) return false;
        variable(Access::Store, text);
        variable(Access::Delete, text);
        return true;
    }

    bool callExitWithNones() {
        // Three Nones tell `__exit__` that no exception is under way, and its result is dropped.
        // `__exit__` must be on top of the stack.
        for (int i = 0; i < 3; ++i)
            if (!noneConstant()) return false;
        emit(Opcode::Call, 3);
        emit(Opcode::PopTop);
        return true;
    }

    bool tryStatement(Node const* s) {
        // Without a finally block only the except part is needed. With both, the whole try-except
        // becomes the body of the finally, so an exception raised in a clause or in the else part
        // still runs the finally block.
        if (s->l4.size == 0) return tryExcept(s);
        std::int32_t const outer = currentHandler_;
        std::uint32_t const depth = stmtDepth_;
        std::int32_t const handler = newHandler(depth);
        pushBlock(BlockKind::FinallyTry, s);
        currentHandler_ = handler;
        if (s->l2.size > 0) {
            if (!tryExcept(s)) return false;
        } else {
            // A body such as `global x` emits nothing. The Nop still gives the handler an
            // instruction to cover, so the stack walks reach the handler's code.
            emit(Opcode::Nop);
            if (!statements(s->l1)) return false;
        }
        blocks_.pop_back();
        // This copy of the finally block is for the normal way out and runs under the outer
        // handler, so an exception in it does not run the block twice.
        currentHandler_ = outer;
        if (!statements(s->l4)) return false;
        std::uint32_t const toEnd = emitJump(Opcode::Jump);
        // The finally block again, for an exception.
        std::int32_t const cleanup = newHandler(depth + 1);
        placeHandler(handler);
        currentHandler_ = cleanup;
        line_ = s->l4[0]->line;
        // The handler starts with exc on top. PushExcInfo puts the previous exception below it,
        // which makes the two items counted in depth + 2 further down.
        emit(Opcode::PushExcInfo);
        Block& end = pushBlock(BlockKind::FinallyEnd, s);
        // pushBlock has recorded `cleanup` as the handler outside the block, because it is already
        // in force. Code that leaves this block must go on under the handler outside the whole
        // try.
        end.outerHandler = outer;
        end.cleanup = cleanup;
        stmtDepth_ = depth + 2;
        if (!statements(s->l4)) return false;
        stmtDepth_ = depth;
        blocks_.pop_back();
        // The finally block has run to its end, so the exception goes on. `cleanup` covers this
        // instruction and puts the previous exception back on the way.
        emit(Opcode::Reraise);
        cleanupHandler(cleanup, outer);
        patch(toEnd, here());
        return true;
    }

    bool tryExcept(Node const* s) {
        std::int32_t const outer = currentHandler_;
        std::uint32_t const depth = stmtDepth_;
        std::int32_t const handler = newHandler(depth);
        pushBlock(BlockKind::TryExcept, s);
        currentHandler_ = handler;
        emit(Opcode::Nop);
        if (!statements(s->l1)) return false;
        blocks_.pop_back();
        currentHandler_ = outer;
        // The else part runs under the outer handler, so its exceptions do not reach the clauses
        // of this try.
        if (!statements(s->l3)) return false;
        std::vector<std::uint32_t> toEnd{emitJump(Opcode::Jump)};
        std::int32_t const cleanup = newHandler(depth + 1);
        placeHandler(handler);
        currentHandler_ = cleanup;
        line_ = s->l2[0]->line;
        emit(Opcode::PushExcInfo);
        for (Node const* clause : s->l2) {
            line_ = clause->line;
            std::uint32_t toNext = 0;
            if (clause->a != nullptr) {
                if (!expression(clause->a)) return false;
                line_ = clause->line;
                // The type is replaced by a truth value, which the jump takes. A failed match thus
                // reaches the next clause with prev exc on the stack, just as this one found it.
                emit(Opcode::CheckExcMatch);
                toNext = emitJump(Opcode::PopJumpIfFalse);
            }
            bool const named = !clause->text.empty();
            // Either way takes the exception off the stack and leaves only prev for the clause's
            // body, hence depth + 1 below.
            if (named)
                variable(Access::Store, clause->text);
            else
                emit(Opcode::PopTop);
            // A named clause has a handler of its own that clears the name before the shared
            // cleanup. An unnamed clause goes to the cleanup directly.
            std::int32_t const cleanupEnd = named ? newHandler(depth + 1) : cleanup;
            Block& body = pushBlock(BlockKind::HandlerCleanup, clause);
            body.outerHandler = outer;
            body.cleanup = cleanup;
            currentHandler_ = cleanupEnd;
            stmtDepth_ = depth + 1;
            if (!statements(clause->l1)) return false;
            stmtDepth_ = depth;
            blocks_.pop_back();
            currentHandler_ = outer;
            line_ = clause->line;
            // The exception has been dealt with. PopExcept takes prev, which brings the stack back
            // to `depth`, where the code after the try expects it.
            emit(Opcode::PopExcept);
            if (named && !clearName(clause->text)) return false;
            toEnd.push_back(emitJump(Opcode::Jump));
            if (named) {
                // An exception inside the clause: clear the name, then clean up.
                placeHandler(cleanupEnd);
                // The Reraise below is covered by the shared cleanup, so the previous exception is
                // put back once the name is gone.
                currentHandler_ = cleanup;
                if (!clearName(clause->text)) return false;
                emit(Opcode::Reraise);
            }
            currentHandler_ = cleanup;
            if (clause->a != nullptr) patch(toNext, here());
            else break;  // a bare except is the last
        }
        // Reached when no clause matched. After a bare except there is no such path.
        if (s->l2[s->l2.size - 1]->a != nullptr) emit(Opcode::Reraise);
        cleanupHandler(cleanup, outer);
        for (std::uint32_t at : toEnd) patch(at, here());
        return true;
    }

    bool withStatement(Node const* s, std::uint32_t item = 0) {
        // Several items are compiled as with statements inside each other: each call handles one
        // item and has the next as its body, so `with a, b:` leaves b before a.
        Node const* withItem = s->l1[item];
        if (!expression(withItem->a)) return false;
        line_ = s->line;
        // Leaves `__exit__` on the stack with the entered value above it. The handler keeps depth
        // + 1 items for the sake of `__exit__`.
        emit(Opcode::BeforeWith);
        std::int32_t const outer = currentHandler_;
        std::uint32_t const depth = stmtDepth_;
        std::int32_t const handler = newHandler(depth + 1);
        pushBlock(BlockKind::With, s);
        // Storing to the target is already covered, so a store that fails still leads to a call of
        // `__exit__`.
        currentHandler_ = handler;
        if (withItem->b != nullptr) {
            if (!store(withItem->b)) return false;
        } else {
            emit(Opcode::PopTop);
        }
        stmtDepth_ = depth + 1;
        if (item + 1 < s->l1.size) {
            if (!withStatement(s, item + 1)) return false;
        } else if (!statements(s->l2)) {
            return false;
        }
        stmtDepth_ = depth;
        blocks_.pop_back();
        currentHandler_ = outer;
        line_ = s->line;
        if (!callExitWithNones()) return false;
        std::uint32_t const toEnd = emitJump(Opcode::Jump);
        // exit exc: __exit__ decides whether the exception goes on.
        std::int32_t const cleanup = newHandler(depth + 2);
        placeHandler(handler);
        currentHandler_ = cleanup;
        emit(Opcode::PushExcInfo);
        // On the stack are exit prev exc. The result of `__exit__` is put on top and taken by the
        // jump, so on both ways from there the same three items remain.
        emit(Opcode::WithExceptStart);
        std::uint32_t const toSuppress = emitJump(Opcode::PopJumpIfTrue);
        emit(Opcode::Reraise);
        cleanupHandler(cleanup, outer);
        patch(toSuppress, here());
        // The exception was suppressed, with exit prev exc still on the stack. exc is dropped
        // while `cleanup` can still put prev back, PopExcept takes prev, and the last PopTop
        // removes `__exit__`, so the depth matches the normal way out.
        currentHandler_ = cleanup;
        emit(Opcode::PopTop);
        currentHandler_ = outer;
        emit(Opcode::PopExcept);
        emit(Opcode::PopTop);
        patch(toEnd, here());
        return true;
    }

    // Defaults, keyword defaults and the closure, then the code.
    bool makeFunction(Node const* node) {
        Node const* arguments = node->a;
        std::uint32_t flags = 0;
        if (arguments->c != nullptr && arguments->c->l1.size > 0) {
            if (!expressions(arguments->c->l1)) return false;
            // MakeFunction learns from the flags which of defaults, keyword defaults and closure
            // lie on the stack. They must be pushed in this order, and a part with nothing in it
            // is left out.
            emit(Opcode::BuildTuple, arguments->c->l1.size);
            flags |= kMakeDefaults;
        }
        std::uint32_t keywordDefaults = 0;
        // l4 runs beside l3, and a null entry is a keyword-only argument without a default. `def
        // f(*, a, b=1)` makes a dict with only b in it.
        for (std::uint32_t i = 0; i < arguments->l4.size; ++i) {
            if (arguments->l4[i] == nullptr) continue;
            if (!strConstant(arguments->l3[i]->text) || !expression(arguments->l4[i])) return false;
            ++keywordDefaults;
        }
        if (keywordDefaults > 0) {
            emit(Opcode::BuildMap, keywordDefaults);
            flags |= kMakeKeywordDefaults;
        }
        return nested(node, node->kind == NodeKind::Lambda ? std::string_view("<lambda>") : node->text, flags);
    }

    // The code of a function, lambda or comprehension made into a function:
    // its closure, then the code, then MakeFunction with `flags`.
    bool nested(Node const* node, std::string_view own, std::uint32_t flags) {
        Scope const* scope = table_.scopeOf(node);
        if (scope == nullptr) return refuse(node, "no scope for a function");
        // A method m of a class C inside a function f becomes `f.<locals>.C.m`: a function adds
        // `<locals>`, a class only a dot, and a module nothing.
        std::string qualified = scope_.kind == ScopeKind::Module ? std::string(own)
                                : scope_.kind == ScopeKind::Function
                                    ? fmt::format("{}.<locals>.{}", qualifiedName_, own)
                                    : fmt::format("{}.{}", qualifiedName_, own);
        Rooted<Code> code(heap_);
        {
            Compiler inner(heap_, interns_, budget_, options_, issue_, table_, *scope, this, std::move(qualified));
            bool const ok = node->kind == NodeKind::ClassDef ? inner.classBody(node, code)
                            : node->kind == NodeKind::FunctionDef || node->kind == NodeKind::Lambda
                                ? inner.function(node, code)
                                : inner.comprehensionBody(node, own, code);
            if (!ok) {
                // The issue is shared and the inner compiler has filled it in already. Marking
                // this compiler as failed keeps a later refusal out here from overwriting it.
                failed_ = true;
                return false;
            }
            if (!inner.freevars_.empty()) {
                line_ = node->line;
                // The cells are loaded in the order of the inner compiler's sorted free names, the
                // same order its own indexes count in. Each of them must be a cell or free name of
                // this scope too, or derefIndex would return a wrong number.
                for (std::string const& free : inner.freevars_) emit(Opcode::LoadClosure, derefIndex(free));
                emit(Opcode::BuildTuple, inner.freevars_.size());
                flags |= kMakeClosure;
            }
        }
        std::uint32_t index = 0;
        // Every code object gets a fresh number in its key, so two functions never share a
        // constant, however alike they are.
        if (!addConstant(fmt::format("c{}", functions_++), code.word(), index)) return false;
        line_ = node->line;
        emit(Opcode::LoadConst, index);
        emit(Opcode::MakeFunction, flags);
        return true;
    }

    // import a.b binds a; import a.b as c binds the submodule b.
    bool importModules(Node const* s) {
        for (Node const* alias : s->l1) {
            line_ = s->line;
            // ImportName takes a level and a list of names from the stack. Here they are 0, for an
            // absolute import, and None.
            if (!intConstant(s, 0) || !noneConstant()) return false;
            std::string_view const dotted = alias->text;
            emit(Opcode::ImportName, name(dotted));
            if (alias->a == nullptr) {
                // A name without a dot is taken whole, since find then returns npos and substr
                // runs to the end.
                variable(Access::Store, dotted.substr(0, dotted.find('.')));
                continue;
            }
            // ImportName leaves the top package, so each further part is fetched from the one
            // before, which is then dropped. For `import a.b.c as d` the dots at 1 and 3 give the
            // parts "b" and "c", and d is bound to the last.
            for (std::size_t dot = dotted.find('.'); dot != std::string_view::npos;) {
                std::size_t const next = dotted.find('.', dot + 1);
                emit(Opcode::ImportFrom, name(dotted.substr(dot + 1, next == std::string_view::npos ? next : next - dot - 1)));
                emit(Opcode::Swap, 2);
                emit(Opcode::PopTop);
                dot = next;
            }
            variable(Access::Store, alias->a->text);
        }
        return true;
    }

    bool importFrom(Node const* s) {
        line_ = s->line;
        std::vector<std::string_view> names;
        for (Node const* alias : s->l1) names.push_back(alias->text);
        // s->number becomes the import level, and the tuple names what is wanted from the module.
        if (!intConstant(s, s->number) || !namesConstant(names)) return false;
        emit(Opcode::ImportName, name(s->a != nullptr ? s->a->text : std::string_view()));
        if (names.size() == 1 && names[0] == "*") {
            if (scope_.kind != ScopeKind::Module) return refuse(s, "import * only allowed at module level");
            // ImportStar uses up the module, so unlike the loop below it needs no PopTop after it.
            emit(Opcode::ImportStar);
            return true;
        }
        for (Node const* alias : s->l1) {
            // ImportFrom leaves the module below the item it fetched, ready for the next name. The
            // PopTop at the end removes it.
            emit(Opcode::ImportFrom, name(alias->text));
            variable(Access::Store, alias->a != nullptr ? alias->a->text : alias->text);
        }
        emit(Opcode::PopTop);
        return true;
    }

    // __build_class__(body function, name, *bases, **keywords), decorated.
    bool classDefinition(Node const* s) {
        for (Node const* decorator : s->l4)
            if (!expression(decorator)) return false;
        line_ = s->line;
        emit(Opcode::LoadBuildClass);
        if (!nested(s, s->text, 0) || !strConstant(s->text)) return false;
        // The 2 stands for the body function and the class name, which already lie on the stack as
        // the first two arguments, ahead of the bases.
        if (!callArguments(s->l1, s->l2, s->line, 2)) return false;
        for (std::uint32_t i = 0; i < s->l4.size; ++i) emit(Opcode::Call, 1);
        variable(Access::Store, s->text);
        return true;
    }

    // [e for ...] calls a function made here with the first iterator.
    bool comprehension(Node const* e, std::string_view own) {
        // The first iterable is evaluated out here in the enclosing scope and the others inside
        // the function. That is why `[x for x in items]` in a class body can read the class's own
        // `items`.
        if (!nested(e, own, 0) || !expression(e->l1[0]->b)) return false;
        line_ = e->line;
        emit(Opcode::GetIter);
        emit(Opcode::Call, 1);
        return true;
    }

    // ---- expressions

    static BinaryOp binaryOp(AstOp op) {
        switch (op) {
        case AstOp::Add: return BinaryOp::Add;
        case AstOp::Sub: return BinaryOp::Subtract;
        case AstOp::Mult: return BinaryOp::Multiply;
        case AstOp::MatMult: return BinaryOp::MatrixMultiply;
        case AstOp::Div: return BinaryOp::TrueDivide;
        case AstOp::Mod: return BinaryOp::Remainder;
        case AstOp::Pow: return BinaryOp::Power;
        case AstOp::LShift: return BinaryOp::LeftShift;
        case AstOp::RShift: return BinaryOp::RightShift;
        case AstOp::BitOr: return BinaryOp::Or;
        case AstOp::BitXor: return BinaryOp::Xor;
        case AstOp::BitAnd: return BinaryOp::And;
        case AstOp::FloorDiv: return BinaryOp::FloorDivide;
        }
        return BinaryOp::Add;
    }

    bool expressions(NodeList const& list) {
        for (Node const* e : list)
            if (!expression(e)) return false;
        return true;
    }

    bool expression(Node const* e) {
        if (!stackLeft(e)) return false;
        line_ = e->line;
        switch (e->kind) {
        case NodeKind::Constant:
            return constant(e);
        case NodeKind::Name:
            variable(Access::Load, e->text);
            return true;
        case NodeKind::Lambda:
            return makeFunction(e);
        case NodeKind::NamedExpr:
            if (!expression(e->b)) return false;
            // One copy goes to the target and the other is the value of the whole expression.
            emit(Opcode::Copy, 1);
            return store(e->a);
        case NodeKind::ListComp:
            return comprehension(e, "<listcomp>");
        case NodeKind::SetComp:
            return comprehension(e, "<setcomp>");
        case NodeKind::DictComp:
            return comprehension(e, "<dictcomp>");
        case NodeKind::GeneratorExp:
            return comprehension(e, "<genexpr>");
        case NodeKind::Yield:
            if (scope_.kind != ScopeKind::Function) return refuse(e, "'yield' outside function");
            if (e->a != nullptr) {
                if (!expression(e->a)) return false;
            } else if (!noneConstant()) {
                return false;
            }
            line_ = e->line;
            emit(Opcode::YieldValue);
            // Set only when the yield is met, which is early enough because finish() copies the
            // flags at the end. verifyCode refuses a YieldValue in code without this flag.
            flags_ |= code_flags::kGenerator;
            return true;
        case NodeKind::YieldFrom: {
            if (scope_.kind != ScopeKind::Function) return refuse(e, "'yield' outside function");
            if (!expression(e->a)) return false;
            line_ = e->line;
            emit(Opcode::GetYieldFromIter);
            if (!noneConstant()) return false;
            // receiver value: each value the receiver yields goes out, and
            // what is sent back goes in, until it returns.
            std::uint32_t const top = here();
            // Send goes on with the value the receiver yielded, or jumps to the exit with its
            // result. After YieldValue the value sent in lies in the same place, so the loop comes
            // back with the depth it started from.
            std::uint32_t const exit = emitJump(Opcode::Send);
            emit(Opcode::YieldValue);
            jumpTo(Opcode::Jump, top);
            patch(exit, here());
            flags_ |= code_flags::kGenerator;
            return true;
        }
        case NodeKind::BinOp:
            if (!expression(e->a) || !expression(e->b)) return false;
            line_ = e->line;
            emit(Opcode::BinaryOp, static_cast<std::uint32_t>(binaryOp(static_cast<AstOp>(e->op))));
            return true;
        case NodeKind::UnaryOp:
            return unary(e);
        case NodeKind::BoolOp: {
            Opcode const op = static_cast<AstBoolOp>(e->op) == AstBoolOp::And ? Opcode::JumpIfFalseOrPop
                                                                              : Opcode::JumpIfTrueOrPop;
            std::vector<std::uint32_t> exits;
            for (std::uint32_t i = 0; i < e->l1.size; ++i) {
                if (!expression(e->l1[i])) return false;
                // When the jump is taken, the deciding operand stays as the value of the
                // expression. Otherwise it is popped before the next one is evaluated. The last
                // operand needs no jump: `a or b or c` has two.
                if (i + 1 < e->l1.size) exits.push_back(emitJump(op));
            }
            for (std::uint32_t at : exits) patch(at, here());
            return true;
        }
        case NodeKind::Compare:
            return compare(e);
        case NodeKind::IfExp: {
            if (!expression(e->a)) return false;
            std::uint32_t const toElse = emitJump(Opcode::PopJumpIfFalse);
            if (!expression(e->b)) return false;
            std::uint32_t const toEnd = emitJump(Opcode::Jump);
            patch(toElse, here());
            if (!expression(e->c)) return false;
            patch(toEnd, here());
            return true;
        }
        case NodeKind::Call:
            return call(e);
        case NodeKind::JoinedStr:
            return joined(e);
        case NodeKind::FormattedValue:
            return formatted(e);
        case NodeKind::Attribute:
            if (!expression(e->a)) return false;
            line_ = e->line;
            emit(Opcode::LoadAttr, name(e->text));
            ++cached_;
            return true;
        case NodeKind::Subscript:
            if (!expression(e->a) || !subscriptKey(e->b)) return false;
            line_ = e->line;
            emit(Opcode::BinarySubscr);
            return true;
        case NodeKind::Slice:  // an item of a tuple key: a[1:2, ::3]
            return subscriptKey(e);
        case NodeKind::Tuple:
        case NodeKind::List:
        case NodeKind::Set: {
            if (hasStarred(e->l1)) return starredDisplay(e->kind, e->l1, e->line, 0);
            if (!expressions(e->l1)) return false;
            line_ = e->line;
            emit(e->kind == NodeKind::Tuple ? Opcode::BuildTuple
                 : e->kind == NodeKind::List ? Opcode::BuildList
                                              : Opcode::BuildSet,
                 e->l1.size);
            return true;
        }
        case NodeKind::Dict:
            for (std::uint32_t i = 0; i < e->l1.size; ++i) {
                // A null key marks a `**` mapping, and a single one is enough to send the whole
                // display to mergedDict.
                if (e->l1[i] == nullptr) return mergedDict(e->l1, e->l2, e->line, Opcode::DictUpdate);
            }
            for (std::uint32_t i = 0; i < e->l1.size; ++i)
                if (!expression(e->l1[i]) || !expression(e->l2[i])) return false;
            line_ = e->line;
            emit(Opcode::BuildMap, e->l1.size);
            return true;
        default:
            return unsupported(e);
        }
    }

    static bool hasStarred(NodeList const& items) {
        for (Node const* item : items)
            if (item->kind == NodeKind::Starred) return true;
        return false;
    }

    // A list, tuple or set display with *items, the first `already` items
    // on the stack: a list (or set) grows item by item, and a tuple is the
    // list made a tuple.
    bool starredDisplay(NodeKind kind, NodeList const& items, std::uint32_t line, std::uint32_t already) {
        bool const set = kind == NodeKind::Set;
        std::uint32_t first = 0;
        while (first < items.size && items[first]->kind != NodeKind::Starred) {
            if (!expression(items[first])) return false;
            ++first;
        }
        line_ = line;
        // The items before the first star are put in at once, together with the `already` items
        // below them. `[a, b, *c, d]` becomes BuildList 2, then ListExtend for c and ListAppend
        // for d.
        emit(set ? Opcode::BuildSet : Opcode::BuildList, std::uint64_t{already} + first);
        for (std::uint32_t i = first; i < items.size; ++i) {
            Node const* item = items[i];
            bool const starred = item->kind == NodeKind::Starred;
            if (!expression(starred ? item->a : item)) return false;
            line_ = line;
            // Once the item has been taken, the container is on top of the stack, which is
            // position 1.
            emit(starred ? (set ? Opcode::SetUpdate : Opcode::ListExtend) : (set ? Opcode::SetAdd : Opcode::ListAppend), 1);
        }
        if (kind == NodeKind::Tuple) emit(Opcode::ListToTuple);
        return true;
    }

    // A dict of key-value pairs (`keys` or, for keyword arguments, the
    // keywords' names) and ** mappings: runs of pairs become dicts merged
    // into the first with `merge`.
    bool mergedDict(NodeList const& keys, NodeList const& values, std::uint32_t line, Opcode merge) {
        bool const keywords = merge == Opcode::DictMerge;
        std::uint32_t pending = 0;
        bool started = false;
        // Makes a dict of the waiting pairs. The first one made is the base, and later ones are
        // merged into it, so there is one dict on the stack between runs.
        auto flush = [&] {
            line_ = line;
            emit(Opcode::BuildMap, pending);
            if (started) emit(merge, 1);
            started = true;
            pending = 0;
        };
        // `{'a': 1, **m, 'b': 2}` gives BuildMap 1, then m and a merge, then BuildMap 1 for 'b'
        // and another merge. Keeping source order lets later entries win over earlier ones.
        for (std::uint32_t i = 0; i < values.size; ++i) {
            // A keyword node holds its name in b and its value in a, so for keyword arguments
            // `keys` is not read.
            Node const* key = keywords ? values[i]->b : keys[i];
            Node const* value = keywords ? values[i]->a : values[i];
            if (key == nullptr) {
                // A mapping needs a dict to be merged into, so when it comes first an empty one is
                // made. Waiting pairs are flushed before it to keep the order.
                if (pending > 0 || !started) flush();
                if (!expression(value)) return false;
                line_ = line;
                emit(merge, 1);
            } else {
                if (keywords ? !strConstant(key->text) : !expression(key)) return false;
                if (!expression(value)) return false;
                ++pending;
            }
        }
        if (pending > 0 || !started) flush();
        return true;
    }

    bool subscriptKey(Node const* key) {
        if (key->kind != NodeKind::Slice) return expression(key);
        // A missing bound is pushed as None, but a missing step is left out: `a[1:]` builds a
        // slice of the 2 items 1 and None.
        for (Node const* part : {key->a, key->b}) {
            if (part == nullptr) {
                if (!noneConstant()) return false;
            } else if (!expression(part)) {
                return false;
            }
        }
        if (key->c != nullptr && !expression(key->c)) return false;
        line_ = key->line;
        emit(Opcode::BuildSlice, key->c != nullptr ? 3 : 2);
        return true;
    }

    bool comprehensionLoop(Node const* e, std::uint32_t at) {
        NodeList const& generators = e->l1;
        Node const* generator = generators[at];
        if (at == 0) {
            // The outermost iterator comes in as the argument, with GetIter already done by the
            // caller. Inner iterators are made anew for every item of the loop around them.
            emit(Opcode::LoadFast, local(".0"));
        } else {
            if (!expression(generator->b)) return false;
            emit(Opcode::GetIter);
        }
        std::uint32_t const top = here();
        std::uint32_t const exit = emitJump(Opcode::ForIter);
        if (!store(generator->a)) return false;
        for (Node const* condition : generator->l1) {
            if (!expression(condition)) return false;
            // A false condition goes straight on to this loop's next item, with only the iterators
            // and any container left on the stack.
            jumpTo(Opcode::PopJumpIfFalse, top);
        }
        if (at + 1 < generators.size) {
            if (!comprehensionLoop(e, at + 1)) return false;
        } else {
            // With two `for` clauses the stack is container, first iterator, second iterator once
            // the item is taken, so the container is at position 3.
            std::uint32_t const depth = generators.size + 1;  // the container lies under every iterator
            switch (e->kind) {
            case NodeKind::ListComp:
            case NodeKind::SetComp:
                if (!expression(e->a)) return false;
                emit(e->kind == NodeKind::ListComp ? Opcode::ListAppend : Opcode::SetAdd, depth);
                break;
            case NodeKind::DictComp:
                if (!expression(e->a) || !expression(e->b)) return false;
                emit(Opcode::MapAdd, depth);
                break;
            default:
                if (!expression(e->a)) return false;
                emit(Opcode::YieldValue);
                // Resuming leaves the value sent in where the yielded one was, and nothing uses
                // it.
                emit(Opcode::PopTop);
                break;
            }
        }
        line_ = e->line;
        jumpTo(Opcode::Jump, top);
        patch(exit, here());
        return true;
    }

    bool joined(Node const* e) {
        for (Node const* part : e->l1)
            if (!expression(part)) return false;
        line_ = e->line;
        // A lone part is a str already (a constant or a formatted field).
        if (e->l1.size != 1) emit(Opcode::BuildString, e->l1.size);
        return true;
    }

    bool formatted(Node const* e) {
        if (!expression(e->a)) return false;
        std::uint32_t flags = kFormatNone;
        // The number is the character code of the conversion after `!`; any other value means
        // none. A format spec is pushed above the value, and kFormatSpec says that it is there.
        switch (e->number) {
        case 's': flags = kFormatStr; break;
        case 'r': flags = kFormatRepr; break;
        case 'a': flags = kFormatAscii; break;
        default: break;
        }
        if (e->b != nullptr) {
            if (!expression(e->b)) return false;
            flags |= kFormatSpec;
        }
        line_ = e->line;
        emit(Opcode::FormatValue, flags);
        return true;
    }

    bool constant(Node const* e) {
        switch (e->constKind()) {
        case ConstKind::None: return noneConstant();
        case ConstKind::True: return loadConstant("t", Word::trueWord());
        case ConstKind::False: return loadConstant("f", Word::falseWord());
        case ConstKind::Int: return intConstant(e, e->number);
        case ConstKind::BigInt: return bigIntConstant(false, e->text);
        case ConstKind::Float: return floatConstant(e->real);
        case ConstKind::Str: return strConstant(e->text);
        case ConstKind::Bytes: return bytesConstant(e->text);
        case ConstKind::Ellipsis: return loadConstant("e", ellipsis());
        default: return refuse(e, "this kind of constant is not supported by the compiler yet");
        }
    }

    bool unary(Node const* e) {
        auto const op = static_cast<AstUnaryOp>(e->op);
        // Minus before a number literal is folded into the constant.
        if (op == AstUnaryOp::USub && e->a->kind == NodeKind::Constant) {
            switch (e->a->constKind()) {
            case ConstKind::Int: return intConstant(e, -e->a->number);
            case ConstKind::BigInt: return bigIntConstant(true, e->a->text);
            case ConstKind::Float: return floatConstant(-e->a->real);
            // Other constants, as in `-True`, are negated when the code runs.
            default: break;
            }
        }
        if (!expression(e->a)) return false;
        line_ = e->line;
        switch (op) {
        case AstUnaryOp::Not: emit(Opcode::UnaryNot); break;
        case AstUnaryOp::Invert: emit(Opcode::UnaryOp, static_cast<std::uint32_t>(UnaryOp::Invert)); break;
        case AstUnaryOp::UAdd: emit(Opcode::UnaryOp, static_cast<std::uint32_t>(UnaryOp::Positive)); break;
        case AstUnaryOp::USub: emit(Opcode::UnaryOp, static_cast<std::uint32_t>(UnaryOp::Negative)); break;
        }
        return true;
    }

    void compareOp(AstCmpOp op) {
        switch (op) {
        case AstCmpOp::Eq: emit(Opcode::CompareOp, static_cast<std::uint32_t>(CompareOp::Equal)); break;
        case AstCmpOp::NotEq: emit(Opcode::CompareOp, static_cast<std::uint32_t>(CompareOp::NotEqual)); break;
        case AstCmpOp::Lt: emit(Opcode::CompareOp, static_cast<std::uint32_t>(CompareOp::Less)); break;
        case AstCmpOp::LtE: emit(Opcode::CompareOp, static_cast<std::uint32_t>(CompareOp::LessEqual)); break;
        case AstCmpOp::Gt: emit(Opcode::CompareOp, static_cast<std::uint32_t>(CompareOp::Greater)); break;
        case AstCmpOp::GtE: emit(Opcode::CompareOp, static_cast<std::uint32_t>(CompareOp::GreaterEqual)); break;
        case AstCmpOp::Is: emit(Opcode::IsOp, 0); break;
        // The argument 1 asks for the opposite of the plain test, here and for `not in` below.
        case AstCmpOp::IsNot: emit(Opcode::IsOp, 1); break;
        case AstCmpOp::In: emit(Opcode::ContainsOp, 0); break;
        case AstCmpOp::NotIn: emit(Opcode::ContainsOp, 1); break;
        }
    }

    // a < b < c evaluates b once and stops at the first false comparison.
    bool compare(Node const* e) {
        if (!expression(e->a)) return false;
        std::uint32_t const count = e->l2.size;
        std::vector<std::uint32_t> cleanups;
        for (std::uint32_t i = 0; i < count; ++i) {
            if (!expression(e->l2[i])) return false;
            line_ = e->line;
            auto const op = static_cast<AstCmpOp>(e->l1[i]->op);
            if (i + 1 < count) {
                // The stack goes from a b to b a to b a b, and the comparison leaves b and its
                // result. A true result is popped, and b becomes the left side of the next
                // comparison.
                emit(Opcode::Swap, 2);
                emit(Opcode::Copy, 2);
                compareOp(op);
                cleanups.push_back(emitJump(Opcode::JumpIfFalseOrPop));
            } else {
                compareOp(op);
            }
        }
        if (cleanups.empty()) return true;
        std::uint32_t const toEnd = emitJump(Opcode::Jump);
        for (std::uint32_t at : cleanups) patch(at, here());
        // A comparison that failed early jumps here with b and its result on the stack. The middle
        // operand is removed so that both ways end with one value.
        emit(Opcode::Swap, 2);
        emit(Opcode::PopTop);
        patch(toEnd, here());
        return true;
    }

    bool call(Node const* e) {
        Node const* callee = e->a;
        bool mapping = false;
        for (Node const* keyword : e->l2) mapping |= keyword->b == nullptr;
        // The method instructions take an argument count fixed in the code, so calls with `*` or
        // `**` go the general way through callArguments.
        if (callee->kind == NodeKind::Attribute && !mapping && !hasStarred(e->l1)) {
            // obj.name(...): the method comes without a bound method made.
            if (!expression(callee->a)) return false;
            line_ = callee->line;
            emit(Opcode::LoadMethod, name(callee->text));
            return methodArguments(e->l1, e->l2, e->line);
        }
        return expression(e->a) && callArguments(e->l1, e->l2, e->line, 0);
    }

    // The arguments of a method call whose callable and self are on the
    // stack, and the call.
    bool methodArguments(NodeList const& arguments, NodeList const& keywordNodes, std::uint32_t line) {
        if (!expressions(arguments)) return false;
        std::vector<std::string_view> keywords;
        for (Node const* keyword : keywordNodes) {
            if (!expression(keyword->a)) return false;
            keywords.push_back(keyword->b->text);
        }
        line_ = line;
        // Counts the positional and keyword values. The callable and self, which LoadMethod has
        // pushed, are not included.
        std::uint64_t const total = std::uint64_t{arguments.size} + keywords.size();
        if (keywords.empty()) {
            emit(Opcode::CallMethod, total);
            return true;
        }
        // The names go on top, above the values, in the order the keyword values were pushed.
        if (!namesConstant(keywords)) return false;
        emit(Opcode::CallMethodKw, total);
        return true;
    }

    // Loads a tuple of names (keyword names, imported names), made once.
    bool namesConstant(std::vector<std::string_view> const& items) {
        std::string key = "k";
        // Each name is closed with a zero character, so the lists "ab", "c" and "a", "bc" have
        // different keys.
        for (std::string_view item : items) {
            key += item;
            key += '\0';
        }
        std::uint32_t index = 0;
        if (auto found = constantIndex_.find(key); found != constantIndex_.end()) {
            index = found->second;
        } else {
            Rooted<Tuple> names(heap_, newTuple(heap_, items.size()));
            if (names.get() == nullptr) return noMemory();
            for (std::size_t i = 0; i < items.size(); ++i) {
                StrOutcome outcome{};
                Str* str = interns_.internText(items[i], outcome);
                if (str == nullptr) return noMemory();
                names->items()[i] = Word::object(&str->header);
            }
            if (!addConstant(key, names.word(), index)) return false;
        }
        emit(Opcode::LoadConst, index);
        return true;
    }

    // The arguments of a call whose callable and first `already` arguments
    // are on the stack, and the call.
    bool callArguments(NodeList const& arguments, NodeList const& keywordNodes, std::uint32_t line,
                       std::uint32_t already) {
        bool mapping = false;
        for (Node const* keyword : keywordNodes) mapping |= keyword->b == nullptr;
        // A keyword node without a name is a `**` mapping. Either kind of unpacking leaves the
        // number of arguments unknown until the code runs, so no count can be emitted.
        if (mapping || hasStarred(arguments)) return unpackedCall(arguments, keywordNodes, line, already);
        if (!expressions(arguments)) return false;
        std::string key = "k";
        std::vector<std::string_view> keywords;
        for (Node const* keyword : keywordNodes) {
            if (!expression(keyword->a)) return false;
            keywords.push_back(keyword->b->text);
            key += keyword->b->text;
            key += '\0';
        }
        line_ = line;
        // Arguments pushed by the caller count as well: `class C(A)` has 2 already there and one
        // base, so Call gets 3.
        std::uint64_t const total = already + std::uint64_t{arguments.size} + keywords.size();
        if (keywords.empty()) {
            emit(Opcode::Call, total);
            return true;
        }
        if (!namesConstant(keywords)) return false;
        emit(Opcode::CallKw, total);
        return true;
    }

    // A call with *args or **kwargs: one tuple of the positional
    // arguments (a lone *x as it is) and, with keywords, one dict of them.
    bool unpackedCall(NodeList const& arguments, NodeList const& keywordNodes, std::uint32_t line,
                      std::uint32_t already) {
        // In `f(*x)` the tuple step is skipped and x itself is handed to the call. With arguments
        // already on the stack this is not possible, since they must go into the same tuple.
        if (already == 0 && arguments.size == 1 && arguments[0]->kind == NodeKind::Starred) {
            if (!expression(arguments[0]->a)) return false;
        } else if (hasStarred(arguments)) {
            if (!starredDisplay(NodeKind::Tuple, arguments, line, already)) return false;
        } else {
            if (!expressions(arguments)) return false;
            line_ = line;
            emit(Opcode::BuildTuple, std::uint64_t{already} + arguments.size);
        }
        if (keywordNodes.size > 0 && !mergedDict(keywordNodes, keywordNodes, line, Opcode::DictMerge)) return false;
        line_ = line;
        // The argument 1 says that a dict of keyword arguments lies above the positional ones.
        emit(Opcode::CallFunctionEx, keywordNodes.size > 0 ? 1 : 0);
        return true;
    }

    // ---- the code object

    // Runs of instructions under the same handler, in order.
    std::vector<ExceptionEntry> exceptionTable() const {
        std::vector<ExceptionEntry> entries;
        for (std::uint32_t i = 0; i < coverage_.size();) {
            // Coverage -1, 2, 2, 0 gives an entry 1 to 3 for handler 2 and one 3 to 4 for handler
            // 0. Going through the words once in order makes the entries sorted and disjoint, as
            // the verifier demands. A handler interrupted by other code simply gets several
            // entries.
            std::int32_t const h = coverage_[i];
            std::uint32_t end = i + 1;
            while (end < coverage_.size() && coverage_[end] == h) ++end;
            if (h >= 0) {
                Handler const& handler = handlers_[static_cast<std::size_t>(h)];
                entries.push_back({i, end, handler.target, handler.depth});
            }
            i = end;
        }
        return entries;
    }

    // The greatest stack depth along any path, handlers included.
    std::uint32_t stackSize() const {
        // The same walk as in the verifier, but it keeps the first depth found for an instruction
        // and does not compare later ones. It therefore relies on the emitted code having equal
        // depths wherever paths meet. There must be at least one instruction.
        std::vector<std::int64_t> depth(code_.size(), -1);
        std::vector<std::uint32_t> work{0};
        depth[0] = 0;
        std::int64_t most = 0;
        while (!work.empty()) {
            std::uint32_t at = work.back();
            work.pop_back();
            std::int64_t const d = depth[at];
            std::uint32_t index = at;
            std::uint64_t argument = argumentOf(code_[index]);
            if (static_cast<Opcode>(opcodeOf(code_[index])) == Opcode::ExtendedArg) {
                ++index;
                argument = (argument << 24) | argumentOf(code_[index]);
            }
            auto const op = static_cast<Opcode>(opcodeOf(code_[index]));
            // A prefix and its instruction have the same handler, so looking at the first word is
            // enough.
            if (std::int32_t const h = coverage_[at]; h >= 0) {
                Handler const& handler = handlers_[static_cast<std::size_t>(h)];
                std::int64_t const after = std::int64_t{handler.depth} + 1;
                most = std::max(most, after);
                if (handler.target < code_.size() && depth[handler.target] < 0) {
                    depth[handler.target] = after;
                    work.push_back(handler.target);
                }
            }
            for (bool jumped : {false, true}) {
                if (!jumped && opcodeInfo(op).terminal) continue;
                std::optional<std::int64_t> effect = stackEffect(op, argument, jumped);
                if (!effect) continue;
                std::int64_t const after = d + *effect;
                most = std::max(most, after);
                std::uint32_t const target = jumped ? static_cast<std::uint32_t>(argument) : index + 1;
                // An instruction is followed once only, which ends the walk at loops.
                if (target < code_.size() && depth[target] < 0) {
                    depth[target] = after;
                    work.push_back(target);
                }
            }
        }
        // Code that no path reaches (after a bare raise, say) still lists its
        // handlers in the exception table, and a loader checks every entry's
        // depth against the stack size.
        for (std::int32_t const h : coverage_)
            if (h >= 0) most = std::max(most, std::int64_t{handlers_[static_cast<std::size_t>(h)].depth} + 1);
        return static_cast<std::uint32_t>(most);
    }

    bool strTuple(std::vector<std::string> const& items, Word& out) {
        Rooted<Tuple> tuple(heap_, newTuple(heap_, items.size()));
        if (tuple.get() == nullptr) return noMemory();
        for (std::size_t i = 0; i < items.size(); ++i) {
            StrOutcome outcome{};
            Str* str = interns_.internText(items[i], outcome);
            if (str == nullptr) return noMemory();
            tuple->items()[i] = Word::object(&str->header);
        }
        // `out` is a plain word that roots nothing, so the caller must put it into a root before
        // the next allocation.
        out = tuple.word();
        return true;
    }

    bool finish(Rooted<Code>& out, std::string_view ownName) {
        // Catches code that grew too large after the last statement or expression was entered,
        // where stackLeft no longer looks. Code within this size also has every jump target within
        // reach of one word.
        if (tooLarge_ || code_.size() > kMaxArgument) return refuse(nullptr, "the module is too large to compile");
        List const* list = constants_.get();
        Rooted<Tuple> constants(heap_, newTuple(heap_, list->length));
        if (constants.get() == nullptr) return noMemory();
        // The pointer is taken from its root again after the allocation, and nothing is allocated
        // while the items are copied.
        list = constants_.get();
        for (std::uint64_t i = 0; i < list->length; ++i) constants->items()[i] = list->items()[i];
        Word w;
        // `w` is used again for each tuple, and each is rooted before the next is made.
        if (!strTuple(names_, w)) return false;
        RootedWord names(heap_, w);
        if (!strTuple(varnames_, w)) return false;
        RootedWord varnames(heap_, w);
        if (!strTuple(cellvars_, w)) return false;
        RootedWord cellvars(heap_, w);
        if (!strTuple(freevars_, w)) return false;
        RootedWord freevars(heap_, w);
        StrOutcome outcome{};
        Str* str = interns_.internText(ownName, outcome);
        if (str == nullptr) return noMemory();
        RootedWord nameWord(heap_, Word::object(&str->header));
        // Module code uses its own name for both; other code has the dotted name built in
        // nested().
        str = scope_.kind == ScopeKind::Module ? str : interns_.text(qualifiedName_, outcome);
        if (str == nullptr) return noMemory();
        RootedWord qualifiedWord(heap_, Word::object(&str->header));
        str = interns_.text(options_.fileName, outcome);
        if (str == nullptr) return noMemory();
        RootedWord fileWord(heap_, Word::object(&str->header));
        std::vector<ExceptionEntry> const entries = exceptionTable();
        // The three arrays have their sizes fixed when the code object is made, so the exception
        // table has to be worked out before this.
        Code* code = newCode(heap_, static_cast<std::uint32_t>(code_.size()), static_cast<std::uint32_t>(entries.size()),
                             static_cast<std::uint32_t>(lines_.size()));
        if (code == nullptr) return noMemory();
        // No heap allocation happens between here and out.set, so the raw pointer can be used
        // without a root.
        code->name = nameWord.get();
        code->qualifiedName = qualifiedWord.get();
        code->filename = fileWord.get();
        code->names = names.get();
        code->varnames = varnames.get();
        code->cellvars = cellvars.get();
        code->freevars = freevars.get();
        code->constants = constants.word();
        code->argCount = argCount_;
        code->positionalOnlyCount = positionalOnly_;
        code->keywordOnlyCount = keywordOnly_;
        code->flags = flags_;
        code->stackSize = stackSize();
        code->firstLine = firstLine_;
        code->cacheSlots = cached_;
        for (std::size_t i = 0; i < code_.size(); ++i) code->instructions()[i] = code_[i];
        for (std::size_t i = 0; i < entries.size(); ++i) code->exceptions()[i] = entries[i];
        for (std::size_t i = 0; i < lines_.size(); ++i) code->lineRuns()[i] = lines_[i];
        out.set(code);
        return true;
    }

    Heap& heap_;
    InternTable& interns_;
    Budget& budget_;
    CompileOptions const& options_;
    SyntaxIssue& issue_;
    SymbolTable const& table_;
    Scope const& scope_;
    std::string qualifiedName_;
    // Holds the constants while compiling, and the position in the list is the operand of
    // LoadConst. finish copies it into the tuple.
    Rooted<List> constants_;
    std::vector<std::string> varnames_, cellvars_, freevars_;
    std::map<std::string, std::uint32_t> localIndex_;
    std::uint32_t argCount_ = 0, positionalOnly_ = 0, keywordOnly_ = 0, flags_ = 0, firstLine_ = 1;
    // Numbers the nested code objects, to give each its own key among the constants.
    std::uint32_t functions_ = 0;
    std::uintptr_t stackTop_ = 0;
    bool failed_ = false;
    // Set when a word was dropped or a jump target did not fit. The code is incomplete from then
    // on and must not be finished.
    bool tooLarge_ = false;
    // As many words as the whole heap could hold, and no more than a jump can address. It reads
    // heap_, which is declared earlier and so is already set.
    std::size_t maxWords_ = std::min<std::size_t>(kMaxArgument, heap_.capacity() / sizeof(std::uint32_t));
    // The line given to the next word emitted.
    std::uint32_t line_ = 1;
    std::uint32_t cached_ = 0;
    std::vector<std::uint32_t> code_;
    std::vector<LineRun> lines_;
    std::vector<std::string> names_;
    std::map<std::string, std::uint32_t> nameIndex_;
    // Maps a key made of type and value to the constant's index; it always has as many entries as
    // constants_ has items.
    std::map<std::string, std::uint32_t> constantIndex_;
    std::vector<Block> blocks_;
    std::vector<Handler> handlers_;
    std::vector<std::int32_t> coverage_;  // per instruction word: the handler covering it, or -1
    // The handler given to the next word emitted, or -1 for none. Changing it is how a stretch of
    // code comes under a handler, so each switch must stand exactly before the first instruction
    // it is meant for.
    std::int32_t currentHandler_ = -1;
    std::uint32_t stmtDepth_ = 0;  // stack items held by the blocks around the statement being compiled
};

}  // namespace

// Builds the symbol table first, because every variable access is chosen by scope, and then
// compiles with its first scope, the module's. The table lives in this frame, as the compiler and
// those nested in it only refer to it. A null or wrong root node is refused before anything is
// built.
bool compileModule(Heap& heap, InternTable& interns, Budget& budget, Node const* module, CompileOptions const& options,
                   Rooted<Code>& out, SyntaxIssue& issue) {
    if (module == nullptr || module->kind != NodeKind::Module) {
        issue.message = "not a module";
        return false;
    }
    SymbolTable table;
    if (!buildSymbolTable(module, options.fileName, table, issue)) return false;
    // The nesting limit is measured from this frame, so what the caller has already used of the
    // stack does not count.
    auto const stackTop = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    Compiler compiler(heap, interns, budget, options, issue, table, table.scopes[0], nullptr, "", stackTop);
    return compiler.module(module, out);
}

// Takes the same steps as compileModule for a root of kind Expression, and the code returns the
// expression's value where a module's returns None.
bool compileExpression(Heap& heap, InternTable& interns, Budget& budget, Node const* expression,
                       CompileOptions const& options, Rooted<Code>& out, SyntaxIssue& issue) {
    if (expression == nullptr || expression->kind != NodeKind::Expression) {
        issue.message = "not an expression";
        return false;
    }
    SymbolTable table;
    if (!buildSymbolTable(expression, options.fileName, table, issue)) return false;
    auto const stackTop = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    Compiler compiler(heap, interns, budget, options, issue, table, table.scopes[0], nullptr, "", stackTop);
    return compiler.evaluation(expression, out);
}

}  // namespace vastrel::script::py
