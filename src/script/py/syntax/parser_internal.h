/*
 * Holds the state and helpers behind a recursive descent parser whose rules are methods calling
 * one another. Tokens are pulled from the lexer on demand into a buffer with a cursor, rules look
 * ahead with peek() and consume with take(), and the nodes they build live in the arena. The end
 * of a node usually comes from the token last taken, so nodes are closed right after their last
 * token. A refusal is written to the shared issue and then thrown as Refused. Depth and Chain
 * bound the nesting by counting levels for as long as they are in scope.
 */
#pragma once
// The parser's own record, shared by the files that define its statement
// and expression rules. Nothing outside the parser includes this.

#include "script/py/syntax/ast.h"
#include "script/py/syntax/lexer.h"
#include "script/py/syntax/parser.h"
#include "script/py/syntax/parser_strings.h"

#include <fmt/format.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::script::py::parsing {

// Unwinds the parser to its entry once `issue` holds the refusal.
struct Refused {};

// Levels of nesting (expressions, statements, links of long chains) a
// source may have.
inline constexpr std::size_t kMaxDepth = 1000;

// Keeps references to the arena, lexer, options and issue, so these must outlive it. The nodes
// belong to the arena, not to the parser, and remain when it is destroyed.
class Parser {
public:
    Parser(AstArena& arena, Lexer& lexer, ParseOptions const& options, SyntaxIssue& issue, char const* stackTop)
        : arena_(arena), lexer_(lexer), options_(options), issue_(issue), stackTop_(stackTop) {}

    Node* module();
    Node* expressionMode();
    // An f-string field: the expression alone, up to the end of the range.
    Node* fieldExpression();

private:
    // Both guards call enter() and leave(), which are private.
    friend class Depth;
    friend class Chain;

