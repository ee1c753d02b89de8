// Recursive descent over the tokens of one source text: modules and
// statements, and the entry point; see parser.h.
#include "script/py/syntax/parser.h"

#include "core/utf8.h"
#include "script/py/syntax/parser_internal.h"

#include <fmt/format.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::script::py {
namespace parsing {

// --- modules ----------------------------------------------------------------

Node* Parser::module() {
    // Blank lines and stray Newlines between statements leave no node. statement() appends to the
    // list rather than returning a node, because a line such as `a; b` gives two.
    Node* m = make(NodeKind::Module);
    std::vector<Node*> body;
    for (;;) {
        compact();
        Token const t = peek();
        if (t.kind == Tok::EndMarker) break;
        if (t.kind == Tok::Newline) {
            take();
            continue;
        }
        statement(body);
    }
    m->l1 = list(body);
    return m;
}

// Newlines before and after the expression are skipped, and anything else left before EndMarker is
// refused, so `1; 2` does not pass as an expression.
Node* Parser::expressionMode() {
    Node* e = make(NodeKind::Expression);
    while (peek().kind == Tok::Newline) take();
    e->a = starExpressions();
    while (peek().kind == Tok::Newline) take();
    if (peek().kind != Tok::EndMarker) invalid();
    return e;
}

// A `yield` has to be tested for first, since it has its own parse method. The whole field must be
// used up: tokens left before EndMarker are a refusal, not a second expression.
Node* Parser::fieldExpression() {
    Node* e = peek().isKeyword("yield") ? yieldExpression() : starExpressions();
    // The field reads as if bracketed, so two expressions side by side are a
    // missing comma here too.
    checkComma(e);
    while (peek().kind == Tok::Newline) take();
    if (peek().kind != Tok::EndMarker) invalid();
    return e;
}

// --- statements ---------------------------------------------------------------

void Parser::statement(std::vector<Node*>& out) {
    // Lives until the call returns, so nested blocks, which come back here through block(), each
    // hold one of their own.
    Depth depth(*this);
    Token const t = peek();
    // block() takes the Indent that belongs to a header, so one that turns up here follows no
    // header.
    if (t.kind == Tok::Indent) {
        // CPython points at the last blank of the indentation.
        lexer_.fail(SyntaxErrorKind::Indentation, "unexpected indent", t.line, 0);
        issue_ = lexer_.issue();
        issue_.column = t.endCol;
        // Counts blanks from the token's offset as single characters. A tab counts as one here,
        // not as a step to a multiple of 8, so two tabs give column 2.
        std::uint32_t width = 0;
        std::string_view src = lexer_.source();
        for (std::size_t i = t.offset; i < src.size() && (src[i] == ' ' || src[i] == '\t' || src[i] == '\f'); ++i)
            ++width;
        issue_.column = width;
        throw Refused{};
    }
    // Keywords arrive as Name tokens and are told apart by their text. The methods for `if`,
    // `while`, `for`, `with` and `try` take their own keyword, while functionDef() and classDef()
    // are handed it already taken, so that the plain and the decorated paths can share them.
    if (t.kind == Tok::Name) {
        if (t.text == "if") return out.push_back(ifStatement(false));
        if (t.text == "while") return out.push_back(whileStatement());
        if (t.text == "for") return out.push_back(forStatement());
        if (t.text == "with") return out.push_back(withStatement());
        if (t.text == "try") return out.push_back(tryStatement());
        if (t.text == "def") return out.push_back(functionDef({}, take()));
        if (t.text == "class") return out.push_back(classDef({}, take()));
        if (t.text == "async") failAt(t, "'async' is not supported: this runtime has no coroutines");
    }
    // Decorators are collected before it is known what they decorate. Each needs its own line, and
    // after the last one only `def` or `class` can follow.
    if (t.isOp("@")) {
        std::vector<Node*> decorators;
        while (acceptOp("@")) {
            decorators.push_back(namedExpression());
            if (peek().kind != Tok::Newline) invalid();
            take();
        }
        Token const d = peek();
        if (d.isKeyword("def")) return out.push_back(functionDef(decorators, take()));
        if (d.isKeyword("class")) return out.push_back(classDef(decorators, take()));
        if (d.isKeyword("async")) failAt(d, "'async' is not supported: this runtime has no coroutines");
        invalid();
    }
    // The reserved word test lets `match in x` and `match is None` through, where `match` is an
    // ordinary variable in an expression.
    if (t.isKeyword("match") && peek(1).kind == Tok::Name && !isReservedWord(peek(1).text)) {
        // `match x:` opens a match statement; a name followed by a name is
        // never anything else.
        failAt(t, "match statements are not supported");
    }
    // Other uses of `match` are ambiguous at the start: `match(x)` alone is a call, `match (x):`
    // opens a match statement. The line is therefore read as a simple statement first. In the
    // second case the call becomes an annotation target, which is refused, and the handler
    // replaces that message with the one about match. Refusals of a kind other than Syntax keep
    // their own message.
    try {
        simpleStatements(out);
    } catch (Refused const&) {
        if (t.isKeyword("match") && issue_.kind == SyntaxErrorKind::Syntax) {
            lexer_.fail(SyntaxErrorKind::Syntax, "match statements are not supported", t.line, t.col);
            issue_ = lexer_.issue();
        }
        throw;
    }
}

// Reads one logical line up to and including its Newline. A semicolon just before the Newline is
// allowed, so `a; b;` gives two statements, but after a semicolon anything else must start a
// further statement.
void Parser::simpleStatements(std::vector<Node*>& out) {
    for (;;) {
        out.push_back(simpleStatement());
        if (acceptOp(";")) {
            if (peek().kind == Tok::Newline) break;
            continue;
        }
        break;
    }
    if (peek().kind != Tok::Newline) invalid();
    take();
}

Node* Parser::simpleStatement() {
    Token const t = peek();
    if (t.kind == Tok::Name) {
        std::string_view w = t.text;
        if (w == "pass" || w == "break" || w == "continue") {
            take();
            // loops_ counts the loop bodies around this point within the current function or
            // class. functionDef() and classDef() set it to zero for their bodies, so a `break` in
            // a function defined inside a loop is refused.
            if (w == "break" && loops_ == 0) failAt(t, "'break' outside loop");
            if (w == "continue" && loops_ == 0) failAt(t, "'continue' not properly in loop");
            return done(make(w == "pass" ? NodeKind::Pass : w == "break" ? NodeKind::Break : NodeKind::Continue, t));
        }
        if (w == "return") {
            take();
            Node* n = make(NodeKind::Return, t);
            // A bare `return` leaves `a` null. The value is read before the check for an enclosing
            // function, so a syntax error in it is reported first.
            if (peek().kind != Tok::Newline && !peek().isOp(";")) n->a = starExpressions();
            if (n->a != nullptr && n->a->kind == NodeKind::Starred) failAt(n->a, "can't use starred expression here");
            // classDef() sets functions_ to zero, so this also refuses a `return` placed directly
            // in the body of a class that is itself inside a function.
            if (functions_ == 0) failAt(t, "'return' outside function");
            return done(n);
        }
        if (w == "raise") {
            take();
            Node* n = make(NodeKind::Raise, t);
            // A bare `raise` leaves both fields null. `from` is looked for only after an
            // exception, so `raise from x` is refused.
            if (peek().kind != Tok::Newline && !peek().isOp(";")) {
                n->a = expression();
                if (acceptKeyword("from")) n->b = expression();
            }
            return done(n);
        }
        if (w == "global" || w == "nonlocal") {
            take();
            Node* n = make(w == "global" ? NodeKind::Global : NodeKind::Nonlocal, t);
            std::vector<Node*> names;
            do {
                Token const& name = take();
                if (name.kind != Tok::Name || isReservedWord(name.text)) {
                    // Puts the offending token back as the next one before invalid() looks at it.
                    // The same step comes before invalid() wherever a name was taken and then
                    // rejected.
                    --pos_;
                    invalid();
                }
                Node* id = make(NodeKind::Identifier, name);
                id->text = name.text;
                names.push_back(done(id));
            } while (acceptOp(","));
            n->l1 = list(names);
            done(n);
            // In a class body at module level classes_ is not zero, so a `nonlocal` there passes
            // this check.
            if (w == "nonlocal" && functions_ == 0 && classes_ == 0) failAt(t, "nonlocal declaration not allowed at module level");
            return n;
        }
        if (w == "del") {
            take();
            Node* n = make(NodeKind::Delete, t);
            std::vector<Node*> targets;
            do {
                // Lets a trailing comma end the list: `del a,` has one target. With no target at
                // all the loop stops at once and the empty list is refused below.
                if (peek().kind == Tok::Newline || peek().isOp(";")) break;
                Node* x = target();
                // Targets are parsed as ordinary expressions and marked afterwards, which is also
                // how assignment, `for` and `with` treat theirs.
                setContext(x, Ctx::Del, "delete");
                targets.push_back(x);
            } while (acceptOp(","));
            if (targets.empty()) invalid();
            n->l1 = list(targets);
            return done(n);
        }
        if (w == "assert") {
            take();
            Node* n = make(NodeKind::Assert, t);
            n->a = expression();
            if (acceptOp(",")) n->b = expression();
            return done(n);
        }
        if (w == "import") return importStatement();
        if (w == "from") return fromImport();
    }
    return expressionStatement();
}

// The left side is read as an expression before it is known what the statement is. The token after
// it decides between annotation, augmented assignment, assignment and plain expression, and in the
// first three the finished node is then turned into a store target.
Node* Parser::expressionStatement() {
    Node* first = peek().isKeyword("yield") ? yieldExpression() : starExpressions();
    Token const t = peek();
    if (t.isOp(":")) {
        take();
        Node* n = make(NodeKind::AnnAssign, first);
        // Tuples and lists are valid assignment targets but not valid annotation targets, so they
        // get their own messages before the general test.
        if (first->kind == NodeKind::Tuple) failAt(first, "only single target (not tuple) can be annotated");
        if (first->kind == NodeKind::List) failAt(first, "only single target (not list) can be annotated");
        if (first->kind != NodeKind::Name && first->kind != NodeKind::Attribute && first->kind != NodeKind::Subscript)
            failAt(first, fmt::format("illegal target for annotation"));
        setContext(first, Ctx::Store, "assign");
        n->a = first;
        n->b = expression();
        if (acceptOp("=")) n->c = peek().isKeyword("yield") ? yieldExpression() : starExpressions();
        // 1 only when the target is a plain name without parentheses: `x: int` gives 1, `(x): int`
        // and `a.b: int` give 0. `c` stays null when the annotation has no value.
        n->number = first->kind == NodeKind::Name && (first->flags & node_flags::kParenthesized) == 0 ? 1 : 0;
        return done(n);
    }
    // A quick filter, not the final word: `:=` gets past it too, but it is not in the table, so
    // the loop finds nothing and the token is left for the caller to refuse.
    if (t.kind == Tok::Op && t.text.size() >= 2 && t.text.back() == '=' && t.text != "==" && t.text != "<=" &&
        t.text != ">=" && t.text != "!=") {
        static constexpr std::string_view kOps[] = {"+=", "-=", "*=", "@=", "/=", "%=", "**=",
                                                    "<<=", ">>=", "|=", "^=", "&=", "//="};
        // Runs parallel to kOps, so both must change together. `**=` is at index 6 there, and
        // index 6 here is Pow.
        static constexpr AstOp kCodes[] = {AstOp::Add, AstOp::Sub, AstOp::Mult, AstOp::MatMult, AstOp::Div,
                                           AstOp::Mod, AstOp::Pow, AstOp::LShift, AstOp::RShift, AstOp::BitOr,
                                           AstOp::BitXor, AstOp::BitAnd, AstOp::FloorDiv};
        for (std::size_t i = 0; i < std::size(kOps); ++i) {
            if (t.text != kOps[i]) continue;
            // Only a single name, attribute or subscript can be updated in place, so `a, b += 1`
            // is refused although `a, b = 1, 2` is fine.
            if (first->kind != NodeKind::Name && first->kind != NodeKind::Attribute &&
                first->kind != NodeKind::Subscript)
                failAt(first, fmt::format("'{}' is an illegal expression for augmented assignment", describe(first)));
            take();
            setContext(first, Ctx::Store, "assign");
            Node* n = make(NodeKind::AugAssign, first);
            n->a = first;
            n->op = static_cast<std::uint8_t>(kCodes[i]);
            n->b = peek().isKeyword("yield") ? yieldExpression() : starExpressions();
            return done(n);
        }
    }
    if (t.isOp("=")) {
        // Each `=` shows that the expression before it was a target. For `a = b = 1` the list
        // grows to a, b, 1; the last entry is the value and is popped, leaving a and b as targets
        // in source order.
        std::vector<Node*> targets{first};
        Node* value = nullptr;
        while (acceptOp("=")) {
            value = peek().isKeyword("yield") ? yieldExpression() : starExpressions();
            targets.push_back(value);
        }
        targets.pop_back();
        // The first target is checked with a different wording from the later ones, so their order
        // matters here.
        for (std::size_t i = 0; i < targets.size(); ++i)
            setContext(targets[i], Ctx::Store, i == 0 ? "assign=" : "assign");
        if (value->kind == NodeKind::Starred) failAt(value, "can't use starred expression here");
        Node* n = make(NodeKind::Assign, first);
        n->l1 = list(targets);
        n->a = value;
        return done(n);
    }
    if (first->kind == NodeKind::Starred) failAt(first, "can't use starred expression here");
    Node* n = make(NodeKind::Expr, first);
    n->a = first;
    return endAs(n, first);
}

// Reads the body of a compound statement from the colon on. Without a Newline after the colon the
// body is the rest of the line and may hold simple statements only, so `if x: while y: pass` is
// refused. Otherwise it is Newline, Indent, statements, Dedent. `header` supplies the line named
// in the message.
NodeList Parser::block(std::string_view what, Token const& header) {
    expectOp(":");
    std::vector<Node*> body;
    if (peek().kind != Tok::Newline) {
        simpleStatements(body);
        return list(body);
    }
    take();
    if (peek().kind != Tok::Indent)
        failAt(peek(), fmt::format("expected an indented block after {} on line {}", what, header.line),
               SyntaxErrorKind::Indentation);
    take();
    while (peek().kind != Tok::Dedent && peek().kind != Tok::EndMarker) statement(body);
    // Takes the token that ended the loop, so the caller's next peek() sees what follows the
    // block, such as `else`.
    take();
    return list(body);
}

// Null for an empty list.
static Node* lastOf(NodeList const& l) { return l.size == 0 ? nullptr : l[l.size - 1]; }

Node* Parser::ifStatement(bool isElif) {
    Token const start = take();
    Node* n = make(NodeKind::If, start);
    n->a = namedExpression();
    n->l1 = block(isElif ? "'elif' statement" : "'if' statement", start);
    Node* end = lastOf(n->l1);
    // An `elif` becomes a nested If that is the sole entry of the outer `l2`, and the nested call
    // takes the `elif` token itself. In `if a: … elif b: … else: …` the `else` body therefore
    // belongs to the inner If.
    if (peek().isKeyword("elif")) {
        Node* inner = ifStatement(true);
        n->l2 = list({inner});
        end = inner;
    } else if (peek().isKeyword("else")) {
        Token const e = take();
        n->l2 = block("'else' statement", e);
        end = lastOf(n->l2);
    }
    // By now the block's closing tokens have been taken, so the end is that of the last statement
    // inside and not of the last token read.
    return endAs(n, end);
}

Node* Parser::whileStatement() {
    Token const start = take();
    Node* n = make(NodeKind::While, start);
    n->a = namedExpression();
    return loopBody(n, "'while' statement", start);
}

Node* Parser::forStatement() {
    Token const start = take();
    Node* n = make(NodeKind::For, start);
    n->a = targetList(true);
    setContext(n->a, Ctx::Store, "assign");
    if (!acceptKeyword("in")) invalid();
    n->b = starExpressions();
    return loopBody(n, "'for' statement", start);
}

// Shared by `while` and `for`. Only the body counts as being in the loop: loops_ goes back down
// before `else` is read, so a `break` there belongs to an outer loop, or is refused when there is
// none.
Node* Parser::loopBody(Node* n, char const* what, Token const& start) {
    ++loops_;
    n->l1 = block(what, start);
    --loops_;
    Node* end = lastOf(n->l1);
    if (peek().isKeyword("else")) {
        Token const e = take();
        n->l2 = block("'else' statement", e);
        end = lastOf(n->l2);
    }
    return endAs(n, end);
}

Node* Parser::withStatement() {
    Token const start = take();
    Node* n = make(NodeKind::With, start);
    std::vector<Node*> items;
    // Reads one `expression [as target]`. Both the grouped and the plain form below use it.
    auto item = [&]() {
        Node* w = make(NodeKind::WithItem);
        w->a = expression();
        if (acceptKeyword("as")) {
            w->b = target();
            setContext(w->b, Ctx::Store, "assign");
        }
        return w;
    };
    bool parsedInParens = false;
    if (peek().isOp("(")) {
        // `with (a as b, c):` groups its items; `with (a, b) as c:` is a
        // tuple. Try the grouping first and fall back to an expression.
        std::size_t const mark = pos_;
        Token const savedLast = last_;
        // Saved along with the position, because a failed attempt writes its refusal into issue_,
        // and the second reading must not inherit it.
        SyntaxIssue const savedIssue = issue_;
        try {
            take();
            std::vector<Node*> grouped;
            while (!peek().isOp(")")) {
                grouped.push_back(item());
                if (!acceptOp(",")) break;
            }
            expectOp(")");
            // The grouping counts only if the colon follows directly. `with (a, b) as c:` has `as`
            // there, and `with ():` has no items, so both are read again as an expression. `with
            // (a, b):` passes and gives two items, not a tuple.
            if (!peek().isOp(":") || grouped.empty()) throw Refused{};
            items = grouped;
            parsedInParens = true;
        } catch (Refused const&) {
            // When the lexer itself refused the source, reading the same tokens again cannot help,
            // so its refusal stands.
            if (lexerFailed_) throw;
            pos_ = mark;
            last_ = savedLast;
            issue_ = savedIssue;
        }
    }
    if (!parsedInParens) {
        do items.push_back(item());
        while (acceptOp(","));
    }
    n->l1 = list(items);
    n->l2 = block("'with' statement", start);
    return endAs(n, lastOf(n->l2));
}

Node* Parser::tryStatement() {
    Token const start = take();
    Node* n = make(NodeKind::Try, start);
    n->l1 = block("'try' statement", start);
    Node* end = lastOf(n->l1);
    std::vector<Node*> handlers;
    // The handler without a type, once seen. Another `except` after it is refused, and the message
    // points at this handler rather than at the later one.
    Node const* bare = nullptr;
    while (peek().isKeyword("except")) {
        if (bare != nullptr) failAt(bare, "default 'except:' must be last");
        Token const e = take();
        if (peek().isOp("*")) failAt(peek(), "'except*' is not supported: this runtime has no exception groups");
        Node* h = make(NodeKind::ExceptHandler, e);
        if (!peek().isOp(":")) {
            h->a = expression();
            // `except A, B:` needs parentheses since Python 3.
            if (peek().isOp(",")) failAt(h->a, "multiple exception types must be parenthesized");
            if (acceptKeyword("as")) {
                Token const& name = take();
                if (name.kind != Tok::Name || isReservedWord(name.text)) {
                    --pos_;
                    invalid();
                }
                h->text = name.text;
            }
        }
        // A null `a` is what marks a handler as catching everything.
        if (h->a == nullptr) bare = h;
        h->l1 = block("'except' statement", e);
        endAs(h, lastOf(h->l1));
        handlers.push_back(h);
        end = h;
    }
    n->l2 = list(handlers);
    if (peek().isKeyword("else")) {
        if (handlers.empty()) failAt(peek(), "expected 'except' or 'finally' block");
        Token const e = take();
        n->l3 = block("'else' statement", e);
        end = lastOf(n->l3);
    }
    if (peek().isKeyword("finally")) {
        Token const f = take();
        n->l4 = block("'finally' statement", f);
        end = lastOf(n->l4);
    }
    // Without handlers a `finally` is needed. An empty `l4` means that there was none, since its
    // block is stored there.
    if (handlers.empty() && n->l4.size == 0) failAt(lastNewline_, "expected 'except' or 'finally' block");
    return endAs(n, end);
}

// `start` is the `def` token, already taken, so the next token has to be the name. Decorators go
// into `l2` and the body into `l1`; classDef() uses `l4` and `l3` for them.
Node* Parser::functionDef(std::vector<Node*> const& decorators, Token const& start) {
    Node* n = make(NodeKind::FunctionDef, start);
    Token const& name = take();
    if (name.kind != Tok::Name || isReservedWord(name.text)) {
        --pos_;
        invalid();
    }
    n->text = name.text;
    expectOp("(");
    n->a = parameters(")", true);
    expectOp(")");
    if (acceptOp("->")) n->b = expression();
    n->l2 = list(decorators);
    // Loops around the definition do not reach into its body, so the count is set aside and put
    // back afterwards. functions_ is a count and not a flag, so the end of an inner function
    // leaves the outer one open.
    int const savedLoops = loops_;
    loops_ = 0;
    ++functions_;
    n->l1 = block("function definition", start);
    --functions_;
    loops_ = savedLoops;
    return endAs(n, lastOf(n->l1));
}

Node* Parser::classDef(std::vector<Node*> const& decorators, Token const& start) {
    Node* n = make(NodeKind::ClassDef, start);
    Token const& name = take();
    if (name.kind != Tok::Name || isReservedWord(name.text)) {
        --pos_;
        invalid();
    }
    n->text = name.text;
    if (peek().isOp("(")) {
        Token const open = take();
        std::vector<Node*> bases, keywords;
        // Bases are read with the argument syntax of a call: `class C(A, metaclass=M)` puts A in
        // `l1` and the metaclass in `l2`.
        arguments(bases, keywords, ")", nullptr, open);
        expectOp(")");
        n->l1 = list(bases);
        n->l2 = list(keywords);
    }
    n->l4 = list(decorators);
    // A class body is neither in the loop nor in the function around it, so both counts restart at
    // zero. A method inside raises functions_ again for its own body.
    int const savedLoops = loops_, savedFunctions = functions_;
    loops_ = 0;
    functions_ = 0;
    ++classes_;
    n->l3 = block("class definition", start);
    --classes_;
    loops_ = savedLoops;
    functions_ = savedFunctions;
    return endAs(n, lastOf(n->l3));
}

// Reads one imported name with its optional `as`. Dots are joined only when `dotted` is set, as
// for `import a.b`; in `from m import a.b` the dot is left over and refused by the caller.
Node* Parser::alias(bool dotted) {
    Token const first = take();
    if (first.kind != Tok::Name || isReservedWord(first.text)) {
        --pos_;
        invalid();
    }
    Node* a = make(NodeKind::Alias, first);
    std::string name(first.text);
    bool joined = false;
    while (dotted && peek().isOp(".")) {
        take();
        Token const& part = take();
        if (part.kind != Tok::Name || isReservedWord(part.text)) {
            --pos_;
            invalid();
        }
        name += '.';
        name += part.text;
        joined = true;
    }
    // A single name can point at the token's text. A joined one is built in a local string, so
    // keep() has to give it storage that lasts beyond this call.
    a->text = joined ? keep(name) : first.text;
    if (acceptKeyword("as")) {
        Token const& as = take();
        if (as.kind != Tok::Name || isReservedWord(as.text)) {
            --pos_;
            invalid();
        }
        Node* asName = make(NodeKind::Identifier, as);
        asName->text = as.text;
        a->a = done(asName);
    }
    return done(a);
}

Node* Parser::importStatement() {
    Token const start = take();
    Node* n = make(NodeKind::Import, start);
    std::vector<Node*> names;
    do names.push_back(alias(true));
    while (acceptOp(","));
    n->l1 = list(names);
    return done(n);
}

Node* Parser::fromImport() {
    Token const start = take();
    Node* n = make(NodeKind::ImportFrom, start);
    std::int64_t level = 0;
    // Three dots together arrive as one operator, so both forms add up: `from ....m` is read as
    // `...` and `.`, which gives level 4.
    for (;;) {
        if (acceptOp(".")) ++level;
        else if (acceptOp("...")) level += 3;
        else break;
    }
    if (!peek().isKeyword("import")) {
        Token const first = take();
        if (first.kind != Tok::Name || isReservedWord(first.text)) {
            --pos_;
            invalid();
        }
        std::string name(first.text);
        while (acceptOp(".")) {
            Token const& part = take();
            if (part.kind != Tok::Name || isReservedWord(part.text)) {
                --pos_;
                invalid();
            }
            name += '.';
            name += part.text;
        }
        Node* module = make(NodeKind::Identifier, first);
        module->text = keep(name);
        n->a = done(module);
    }
    if (!acceptKeyword("import")) invalid();
    n->number = level;
    std::vector<Node*> names;
    if (peek().isOp("*")) {
        Token const star = take();
        // The star is stored as an ordinary alias whose text is `*`, so code that walks `l1` has
        // to expect it.
        Node* a = make(NodeKind::Alias, star);
        a->text = "*";
        names.push_back(done(a));
    } else if (acceptOp("(")) {
        do {
            // Inside parentheses a comma may come last, as in `(a, b,)`. The test for a first name
            // keeps `()` refused.
            if (peek().isOp(")") && !names.empty()) break;
            names.push_back(alias(false));
        } while (acceptOp(","));
        expectOp(")");
    } else {
        do {
            // Without parentheses a Newline after a comma gets its own message. A missing first
            // name does not: alias() refuses that one.
            if (!names.empty() && peek().kind == Tok::Newline)
                failAt(peek(), "trailing comma not allowed without surrounding parentheses");
            names.push_back(alias(false));
        } while (acceptOp(","));
    }
    n->l1 = list(names);
    return done(n);
}

// Reads parameters up to `close`, which the caller takes. `a, b=1, /, c=2, *, d, e=3` gives `l1` =
// a, b; `l2` = c; `l3` = d, e; `l4` = null, 3; and `c` holds 1, 2. The catch-all parameters for
// `*` and `**` go into `a` and `b`.
Node* Parser::parameters(std::string_view close, bool annotations) {
    Node* args = make(NodeKind::Arguments);
    std::vector<Node*> positional, kwonly, kwDefaults, defaults;
    std::size_t posOnly = 0;
    bool star = false, sawDefault = false;
    auto param = [&](bool allowAnnotation) {
        Token const& name = take();
        if (name.kind != Tok::Name || isReservedWord(name.text)) {
            --pos_;
            invalid();
        }
        Node* a = make(NodeKind::Arg, name);
        a->text = name.text;
        if (allowAnnotation && annotations && acceptOp(":")) a->a = peek().isOp("*") ? starExpression() : expression();
        return done(a);
    };
    while (!peek().isOp(close)) {
        if (peek().isOp("/")) {
            Token const slash = take();
            if (star || posOnly != 0 || positional.empty())
                failAt(slash, positional.empty() ? "invalid syntax" : "/ may appear only once");
            // The slash applies to all parameters before it, so their number is enough; the list
            // is split once the loop is done.
            posOnly = positional.size();
        } else if (peek().isOp("**")) {
            take();
            // Nothing may follow the `**` parameter but one optional comma, so the loop ends here.
            args->b = param(true);
            acceptOp(",");
            if (!peek().isOp(close)) failAt(peek(), "arguments cannot follow var-keyword argument");
            break;
        } else if (peek().isOp("*")) {
            Token const s = take();
            if (star) failAt(s, "* argument may appear only once");
            star = true;
            // A bare `*` takes no values itself and only makes the following parameters
            // keyword-only, so at least one must follow: `*`, `*,` and `*, **kw` are refused.
            if (peek().isOp(",") || peek().isOp(close)) {
                if (peek().isOp(close) || peek(1).isOp(close) || peek(1).isOp("**"))
                    failAt(s, "named arguments must follow bare *");
            } else {
                args->a = param(true);
            }
        } else {
            Node* a = param(true);
            Node* dflt = nullptr;
            if (acceptOp("=")) dflt = expression();
            if (star) {
                kwonly.push_back(a);
                // Pushed even when null, so that `l4` keeps the same indexes as `l3`.
                kwDefaults.push_back(dflt);
            } else {
                if (dflt != nullptr) {
                    sawDefault = true;
                    // Positional defaults have no null entries. As a parameter without a default
                    // cannot follow one that has it, n defaults belong to the last n positional
                    // parameters, counted across `l1` and `l2`. Keyword-only parameters are free
                    // of this rule: `*, a=1, b` is fine.
                    defaults.push_back(dflt);
                } else if (sawDefault) {
                    failAt(a, "non-default argument follows default argument");
                }
                positional.push_back(a);
            }
        }
        if (!acceptOp(",")) break;
    }
    std::vector<Node*> first(positional.begin(), positional.begin() + static_cast<std::ptrdiff_t>(posOnly));
    std::vector<Node*> rest(positional.begin() + static_cast<std::ptrdiff_t>(posOnly), positional.end());
    args->l1 = list(first);
    args->l2 = list(rest);
    args->l3 = list(kwonly);
    args->l4 = list(kwDefaults);
    // `c` stays null when no positional parameter has a default.
    if (!defaults.empty()) {
        args->c = make(NodeKind::ListHolder);
        args->c->l1 = list(defaults);
    }
    return args;
}

}  // namespace parsing

