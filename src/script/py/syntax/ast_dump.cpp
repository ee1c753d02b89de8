// The text of a syntax tree as ast.dump(include_attributes=True) gives it.
#include "script/py/syntax/ast_dump.h"

#include "core/utf8.h"
#include "script/py/numbers/bignum.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>

namespace vastrel::script::py {

// Writes a syntax tree as text by appending to one string. A static table gives, for a node kind,
// the field names in output order, the shape each is printed in and the member that holds its
// value; dumpNode walks that row and comes back to itself, directly or through dumpList, for the
// children. Constants go through appendConstantRepr, which imitates Python's repr with the help of
// reprText and reprFloat. The tables are indexed by enum values, so a reordered enum needs the
// same reordering here.
void appendConstantRepr(std::string& out, Node const* constant);

namespace {

// Tells where in the Node a field's value is found. nodeSlot and listSlot resolve the node and
// list slots; for scalar shapes dumpNode reads the member that the shape implies, and the slot is
// mostly a label. HeldByC is a list one level down, Empty is a list that prints as [] whatever the
// node holds, and OptText is a name that counts as absent when its text is empty.
enum class Slot : std::uint8_t { A, B, C, L1, L2, L3, L4, HeldByC, Empty, Text, OptText, Num, Op, Value, ConstFlag, IdList, OpList };
// Decides how a value is printed and whether a missing one drops the field. Optional, OptIdentNode
// and Kind leave out name and value together, Ident does so only with Slot::OptText, and the other
// shapes write the field in any case, which is why an empty list still appears as [].
enum class Shape : std::uint8_t { Node, Optional, List, Ident, OptIdentNode, Ctx, BinOp, BoolOp, UnaryOp, Int, Const, Kind, Names, CmpOps };

struct Field {
    std::string_view name;
    Shape shape;
    Slot slot;
};

// One row of the table: the fields in the order they are printed, and whether the four position
// attributes follow them.
struct Schema {
    bool positions;
    std::initializer_list<Field> fields;
};

// Looks the kind up by its numeric value, so the rows must stand in exactly the order of NodeKind,
// with no gap. Kinds that have no fields of their own still need a row, or the ones after them
// would shift.
Schema const& schemaOf(NodeKind kind) {
    using S = Shape;
    using L = Slot;
    // Being static matters for more than speed: the arrays behind the initializer_list members
    // live as long as the table itself, so the returned reference and its fields stay valid after
    // the call.
    static Schema const kSchemas[] = {
        /*Module*/ {false, {{"body", S::List, L::L1}, {"type_ignores", S::List, L::Empty}}},
        /*Expression*/ {false, {{"body", S::Node, L::A}}},
        /*FunctionDef*/
        {true, {{"name", S::Ident, L::Text}, {"args", S::Node, L::A}, {"body", S::List, L::L1},
                {"decorator_list", S::List, L::L2}, {"returns", S::Optional, L::B}}},
        /*ClassDef*/
        {true, {{"name", S::Ident, L::Text}, {"bases", S::List, L::L1}, {"keywords", S::List, L::L2},
                {"body", S::List, L::L3}, {"decorator_list", S::List, L::L4}}},
        /*Return*/ {true, {{"value", S::Optional, L::A}}},
        /*Delete*/ {true, {{"targets", S::List, L::L1}}},
        /*Assign*/ {true, {{"targets", S::List, L::L1}, {"value", S::Node, L::A}}},
        /*AugAssign*/ {true, {{"target", S::Node, L::A}, {"op", S::BinOp, L::Op}, {"value", S::Node, L::B}}},
        /*AnnAssign*/
        {true, {{"target", S::Node, L::A}, {"annotation", S::Node, L::B}, {"value", S::Optional, L::C},
                {"simple", S::Int, L::Num}}},
        /*For*/
        {true, {{"target", S::Node, L::A}, {"iter", S::Node, L::B}, {"body", S::List, L::L1},
                {"orelse", S::List, L::L2}}},
        /*While*/ {true, {{"test", S::Node, L::A}, {"body", S::List, L::L1}, {"orelse", S::List, L::L2}}},
        /*If*/ {true, {{"test", S::Node, L::A}, {"body", S::List, L::L1}, {"orelse", S::List, L::L2}}},
        /*With*/ {true, {{"items", S::List, L::L1}, {"body", S::List, L::L2}}},
        /*Raise*/ {true, {{"exc", S::Optional, L::A}, {"cause", S::Optional, L::B}}},
        /*Try*/
        {true, {{"body", S::List, L::L1}, {"handlers", S::List, L::L2}, {"orelse", S::List, L::L3},
                {"finalbody", S::List, L::L4}}},
        /*Assert*/ {true, {{"test", S::Node, L::A}, {"msg", S::Optional, L::B}}},
        /*Import*/ {true, {{"names", S::List, L::L1}}},
        /*ImportFrom*/
        {true, {{"module", S::OptIdentNode, L::A}, {"names", S::List, L::L1}, {"level", S::Int, L::Num}}},
        /*Global*/ {true, {{"names", S::Names, L::L1}}},
        /*Nonlocal*/ {true, {{"names", S::Names, L::L1}}},
        /*Expr*/ {true, {{"value", S::Node, L::A}}},
        /*Pass*/ {true, {}},
        /*Break*/ {true, {}},
        /*Continue*/ {true, {}},
        /*BoolOp*/ {true, {{"op", S::BoolOp, L::Op}, {"values", S::List, L::L1}}},
        /*NamedExpr*/ {true, {{"target", S::Node, L::A}, {"value", S::Node, L::B}}},
        /*BinOp*/ {true, {{"left", S::Node, L::A}, {"op", S::BinOp, L::Op}, {"right", S::Node, L::B}}},
        /*UnaryOp*/ {true, {{"op", S::UnaryOp, L::Op}, {"operand", S::Node, L::A}}},
        /*Lambda*/ {true, {{"args", S::Node, L::A}, {"body", S::Node, L::B}}},
        /*IfExp*/ {true, {{"test", S::Node, L::A}, {"body", S::Node, L::B}, {"orelse", S::Node, L::C}}},
        /*Dict*/ {true, {{"keys", S::List, L::L1}, {"values", S::List, L::L2}}},
        /*Set*/ {true, {{"elts", S::List, L::L1}}},
        /*ListComp*/ {true, {{"elt", S::Node, L::A}, {"generators", S::List, L::L1}}},
        /*SetComp*/ {true, {{"elt", S::Node, L::A}, {"generators", S::List, L::L1}}},
        /*DictComp*/ {true, {{"key", S::Node, L::A}, {"value", S::Node, L::B}, {"generators", S::List, L::L1}}},
        /*GeneratorExp*/ {true, {{"elt", S::Node, L::A}, {"generators", S::List, L::L1}}},
        /*Yield*/ {true, {{"value", S::Optional, L::A}}},
        /*YieldFrom*/ {true, {{"value", S::Node, L::A}}},
        /*Compare*/ {true, {{"left", S::Node, L::A}, {"ops", S::CmpOps, L::L1}, {"comparators", S::List, L::L2}}},
        /*Call*/ {true, {{"func", S::Node, L::A}, {"args", S::List, L::L1}, {"keywords", S::List, L::L2}}},
        /*FormattedValue*/
        {true, {{"value", S::Node, L::A}, {"conversion", S::Int, L::Num}, {"format_spec", S::Optional, L::B}}},
        /*JoinedStr*/ {true, {{"values", S::List, L::L1}}},
        /*Constant*/ {true, {{"value", S::Const, L::Value}, {"kind", S::Kind, L::ConstFlag}}},
        /*Attribute*/ {true, {{"value", S::Node, L::A}, {"attr", S::Ident, L::Text}, {"ctx", S::Ctx, L::Op}}},
        /*Subscript*/ {true, {{"value", S::Node, L::A}, {"slice", S::Node, L::B}, {"ctx", S::Ctx, L::Op}}},
        /*Starred*/ {true, {{"value", S::Node, L::A}, {"ctx", S::Ctx, L::Op}}},
        /*Name*/ {true, {{"id", S::Ident, L::Text}, {"ctx", S::Ctx, L::Op}}},
        /*List*/ {true, {{"elts", S::List, L::L1}, {"ctx", S::Ctx, L::Op}}},
        /*Tuple*/ {true, {{"elts", S::List, L::L1}, {"ctx", S::Ctx, L::Op}}},
        /*Slice*/ {true, {{"lower", S::Optional, L::A}, {"upper", S::Optional, L::B}, {"step", S::Optional, L::C}}},
        /*comprehension*/
        {false, {{"target", S::Node, L::A}, {"iter", S::Node, L::B}, {"ifs", S::List, L::L1},
                 {"is_async", S::Int, L::Num}}},
        /*ExceptHandler*/ {true, {{"type", S::Optional, L::A}, {"name", S::Ident, L::OptText}, {"body", S::List, L::L1}}},
        /*arguments*/
        {false, {{"posonlyargs", S::List, L::L1}, {"args", S::List, L::L2}, {"vararg", S::Optional, L::A},
                 {"kwonlyargs", S::List, L::L3}, {"kw_defaults", S::List, L::L4}, {"kwarg", S::Optional, L::B},
                 {"defaults", S::List, L::HeldByC}}},
        /*arg*/ {true, {{"arg", S::Ident, L::Text}, {"annotation", S::Optional, L::A}}},
        /*keyword*/ {true, {{"arg", S::OptIdentNode, L::B}, {"value", S::Node, L::A}}},
        /*alias*/ {true, {{"name", S::Ident, L::Text}, {"asname", S::OptIdentNode, L::A}}},
        /*withitem*/ {false, {{"context_expr", S::Node, L::A}, {"optional_vars", S::Optional, L::B}}},
        /*identifier*/ {false, {}},
        /*list*/ {false, {}},
        /*cmpop*/ {false, {}},
    };
    return kSchemas[static_cast<std::size_t>(kind)];
}

// Appends a Python string literal, with a b prefix when bytes is set. In that mode each byte from
// 0x80 up is escaped by itself; otherwise the text is read as UTF-8 and most characters beyond
// ASCII are copied as they are.
void reprText(std::string& out, std::string_view text, bool bytes) {
    bool const hasSingle = text.find('\'') != std::string_view::npos;
    bool const hasDouble = text.find('"') != std::string_view::npos;
    // Python's rule for quotes: double quotes are used only if the text has a single quote and no
    // double one. So it's becomes "it's", while a text with both kinds keeps single quotes and
    // escapes those inside.
    char const quote = hasSingle && !hasDouble ? '"' : '\'';
    if (bytes) out += 'b';
    out += quote;
    for (std::size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c == '\\') out += "\\\\";
        else if (c == static_cast<unsigned char>(quote)) (out += '\\') += static_cast<char>(c);
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (c < 0x20 || c == 0x7F || (bytes && c >= 0x80)) out += fmt::format("\\x{:02x}", c);
        else if (c < 0x80) out += static_cast<char>(c);
        else {
            core::DecodedCodePoint d = core::decodeUtf8(text, i);
            char32_t v = d.valid ? d.value : 0xFFFD;
            // Here the value is at least 0x80, so this covers the C1 controls, the no-break space
            // and the soft hyphen, which Python's repr counts as not printable.
            if (v <= 0xA0 || v == 0xAD) out += fmt::format("\\x{:02x}", static_cast<std::uint32_t>(v));
            else if (v == 0x2028 || v == 0x2029 || (v >= 0x200B && v <= 0x200F) || v == 0xFEFF)
                out += fmt::format("\\u{:04x}", static_cast<std::uint32_t>(v));
            else out += text.substr(i, d.length);
            // A multi-byte character moves i by its full length, and the continue skips the single
            // step below, which would otherwise jump over the next byte.
            i += d.length;
            continue;
        }
        ++i;
    }
    out += quote;
}

// Appends a double as Python's repr shows it: the shortest digits that read back to the same
// value, in plain or exponent notation depending on size. It takes the digits and the exponent
// from to_chars and lays them out anew, because C++ and Python switch notation at different
// points.
void reprFloat(std::string& out, double v) {
    // The special values must leave early, as their text has no exponent for the parsing below to
    // find.
    if (std::isnan(v)) {
        out += "nan";
        return;
    }
    if (std::isinf(v)) {
        out += v < 0 ? "-inf" : "inf";
        return;
    }
    char buffer[64];
    // Without a precision argument to_chars gives the shortest text that round-trips, for example
    // 1.2345e+03 for 1234.5.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific);
    std::string_view sci(buffer, static_cast<std::size_t>(result.ptr - buffer));
    std::size_t e = sci.find('e');
    std::string digits;
    bool negative = false;
    // Collects the significant digits without sign and point; 1.2345e+03 gives 12345. The sign is
    // taken from the text rather than from a comparison with zero, so negative zero comes out as
    // -0.0.
    for (char c : sci.substr(0, e)) {
        if (c == '-') negative = true;
        else if (c != '.') digits += c;
    }
    int exponent = 0;
    // from_chars accepts a minus but no plus, so a plus sign has to be stepped over first.
    std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exponent);
    if (negative) out += '-';
    // Plain notation covers exponents -4 to 15: 0.0001 stays as it is, 0.00001 becomes 1e-05, and
    // 1e16 becomes 1e+16.
    if (exponent >= -5 + 1 && exponent < 16) {
        if (exponent < 0) {
            out += "0.";
            // The point is followed by one zero fewer than the size of the exponent: 0.00012 has
            // digits 12 and exponent -4, which gives three zeros and then 12.
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        } else {
            std::size_t const intDigits = static_cast<std::size_t>(exponent) + 1;
            // All digits lie before the point, so zeros fill the gap and .0 marks the value as a
            // float: 100.0 has the digit 1 and exponent 2, needs three integer digits and gets two
            // zeros.
            if (digits.size() <= intDigits) {
                out += digits;
                out.append(intDigits - digits.size(), '0');
                out += ".0";
            } else {
                out += digits.substr(0, intDigits);
                out += '.';
                out += digits.substr(intDigits);
            }
        }
        return;
    }
    out += digits[0];
    if (digits.size() > 1) {
        out += '.';
        out += digits.substr(1);
    }
    // The exponent has a sign and at least two digits, as in 1e-05 and 1e+100.
    out += fmt::format("e{}{:02}", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
}

void dumpNode(std::string& out, Node const* n);

void dumpList(std::string& out, NodeList const& l) {
    out += '[';
    for (std::uint32_t i = 0; i < l.size; ++i) {
        if (i != 0) out += ", ";
        // A null entry is printed instead of skipped, so that parallel lists such as the keys and
        // values of a Dict still line up by position.
        if (l[i] == nullptr) out += "None";
        else dumpNode(out, l[i]);
    }
    out += ']';
}

Node* nodeSlot(Node const* n, Slot s) {
    switch (s) {
    case Slot::A: return n->a;
    case Slot::B: return n->b;
    case Slot::C: return n->c;
    default: return nullptr;
    }
}

NodeList const& listSlot(Node const* n, Slot s) {
    // The result is a reference, so the empty list has to outlive the call.
    static NodeList const kEmpty;
    switch (s) {
    case Slot::L1: return n->l1;
    case Slot::L2: return n->l2;
    case Slot::L3: return n->l3;
    case Slot::L4: return n->l4;
    // The defaults of an arguments node are kept in the first list of a separate child, which is
    // null when there are none; the field then prints as [].
    case Slot::HeldByC: return n->c != nullptr ? n->c->l1 : kEmpty;
    default: return kEmpty;
    }
}

// Writes one node as Kind(field=value, ...) and recurses into its children, so the depth of the
// stack follows the depth of the tree. The operator tables are indexed directly by op without a
// range check; their order must be that of the values stored there.
void dumpNode(std::string& out, Node const* n) {
    static constexpr std::string_view kCtx[] = {"Load()", "Store()", "Del()"};
    static constexpr std::string_view kBinOps[] = {"Add()",    "Sub()",    "Mult()",   "MatMult()", "Div()",
                                                   "Mod()",    "Pow()",    "LShift()", "RShift()",  "BitOr()",
                                                   "BitXor()", "BitAnd()", "FloorDiv()"};
    static constexpr std::string_view kBoolOps[] = {"And()", "Or()"};
    static constexpr std::string_view kUnaryOps[] = {"Invert()", "Not()", "UAdd()", "USub()"};
    static constexpr std::string_view kCmpOps[] = {"Eq()", "NotEq()", "Lt()", "LtE()", "Gt()",
                                                   "GtE()", "Is()", "IsNot()", "In()", "NotIn()"};
    Schema const& schema = schemaOf(n->kind);
    out += nodeKindName(n->kind);
    out += '(';
    bool first = true;
    // Puts the separator before each field but the first one written. Since omitted fields never
    // call it, a dropped leading field leaves no stray comma.
    auto name = [&](std::string_view field) {
        if (!first) out += ", ";
        first = false;
        out += field;
        out += '=';
    };
    for (Field const& f : schema.fields) {
        switch (f.shape) {
        case Shape::Node: name(f.name); dumpNode(out, nodeSlot(n, f.slot)); break;
        case Shape::Optional:
            if (Node const* child = nodeSlot(n, f.slot)) {
                name(f.name);
                dumpNode(out, child);
            }
            break;
        case Shape::List: name(f.name); dumpList(out, listSlot(n, f.slot)); break;
        case Shape::Ident:
            if (f.slot == Slot::OptText && n->text.empty()) break;
            name(f.name);
            reprText(out, n->text, false);
            break;
        case Shape::OptIdentNode:
            if (Node const* child = nodeSlot(n, f.slot)) {
                name(f.name);
                // The name is held by a child node, but the dump shows its text as a plain string,
                // not as a nested node.
                reprText(out, child->text, false);
            }
            break;
        case Shape::Ctx: name(f.name); out += kCtx[n->op]; break;
        case Shape::BinOp: name(f.name); out += kBinOps[n->op]; break;
        case Shape::BoolOp: name(f.name); out += kBoolOps[n->op]; break;
        case Shape::UnaryOp: name(f.name); out += kUnaryOps[n->op]; break;
        case Shape::Int: name(f.name); out += fmt::format("{}", n->number); break;
        // Like CmpOps below, reads l1 directly and not through the slot, so the table rows with
        // these shapes must name L1.
        case Shape::Names: {
            name(f.name);
            out += '[';
            for (std::uint32_t i = 0; i < n->l1.size; ++i) {
                if (i != 0) out += ", ";
                reprText(out, n->l1[i]->text, false);
            }
            out += ']';
            break;
        }
        case Shape::CmpOps: {
            name(f.name);
            out += '[';
            for (std::uint32_t i = 0; i < n->l1.size; ++i) {
                if (i != 0) out += ", ";
                out += kCmpOps[n->l1[i]->op];
            }
            out += ']';
            break;
        }
        // Written even for the constant None, which gives value=None, unlike an absent Optional
        // child.
        case Shape::Const:
            name(f.name);
            appendConstantRepr(out, n);
            break;
        case Shape::Kind:
            if ((n->flags & node_flags::kUnicodePrefix) != 0) {
                name(f.name);
                out += "'u'";
            }
            break;
        }
    }
    // Goes through the same lambda, so a node without fields, such as Pass, starts directly with
    // lineno.
    if (schema.positions) {
        name("lineno");
        out += fmt::format("{}", n->line);
        name("col_offset");
        out += fmt::format("{}", n->col);
        name("end_lineno");
        out += fmt::format("{}", n->endLine);
        name("end_col_offset");
        out += fmt::format("{}", n->endCol);
    }
    out += ')';
}

}  // namespace

