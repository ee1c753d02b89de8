// Building symbol tables: one walk that records what each scope does with
// each name, then one pass from the module down that settles every name's
// scope and passes free names back up.
#include "script/py/compiler/symtable.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

namespace vastrel::script::py {
namespace sf = symbol_flags;

// `index` maps a name to its position in `symbols`. The returned pointer goes into that vector, so
// it stays good only until a symbol is added to this scope.
Symbol const* Scope::find(std::string_view name) const {
    auto it = index.find(name);
    return it == index.end() ? nullptr : &symbols[it->second];
}

// Gives null for a node that opened no scope. The result points into `scopes`, so it does not
// outlive a rebuild of the table.
Scope const* SymbolTable::scopeOf(Node const* node) const {
    auto it = byNode.find(node);
    return it == byNode.end() ? nullptr : &scopes[it->second];
}

namespace {

using NameSet = std::set<std::string, std::less<>>;

// Runs in two phases that must keep their order. The walk only collects flags, because a later
// statement can still change what a name means. `analyze` then turns the complete flags into
// scopes. `current_` and `failed_` are never reset, so one Builder serves one `build` call.
class Builder {
public:
    Builder(SymbolTable& table, std::string_view fileName, SyntaxIssue& issue)
        : table_(table), fileName_(fileName), issue_(issue) {}

    bool build(Node const* module) {
        table_.scopes.clear();
        table_.byNode.clear();
        open(ScopeKind::Module, "top", 0, module);
        table_.scopes[0].line = 0;
        if (module->kind == NodeKind::Expression ? !expression(module->a) : !statements(module->l1)) return false;
        // The module is analyzed with a null `bound`, which stands for "no enclosing function".
        // What it hands back in the two sets has nowhere further to go and is dropped.
        NameSet free, global;
        return analyze(0, nullptr, free, global);
    }

private:
    // ---- errors

    bool error(std::uint32_t line, std::uint32_t column, std::string message) {
        // The first error wins: a later call leaves `issue_` alone. The result is false either
        // way, so callers can return it directly and unwind the walk.
        if (!failed_) {
            failed_ = true;
            issue_.kind = SyntaxErrorKind::Syntax;
            issue_.message = std::move(message);
            issue_.fileName = std::string(fileName_);
            issue_.line = line;
            issue_.column = column;
        }
        return false;
    }
    // Node columns count from 0 and reported ones from 1, so a node at `col` 4 is reported at
    // column 5.
    bool errorAt(Node const* node, std::string message) { return error(node->line, node->col + 1, std::move(message)); }

    // ---- the walk

    Scope& current() { return table_.scopes[current_]; }

    // Appends the scope, links it to its parent and makes it current. The `push_back` can move
    // every Scope, so a `Scope&` or a flags reference taken before this call must not be used
    // after it. Parent, children and `current_` are therefore held as indices.
    void open(ScopeKind kind, std::string name, std::uint32_t line, Node const* node, bool comprehension = false) {
        Scope scope;
        scope.kind = kind;
        scope.name = std::move(name);
        scope.line = line;
        scope.node = node;
        scope.parent = current_;
        scope.comprehension = comprehension;
        std::size_t const index = table_.scopes.size();
        // The first scope is the module's and has no parent to be listed under. Its `parent` stays
        // 0, its own index.
        if (!table_.scopes.empty()) table_.scopes[current_].children.push_back(index);
        table_.scopes.push_back(std::move(scope));
        table_.byNode.emplace(node, index);
        current_ = index;
    }
    // Error returns skip this, leaving `current_` inside the failed scope. That does no harm,
    // since the whole build stops there.
    void close() { current_ = table_.scopes[current_].parent; }

    // Finds or creates the symbol, so even a call that only wants to look at the flags adds the
    // name to the scope. A new symbol starts with no flags. The reference lasts until another
    // symbol is added to the same scope.
    std::uint32_t& flagsOf(Scope& scope, std::string_view name) {
        auto it = scope.index.find(name);
        if (it == scope.index.end()) {
            it = scope.index.emplace(std::string(name), scope.symbols.size()).first;
            scope.symbols.push_back({std::string(name), 0, NameScope::GlobalImplicit});
        }
        return scope.symbols[it->second].flags;
    }
    // A global declaration anywhere also marks the module's own name.
    void add(std::string_view name, std::uint32_t flag) {
        flagsOf(current(), name) |= flag;
        // Creates the name in the module if needed: `def f(): global x` alone gives the module an
        // `x`, which `analyze` settles as GlobalExplicit.
        if ((flag & sf::kGlobal) != 0) flagsOf(table_.scopes[0], name) |= sf::kGlobal;
    }