using parsing::Parser;
using parsing::Refused;

// Returns the tree, or null with the reason in `issue`, which is cleared first. Refusals travel
// through the parser as exceptions and stop here.
Node* parse(AstArena& arena, std::string_view source, ParseOptions const& options, SyntaxIssue& issue) {
    issue = SyntaxIssue{};
    issue.fileName = std::string(options.fileName);
    if (!core::isValidUtf8(source)) {
        std::size_t at = 0;
        std::uint32_t line = 1;
        std::size_t lineStart = 0;
        while (at < source.size()) {
            core::DecodedCodePoint d = core::decodeUtf8(source, at);
            if (!d.valid) break;
            bool const crlf = source[at] == '\r' && at + 1 < source.size() && source[at + 1] == '\n';
            if (source[at] == '\n' || (source[at] == '\r' && !crlf)) {
                ++line;
                lineStart = at + 1;
            }
            at += d.length;
        }
        issue.message = fmt::format("the source is not valid UTF-8 text (byte 0x{:02x})",
                                    static_cast<unsigned char>(source[at]));
        issue.line = line;
        // codePointColumn() counts from 0 and the issue counts from 1.
        issue.column = codePointColumn(source, line, static_cast<std::uint32_t>(at - lineStart)) + 1;
        return nullptr;
    }
    // The lexer casts columns to 32 bits, so a longer text could make them wrap.
    if (source.size() > 0xFFFFFFF0u) {
        issue.kind = SyntaxErrorKind::Memory;
        issue.message = "the source is too large to parse";
        return nullptr;
    }
    char top = 0;
    Lexer lexer(source);
    Parser parser(arena, lexer, options, issue, &top);
    try {
        Node* tree = options.mode == ParseMode::Module ? parser.module() : parser.expressionMode();
        return tree;
    } catch (Refused const&) {
        // A refusal from the lexer is copied whole over the issue, and the lexer does not know the
        // file name, so it is set again.
        issue.fileName = std::string(options.fileName);
        return nullptr;
    } catch (std::bad_alloc const&) {
        // Running out of memory has no place in the source, so line and column are zero.
        issue.kind = SyntaxErrorKind::Memory;
        issue.message = "the source is too large to parse";
        issue.line = issue.column = 0;
        return nullptr;
    }
}

}  // namespace vastrel::script::py
