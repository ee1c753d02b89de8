// Recursive descent over the tokens of one source text; see parser.h.
#include "script/py/parser.h"

#include "core/utf8.h"
#include "script/py/lexer.h"
#include "script/py/parser_strings.h"

#include <fmt/format.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::script::py {
namespace {

// Unwinds the parser to its entry once `issue` holds the refusal.
struct Refused {};

// Turns one source text into a syntax tree held in an arena, or into a single issue. parse()
// checks encoding and size, then runs a Parser, which pulls tokens from the lexer as needed and
// has roughly one method per grammar rule, looser rules calling tighter ones. Failure travels as a
// thrown Refused, so methods use the nodes they get back without testing for null. Assignment
// targets are first read as ordinary expressions, then marked or refused by setContext(). Counters
// for nesting, loops and functions follow the recursion and decide where statements such as
// `break` and `return` are allowed.
constexpr std::size_t kMaxDepth = 1000;

// Nodes, lists and joined names live in the arena, while tokens and half-built lists live in
// ordinary vectors. A method gathers children in a local vector and copies them over with list()
// once their number is known. Code that needs a token beyond the next peek() or take() keeps a
// copy of it, which is why so many locals are `Token const` and not references.
class Parser {
public:
    Parser(AstArena& arena, Lexer& lexer, ParseOptions const& options, SyntaxIssue& issue, char const* stackTop)
        : arena_(arena), lexer_(lexer), options_(options), issue_(issue), stackTop_(stackTop) {}

    Node* module();
    Node* expressionMode();
    // An f-string field: the expression alone, up to the end of the range.
    Node* fieldExpression();

private:
    friend class Depth;
    friend class Chain;

    // --- tokens -----------------------------------------------------------
    Token const& peek(std::size_t ahead = 0) {
        // Lexes just as far as the lookahead asks. The reference handed out points into toks_, so
        // it holds only until a later peek() appends a token or compact() drops some.
        while (pos_ + ahead >= toks_.size()) {
            Token t;
            if (!lexer_.next(t)) {
                issue_ = lexer_.issue();
                throw Refused{};
            }
            toks_.push_back(t);
        }
        return toks_[pos_ + ahead];
    }
    // The token is copied to last_ and returned from there, so it survives growth of toks_ but is
    // overwritten by the next take(). done() and wrap() read their end positions from last_.
    Token const& take() {
        peek();
        last_ = toks_[pos_++];
        if (last_.kind == Tok::Newline) lastNewline_ = last_;
        return last_;
    }
    bool acceptOp(std::string_view op) {
        if (peek().isOp(op)) {
            take();
            return true;
        }
        return false;
    }
    bool acceptKeyword(std::string_view word) {
        if (peek().isKeyword(word)) {
            take();
            return true;
        }
        return false;
    }
    // A missing colon gets its own message because it is so common after a statement header; other
    // missing operators end in the general invalid().
    void expectOp(std::string_view op) {
        if (!acceptOp(op)) {
            if (op == ":") failAt(peek(), "expected ':'");
            invalid();
        }
    }
    // Drops consumed tokens so that toks_ need not hold the whole source. Waiting for more than
    // 4096 of them keeps the cost of moving the rest to the front small. Every saved position in
    // toks_ becomes wrong here, so it may run only where none is held.
    void compact() {
        if (pos_ > 4096) {
            toks_.erase(toks_.begin(), toks_.begin() + static_cast<std::ptrdiff_t>(pos_));
            pos_ = 0;
        }
    }

    // --- errors -----------------------------------------------------------
    [[noreturn]] void failAt(std::uint32_t line, std::uint32_t byteCol, std::string message,
                             SyntaxErrorKind kind = SyntaxErrorKind::Syntax) {
        lexer_.fail(kind, std::move(message), line, byteCol);
        // The whole issue is replaced, so whatever issue_ held before is gone, the file name
        // included; parse() puts that back.
        issue_ = lexer_.issue();
        throw Refused{};
    }
    [[noreturn]] void failAt(Token const& t, std::string message, SyntaxErrorKind kind = SyntaxErrorKind::Syntax) {
        failAt(t.line, t.col, std::move(message), kind);
    }
    [[noreturn]] void failAt(Node const* n, std::string message) { failAt(n->line, n->col, std::move(message)); }
    // Picks the message from the token at pos_. A caller that has already taken the offending
    // token must therefore step pos_ back by one first, or the error would be reported for the
    // token after it.
    [[noreturn]] void invalid() {
        Token const t = peek();
        if (t.kind == Tok::Indent) failAt(t, "unexpected indent", SyntaxErrorKind::Indentation);
        if (t.kind == Tok::Dedent) failAt(t, "unindent does not match any outer indentation level",
                                          SyntaxErrorKind::Indentation);
        if (t.isKeyword("await")) failAt(t, "'await' is not supported: this runtime has no coroutines");
        if (t.isKeyword("async")) failAt(t, "'async' is not supported: this runtime has no coroutines");
        failAt(t, "invalid syntax");
    }
    // Fills issue_ directly with line and column 0, since running out of room belongs to no place
    // in the source.
    [[noreturn]] void outOfMemory() {
        issue_.kind = SyntaxErrorKind::Memory;
        issue_.message = "the syntax tree of the source does not fit in the script heap";
        issue_.line = 0;
        issue_.column = 0;
        throw Refused{};
    }

    // --- nodes ------------------------------------------------------------
    Node* make(NodeKind kind) {
        Node* n = arena_.newNode(kind);
        if (n == nullptr) outOfMemory();
        return n;
    }
    Node* make(NodeKind kind, Token const& start) {
        Node* n = make(kind);
        n->line = start.line;
        n->col = start.col;
        return n;
    }
    // Starts the new node where `start` begins with its parentheses counted: in `(a) + b` the sum
    // starts at the "(", while the Name for a keeps its own column.
    Node* make(NodeKind kind, Node const* start) {
        Node* n = make(kind);
        bool const outer = (start->flags & node_flags::kParenthesized) != 0;
        n->line = outer ? start->outerLine : start->line;
        n->col = outer ? start->outerCol : start->col;
        return n;
    }
    // Ends the node at the last token taken, so it has to be called once the construct is fully
    // consumed and before anything after it is taken. Peeking ahead does no harm, as peek() leaves
    // last_ alone.
    Node* done(Node* n) {
        n->endLine = last_.endLine;
        n->endCol = last_.endCol;
        return n;
    }
    // For nodes that end where a child ends, parentheses included. Compound statements need it
    // because, after an indented block, last_ is already a token beyond the last statement.
    static Node* endAs(Node* n, Node const* end) {
        bool const outer = (end->flags & node_flags::kParenthesized) != 0;
        n->endLine = outer ? end->outerEndLine : end->endLine;
        n->endCol = outer ? end->outerEndCol : end->endCol;
        return n;
    }
    // Expects the closing parenthesis to have just been taken. The node keeps its inner range and
    // gets the outer one beside it; for `((a))` the second call overwrites the first, so the
    // outermost pair is what remains.
    void wrap(Node* n, Token const& open) {
        n->flags |= node_flags::kParenthesized;
        n->outerLine = open.line;
        n->outerCol = open.col;
        n->outerEndLine = last_.endLine;
        n->outerEndCol = last_.endCol;
    }
    // Null items are copied like others; missing keyword-only defaults and `**` entries of a dict
    // depend on that. An empty vector costs no arena space and gives a list of size 0.
    NodeList list(std::vector<Node*> const& items) {
        NodeList l;
        if (items.empty()) return l;
        l.items = arena_.newList(items.size());
        if (l.items == nullptr) outOfMemory();
        for (std::size_t i = 0; i < items.size(); ++i) l.items[i] = items[i];
        l.size = static_cast<std::uint32_t>(items.size());
        return l;
    }
    // Needed for text put together in a local std::string, which would be gone when the method
    // returns.
    std::string_view keep(std::string_view text) {
        std::string_view out;
        if (!arena_.copyText(text, out)) outOfMemory();
        return out;
    }

