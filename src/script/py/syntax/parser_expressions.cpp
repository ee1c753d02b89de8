// The expression rules of the parser, and the checks of assignment targets.
#include "script/py/syntax/parser_internal.h"

#include <fmt/format.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::script::py::parsing {

// --- expressions --------------------------------------------------------------

Node* Parser::starExpressions() {
    // Reads one item, and builds a tuple only once a comma shows up: "a" comes back as itself,
    // while "a, b" and "a," become tuples of two and one. The tuple has no brackets of its own, so
    // it starts where its first item starts.
    Node* first = starExpression();
    if (!peek().isOp(",")) return first;
    std::vector<Node*> elts{first};
    while (acceptOp(",")) {
        Token const t = peek();
        // A trailing comma is legal, so what follows it decides whether another item is due. The
        // test on the last character catches "=" endings such as "+=", and leaves out the four
        // comparisons. After "a, ==" the loop therefore goes on, and the next item is refused as
        // invalid syntax.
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

// The form that does not take ":=". A starred operand is read with binary(0), which stops before
// comparisons, "not", "and", "or" and "if", so in "*a or b" the star covers a alone and "or" is
// left to the caller.
Node* Parser::starExpression() {
    if (peek().isOp("*")) {
        Token const s = take();
        Node* n = make(NodeKind::Starred, s);
        n->a = binary(0);
        return done(n);
    }
    return expression();
}

// Differs from starExpression in that an unstarred item may be an assignment expression. The
// bracketed displays and subscripts use this form, so "[x := 1, 2]" is accepted.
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
    // Two tokens of lookahead settle the case before anything is consumed, because once the name
    // has been read as an expression it would be too late to make it a store target.
    if (peek().kind == Tok::Name && peek(1).isOp(":=") && !isReservedWord(peek().text)) {
        Token const name = take();
        take();
        Node* target = make(NodeKind::Name, name);
        target->text = name.text;
        target->op = static_cast<std::uint8_t>(Ctx::Store);
        done(target);
        // Both the name and ":=" have been taken by now, so done() has just set the end to that of
        // ":=". The target must end with its name, hence the overwrite.
        target->endLine = name.endLine;
        target->endCol = name.endCol;
        Node* n = make(NodeKind::NamedExpr, name);
        n->a = target;
        // The value is a plain expression, so "a := b := 1" is not read as a chain: the second
        // ":=" stays in the token stream for the caller to refuse.
        n->b = expression();
        return endAs(n, n->b);
    }
    Node* e = expression();
    // Reached when the left side was something other than a bare name. For "a.b := 1" the message
    // ends in "with attribute".
    if (peek().isOp(":=")) failAt(e, fmt::format("cannot use assignment expressions with {}", describe(e)));
    return e;
}

Node* Parser::expression() {
    // Counts a level for this expression. The else branch calls back into this method, so "a if b
    // else c if d else e" costs a further level for its second conditional.
    Depth depth(*this);
    if (peek().isKeyword("lambda")) return lambda();
    Node* body = disjunction();
    if (!peek().isKeyword("if")) return body;
    take();
    // The body is parsed before the condition is known to exist, yet the node stores the condition
    // in a, the body in b and the alternative in c. For "x if t else y" that gives a = t, b = x, c
    // = y, with the node starting at x.
    Node* n = make(NodeKind::IfExp, body);
    n->a = disjunction();
    if (!acceptKeyword("else")) {
        lexer_.fail(SyntaxErrorKind::Syntax, "expected 'else' after 'if' expression", body->line, body->col);
        issue_ = lexer_.issue();
        throw Refused{};
    }
    n->b = body;
    // The alternative is a full expression, which makes conditionals group to the right and lets a
    // lambda stand after "else".
    n->c = expression();
    return endAs(n, n->c);
}

Node* Parser::lambda() {
    Token const start = take();
    Node* n = make(NodeKind::Lambda, start);
    // A ":" ends the parameter list, so annotations, which need the same sign, are switched off.
    n->a = parameters(":", false);
    expectOp(":");
    // Raised after the parameters and lowered after the body, so a yield in the body counts as
    // inside the lambda, while one in a default value is judged by the surrounding scope.
    ++lambdas_;
    n->b = expression();
    --lambdas_;
    return endAs(n, n->b);
}

Node* Parser::disjunction() {
    Node* first = conjunction();
    if (!peek().isKeyword("or")) return first;
    // A run of the same operator becomes one flat node: "a or b or c" gives a single Or with three
    // values. Since conjunction() reads each operand, "a or b and c" gives Or with the values a
    // and And(b, c).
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

Node* Parser::inversion() {
    if (peek().isKeyword("not")) {
        // "not" recurses into itself, so each one in a row takes a level. The operand goes down to
        // comparison(), which is why "not a == b" negates the whole comparison.
        Depth depth(*this);
        Token const t = take();
        Node* n = make(NodeKind::UnaryOp, t);
        n->op = static_cast<std::uint8_t>(AstUnaryOp::Not);
        n->a = inversion();
        return endAs(n, n->a);
    }
    return comparison();
}

Node* Parser::comparison() {
    Node* left = binary(0);
    // Parallel lists: ops[i] stands before rights[i]. "a < b < c" keeps a as the left side, with
    // ops (<, <) and rights (b, c), in one node, so that the chain is not mistaken for a
    // comparison of a comparison.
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
        // "not in" and "is not" are two tokens each, and the second was only looked at while
        // choosing the operator. Without this take it would be read as the start of the right
        // operand.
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
// One row for each binary operator. A higher precedence binds tighter, and the values start at 1
// so that a call with 0 accepts the whole table. "**" is absent because power() reads it, with its
// own grouping.
struct BinaryInfo {
    std::string_view text;
    int precedence;
    AstOp op;
};
constexpr BinaryInfo kBinary[] = {
    {"|", 1, AstOp::BitOr},    {"^", 2, AstOp::BitXor},    {"&", 3, AstOp::BitAnd},  {"<<", 4, AstOp::LShift},
    {">>", 4, AstOp::RShift},  {"+", 5, AstOp::Add},       {"-", 5, AstOp::Sub},     {"*", 6, AstOp::Mult},
    {"/", 6, AstOp::Div},      {"//", 6, AstOp::FloorDiv}, {"%", 6, AstOp::Mod},     {"@", 6, AstOp::MatMult},
};
}  // namespace

// Precedence climbing: takes operators that bind tighter than minPrecedence and leaves the rest to
// the caller. In "1 + 2 * 3" the right side of "+" is read with 5, and "*" has 6, so it is taken
// there and the sum gets 2 * 3 as its right operand.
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
        // The "<=" makes equal operators group to the left. In "1 - 2 - 3" the right side is read
        // with 5, meets the second "-" of precedence 5 and returns 2. The loop here then builds (1
        // - 2) - 3.
        if (info == nullptr || info->precedence <= minPrecedence) return left;
        take();
        // The chain keeps its levels until this method returns, whereas the Depth below is given
        // back after each round. One measures how deep the finished tree is, the other how deep
        // the calls are.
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

Node* Parser::factor() {
    Token const t = peek();
    if (t.isOp("-") || t.isOp("+") || t.isOp("~")) {
        // Signs may be stacked, as in "--x", and each recursion takes a level. The operand falls
        // through to power(), so "-2 ** 2" is read as -(2 ** 2).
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
    // The exponent goes back up to factor(), which allows a sign, as in "2 ** -1", and groups to
    // the right: "2 ** 3 ** 2" is 2 ** (3 ** 2).
    n->b = factor();
    return endAs(n, n->b);
}

Node* Parser::primary() {
    Node* e = atom();
    Chain chain(*this);
    for (;;) {
        // Each trailer wraps the node built so far, so "f(1)(2).x" is three nodes deep and takes
        // three steps. They are counted before the trailer is parsed and released when this method
        // returns.
        if (peek().isOp(".") || peek().isOp("(") || peek().isOp("[")) chain.step();
        if (peek().isOp(".")) {
            take();
            Token const& name = take();
            if (name.kind != Tok::Name || isReservedWord(name.text)) {
                // Steps back so that invalid() looks at the token that should have been a name and
                // not at the one after it. A reserved word lands here too, as in "a.if".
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

// Reads arguments up to, but not including, the closing sign, which the caller must take.
// Positional and starred arguments go to args, named and "**" ones to keywords, each list in
// source order. A trailing comma is accepted because the loop tests for the closing sign first.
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
            // "f(**a, *b)" is refused here, while "f(a=1, *b)" passes: a starred argument may
            // follow a named one but not a "**" one.
            if (sawDoubleStar) failAt(t, "iterable argument unpacking follows keyword argument unpacking");
            args.push_back(n);
        } else if (t.isOp("**")) {
            take();
            // A "**" argument is a Keyword node whose b, the place of the name, is not set. That
            // is how it differs from "name=value", where b holds an Identifier node.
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
                // A caller that passes no generator slot does not accept a bare generator
                // expression among its arguments.
                if (generator == nullptr) failAt(peek(), "invalid syntax");
                Node* g = make(NodeKind::GeneratorExp, open);
                g->a = e;
                g->l1 = comprehensions();
                // An unparenthesized generator must be the sole argument. "f(x for x in y)"
                // passes, while "f(1, x for x in y)" and even "f(x for x in y,)" are refused, the
                // latter because a comma and not the closing sign comes next.
                if (!args.empty() || !keywords.empty() || !peek().isOp(close)) {
                    lexer_.fail(SyntaxErrorKind::Syntax, "Generator expression must be parenthesized", e->line,
                                e->col);
                    issue_ = lexer_.issue();
                    throw Refused{};
                }
                // The generator borrows the brackets of the call, from the opening to the closing
                // one. The closing sign is still to be taken by the caller, so done() would end
                // the node too early.
                Token const closing = peek();
                g->endLine = closing.endLine;
                g->endCol = closing.endCol;
                *generator = g;
                args.push_back(g);
                return;
            }
            // These checks follow the parse of the argument, so a syntax error within it is
            // reported first. The "**" case is tested before the named one: "f(a=1, **b, c)" gets
            // the message about unpacking.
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

// Returns a plain item when no ":" follows it, otherwise a Slice whose a, b and c are the lower
// bound, upper bound and step. For "::2" the lower bound is absent, the second ":" rules out an
// upper one, and c is 2.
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
    // A comma makes the index a tuple, as in "a[1:2, 3]". A starred item does so without a comma:
    // "a[*b]" indexes with a tuple of one starred element.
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
        // The target was parsed as an ordinary operand. This marks it as stored to, and refuses
        // things such as "for f() in x".
        setContext(c->a, Ctx::Store, "assign");
        if (!acceptKeyword("in")) invalid();
        // The iterable and the conditions are read below the level of the conditional expression.
        // With expression(), "[x for x in a if x]" would take "a if x" for the start of a
        // conditional and demand an "else".
        c->b = disjunction();
        std::vector<Node*> ifs;
        while (acceptKeyword("if")) ifs.push_back(disjunction());
        c->l1 = list(ifs);
        gens.push_back(c);
        if (peek().isKeyword("async")) failAt(peek(), "'async' is not supported: this runtime has no coroutines");
    }
    return list(gens);
}

// Reads no further than a primary, so the "in" of "for x in y" is left alone and not taken for a
// comparison. Calls and literals parse as well, and it is setContext that refuses them.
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
        // In a for clause the comma may be the last thing before "in": "for x, in y" unpacks into
        // a tuple of one.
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
        // A bare yield is recognised by what follows it. In those cases a is left unset, and
        // otherwise it holds the value, which may be a tuple without brackets.
        if (!(next.kind == Tok::Newline || next.isOp(")") || next.isOp("]") || next.isOp("}") || next.isOp("=") ||
              next.isOp(";") || next.kind == Tok::EndMarker))
            n->a = starExpressions();
    }
    done(n);
    // Tested after the operand is parsed, so a syntax error in the operand is reported in
    // preference. The position given is that of the yield itself.
    if (functions_ == 0 && lambdas_ == 0) failAt(t, "'yield' outside function");
    return n;
}

Node* Parser::atom() {
    Token const t = peek();
    switch (t.kind) {
    case Tok::Name: {
        // The lexer delivers these words as names, so they must be picked out before the check for
        // reserved words below, and before a Name node could be made of them.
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
        if (isReservedWord(t.text)) invalid();
        take();
        Node* n = make(NodeKind::Name, t);
        n->text = t.text;
        return done(n);
    }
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
    // Failure with an empty error text means that the arena had no room for the value. A text
    // means the literal itself is malformed, and is reported at the token.
    if (!decodeNumber(t.text, *n, arena_, error)) {
        if (error.empty()) outOfMemory();
        failAt(t, error);
    }
    return done(n);
}

Node* Parser::strings() {
    // Adjacent literals form one string, so the whole run is collected before anything is decoded.
    // The tokens are copied, since take() returns a reference that the next take() overwrites.
    std::vector<Token> parts;
    while (peek().kind == Tok::String) parts.push_back(take());
    StringParts sp{arena_, lexer_.source(), parts};
    StringResult r = joinStrings(sp, [this](std::size_t start, std::size_t end, std::uint32_t line,
                                            std::size_t lineStart) -> Node* {
        // Each field of an f-string gets its own lexer over a range of the same source, given the
        // line and line start, and its own parser sharing the arena and the issue. The counters
        // are copied so that yield is judged by the enclosing function and nested fields go on
        // counting towards the same depth limit.
        Lexer sub(lexer_.source(), start, end, line, lineStart);
        Parser p(arena_, sub, options_, issue_, stackTop_);
        p.functions_ = functions_;
        p.lambdas_ = lambdas_;
        p.depth_ = depth_;
        try {
            return p.fieldExpression();
        } catch (Refused const&) {
            // Say where the fault lies, as CPython does.
            if (issue_.kind == SyntaxErrorKind::Syntax && !issue_.message.starts_with("f-string"))
                issue_.message = "f-string: " + issue_.message;
            // Passed on so that the outer parser unwinds as well. The prefix is added just once,
            // however many f-strings are nested, because a message that already has it is left
            // alone.
            throw;
        }
    });
    // A missing node has three causes: the heap was full, the fault lies at the token after the
    // strings, or the fault lies within a literal at a position that joinStrings worked out.
    if (r.node == nullptr) {
        if (r.outOfMemory) outOfMemory();
        if (r.atNextToken) failAt(peek(), r.message);
        lexer_.fail(SyntaxErrorKind::Syntax, r.message, r.line, r.byteCol);
        issue_ = lexer_.issue();
        throw Refused{};
    }
    return r.node;
}

// Tells apart "()", "(yield x)", a generator, a tuple and a plain grouping. A tuple or generator
// spans its brackets, whereas a grouping returns the inner node itself with the brackets noted by
// wrap(), so "(a)" adds no node.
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
        // "(a = 1)" is a common slip, so it gets a hint in place of the bare "invalid syntax".
        if (peek().isOp("=")) failAt(first, "invalid syntax. Maybe you meant '==' or ':=' instead of '='?");
        invalid();
    }
    // Must come before wrap(), which takes the outer end from the token last consumed, here the
    // closing bracket.
    take();
    // "(*a)" is refused, while "(*a,)" never gets here, as the comma made it a tuple above.
    if (first->kind == NodeKind::Starred) failAt(first, "cannot use starred expression here");
    wrap(first, open);
    return first;
}

Node* Parser::listDisplay() {
    Token const open = take();
    std::vector<Node*> elts;
    if (!peek().isOp("]")) {
        Node* first = starNamedExpression();
        // What follows the first element decides between a comprehension and a list. After a comma
        // the choice is made, and a later "for" ends up refused at the closing bracket.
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

// The first entry decides: "**" or a ":" after the first item makes a dict, anything else a set,
// and "{}" is an empty dict.
Node* Parser::braceDisplay() {
    Token const open = take();
    if (acceptOp("}")) return done(make(NodeKind::Dict, open));
    std::vector<Node*> keys, values;
    auto entry = [&]() {
        if (acceptOp("**")) {
            // A null key marks a "**" entry and keeps keys and values the same length. "{a: 1,
            // **b}" gives the keys (a, null) and the values (1, b), so code walking the keys must
            // test for null.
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

// Turns a parsed expression into a target by writing the context into op, going down through
// stars, tuples and lists. For "a, b.c" the tuple, a and the attribute are marked but b is not,
// since it is merely read. Nodes of another kind are refused.
void Parser::setContext(Node* n, Ctx ctx, std::string_view how) {
    switch (n->kind) {
    case NodeKind::Name:
        if (ctx == Ctx::Store && n->text == "__debug__") failAt(n, "cannot assign to __debug__");
        n->op = static_cast<std::uint8_t>(ctx);
        return;
    case NodeKind::Attribute:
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
    // The caller's word picks the message: "delete", "assign=" for places where "==" may have been
    // meant, or plain assignment. With the last, "a, 1" as a target yields "cannot assign to
    // literal", placed at the 1.
    if (how == "delete") failAt(n, fmt::format("cannot delete {}", describe(n)));
    if (how == "assign=")
        failAt(n, fmt::format("cannot assign to {} here. Maybe you meant '==' instead of '='?", describe(n)));
    failAt(n, fmt::format("cannot assign to {}", describe(n)));
}

}  // namespace vastrel::script::py::parsing