    bool statements(NodeList const& list) {
        for (Node const* s : list)
            if (!statement(s)) return false;
        return true;
    }
    bool expressions(NodeList const& list) {
        // A list may hold null entries. They are skipped and the walk goes on with the next one.
        for (Node const* e : list)
            if (e != nullptr && !expression(e)) return false;
        return true;
    }
    bool optional(Node const* e) { return e == nullptr || expression(e); }

    bool statement(Node const* s) {
        switch (s->kind) {
        case NodeKind::FunctionDef:
            add(s->text, sf::kLocal);
            // All of this is evaluated when the `def` runs, so it must be walked before `open`. In
            // `def f(a=n)` the read of `n` belongs to the enclosing scope, while `a` belongs to
            // the function's.
            if (!expressions(s->l2) || !argumentDefaults(s->a) || !annotations(s->a) || !optional(s->b)) return false;
            open(ScopeKind::Function, std::string(s->text), s->line, s);
            // Parameters go in before the body so that a `global a` in the body finds `a` already
            // flagged as a parameter and is refused.
            if (!parameters(s->a) || !statements(s->l1)) return false;
            close();
            return true;
        case NodeKind::ClassDef:
            add(s->text, sf::kLocal);
            // Like a function's defaults, everything written around the class body belongs to the
            // enclosing scope. Only the body in `l3` is walked inside the new one.
            if (!expressions(s->l1)) return false;
            for (Node const* keyword : s->l2)
                if (!expression(keyword->a)) return false;
            if (!expressions(s->l4)) return false;
            open(ScopeKind::Class, std::string(s->text), s->line, s);
            if (!statements(s->l3)) return false;
            close();
            return true;
        case NodeKind::Return:
            return optional(s->a);
        case NodeKind::Delete:
            return expressions(s->l1);
        case NodeKind::Assign:
            // The value is walked before the targets, so names enter the table in that order: `a =
            // b` records `b` first, then `a`.
            return expression(s->a) && expressions(s->l1);
        case NodeKind::AugAssign:
            return expression(s->a) && expression(s->b);
        case NodeKind::AnnAssign:
            if (s->a->kind == NodeKind::Name) {
                // Taken by value, before `add` below changes the flags. Only a non-zero `number`
                // makes the target count as annotated, and so makes it clash with an earlier
                // global or nonlocal statement.
                std::uint32_t const flags = flagsOf(current(), s->a->text);
                if ((flags & (sf::kGlobal | sf::kNonlocal)) != 0 && s->number != 0) {
                    return errorAt(s, fmt::format("annotated name '{}' can't be {}", s->a->text,
                                                  (flags & sf::kGlobal) != 0 ? "global" : "nonlocal"));
                }
                // The name becomes local even when no value follows: a plain `x: int` in a
                // function makes `x` a local there.
                add(s->a->text, s->number != 0 ? sf::kLocal | sf::kAnnotated : sf::kLocal);
            } else if (!expression(s->a)) {
                return false;
            }
            return expression(s->b) && optional(s->c);
        case NodeKind::For:
            return expression(s->a) && expression(s->b) && statements(s->l1) && statements(s->l2);
        case NodeKind::While:
        case NodeKind::If:
            return expression(s->a) && statements(s->l1) && statements(s->l2);
        case NodeKind::With:
            for (Node const* item : s->l1)
                if (!expression(item->a) || !optional(item->b)) return false;
            return statements(s->l2);
        case NodeKind::Raise:
            return optional(s->a) && optional(s->b);
        case NodeKind::Try:
            if (!statements(s->l1)) return false;
            for (Node const* handler : s->l2) {
                if (!optional(handler->a)) return false;
                // A handler opens no scope, so the name after `as` is bound in the scope that
                // holds the `try`.
                if (!handler->text.empty()) add(handler->text, sf::kLocal);
                if (!statements(handler->l1)) return false;
            }
            return statements(s->l3) && statements(s->l4);
        case NodeKind::Assert:
            return expression(s->a) && optional(s->b);
        case NodeKind::Import:
        case NodeKind::ImportFrom:
            for (Node const* alias : s->l1) {
                // The name bound is the one after `as` if there is one, otherwise the part before
                // the first dot: `import a.b.c` binds `a`, `import a.b.c as d` binds `d`. A star
                // import names nothing that could be recorded.
                std::string_view name = alias->a != nullptr ? alias->a->text : alias->text;
                if (alias->a == nullptr) name = name.substr(0, name.find('.'));
                if (name != "*") add(name, sf::kImported);
            }
            return true;
        case NodeKind::Global:
        case NodeKind::Nonlocal:
            return directive(s);
        case NodeKind::Expr:
            return expression(s->a);
        default:
            return true;
        }
    }