    // Two limits apply, as frames differ in size: a count of nesting levels, and the bytes of
    // machine stack used since parse(). The address of the local `probe` stands for the current
    // stack position and is subtracted from stackTop_, which takes the stack to grow downward.
    void enter() {
        char probe = 0;
        if (++depth_ > kMaxDepth ||
            static_cast<std::size_t>(stackTop_ - &probe) > options_.stackBytes)
            failAt(peek(), "too many nested expressions: the source nests too deeply to parse");
    }
    void leave() noexcept { --depth_; }

    // --- statements -------------------------------------------------------
    void statement(std::vector<Node*>& out);
    void simpleStatements(std::vector<Node*>& out);
    Node* simpleStatement();
    Node* expressionStatement();
    NodeList block(std::string_view what, Token const& header);
    Node* ifStatement(bool isElif);
    Node* whileStatement();
    Node* forStatement();
    Node* withStatement();
    Node* tryStatement();
    Node* functionDef(std::vector<Node*> const& decorators, Token const& start);
    Node* classDef(std::vector<Node*> const& decorators, Token const& start);
    Node* importStatement();
    Node* fromImport();
    Node* alias(bool dotted);
    Node* parameters(std::string_view close, bool annotations);

    // --- expressions ------------------------------------------------------
    Node* starExpressions();
    Node* starExpression();
    Node* starNamedExpression();
    Node* namedExpression();
    Node* expression();
    Node* lambda();
    Node* disjunction();
    Node* conjunction();
    Node* inversion();
    Node* comparison();
    Node* binary(int minPrecedence);
    Node* factor();
    Node* power();
    Node* primary();
    Node* atom();
    Node* yieldExpression();
    Node* strings();
    Node* number(Token const& t);
    Node* parenthesized();
    Node* listDisplay();
    Node* braceDisplay();
    Node* call(Node* func);
    Node* subscript(Node* value);
    Node* sliceItem();
    NodeList comprehensions();
    Node* target();
    Node* targetList(bool forIn);
    void arguments(std::vector<Node*>& args, std::vector<Node*>& keywords, std::string_view close, Node** generator,
                   Token const& open);

    // Two expressions side by side inside brackets: most likely a comma was
    // left out between them.
    void checkComma(Node const* element) {
        // Reserved words are let through because some of them go on legally after an expression,
        // as in `[a if b else c]` or `[x for x in y]`. A plain name, number or string cannot, so
        // `[a b]` is refused at a.
        Token const t = peek();
        if ((t.kind == Tok::Name && !isReservedWord(t.text)) || t.kind == Tok::Number || t.kind == Tok::String)
            failAt(element, "invalid syntax. Perhaps you forgot a comma?");
    }

    // --- targets ----------------------------------------------------------
    void setContext(Node* n, Ctx ctx, std::string_view how);
    static std::string_view describe(Node const* n);

