// Writes an expression tree back as source text; see annotation_text.h.
#include "script/py/syntax/annotation_text.h"

#include <fmt/format.h>

#include <string_view>

namespace vastrel::script::py {

// The dump's writers of constants, shared so that both give Python's repr.
void appendConstantRepr(std::string& out, Node const* constant);

namespace {

// Binding strength, weakest first.
enum Level : int { kTuple, kTest, kOr, kAnd, kNot, kCompare, kBitOr, kBitXor, kBitAnd, kShift, kArith, kTerm, kFactor, kPower, kAtom };

// The default covers *, @, /, % and //, which all bind alike.
int binaryLevel(AstOp op) {
    switch (op) {
    case AstOp::BitOr: return kBitOr;
    case AstOp::BitXor: return kBitXor;
    case AstOp::BitAnd: return kBitAnd;
    case AstOp::LShift:
    case AstOp::RShift: return kShift;
    case AstOp::Add:
    case AstOp::Sub: return kArith;
    case AstOp::Pow: return kPower;
    default: return kTerm;
    }
}

// Indexed by the operator's numeric value, so the texts must keep the order of AstOp.
std::string_view binaryText(AstOp op) {
    static constexpr std::string_view kTexts[] = {"+", "-", "*", "@", "/", "%", "**", "<<", ">>", "|", "^", "&", "//"};
    return kTexts[static_cast<std::size_t>(op)];
}

// A recursive writer that appends to `out`. Parentheses in the source are not consulted; they are
// worked out again from the levels.
class Writer {
public:
    std::string out;