    // Relies on the walk going in source order: flags already set on the name mean that it was
    // mentioned before this statement. A name declared both global and nonlocal passes here and is
    // refused in `analyze`.
    bool directive(Node const* s) {
        bool const global = s->kind == NodeKind::Global;
        if (!global && current().kind == ScopeKind::Module)
            return errorAt(s, "nonlocal declaration not allowed at module level");
        std::string_view const what = global ? "global" : "nonlocal";
        for (Node const* identifier : s->l1) {
            std::string_view const name = identifier->text;
            std::uint32_t& flags = flagsOf(current(), name);
            if ((flags & (sf::kParameter | sf::kLocal | sf::kUsed | sf::kAnnotated)) != 0) {
                // Several flags can be set at once, and the order of these tests picks the
                // message. After `print(x); x = 1`, a `global x` reports "used prior to", not
                // "assigned to before".
                if ((flags & sf::kParameter) != 0)
                    return errorAt(s, fmt::format("name '{}' is parameter and {}", name, what));
                if ((flags & sf::kUsed) != 0)
                    return errorAt(s, fmt::format("name '{}' is used prior to {} declaration", name, what));
                if ((flags & sf::kAnnotated) != 0)
                    return errorAt(s, fmt::format("annotated name '{}' can't be {}", name, what));
                return errorAt(s, fmt::format("name '{}' is assigned to before {} declaration", name, what));
            }
            add(name, global ? sf::kGlobal : sf::kNonlocal);
            // `analyze` finds its errors after the walk, when the statement is no longer at hand,
            // so its position is kept here. `try_emplace` keeps the first one when a name is
            // declared twice.
            current().directives.try_emplace(std::string(name), s->line, s->col + 1);
        }
        return true;
    }

    // Checked in the reference order (positional, keyword-only, then *args
    // and **kwargs) so the error points at the same repeated name.
    bool distinctParameters(Node const* arguments) {
        std::vector<std::string_view> seen;
        auto fresh = [&](Node const* arg) {
            if (std::find(seen.begin(), seen.end(), arg->text) != seen.end())
                return errorAt(arg, fmt::format("duplicate argument '{}' in function definition", arg->text));
            seen.push_back(arg->text);
            return true;
        };
        for (NodeList const* list : {&arguments->l1, &arguments->l2, &arguments->l3})
            for (Node const* arg : *list)
                if (!fresh(arg)) return false;
        for (Node const* arg : {arguments->a, arguments->b})
            if (arg != nullptr && !fresh(arg)) return false;
        return true;
    }

    bool argumentDefaults(Node const* arguments) {
        if (arguments->c != nullptr && !expressions(arguments->c->l1)) return false;
        return expressions(arguments->l4);
    }
    bool annotations(Node const* arguments) {
        for (NodeList const* list : {&arguments->l1, &arguments->l2, &arguments->l3})
            for (Node const* arg : *list)
                if (!optional(arg->a)) return false;
        for (Node const* arg : {arguments->a, arguments->b})
            if (arg != nullptr && !optional(arg->a)) return false;
        return true;
    }
    // Repeats must be caught first, since `add` would silently merge two parameters of one name
    // into a single symbol. Names are then added in written order, with *args ahead of the
    // keyword-only ones: `def f(a, *r, k, **kw)` gives a, r, k, kw.
    bool parameters(Node const* arguments) {
        if (!distinctParameters(arguments)) return false;
        for (NodeList const* list : {&arguments->l1, &arguments->l2})
            for (Node const* arg : *list) add(arg->text, sf::kParameter);
        if (arguments->a != nullptr) add(arguments->a->text, sf::kParameter);
        for (Node const* arg : arguments->l3) add(arg->text, sf::kParameter);
        if (arguments->b != nullptr) add(arguments->b->text, sf::kParameter);
        return true;
    }