// Appends the value of a Constant node as Python's repr gives it; the kind decides which member of
// the node is read. It stands outside the unnamed namespace because it is declared there at the
// top, for dumpNode to call.
void appendConstantRepr(std::string& out, Node const* n) {
    switch (n->constKind()) {
    case ConstKind::None: out += "None"; break;
    case ConstKind::True: out += "True"; break;
    case ConstKind::False: out += "False"; break;
    case ConstKind::Ellipsis: out += "Ellipsis"; break;
    case ConstKind::Int: out += fmt::format("{}", n->number); break;
    case ConstKind::BigInt: {
        // The parser keeps the power-of-two bases in hexadecimal.
        std::string_view const text = n->text;
        // The dump needs decimal, so the digits after 0x are converted: 0x10000000000000000
        // becomes 18446744073709551616. Text without that prefix is copied unchanged.
        if (text.starts_with("0x"))
            out += bignum::toText(bignum::fromDigits(text.substr(2), 16, false), 10);
        else
            out += text;
        break;
    }
    case ConstKind::Float: reprFloat(out, n->real); break;
    case ConstKind::Str: reprText(out, n->text, false); break;
    case ConstKind::Bytes: reprText(out, n->text, true); break;
    }
}

std::string dumpAst(Node const* tree) {
    std::string out;
    if (tree != nullptr) dumpNode(out, tree);
    return out;
}

}  // namespace vastrel::script::py