    // `level` is the weakest binding that may stand here bare. An operator that binds more weakly
    // puts itself in parentheses, so each parent only chooses the level for its children.
    void write(Node const* n, int level) {
        switch (n->kind) {
        case NodeKind::Name: out += n->text; return;
        case NodeKind::Constant:
            // The repr of this constant is the word Ellipsis, which is a name and not the literal.
            if (n->constKind() == ConstKind::Ellipsis) out += "...";
            else appendConstantRepr(out, n);
            return;
        case NodeKind::Attribute:
            write(n->a, kAtom);
            // Without the space the dot would be read as part of the number: `1 .real` is an
            // attribute, `1.real` a syntax error.
            if (n->a->kind == NodeKind::Constant && n->a->constKind() == ConstKind::Int) out += ' ';
            out += '.';
            out += n->text;
            return;
        case NodeKind::Subscript:
            write(n->a, kAtom);
            out += '[';
            // A tuple index drops its parentheses, as in `dict[str, int]`, and a single element
            // keeps its comma, `a[x,]`. An empty tuple goes through write instead, since `a[]` is
            // not valid.
            if (n->b->kind == NodeKind::Tuple && n->b->l1.size > 0) elements(n->b->l1, n->b->l1.size == 1);
            else write(n->b, kTest);
            out += ']';
            return;
        case NodeKind::Slice:
            if (n->a != nullptr) write(n->a, kTest);
            out += ':';
            if (n->b != nullptr) write(n->b, kTest);
            // The second colon appears only with a step: `a[::2]` keeps both, while `a[1:2:]`
            // comes out as `a[1:2]`.
            if (n->c != nullptr) {
                out += ':';
                write(n->c, kTest);
            }
            return;
        case NodeKind::Starred:
            out += '*';
            // A star takes an operand at the level of `|`, so `*a | b` stays bare and `*(a or b)`
            // keeps its parentheses.
            write(n->a, kBitOr);
            return;
        // Parenthesized whatever the level, so that its commas cannot merge with those of an
        // enclosing call or list. One element gives `(x,)`, none gives `()`.
        case NodeKind::Tuple:
            out += '(';
            elements(n->l1, n->l1.size == 1);
            out += ')';
            return;
        case NodeKind::List:
            out += '[';
            elements(n->l1, false);
            out += ']';
            return;
        case NodeKind::Set:
            out += '{';
            elements(n->l1, false);
            out += '}';
            return;
        case NodeKind::Dict:
            out += '{';
            for (std::uint32_t i = 0; i < n->l1.size; ++i) {
                if (i != 0) out += ", ";
                // A null key marks a `**` entry; its mapping sits at the same index of l2.
                if (n->l1[i] == nullptr) {
                    out += "**";
                    write(n->l2[i], kBitOr);
                } else {
                    write(n->l1[i], kTest);
                    out += ": ";
                    write(n->l2[i], kTest);
                }
            }
            out += '}';
            return;
        case NodeKind::Call: {
            write(n->a, kAtom);
            out += '(';
            // Shared by both loops, so the comma between the last positional argument and the
            // first keyword is written once.
            bool first = true;
            for (Node const* arg : n->l1) {
                if (!first) out += ", ";
                first = false;
                write(arg, kTest);
            }
            for (Node const* k : n->l2) {
                if (!first) out += ", ";
                first = false;
                // A keyword without a name node is a `**` argument.
                if (k->b == nullptr) out += "**";
                else {
                    out += k->b->text;
                    out += '=';
                }
                write(k->a, kTest);
            }
            out += ')';
            return;
        }
        case NodeKind::BinOp: {
            auto const op = static_cast<AstOp>(n->op);
            int const own = binaryLevel(op);
            bool const right = op == AstOp::Pow;
            open(level > own);
            // The side that does not group naturally gets one level more. For `a - (b - c)` the
            // right side is written at kTerm, above kArith, and keeps its parentheses; `(a - b) -
            // c` loses them. Power groups to the right, so there it is the left operand that is
            // raised: `(a ** b) ** c` keeps them.
            write(n->a, right ? own + 1 : own);
            out += ' ';
            out += binaryText(op);
            out += ' ';
            write(n->b, right ? own : own + 1);
            close(level > own);
            return;
        }
        case NodeKind::UnaryOp: {
            auto const op = static_cast<AstUnaryOp>(n->op);
            int const own = op == AstUnaryOp::Not ? kNot : kFactor;
            open(level > own);
            out += op == AstUnaryOp::Not ? "not " : op == AstUnaryOp::USub ? "-" : op == AstUnaryOp::UAdd ? "+" : "~";
            // The operand is written at the operator's own level, so `not not a` needs no
            // parentheses, while `-(a + b)` does.
            write(n->a, own);
            close(level > own);
            return;
        }
        case NodeKind::BoolOp: {
            int const own = n->op == static_cast<std::uint8_t>(AstBoolOp::And) ? kAnd : kOr;
            open(level > own);
            for (std::uint32_t i = 0; i < n->l1.size; ++i) {
                if (i != 0) out += own == kAnd ? " and " : " or ";
                // One level up, so a nested operation with the same operator keeps its grouping:
                // `a or (b or c)` stays as it is. In `a and b or c` the `and` part already meets
                // kAnd and stays bare.
                write(n->l1[i], own + 1);
            }
            close(level > own);
            return;
        }
        case NodeKind::Compare: {
            // Must keep the order of AstCmpOp, whose value indexes it.
            static constexpr std::string_view kOps[] = {"==", "!=", "<", "<=", ">", ">=", "is", "is not", "in", "not in"};
            open(level > kCompare);
            // Operands sit one level above comparison, because `(a < b) < c` without its
            // parentheses would become a chain with another meaning.
            write(n->a, kCompare + 1);
            for (std::uint32_t i = 0; i < n->l1.size; ++i) {
                out += ' ';
                out += kOps[n->l1[i]->op];
                out += ' ';
                // Operator i in l1 goes with operand i in l2: `a < b <= c` has a in slot a, then
                // `<` with b and `<=` with c.
                write(n->l2[i], kCompare + 1);
            }
            close(level > kCompare);
            return;
        }
        case NodeKind::IfExp:
            open(level > kTest);
            // Slot b is the value, a the condition and c the alternative. Only the alternative may
            // hold another conditional bare, as in `x if p else y if q else z`.
            write(n->b, kTest + 1);
            out += " if ";
            write(n->a, kTest + 1);
            out += " else ";
            write(n->c, kTest);
            close(level > kTest);
            return;
        default:
            // Lambdas, comprehensions and the like do not occur in the
            // annotations this runtime keeps; name the kind rather than
            // guess at a text.
            out += fmt::format("<{}>", nodeKindName(n->kind));
            return;
        }
    }

private:
    // open and close must get the same condition within one case, or the parentheses do not
    // balance.
    void open(bool yes) {
        if (yes) out += '(';
    }
    void close(bool yes) {
        if (yes) out += ')';
    }
    // Elements are written at kTest, so conditionals stay bare between the commas. The trailing
    // comma is asked for only with exactly one element, where it makes the tuple.
    void elements(NodeList const& items, bool trailingComma) {
        for (std::uint32_t i = 0; i < items.size; ++i) {
            if (i != 0) out += ", ";
            write(items[i], kTest);
        }
        if (trailingComma) out += ',';
    }
};

}  // namespace

// Starts at the level of a whole expression, so the outermost operator gets no parentheses. The
// expression must not be null, as write reads its kind at once.
std::string annotationText(Node const* expression) {
    Writer w;
    w.write(expression, kTest);
    return std::move(w.out);
}

}  // namespace vastrel::script::py