    bool expression(Node const* e) {
        switch (e->kind) {
        case NodeKind::Name:
            if (e->ctx() == Ctx::Load) {
                add(e->text, sf::kUsed);
                // Calling `super` without arguments needs the class cell though the source never
                // names it. Recording a read of `__class__` lets `analyze` resolve it like any
                // other free name and set `needsClassCell` on the class.
                if (current().kind == ScopeKind::Function && e->text == "super") add("__class__", sf::kUsed);
            } else {
                // Any context other than Load binds, so `del x` makes `x` local just as an
                // assignment does.
                add(e->text, sf::kLocal | (inComprehensionTarget_ ? sf::kComprehensionIteration : 0));
            }
            return true;
        case NodeKind::NamedExpr:
            return namedExpression(e);
        case NodeKind::Lambda:
            if (!argumentDefaults(e->a)) return false;
            open(ScopeKind::Function, "lambda", e->line, e);
            if (!parameters(e->a) || !expression(e->b)) return false;
            close();
            return true;
        case NodeKind::ListComp:
            return comprehension(e, "listcomp");
        case NodeKind::SetComp:
            return comprehension(e, "setcomp");
        case NodeKind::DictComp:
            return comprehension(e, "dictcomp");
        case NodeKind::GeneratorExp:
            return comprehension(e, "genexpr");
        case NodeKind::Constant:
            return true;
        case NodeKind::Attribute:
        case NodeKind::Starred:
        case NodeKind::Yield:
        case NodeKind::YieldFrom:
            return optional(e->a);
        // Visits every child slot, skipping null ones. A node kind that opens a scope or binds
        // names needs its own case above, or its names land in the current scope.
        default:
            for (Node const* child : {e->a, e->b, e->c, e->d})
                if (child != nullptr && !expression(child)) return false;
            for (NodeList const* list : {&e->l1, &e->l2, &e->l3, &e->l4})
                for (Node const* child : *list)
                    if (child != nullptr && !expression(child)) return false;
            return true;
        }
    }

    bool comprehension(Node const* e, std::string_view name) {
        NodeList const& generators = e->l1;
        // The first iterable is evaluated outside and handed in as the parameter `.0`, a name no
        // source identifier can equal. In `[x for x in xs]`, `xs` is recorded in the enclosing
        // scope, `.0` and `x` in the new one. At least one generator is required.
        if (!expression(generators[0]->b)) return false;
        open(ScopeKind::Function, std::string(name), e->line, e, true);
        add(".0", sf::kParameter);
        for (std::uint32_t i = 0; i < generators.size; ++i) {
            Node const* generator = generators[i];
            // Held only while the target is walked, so names stored there can be told apart from
            // names that `:=` binds.
            inComprehensionTarget_ = true;
            bool const ok = expression(generator->a);
            inComprehensionTarget_ = false;
            if (!ok) return false;
            if (i > 0 && !expression(generator->b)) return false;
            if (!expressions(generator->l1)) return false;
        }
        // The element comes first in the source but is walked last. By then the iteration
        // variables are flagged, so `[(x := 1) for x in xs]` is caught in `namedExpression`.
        if (!expression(e->a) || !optional(e->b)) return false;
        close();
        return true;
    }

    // (x := v) inside a comprehension binds x in the nearest enclosing scope
    // that is not one.
    bool namedExpression(Node const* e) {
        if (!expression(e->b)) return false;
        Node const* target = e->a;
        if (!current().comprehension) return expression(target);
        std::string_view const name = target->text;
        // Climbs from the current comprehension to the first scope that is not one. It ends at the
        // module at the latest, and each comprehension on the way is checked for an iteration
        // variable of that name.
        for (std::size_t at = current_;; at = table_.scopes[at].parent) {
            Scope& scope = table_.scopes[at];
            if (scope.comprehension) {
                Symbol const* symbol = scope.find(name);
                if (symbol != nullptr && (symbol->flags & sf::kComprehensionIteration) != 0)
                    return errorAt(target, fmt::format(
                                               "assignment expression cannot rebind comprehension iteration variable '{}'",
                                               name));
                continue;
            }
            if (scope.kind == ScopeKind::Class)
                return errorAt(target, "assignment expression within a comprehension cannot be used in a class body");
            std::uint32_t const outer = flagsOf(scope, name);
            // In `def f(): [y := x for x in xs]`, `y` is nonlocal in the comprehension and local
            // in `f`, and `analyze` then makes it a cell of `f`. If the host is the module, or
            // declares the name global, the comprehension's name is global instead.
            add(name, scope.kind == ScopeKind::Function && (outer & sf::kGlobal) == 0 ? sf::kNonlocal : sf::kGlobal);
            flagsOf(table_.scopes[at], name) |= sf::kLocal;
            return true;
        }
    }