    AstArena& arena_;
    Lexer& lexer_;
    ParseOptions const& options_;
    SyntaxIssue& issue_;
    char const* stackTop_;
    std::vector<Token> toks_;
    std::size_t pos_ = 0;
    Token last_;
    // Kept for tryStatement(), which reports a missing handler at the end of the body's last line,
    // although a dedent may have been taken since.
    Token lastNewline_;
    // Raised by Depth for recursion and by Chain for trees that deepen inside a loop, so both draw
    // on the same limit.
    std::size_t depth_ = 0;
    int functions_ = 0;  // enclosing function definitions (lambdas do not count)
    int loops_ = 0;      // loops enclosing the statement within its function
    int classes_ = 0;
    int lambdas_ = 0;  // enclosing lambdas, inside which yield is allowed
};

// Counts the links of a left-deep chain as levels of nesting.
class Chain {
public:
    explicit Chain(Parser& p) : p_(p) {}
    ~Chain() {
        for (std::size_t i = 0; i < steps_; ++i) p_.leave();
    }
    Chain(Chain const&) = delete;
    Chain& operator=(Chain const&) = delete;
    // Called once per link added. The levels are given back together by the destructor, because
    // the tree stays that deep for as long as the chain is being built.
    void step() {
        p_.enter();
        ++steps_;
    }

private:
    Parser& p_;
    std::size_t steps_ = 0;
};

// Holds one level of nesting for the length of a scope, so that a method with several returns
// cannot forget to give it back.
class Depth {
public:
    explicit Depth(Parser& p) : p_(p) { p_.enter(); }
    ~Depth() { p_.leave(); }
    Depth(Depth const&) = delete;
    Depth& operator=(Depth const&) = delete;

private:
    Parser& p_;
};

// --- modules ----------------------------------------------------------------

Node* Parser::module() {
    Node* m = make(NodeKind::Module);
    std::vector<Node*> body;
    for (;;) {
        // Between two top-level statements no token position is held, so consumed tokens can go.
        // Nested blocks do not pass here and keep theirs.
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

// Accepts one expression, a bare tuple such as `1, 2` included, with newlines around it. Anything
// left over is refused, so `a b` fails at b.
Node* Parser::expressionMode() {
    Node* e = make(NodeKind::Expression);
    while (peek().kind == Tok::Newline) take();
    e->a = starExpressions();
    while (peek().kind == Tok::Newline) take();
    if (peek().kind != Tok::EndMarker) invalid();
    return e;
}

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
    // Nested blocks recurse through this method, so each level of indentation uses up a level of
    // depth and is stopped by the same limit as nested expressions.
    Depth depth(*this);
    Token const t = peek();
    if (t.kind == Tok::Indent) {
        // CPython points at the last blank of the indentation.
        lexer_.fail(SyntaxErrorKind::Indentation, "unexpected indent", t.line, 0);
        issue_ = lexer_.issue();
        issue_.column = t.endCol;
        // Counts the blanks from the token's offset one by one, a tab as one column, and uses that
        // as the column in place of the one given to the lexer.
        std::uint32_t width = 0;
        std::string_view src = lexer_.source();
        for (std::size_t i = t.offset; i < src.size() && (src[i] == ' ' || src[i] == '\t' || src[i] == '\f'); ++i)
            ++width;
        issue_.column = width;
        throw Refused{};
    }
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
    // Decorators are collected first and handed on, since the kind of definition is known only
    // after the last of them. The node itself starts at the `def` or `class` token passed as
    // `start`, not at the first "@".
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
    if (t.isKeyword("match") && peek(1).kind == Tok::Name && !isReservedWord(peek(1).text)) {
        // `match x:` opens a match statement; a name followed by a name is
        // never anything else.
        failAt(t, "match statements are not supported");
    }
    // `match` is also an ordinary name, so `match = 1` or `match(x)` must parse. The line is tried
    // as a simple statement, and only if that fails with a syntax error is the message replaced.
    // `match (x):` gets here: it reads as an annotated call, which is refused. Memory and
    // indentation errors keep their own text.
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

void Parser::simpleStatements(std::vector<Node*>& out) {
    // A semicolon before the newline just ends the line, so `a; b;` gives two statements. The
    // closing newline is taken here, and a one-line block body relies on that too.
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

// Goes by the first word. Words with no case here fall through to expressionStatement(), so a
// stray `else` is left for atom() to refuse.
Node* Parser::simpleStatement() {
    Token const t = peek();
    if (t.kind == Tok::Name) {
        std::string_view w = t.text;
        if (w == "pass" || w == "break" || w == "continue") {
            take();
            // loops_ is set to 0 for the body of a function or class, so a `break` inside a `def`
            // is refused even when the `def` itself stands in a loop.
            if (w == "break" && loops_ == 0) failAt(t, "'break' outside loop");
            if (w == "continue" && loops_ == 0) failAt(t, "'continue' not properly in loop");
            return done(make(w == "pass" ? NodeKind::Pass : w == "break" ? NodeKind::Break : NodeKind::Continue, t));
        }
        if (w == "return") {
            take();
            Node* n = make(NodeKind::Return, t);
            if (peek().kind != Tok::Newline && !peek().isOp(";")) n->a = starExpressions();
            // Only a lone star is wrong: `return *a, b` comes back as a Tuple node and passes.
            if (n->a != nullptr && n->a->kind == NodeKind::Starred) failAt(n->a, "can't use starred expression here");
            if (functions_ == 0) failAt(t, "'return' outside function");
            return done(n);
        }
        if (w == "raise") {
            take();
            Node* n = make(NodeKind::Raise, t);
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
                    // take() has moved past the bad token; stepping back lets invalid() report
                    // that one.
                    --pos_;
                    invalid();
                }
                Node* id = make(NodeKind::Identifier, name);
                id->text = name.text;
                names.push_back(done(id));
            } while (acceptOp(","));
            n->l1 = list(names);
            done(n);
            if (w == "nonlocal" && functions_ == 0) failAt(t, "nonlocal declaration not allowed at module level");
            return n;
        }
        if (w == "del") {
            take();
            Node* n = make(NodeKind::Delete, t);
            std::vector<Node*> targets;
            do {
                // `del a,` stops here after its comma. A bare `del` stops here at once and is
                // refused below for having no targets.
                if (peek().kind == Tok::Newline || peek().isOp(";")) break;
                Node* x = target();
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

// Reads the left side as an ordinary expression and lets the next token decide: ":" makes an
// annotation, an operator such as "+=" an augmented assignment, "=" a chain of targets, and
// anything else an expression statement. Whether the left side can be assigned to is checked only
// then, since before that nothing tells a target from a value.
Node* Parser::expressionStatement() {
    Node* first = peek().isKeyword("yield") ? yieldExpression() : starExpressions();
    Token const t = peek();
    if (t.isOp(":")) {
        take();
        Node* n = make(NodeKind::AnnAssign, first);
        if (first->kind == NodeKind::Tuple) failAt(first, "only single target (not tuple) can be annotated");
        if (first->kind == NodeKind::List) failAt(first, "only single target (not list) can be annotated");
        if (first->kind != NodeKind::Name && first->kind != NodeKind::Attribute && first->kind != NodeKind::Subscript)
            failAt(first, fmt::format("illegal target for annotation"));
        setContext(first, Ctx::Store, "assign");
        n->a = first;
        n->b = expression();
        if (acceptOp("=")) n->c = peek().isKeyword("yield") ? yieldExpression() : starExpressions();
        // Marks a plain name without parentheses: `x: int` gives 1, while `(x): int` and `a.b:
        // int` give 0.
        n->number = first->kind == NodeKind::Name && (first->flags & node_flags::kParenthesized) == 0 ? 1 : 0;
        return done(n);
    }
    if (t.kind == Tok::Op && t.text.size() >= 2 && t.text.back() == '=' && t.text != "==" && t.text != "<=" &&
        t.text != ">=" && t.text != "!=") {
        // kOps and kCodes are matched by index, so a new operator has to go to the same place in
        // both.
        static constexpr std::string_view kOps[] = {"+=", "-=", "*=", "@=", "/=", "%=", "**=",
                                                    "<<=", ">>=", "|=", "^=", "&=", "//="};
        static constexpr AstOp kCodes[] = {AstOp::Add, AstOp::Sub, AstOp::Mult, AstOp::MatMult, AstOp::Div,
                                           AstOp::Mod, AstOp::Pow, AstOp::LShift, AstOp::RShift, AstOp::BitOr,
                                           AstOp::BitXor, AstOp::BitAnd, AstOp::FloorDiv};
        for (std::size_t i = 0; i < std::size(kOps); ++i) {
            if (t.text != kOps[i]) continue;
            // setContext() would accept a tuple or list, so the kind is checked first: `a, b += 1`
            // is refused here.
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
        // Collects everything between the "=" signs and then takes the last entry off as the
        // value: `a = b = 1` gathers a, b and 1, leaving targets a and b. Marking waits until the
        // chain is complete, and the hint about "==" is given for the first target only.
        std::vector<Node*> targets{first};
        Node* value = nullptr;
        while (acceptOp("=")) {
            value = peek().isKeyword("yield") ? yieldExpression() : starExpressions();
            targets.push_back(value);
        }
        targets.pop_back();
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

// Accepts both forms of a body: statements on the header's own line, or a newline followed by an
// indented run. The one-line form goes to simpleStatements(), so `if a: while b: pass` is refused.
// `what` and `header` serve just the message about a missing indent.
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
    // From here on last_ lies past the body's last statement, which is why callers end their nodes
    // with endAs() and lastOf() in place of done().
    take();
    return list(body);
}

// Finds the statement whose end a compound statement takes over. It gives null for an empty list,
// which endAs() would dereference.
static Node* lastOf(NodeList const& l) { return l.size == 0 ? nullptr : l[l.size - 1]; }

// An `elif` becomes an If node standing alone in l2, the same shape as an `else` block that holds
// an `if`. Each further `elif` thus sits one level deeper, and the outer node ends where the inner
// one does.
Node* Parser::ifStatement(bool isElif) {
    Token const start = take();
    Node* n = make(NodeKind::If, start);
    n->a = namedExpression();
    n->l1 = block(isElif ? "'elif' statement" : "'if' statement", start);
    Node* end = lastOf(n->l1);
    if (peek().isKeyword("elif")) {
        Node* inner = ifStatement(true);
        n->l2 = list({inner});
        end = inner;
    } else if (peek().isKeyword("else")) {
        Token const e = take();
        n->l2 = block("'else' statement", e);
        end = lastOf(n->l2);
    }
    return endAs(n, end);
}

Node* Parser::whileStatement() {
    Token const start = take();
    Node* n = make(NodeKind::While, start);
    n->a = namedExpression();
    // Just the body counts as inside the loop. The `else` block is parsed after loops_ drops back,
    // so a `break` there belongs to an enclosing loop or is refused.
    ++loops_;
    n->l1 = block("'while' statement", start);
    --loops_;
    Node* end = lastOf(n->l1);
    if (peek().isKeyword("else")) {
        Token const e = take();
        n->l2 = block("'else' statement", e);
        end = lastOf(n->l2);
    }
    return endAs(n, end);
}

Node* Parser::forStatement() {
    Token const start = take();
    Node* n = make(NodeKind::For, start);
    // targetList() stops before `in`. Reading the target with expression() would swallow `x in xs`
    // as a comparison and leave no `in` to find.
    n->a = targetList(true);
    setContext(n->a, Ctx::Store, "assign");
    if (!acceptKeyword("in")) invalid();
    n->b = starExpressions();
    ++loops_;
    n->l1 = block("'for' statement", start);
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
        // Going back means resetting pos_, since the tokens read stay in toks_ and nothing has to
        // be lexed again. compact() does not run within a statement, so `mark` remains valid.
        // Nodes made by a failed attempt stay in the arena, linked to nothing.
        Token const savedLast = last_;
        SyntaxIssue const savedIssue = issue_;
        try {
            take();
            std::vector<Node*> grouped;
            while (!peek().isOp(")")) {
                grouped.push_back(item());
                if (!acceptOp(",")) break;
            }
            expectOp(")");
            // Carries no issue of its own, as it is caught just below and merely selects the other
            // reading. `with (a, b) as c:` comes this way because `as` follows the parenthesis;
            // `with ():` because there is no item to group.
            if (!peek().isOp(":") || grouped.empty()) throw Refused{};
            items = grouped;
            parsedInParens = true;
        } catch (Refused const&) {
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

// The four lists are the body, the handlers, the `else` block and the `finally` block. `else`
// needs a handler before it, and at least one of handlers and `finally` must be present.
Node* Parser::tryStatement() {
    Token const start = take();
    Node* n = make(NodeKind::Try, start);
    n->l1 = block("'try' statement", start);
    Node* end = lastOf(n->l1);
    std::vector<Node*> handlers;
    Node const* bare = nullptr;
    while (peek().isKeyword("except")) {
        // Tested when another `except` follows, so a bare one is accepted as the last. The error
        // points at the bare handler, not at the one after it.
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
    // The newline that ended the body is used for the position, because the tokens after it may
    // already belong to another statement.
    if (handlers.empty() && n->l4.size == 0) failAt(lastNewline_, "expected 'except' or 'finally' block");
    return endAs(n, end);
}

// Parameters, defaults and the return annotation are parsed before functions_ goes up, because
// they belong to the scope around the `def`. A default such as `(yield)` is therefore judged by
// the enclosing function and refused at module level. The body goes to l1 and the decorators to
// l2.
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
    // Loops around the definition do not reach into its body, so the count starts again from 0 and
    // is put back afterwards for the rest of the enclosing block.
    int const savedLoops = loops_;
    loops_ = 0;
    ++functions_;
    n->l1 = block("function definition", start);
    --functions_;
    loops_ = savedLoops;
    return endAs(n, lastOf(n->l1));
}

// Besides the loop count, functions_ is set to 0, so `return` or `yield` straight in a class body
// is refused even if the class stands in a function. Methods raise it again for their own bodies.
// Bases go to l1, keyword arguments to l2, the body to l3 and decorators to l4.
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
        // The null generator argument makes arguments() refuse a bare comprehension, so `class A(x
        // for x in y)` is a syntax error.
        arguments(bases, keywords, ")", nullptr, open);
        expectOp(")");
        n->l1 = list(bases);
        n->l2 = list(keywords);
    }
    n->l4 = list(decorators);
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

// Reads one imported name with its optional `as`. Dots are accepted only for the plain `import`
// form; after `from m import` the caller passes false, and a dot is left over for the statement's
// end to refuse.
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
    // A dotted name was put together in a local string and has to be copied into the arena; a
    // single name keeps the token's own text.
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
    // Leading dots may come as single "." tokens or as one "..." token, which counts three: "..."
    // followed by "." makes level 4.
    for (;;) {
        if (acceptOp(".")) ++level;
        else if (acceptOp("...")) level += 3;
        else break;
    }
    // `from . import x` has no module name, so n->a stays null and the level alone says where to
    // look.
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
        Node* a = make(NodeKind::Alias, star);
        a->text = "*";
        names.push_back(done(a));
    } else if (acceptOp("(")) {
        do {
            // Allows a comma before the closing parenthesis. With no name read yet the test fails,
            // so `import ()` goes on to alias(), which refuses the ")".
            if (peek().isOp(")") && !names.empty()) break;
            names.push_back(alias(false));
        } while (acceptOp(","));
        expectOp(")");
    } else {
        do {
            if (!names.empty() && peek().kind == Tok::Newline)
                failAt(peek(), "trailing comma not allowed without surrounding parentheses");
            names.push_back(alias(false));
        } while (acceptOp(","));
    }
    n->l1 = list(names);
    return done(n);
}

// Sorts parameters by the markers passed so far. For `a, b=1, /, c=2, *, d, e=3` the result is a
// and b in l1, c in l2, d and e in l3, null and 3 in l4, and 1 and 2 in the holder at args->c.
// args->a and args->b are the `*` and `**` parameters, null when absent. `close` is left for the
// caller to take.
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
        // A lambda passes false for `annotations`, as its ":" ends the parameter list and must not
        // be read as the start of an annotation.
        if (allowAnnotation && annotations && acceptOp(":")) a->a = peek().isOp("*") ? starExpression() : expression();
        return done(a);
    };
    while (!peek().isOp(close)) {
        if (peek().isOp("/")) {
            Token const slash = take();
            if (star || posOnly != 0 || positional.empty())
                failAt(slash, positional.empty() ? "invalid syntax" : "/ may appear only once");
            posOnly = positional.size();
        } else if (peek().isOp("**")) {
            take();
            args->b = param(true);
            acceptOp(",");
            if (!peek().isOp(close)) failAt(peek(), "arguments cannot follow var-keyword argument");
            break;
        } else if (peek().isOp("*")) {
            Token const s = take();
            if (star) failAt(s, "* argument may appear only once");
            star = true;
            if (peek().isOp(",") || peek().isOp(close)) {
                // After a bare `*` a named parameter has to follow, so `*`, `*,` and `*, **kw` are
                // refused. peek(1) looks past the comma, which is still to be taken at the end of
                // the loop.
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
                // Pushed even when null, so that l4 stays in step with l3 and a keyword-only
                // parameter without a default can be told apart.
                kwDefaults.push_back(dflt);
            } else {
                if (dflt != nullptr) {
                    sawDefault = true;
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
    // Positional defaults carry no nulls. They can only trail, so they are matched from the right:
    // two defaults for three parameters belong to the last two, counted across l1 and l2 together.
    if (!defaults.empty()) {
        args->c = make(NodeKind::ListHolder);
        args->c->l1 = list(defaults);
    }
    return args;
}

// --- expressions --------------------------------------------------------------

Node* Parser::starExpressions() {
    Node* first = starExpression();
    // Without a comma the expression comes back as it is, with no tuple around it. One comma is
    // enough for a tuple, so `1,` gives a tuple of one item.
    if (!peek().isOp(",")) return first;
    std::vector<Node*> elts{first};
    while (acceptOp(",")) {
        Token const t = peek();
        // These tokens can stand after a trailing comma, so the loop ends there and does not try
        // to read another item. Examples are the "=" in `a, = b` and the ":" in `for x in 1, 2,:`.
        if (t.kind == Tok::Newline || t.isOp("=") || t.isOp(")") || t.isOp(";") || t.isOp(":") ||
            (t.kind == Tok::Op && t.text.size() >= 2 && t.text.back() == '=' && t.text != "==" && t.text != "!=" &&
             t.text != "<=" && t.text != ">=") ||
            t.kind == Tok::EndMarker || t.isKeyword("in"))
            break;
        elts.push_back(starExpression());
    }
    Node* tuple = make(NodeKind::Tuple, first);
    tuple->l1 = list(elts);
    return done(tuple);
}

Node* Parser::starExpression() {
    if (peek().isOp("*")) {
        Token const s = take();
        Node* n = make(NodeKind::Starred, s);
        // The operand of a star is at most a chain of binary operators: `*a | b` is taken whole,
        // while `*a or b` leaves the `or` unread.
        n->a = binary(0);
        return done(n);
    }
    return expression();
}

Node* Parser::starNamedExpression() {
    if (peek().isOp("*")) {
        Token const s = take();
        Node* n = make(NodeKind::Starred, s);
        n->a = binary(0);
        return done(n);
    }
    return namedExpression();
}

Node* Parser::namedExpression() {
    // Two tokens of lookahead settle it before anything is taken, so an ordinary expression that
    // begins with a name goes on unharmed.
    if (peek().kind == Tok::Name && peek(1).isOp(":=") && !isReservedWord(peek().text)) {
        Token const name = take();
        take();
        Node* target = make(NodeKind::Name, name);
        target->text = name.text;
        target->op = static_cast<std::uint8_t>(Ctx::Store);
        done(target);
        // done() has just used last_, which is the ":=" by now, so the target's end is set back to
        // that of the name.
        target->endLine = name.endLine;
        target->endCol = name.endCol;
        Node* n = make(NodeKind::NamedExpr, name);
        n->a = target;
        n->b = expression();
        return endAs(n, n->b);
    }
    Node* e = expression();
    // `a.b := 1` ends up here, since the test above wants a name directly before the ":="; the
    // message then speaks of an attribute.
    if (peek().isOp(":=")) failAt(e, fmt::format("cannot use assignment expressions with {}", describe(e)));
    return e;
}

Node* Parser::expression() {
    Depth depth(*this);
    if (peek().isKeyword("lambda")) return lambda();
    Node* body = disjunction();
    if (!peek().isKeyword("if")) return body;
    take();
    // The fields follow the order of evaluation, not of the text: for `x if t else y`, a is t, b
    // is x and c is y. The last part is read by expression() again, so conditionals chain to the
    // right.
    Node* n = make(NodeKind::IfExp, body);
    n->a = disjunction();
    if (!acceptKeyword("else")) {
        lexer_.fail(SyntaxErrorKind::Syntax, "expected 'else' after 'if' expression", body->line, body->col);
        issue_ = lexer_.issue();
        throw Refused{};
    }
    n->b = body;
    n->c = expression();
    return endAs(n, n->c);
}

Node* Parser::lambda() {
    Token const start = take();
    Node* n = make(NodeKind::Lambda, start);
    n->a = parameters(":", false);
    expectOp(":");
    // Raised after the parameters are parsed, so `yield` becomes legal in the lambda's body but
    // not, on its account, in its defaults.
    ++lambdas_;
    n->b = expression();
    --lambdas_;
    return endAs(n, n->b);
}

Node* Parser::disjunction() {
    Node* first = conjunction();
    if (!peek().isKeyword("or")) return first;
    // Operands joined by `or` share one node: `a or b or c` is a BoolOp with three values. A long
    // chain therefore makes a long list and not a deep tree.
    std::vector<Node*> values{first};
    while (acceptKeyword("or")) values.push_back(conjunction());
    Node* n = make(NodeKind::BoolOp, first);
    n->op = static_cast<std::uint8_t>(AstBoolOp::Or);
    n->l1 = list(values);
    return endAs(n, values.back());
}

Node* Parser::conjunction() {
    Node* first = inversion();
    if (!peek().isKeyword("and")) return first;
    std::vector<Node*> values{first};
    while (acceptKeyword("and")) values.push_back(inversion());
    Node* n = make(NodeKind::BoolOp, first);
    n->op = static_cast<std::uint8_t>(AstBoolOp::And);
    n->l1 = list(values);
    return endAs(n, values.back());
}

// `not` binds looser than comparisons, so `not a == b` negates the whole comparison. Repeated ones
// recurse here and cost a level of depth each.
Node* Parser::inversion() {
    if (peek().isKeyword("not")) {
        Depth depth(*this);
        Token const t = take();
        Node* n = make(NodeKind::UnaryOp, t);
        n->op = static_cast<std::uint8_t>(AstUnaryOp::Not);
        n->a = inversion();
        return endAs(n, n->a);
    }
    return comparison();
}

// A chain becomes a single node: `a < b <= c` has a as its left side, two entries in l1 for the
// operators and two in l2 for b and c. The lists run in step.
Node* Parser::comparison() {
    Node* left = binary(0);
    std::vector<Node*> ops, rights;
    for (;;) {
        Token const t = peek();
        AstCmpOp op;
        if (t.isOp("==")) op = AstCmpOp::Eq;
        else if (t.isOp("!=")) op = AstCmpOp::NotEq;
        else if (t.isOp("<")) op = AstCmpOp::Lt;
        else if (t.isOp("<=")) op = AstCmpOp::LtE;
        else if (t.isOp(">")) op = AstCmpOp::Gt;
        else if (t.isOp(">=")) op = AstCmpOp::GtE;
        else if (t.isKeyword("in")) op = AstCmpOp::In;
        else if (t.isKeyword("not") && peek(1).isKeyword("in")) op = AstCmpOp::NotIn;
        else if (t.isKeyword("is")) op = peek(1).isKeyword("not") ? AstCmpOp::IsNot : AstCmpOp::Is;
        else break;
        take();
        // `not in` and `is not` consist of two tokens, and the second has so far only been peeked
        // at.
        if (op == AstCmpOp::NotIn || op == AstCmpOp::IsNot) take();
        Node* o = make(NodeKind::CmpOpItem);
        o->op = static_cast<std::uint8_t>(op);
        ops.push_back(o);
        rights.push_back(binary(0));
    }
    if (ops.empty()) return left;
    Node* n = make(NodeKind::Compare, left);
    n->a = left;
    n->l1 = list(ops);
    n->l2 = list(rights);
    return endAs(n, rights.back());
}

namespace {
struct BinaryInfo {
    std::string_view text;
    int precedence;
    AstOp op;
};
// A higher number binds tighter, and equal numbers group from the left. `**` is absent because
// power() handles it; it groups from the right.
constexpr BinaryInfo kBinary[] = {
    {"|", 1, AstOp::BitOr},    {"^", 2, AstOp::BitXor},    {"&", 3, AstOp::BitAnd},  {"<<", 4, AstOp::LShift},
    {">>", 4, AstOp::RShift},  {"+", 5, AstOp::Add},       {"-", 5, AstOp::Sub},     {"*", 6, AstOp::Mult},
    {"/", 6, AstOp::Div},      {"//", 6, AstOp::FloorDiv}, {"%", 6, AstOp::Mod},     {"@", 6, AstOp::MatMult},
};
}  // namespace

// Precedence climbing: takes operators that bind tighter than minPrecedence and leaves the others
// to the caller. In `1 - 2 - 3` the right side is read by binary(5), which stops at the second "-"
// since 5 is not above 5, so the loop builds (1 - 2) - 3. In `1 + 2 * 3` the "*" with 6 passes,
// and the product becomes the right operand.
Node* Parser::binary(int minPrecedence) {
    Node* left = factor();
    // A long chain such as 1 + 1 + ... builds a tree as deep as the chain is
    // long, which every later walk of the tree must recurse through.
    Chain chain(*this);
    for (;;) {
        Token const t = peek();
        if (t.kind != Tok::Op) return left;
        BinaryInfo const* info = nullptr;
        for (BinaryInfo const& b : kBinary)
            if (packOp(b.text) == t.op) info = &b;
        if (info == nullptr || info->precedence <= minPrecedence) return left;
        take();
        // step() stands for the left operand growing one level deeper and lasts until the method
        // returns; the Depth below covers the recursion into the right operand and ends with this
        // turn of the loop.
        chain.step();
        Depth depth(*this);
        Node* right = binary(info->precedence);
        Node* n = make(NodeKind::BinOp, left);
        n->a = left;
        n->op = static_cast<std::uint8_t>(info->op);
        n->b = right;
        left = endAs(n, right);
    }
}

// A sign applies to what power() returns, so `-x ** 2` negates the square. Repeated signs such as
// `--x` recurse, hence the Depth.
Node* Parser::factor() {
    Token const t = peek();
    if (t.isOp("-") || t.isOp("+") || t.isOp("~")) {
        Depth depth(*this);
        Token const s = take();
        Node* n = make(NodeKind::UnaryOp, s);
        n->op = static_cast<std::uint8_t>(s.text == "-" ? AstUnaryOp::USub : s.text == "+" ? AstUnaryOp::UAdd
                                                                                            : AstUnaryOp::Invert);
        n->a = factor();
        return endAs(n, n->a);
    }
    return power();
}

Node* Parser::power() {
    if (peek().isKeyword("await")) failAt(peek(), "'await' is not supported: this runtime has no coroutines");
    Node* base = primary();
    if (!peek().isOp("**")) return base;
    take();
    Depth depth(*this);
    Node* n = make(NodeKind::BinOp, base);
    n->a = base;
    n->op = static_cast<std::uint8_t>(AstOp::Pow);
    // Reading the exponent with factor() does two things: it allows a sign, as in `2 ** -1`, and
    // it groups from the right, so `2 ** 3 ** 2` is 2 ** 9.
    n->b = factor();
    return endAs(n, n->b);
}

// Applies what follows an atom from left to right, with `e` as the tree so far: `a.b(c)[d]`
// becomes a Subscript of a Call of an Attribute. The tree deepens with no recursion in this loop,
// so the chain counts each link.
Node* Parser::primary() {
    Node* e = atom();
    Chain chain(*this);
    for (;;) {
        if (peek().isOp(".") || peek().isOp("(") || peek().isOp("[")) chain.step();
        if (peek().isOp(".")) {
            take();
            Token const& name = take();
            if (name.kind != Tok::Name || isReservedWord(name.text)) {
                --pos_;
                invalid();
            }
            Node* n = make(NodeKind::Attribute, e);
            n->a = e;
            n->text = name.text;
            e = done(n);
        } else if (peek().isOp("(")) {
            e = call(e);
        } else if (peek().isOp("[")) {
            e = subscript(e);
        } else {
            return e;
        }
    }
}

// Reads up to `close` without taking it. `args` receives positional and starred arguments,
// `keywords` the named and `**` ones. A starred argument may follow a named one but not a `**`,
// and a plain positional argument may follow neither. `generator` being null means that a bare
// comprehension is not allowed.
void Parser::arguments(std::vector<Node*>& args, std::vector<Node*>& keywords, std::string_view close,
                       Node** generator, Token const& open) {
    bool sawKeyword = false, sawDoubleStar = false;
    while (!peek().isOp(close)) {
        Token const t = peek();
        if (t.isOp("*")) {
            take();
            Node* n = make(NodeKind::Starred, t);
            n->a = expression();
            done(n);
            if (sawDoubleStar) failAt(t, "iterable argument unpacking follows keyword argument unpacking");
            args.push_back(n);
        } else if (t.isOp("**")) {
            take();
            // k->b stays null here, which tells `**m` from a named argument, whose name is an
            // Identifier in k->b.
            Node* k = make(NodeKind::Keyword, t);
            k->a = expression();
            done(k);
            sawDoubleStar = true;
            keywords.push_back(k);
        } else if (t.kind == Tok::Name && peek(1).isOp("=") && !isReservedWord(t.text)) {
            take();
            take();
            Node* k = make(NodeKind::Keyword, t);
            Node* id = make(NodeKind::Identifier, t);
            id->text = t.text;
            k->b = id;
            k->a = expression();
            done(k);
            sawKeyword = true;
            keywords.push_back(k);
        } else {
            Node* e = namedExpression();
            if (peek().isKeyword("for")) {
                if (generator == nullptr) failAt(peek(), "invalid syntax");
                Node* g = make(NodeKind::GeneratorExp, open);
                g->a = e;
                g->l1 = comprehensions();
                // A comprehension without parentheses has to be the sole argument: `f(x for x in
                // y)` passes, while `f(a, x for x in y)` and `f(x for x in y, a)` are refused. A
                // trailing comma after it is refused too.
                if (!args.empty() || !keywords.empty() || !peek().isOp(close)) {
                    lexer_.fail(SyntaxErrorKind::Syntax, "Generator expression must be parenthesized", e->line,
                                e->col);
                    issue_ = lexer_.issue();
                    throw Refused{};
                }
                // The generator borrows the call's own parentheses for its range. The closing one
                // is merely peeked at, because the caller still has to take it.
                Token const closing = peek();
                g->endLine = closing.endLine;
                g->endCol = closing.endCol;
                *generator = g;
                args.push_back(g);
                return;
            }
            if (sawDoubleStar) failAt(peek(), "positional argument follows keyword argument unpacking");
            if (sawKeyword) failAt(peek(), "positional argument follows keyword argument");
            checkComma(e);
            args.push_back(e);
        }
        if (!acceptOp(",")) break;
    }
}

Node* Parser::call(Node* func) {
    Token const open = take();
    Node* n = make(NodeKind::Call, func);
    n->a = func;
    std::vector<Node*> args, keywords;
    Node* generator = nullptr;
    arguments(args, keywords, ")", &generator, open);
    expectOp(")");
    n->l1 = list(args);
    n->l2 = list(keywords);
    return done(n);
}

// Returns a plain expression unless a ":" turns up. Parts left out stay null: `x[::2]` gives a
// Slice with a and b null and c set to 2, and `x[:]` one with all three null.
Node* Parser::sliceItem() {
    Token const start = peek();
    Node* lower = nullptr;
    if (!peek().isOp(":")) {
        lower = starNamedExpression();
        if (!peek().isOp(":")) return lower;
    }
    Node* n = make(NodeKind::Slice, start);
    n->a = lower;
    take();
    if (!peek().isOp(":") && !peek().isOp("]") && !peek().isOp(",")) n->b = expression();
    if (acceptOp(":"))
        if (!peek().isOp("]") && !peek().isOp(",")) n->c = expression();
    return done(n);
}

Node* Parser::subscript(Node* value) {
    take();
    Node* n = make(NodeKind::Subscript, value);
    n->a = value;
    Node* first = sliceItem();
    // A lone star makes a tuple as well, so `x[*a]` is indexed by a tuple holding one starred
    // item. `x[1,]` gives a tuple of one item, and `x[1]` the bare expression.
    if (peek().isOp(",") || first->kind == NodeKind::Starred) {
        std::vector<Node*> elts{first};
        while (acceptOp(",")) {
            if (peek().isOp("]")) break;
            elts.push_back(sliceItem());
        }
        Node* t = make(NodeKind::Tuple, first);
        t->l1 = list(elts);
        n->b = done(t);
    } else {
        n->b = first;
    }
    expectOp("]");
    return done(n);
}

NodeList Parser::comprehensions() {
    std::vector<Node*> gens;
    while (peek().isKeyword("for")) {
        take();
        Node* c = make(NodeKind::Comprehension);
        c->a = targetList(true);
        setContext(c->a, Ctx::Store, "assign");
        if (!acceptKeyword("in")) invalid();
        // disjunction() and not expression(): the latter would take the `if` of a filter as the
        // start of a conditional expression and then ask for its `else`. The filters are read the
        // same way, so several can follow one another.
        c->b = disjunction();
        std::vector<Node*> ifs;
        while (acceptKeyword("if")) ifs.push_back(disjunction());
        c->l1 = list(ifs);
        gens.push_back(c);
        if (peek().isKeyword("async")) failAt(peek(), "'async' is not supported: this runtime has no coroutines");
    }
    return list(gens);
}

// Goes no wider than primary(), which leaves `in`, "," and "=" for the caller. It still accepts
// things that cannot be assigned to, such as a call, so callers pass the result to setContext().
Node* Parser::target() {
    Depth depth(*this);
    if (peek().isOp("*")) {
        Token const s = take();
        Node* n = make(NodeKind::Starred, s);
        n->a = target();
        return done(n);
    }
    return primary();
}

Node* Parser::targetList(bool forIn) {
    Node* first = target();
    if (!peek().isOp(",")) return first;
    std::vector<Node*> elts{first};
    while (acceptOp(",")) {
        // A trailing comma before `in` ends the list: `for x, in pairs` unpacks into a tuple of
        // one item.
        if (forIn && peek().isKeyword("in")) break;
        elts.push_back(target());
    }
    Node* t = make(NodeKind::Tuple, first);
    t->l1 = list(elts);
    return done(t);
}

Node* Parser::yieldExpression() {
    Token const t = take();
    Node* n;
    if (acceptKeyword("from")) {
        n = make(NodeKind::YieldFrom, t);
        n->a = expression();
    } else {
        n = make(NodeKind::Yield, t);
        Token const next = peek();
        // These tokens mean a bare `yield` with no value, leaving n->a null. The end marker is
        // among them for a field of an f-string, where the text stops right after the word.
        if (!(next.kind == Tok::Newline || next.isOp(")") || next.isOp("]") || next.isOp("}") || next.isOp("=") ||
              next.isOp(";") || next.kind == Tok::EndMarker))
            n->a = starExpressions();
    }
    done(n);
    // Checked after the operand has been read, so a syntax error inside the operand is reported
    // first. Lambdas count here as well, though they do not for `return`.
    if (functions_ == 0 && lambdas_ == 0) failAt(t, "'yield' outside function");
    return n;
}

Node* Parser::atom() {
    Token const t = peek();
    switch (t.kind) {
    case Tok::Name: {
        if (t.text == "True" || t.text == "False" || t.text == "None") {
            take();
            Node* n = make(NodeKind::Constant, t);
            n->op = static_cast<std::uint8_t>(t.text == "True" ? ConstKind::True
                                              : t.text == "False" ? ConstKind::False
                                                                  : ConstKind::None);
            return done(n);
        }
        if (t.text == "lambda") return lambda();
        if (t.text == "await" || t.text == "async")
            failAt(t, fmt::format("'{}' is not supported: this runtime has no coroutines", t.text));
        // Names that can stand for a value were dealt with above, so a reserved word here, as in
        // `x = if`, cannot begin an expression.
        if (isReservedWord(t.text)) invalid();
        take();
        Node* n = make(NodeKind::Name, t);
        n->text = t.text;
        return done(n);
    }
    // `t` is a copy, so number() can go on reading it after take().
    case Tok::Number: take(); return number(t);
    case Tok::String: return strings();
    case Tok::Op:
        if (t.text == "(") return parenthesized();
        if (t.text == "[") return listDisplay();
        if (t.text == "{") return braceDisplay();
        if (t.text == "...") {
            take();
            Node* n = make(NodeKind::Constant, t);
            n->op = static_cast<std::uint8_t>(ConstKind::Ellipsis);
            return done(n);
        }
        break;
    default: break;
    }
    invalid();
}

Node* Parser::number(Token const& t) {
    Node* n = make(NodeKind::Constant, t);
    std::string error;
    if (!decodeNumber(t.text, *n, arena_, error)) {
        // decodeNumber() leaves `error` empty when it was memory that failed, and fills it when
        // the literal itself is wrong.
        if (error.empty()) outOfMemory();
        failAt(t, error);
    }
    return done(n);
}

// Neighbouring literals are joined into one node, so `"a" "b"` is parsed as a single string. For
// the expressions inside f-strings joinStrings() calls back with a range of the source, which a
// second Parser reads.
Node* Parser::strings() {
    std::vector<Token> parts;
    while (peek().kind == Tok::String) parts.push_back(take());
    StringParts sp{arena_, lexer_.source(), parts};
    StringResult r = joinStrings(sp, [this](std::size_t start, std::size_t end, std::uint32_t line,
                                            std::size_t lineStart) -> Node* {
        // The new lexer works on the same source with the line and line start passed in, so
        // positions inside a field refer to the whole text and not to the fragment.
        Lexer sub(lexer_.source(), start, end, line, lineStart);
        Parser p(arena_, sub, options_, issue_, stackTop_);
        // The field inherits the counts that matter to an expression: functions and lambdas, so
        // that `yield` is judged by the surrounding code, and depth together with stackTop_, so
        // that f-strings nested in f-strings cannot start again from zero. loops_ is left out, as
        // a field holds no statements.
        p.functions_ = functions_;
        p.lambdas_ = lambdas_;
        p.depth_ = depth_;
        // The inner parser writes to the same issue_, so its message can be prefixed in place
        // before the exception goes on. The test for an existing prefix keeps nested f-strings
        // from adding it twice.
        try {
            return p.fieldExpression();
        } catch (Refused const&) {
            // Say where the fault lies, as CPython does.
            if (issue_.kind == SyntaxErrorKind::Syntax && !issue_.message.starts_with("f-string"))
                issue_.message = "f-string: " + issue_.message;
            throw;
        }
    });
    if (r.node == nullptr) {
        if (r.outOfMemory) outOfMemory();
        // Some joining errors are reported at the token after the literals; the others carry a
        // line and column of their own.
        if (r.atNextToken) failAt(peek(), r.message);
        lexer_.fail(SyntaxErrorKind::Syntax, r.message, r.line, r.byteCol);
        issue_ = lexer_.issue();
        throw Refused{};
    }
    return r.node;
}

// What follows the first element decides: `for` makes a generator, a comma a tuple, and a plain
// ")" leaves the element itself. Tuples and generators take the parentheses into their own range,
// while a single expression keeps its range and is marked by wrap().
Node* Parser::parenthesized() {
    Token const open = take();
    if (peek().isOp(")")) {
        take();
        Node* t = make(NodeKind::Tuple, open);
        return done(t);
    }
    if (peek().isKeyword("yield")) {
        Node* y = yieldExpression();
        expectOp(")");
        wrap(y, open);
        return y;
    }
    Node* first = starNamedExpression();
    if (peek().isKeyword("for")) {
        Node* g = make(NodeKind::GeneratorExp, open);
        g->a = first;
        g->l1 = comprehensions();
        expectOp(")");
        return done(g);
    }
    checkComma(first);
    if (peek().isOp(",")) {
        std::vector<Node*> elts{first};
        while (acceptOp(",")) {
            if (peek().isOp(")")) break;
            elts.push_back(starNamedExpression());
            checkComma(elts.back());
        }
        expectOp(")");
        Node* t = make(NodeKind::Tuple, open);
        t->l1 = list(elts);
        return done(t);
    }
    if (!peek().isOp(")")) {
        if (peek().isOp("=")) failAt(first, "invalid syntax. Maybe you meant '==' or ':=' instead of '='?");
        invalid();
    }
    take();
    // `(*a)` is refused, but `(*a,)` has left through the tuple branch by now.
    if (first->kind == NodeKind::Starred) failAt(first, "cannot use starred expression here");
    wrap(first, open);
    return first;
}

// The brackets belong to the node's range. The first element is read before the kind is known; a
// `for` after it turns the display into a comprehension, otherwise it becomes the first item of
// the list. A trailing comma is allowed.
Node* Parser::listDisplay() {
    Token const open = take();
    std::vector<Node*> elts;
    if (!peek().isOp("]")) {
        Node* first = starNamedExpression();
        if (peek().isKeyword("for")) {
            Node* c = make(NodeKind::ListComp, open);
            c->a = first;
            c->l1 = comprehensions();
            expectOp("]");
            return done(c);
        }
        elts.push_back(first);
        checkComma(first);
        while (acceptOp(",")) {
            if (peek().isOp("]")) break;
            elts.push_back(starNamedExpression());
            checkComma(elts.back());
        }
    }
    expectOp("]");
    Node* n = make(NodeKind::List, open);
    n->l1 = list(elts);
    return done(n);
}

// Empty braces are a dict. Otherwise the first entry decides: `**` or a ":" after it means dict,
// anything else a set, and a `for` after it the matching comprehension. Once a dict has begun,
// further entries have to be pairs or `**` unpackings.
Node* Parser::braceDisplay() {
    Token const open = take();
    if (acceptOp("}")) return done(make(NodeKind::Dict, open));
    std::vector<Node*> keys, values;
    auto entry = [&]() {
        if (acceptOp("**")) {
            // A null key marks a `**` entry and keeps both lists in step: `{**a, 'k': 1}` has the
            // keys null and 'k', and the values a and 1.
            keys.push_back(nullptr);
            values.push_back(binary(0));
            return;
        }
        keys.push_back(expression());
        if (!peek().isOp(":")) failAt(keys.back(), "':' expected after dictionary key");
        take();
        values.push_back(expression());
    };
    if (peek().isOp("**")) {
        entry();
    } else {
        Node* first = starNamedExpression();
        if (peek().isOp(":")) {
            take();
            Node* value = expression();
            if (peek().isKeyword("for")) {
                Node* c = make(NodeKind::DictComp, open);
                c->a = first;
                c->b = value;
                c->l1 = comprehensions();
                expectOp("}");
                return done(c);
            }
            // The first pair was read by hand to tell a dict from a comprehension; the loop below
            // reads the rest through entry().
            keys.push_back(first);
            values.push_back(value);
        } else {
            if (peek().isKeyword("for")) {
                Node* c = make(NodeKind::SetComp, open);
                c->a = first;
                c->l1 = comprehensions();
                expectOp("}");
                return done(c);
            }
            std::vector<Node*> elts{first};
            checkComma(first);
            while (acceptOp(",")) {
                if (peek().isOp("}")) break;
                elts.push_back(starNamedExpression());
                checkComma(elts.back());
            }
            expectOp("}");
            Node* s = make(NodeKind::Set, open);
            s->l1 = list(elts);
            return done(s);
        }
    }
    while (acceptOp(",")) {
        if (peek().isOp("}")) break;
        entry();
    }
    expectOp("}");
    Node* d = make(NodeKind::Dict, open);
    d->l1 = list(keys);
    d->l2 = list(values);
    return done(d);
}

// --- targets ------------------------------------------------------------------

std::string_view Parser::describe(Node const* n) {
    // Supplies the words used in messages about bad targets, so changing one changes error text
    // and nothing else. Kinds without a case come out as "expression".
    switch (n->kind) {
    case NodeKind::Call: return "function call";
    case NodeKind::Constant:
        if (n->constKind() == ConstKind::None) return "None";
        if (n->constKind() == ConstKind::True) return "True";
        if (n->constKind() == ConstKind::False) return "False";
        if (n->constKind() == ConstKind::Ellipsis) return "ellipsis";
        return "literal";
    case NodeKind::JoinedStr: return "f-string expression";
    case NodeKind::BinOp:
    case NodeKind::UnaryOp: return "expression";
    case NodeKind::BoolOp: return "expression";
    case NodeKind::Compare: return "comparison";
    case NodeKind::Lambda: return "lambda";
    case NodeKind::IfExp: return "conditional expression";
    case NodeKind::NamedExpr: return "named expression";
    case NodeKind::Dict: return "dict literal";
    case NodeKind::Set: return "set display";
    case NodeKind::ListComp: return "list comprehension";
    case NodeKind::SetComp: return "set comprehension";
    case NodeKind::DictComp: return "dict comprehension";
    case NodeKind::GeneratorExp: return "generator expression";
    case NodeKind::Yield:
    case NodeKind::YieldFrom: return "yield expression";
    case NodeKind::Tuple: return "tuple";
    case NodeKind::List: return "list";
    case NodeKind::Attribute: return "attribute";
    case NodeKind::Subscript: return "subscript";
    case NodeKind::Starred: return "starred";
    case NodeKind::Name: return "name";
    default: return "expression";
    }
}

// Turns an expression already parsed into a target by setting its context, going down into tuples,
// lists and stars: for `a, *b = c` the tuple, both names and the star are marked as stored to.
// Anything else is refused, with `how` choosing the wording. Parts marked before a refusal are
// left so, which does not matter because the tree is given up.
void Parser::setContext(Node* n, Ctx ctx, std::string_view how) {
    switch (n->kind) {
    case NodeKind::Name:
        if (ctx == Ctx::Store && n->text == "__debug__") failAt(n, "cannot assign to __debug__");
        n->op = static_cast<std::uint8_t>(ctx);
        return;
    case NodeKind::Attribute:
    // Just the outer node is marked. In `a.b = 1` the name a is still read, so its context is left
    // alone.
    case NodeKind::Subscript: n->op = static_cast<std::uint8_t>(ctx); return;
    case NodeKind::Starred:
        if (ctx == Ctx::Del) failAt(n, "cannot delete starred");
        n->op = static_cast<std::uint8_t>(ctx);
        setContext(n->a, ctx, how);
        return;
    case NodeKind::Tuple:
    case NodeKind::List:
        n->op = static_cast<std::uint8_t>(ctx);
        for (Node* e : n->l1) setContext(e, ctx, how);
        return;
    default: break;
    }
    if (how == "delete") failAt(n, fmt::format("cannot delete {}", describe(n)));
    // This wording is for the first target of a plain "=", where `f() = 1` may well be a mistyped
    // comparison.
    if (how == "assign=")
        failAt(n, fmt::format("cannot assign to {} here. Maybe you meant '==' instead of '='?", describe(n)));
    failAt(n, fmt::format("cannot assign to {}", describe(n)));
}

}  // namespace

// Returns the tree, or null with `issue` filled. Refused does not leave this function, and neither
// does bad_alloc from the parsing below. The tree belongs to the arena and not to the caller.
Node* parse(AstArena& arena, std::string_view source, ParseOptions const& options, SyntaxIssue& issue) {
    issue = SyntaxIssue{};
    issue.fileName = std::string(options.fileName);
    if (!core::isValidUtf8(source)) {
        std::size_t at = 0;
        std::uint32_t line = 1;
        std::size_t lineStart = 0;
        // Walks to the first byte that does not decode, counting lines on the way. The validity
        // check above has failed, so such a byte exists and source[at] after the loop stays in
        // range.
        while (at < source.size()) {
            core::DecodedCodePoint d = core::decodeUtf8(source, at);
            if (!d.valid) break;
            // "\r\n" counts as one line break: the "\r" is passed over and the "\n" after it
            // counts, while a lone "\r" counts by itself.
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
        // The distance from the line's start is in bytes; it is turned into code points and then
        // raised by one, so the first character of a line is column 1.
        issue.column = codePointColumn(source, line, static_cast<std::uint32_t>(at - lineStart)) + 1;
        return nullptr;
    }
    // Lines and byte columns are kept in 32 bits, and this limit lies 16 below 2^32, so they
    // cannot wrap.
    if (source.size() > 0xFFFFFFF0u) {
        issue.kind = SyntaxErrorKind::Memory;
        issue.message = "the source is too large to parse";
        return nullptr;
    }
    // Its address marks where the stack stood when parsing began, and enter() measures stack use
    // from there. Parsers for f-string fields are given the same address.
    char top = 0;
    Lexer lexer(source);
    Parser parser(arena, lexer, options, issue, &top);
    try {
        Node* tree = options.mode == ParseMode::Module ? parser.module() : parser.expressionMode();
        return tree;
    } catch (Refused const&) {
        // The refusal may have replaced the whole issue with the lexer's, so the file name is set
        // again.
        issue.fileName = std::string(options.fileName);
        return nullptr;
    } catch (std::bad_alloc const&) {
        // Covers the token buffer and the temporary vectors and strings, which throw when memory
        // runs out; the arena signals the same by returning null or false, which ends in
        // outOfMemory().
        issue.kind = SyntaxErrorKind::Memory;
        issue.message = "the source is too large to parse";
        issue.line = issue.column = 0;
        return nullptr;
    }
}

}  // namespace vastrel::script::py