    // --- tokens -----------------------------------------------------------
    Token const& peek(std::size_t ahead = 0) {
        // Reads just as many tokens as the request needs. A later peek() may grow the buffer and
        // move its contents, so rules that keep a token across further parsing copy it.
        while (pos_ + ahead >= toks_.size()) {
            Token t;
            if (!lexer_.next(t)) {
                issue_ = lexer_.issue();
                // Set before unwinding, so that whoever catches the refusal can tell a lexer
                // failure from a refusal by a grammar rule.
                lexerFailed_ = true;
                throw Refused{};
            }
            toks_.push_back(t);
        }
        return toks_[pos_ + ahead];
    }
    Token const& take() {
        peek();
        // The copy in last_ gives done() and wrap() their end positions and survives a growing
        // buffer. The reference returned is to last_ itself, so it changes with the next take().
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
    void expectOp(std::string_view op) {
        if (!acceptOp(op)) {
            // A missing ":" is named outright. Other missing signs go to invalid(), which picks
            // the message by the token found instead.
            if (op == ":") failAt(peek(), "expected ':'");
            invalid();
        }
    }
    // Drops consumed tokens so that the buffer does not grow with the length of the source.
    // Waiting for more than 4096 of them keeps the moving of the remainder rare. References from
    // peek() and saved values of pos_ do not survive it.
    void compact() {
        if (pos_ > 4096) {
            toks_.erase(toks_.begin(), toks_.begin() + static_cast<std::ptrdiff_t>(pos_));
            pos_ = 0;
        }
    }

    // --- errors -----------------------------------------------------------
    [[noreturn]] void failAt(std::uint32_t line, std::uint32_t byteCol, std::string message,
                             SyntaxErrorKind kind = SyntaxErrorKind::Syntax) {
        // The lexer builds the issue from the line and byte column, and the result is copied out
        // before unwinding.
        lexer_.fail(kind, std::move(message), line, byteCol);
        issue_ = lexer_.issue();
        throw Refused{};
    }
    [[noreturn]] void failAt(Token const& t, std::string message, SyntaxErrorKind kind = SyntaxErrorKind::Syntax) {
        failAt(t.line, t.col, std::move(message), kind);
    }
    [[noreturn]] void failAt(Node const* n, std::string message) { failAt(n->line, n->col, std::move(message)); }
    [[noreturn]] void invalid() {
        // Picks the message by the next token, so callers must leave the offending token
        // unconsumed.
        Token const t = peek();
        if (t.kind == Tok::Indent) failAt(t, "unexpected indent", SyntaxErrorKind::Indentation);
        if (t.kind == Tok::Dedent) failAt(t, "unindent does not match any outer indentation level",
                                          SyntaxErrorKind::Indentation);
        if (t.isKeyword("await")) failAt(t, "'await' is not supported: this runtime has no coroutines");
        if (t.isKeyword("async")) failAt(t, "'async' is not supported: this runtime has no coroutines");
        failAt(t, "invalid syntax");
    }
    [[noreturn]] void outOfMemory() {
        // Filled in directly, without the lexer, because running out of room has no place in the
        // source: line and column are 0.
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
    Node* make(NodeKind kind, Node const* start) {
        Node* n = make(kind);
        // A node that begins with a parenthesized operand must begin at the bracket. In "(a) + b"
        // the name a starts at column 1, but the sum takes the outer column 0.
        bool const outer = (start->flags & node_flags::kParenthesized) != 0;
        n->line = outer ? start->outerLine : start->line;
        n->col = outer ? start->outerCol : start->col;
        return n;
    }
    // Ends the node at the token last taken, so it must be called before anything beyond the node
    // is consumed. Peeking ahead does no harm.
    Node* done(Node* n) {
        n->endLine = last_.endLine;
        n->endCol = last_.endCol;
        return n;
    }
    // Ends a node where its last operand ends, closing brackets included, whatever has been taken
    // since.
    static Node* endAs(Node* n, Node const* end) {
        bool const outer = (end->flags & node_flags::kParenthesized) != 0;
        n->endLine = outer ? end->outerEndLine : end->endLine;
        n->endCol = outer ? end->outerEndCol : end->endCol;
        return n;
    }
    // Records the brackets beside the node's own position, which stays as it was for messages
    // about the node. For "((a))" the outer pair is wrapped last and overwrites the inner one. The
    // closing bracket must already have been taken.
    void wrap(Node* n, Token const& open) {
        n->flags |= node_flags::kParenthesized;
        n->outerLine = open.line;
        n->outerCol = open.col;
        n->outerEndLine = last_.endLine;
        n->outerEndCol = last_.endCol;
    }
    NodeList list(std::vector<Node*> const& items) {
        NodeList l;
        // An empty list takes nothing from the arena. Otherwise the pointers are copied, null
        // entries included, so the vector may go away afterwards.
        if (items.empty()) return l;
        l.items = arena_.newList(items.size());
        if (l.items == nullptr) outOfMemory();
        for (std::size_t i = 0; i < items.size(); ++i) l.items[i] = items[i];
        l.size = static_cast<std::uint32_t>(items.size());
        return l;
    }
    // Copies text into the arena, for a node whose text must last as long as the tree and does not
    // lie in the source.
    std::string_view keep(std::string_view text) {
        std::string_view out;
        if (!arena_.copyText(text, out)) outOfMemory();
        return out;
    }

    void enter() {
        char probe = 0;
        // Two limits: the count of levels, where the 1001st is refused, and the stack in use,
        // measured as the distance from stackTop_ down to a local variable. The second matters
        // when frames are large, and it relies on a stack that grows downwards.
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
    // The body of a while or for loop (break and continue allowed) and its
    // optional else block; ends the loop's node.
    Node* loopBody(Node* n, char const* what, Token const& start);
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
        // Reserved words are left out because they can rightly follow an element, as "for" does in
        // a comprehension. "[a b]" gets the hint, placed at a.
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
    // The address from which stack use is measured. Parsers for f-string fields are given the same
    // one, so their use adds to that of the parser around them.
    char const* stackTop_;
    std::vector<Token> toks_;
    // Index in toks_ of the next token to take. Those before it are consumed, and compact() may
    // drop them.
    std::size_t pos_ = 0;
    Token last_;
    Token lastNewline_;
    std::size_t depth_ = 0;
    bool lexerFailed_ = false;  // the lexer cannot go on, so no second attempt may read further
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
        // Gives back as many levels as were taken, on a normal return and when a refusal unwinds
        // alike.
        for (std::size_t i = 0; i < steps_; ++i) p_.leave();
    }
    Chain(Chain const&) = delete;
    Chain& operator=(Chain const&) = delete;
    // Called for each link of a loop that builds its tree without recursing, where a Depth would
    // be released too early to count the links together.
    void step() {
        p_.enter();
        ++steps_;
    }

private:
    Parser& p_;
    std::size_t steps_ = 0;
};

// Holds one level of nesting for the scope it is declared in. Copying is ruled out because a
// second destructor would give the same level back twice.
class Depth {
public:
    explicit Depth(Parser& p) : p_(p) { p_.enter(); }
    ~Depth() { p_.leave(); }
    Depth(Depth const&) = delete;
    Depth& operator=(Depth const&) = delete;

private:
    Parser& p_;
};

}  // namespace vastrel::script::py::parsing