    // ---- settling scopes

    bool directiveError(Scope const& scope, std::string_view name, std::string message) {
        // `namedExpression` sets these flags without a statement, so a name may have no recorded
        // position. The error then points at column 1 of the scope's first line.
        auto it = scope.directives.find(name);
        if (it == scope.directives.end()) return error(scope.line, 1, std::move(message));
        return error(it->second.first, it->second.second, std::move(message));
    }

    // `bound` holds the names visible from enclosing functions and is null for the module. `free`
    // receives the names this scope or its inner scopes need from outside. The scope's own names
    // are settled first, then its children, and last the children's free names are matched against
    // it.
    bool analyze(std::size_t at, NameSet const* bound, NameSet& free, NameSet& global) {
        Scope& scope = table_.scopes[at];
        NameSet local, newBound, newFree, newGlobal;
        // A class starts from the names visible around it and never adds its own, so in `class C:
        // x = 1` a method reading `x` does not see the class's `x`.
        if (scope.kind == ScopeKind::Class) {
            newGlobal = global;
            if (bound != nullptr) newBound = *bound;
        }
        for (Symbol& symbol : scope.symbols) {
            std::string const& name = symbol.name;
            std::uint32_t const flags = symbol.flags;
            // The order of tests matters. `global x; x = 1` sets both kGlobal and kLocal and must
            // end up global; likewise a nonlocal name that is assigned must end up free, not
            // local.
            if ((flags & sf::kGlobal) != 0) {
                if ((flags & sf::kNonlocal) != 0)
                    return directiveError(scope, name, fmt::format("name '{}' is nonlocal and global", name));
                symbol.scope = NameScope::GlobalExplicit;
                global.insert(name);
                if (bound != nullptr) newBound.erase(name);
            } else if ((flags & sf::kNonlocal) != 0) {
                if (bound == nullptr)
                    return directiveError(scope, name, "nonlocal declaration not allowed at module level");
                if (bound->count(name) == 0)
                    return directiveError(scope, name, fmt::format("no binding for nonlocal '{}' found", name));
                symbol.scope = NameScope::Free;
                free.insert(name);
            } else if ((flags & sf::kBound) != 0) {
                symbol.scope = NameScope::Local;
                local.insert(name);
                global.erase(name);
            } else if (bound != nullptr && bound->count(name) != 0) {
                symbol.scope = NameScope::Free;
                free.insert(name);
            } else {
                // Neither bound here nor in an enclosing function. This also covers names that
                // nothing in the module binds, such as `print`.
                symbol.scope = NameScope::GlobalImplicit;
            }
        }
        if (scope.kind != ScopeKind::Class) {
            // Module names are left out, which is why a `nonlocal` that matches only a module
            // variable finds no binding.
            if (scope.kind == ScopeKind::Function) newBound.insert(local.begin(), local.end());
            if (bound != nullptr) newBound.insert(bound->begin(), bound->end());
            newGlobal.insert(global.begin(), global.end());
        } else {
            // Added after the class's own symbols are settled, so inner scopes can see `__class__`
            // but the class body itself does not resolve to it.
            newBound.insert("__class__");
        }
        NameSet allFree;
        for (std::size_t child : std::vector<std::size_t>(scope.children)) {
            // Each child gets its own copies, so nothing one child changes reaches its siblings.
            // Since the parent's names are complete by now, a function can read an outer variable
            // that is assigned further down.
            NameSet childBound = newBound, childFree, childGlobal = newGlobal;
            if (!analyze(child, &childBound, childFree, childGlobal)) return false;
            allFree.insert(childFree.begin(), childFree.end());
        }
        Scope& self = table_.scopes[at];
        newFree.insert(allFree.begin(), allFree.end());
        if (self.kind == ScopeKind::Function) {
            for (Symbol& symbol : self.symbols) {
                // An inner scope needs this local, so it becomes a cell and the search for it ends
                // here. With `def f(x)` holding `def g(): return x`, `x` is free in `g`, a cell in
                // `f`, and is not passed beyond `f`.
                if (symbol.scope == NameScope::Local && newFree.count(symbol.name) != 0) {
                    symbol.scope = NameScope::Cell;
                    newFree.erase(symbol.name);
                }
            }
        } else if (self.kind == ScopeKind::Class && newFree.erase("__class__") != 0) {
            self.needsClassCell = true;
        }
        // Free names of inner scopes pass through this one.
        for (std::string const& name : newFree) {
            if (auto it = self.index.find(name); it != self.index.end()) {
                Symbol& symbol = self.symbols[it->second];
                // The class has a name of its own while a method reads the same name from an
                // enclosing function. The symbol keeps the class's scope, and the flag records the
                // second use.
                if (self.kind == ScopeKind::Class && (symbol.flags & (sf::kBound | sf::kGlobal)) != 0)
                    symbol.flags |= sf::kFreeClass;
                continue;
            }
            if (bound != nullptr && bound->count(name) == 0) continue;
            self.index.emplace(name, self.symbols.size());
            // This scope never mentions the name but lies between its owner and its reader. If `f`
            // binds `x` and `h` inside `g` inside `f` reads it, `g` gets a free `x` with no flags.
            // `newFree` is sorted, so such symbols are appended in name order.
            self.symbols.push_back({name, 0, NameScope::Free});
        }
        free.insert(newFree.begin(), newFree.end());
        return true;
    }

    SymbolTable& table_;
    std::string_view fileName_;
    SyntaxIssue& issue_;
    // Index into `table_.scopes` of the scope being walked; a pointer would dangle when the vector
    // grows.
    std::size_t current_ = 0;
    bool failed_ = false;
    bool inComprehensionTarget_ = false;
};

void dumpScope(SymbolTable const& table, std::size_t at, int depth, std::string& out) {
    Scope const& scope = table.scopes[at];
    std::string const indent(static_cast<std::size_t>(depth) * 2, ' ');
    std::string_view const kind = scope.kind == ScopeKind::Module ? "module"
                                  : scope.kind == ScopeKind::Class ? "class"
                                                                   : "function";
    out += fmt::format("{}{} {} {}\n", indent, kind, scope.name, scope.line);
    std::vector<Symbol const*> symbols;
    for (Symbol const& symbol : scope.symbols) symbols.push_back(&symbol);
    // Sorts pointers, so the table itself keeps its order of first mention.
    std::sort(symbols.begin(), symbols.end(), [](Symbol const* a, Symbol const* b) { return a->name < b->name; });
    // Indexed by the numeric value of NameScope, so the entries must stay in the order of that
    // enum.
    static constexpr std::string_view kScopes[] = {"local", "global_explicit", "global_implicit", "free", "cell"};
    for (Symbol const* symbol : symbols) {
        out += fmt::format("{}  {} {}", indent, symbol->name, kScopes[static_cast<std::size_t>(symbol->scope)]);
        if ((symbol->flags & sf::kParameter) != 0) out += " parameter";
        if ((symbol->flags & sf::kNonlocal) != 0) out += " nonlocal";
        // Also printed for a module name whose only global statement stands in an inner scope,
        // since `add` marks the module's symbol too.
        if (symbol->scope == NameScope::GlobalExplicit) out += " declared_global";
        out += '\n';
    }
    for (std::size_t child : scope.children) dumpScope(table, child, depth + 1, out);
}

}  // namespace

// On failure `table` keeps whatever was built up to the error, so its contents should be used only
// when this returns true.
bool buildSymbolTable(Node const* module, std::string_view fileName, SymbolTable& table, SyntaxIssue& issue) {
    return Builder(table, fileName, issue).build(module);
}

std::string dumpSymbolTable(SymbolTable const& table) {
    std::string out;
    // A table that was never built has no scope 0 to start from and gives an empty string.
    if (!table.scopes.empty()) dumpScope(table, 0, 0, out);
    return out;
}

}  // namespace vastrel::script::py
