// The arena of syntax-tree nodes and the names of their kinds.
#include "script/py/syntax/ast.h"

#include "script/py/vm/tracer.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace vastrel::script::py {
namespace {

// A chunk of nodes: the word after the header links the previous chunk,
// and the rest is raw memory that the collector never looks into (the
// nodes point only into chunks, which the chain keeps alive).
struct ArenaChunk {
    Object header;
    Word previous;
    std::uint64_t bytes;
};

void traceChunk(Object const* self, Tracer& tracer) { tracer.visit(as<ArenaChunk>(self)->previous); }

Type const arenaChunkType{{&typeType}, "syntax tree chunk", 0, nullptr, traceChunk, {}};

// Large enough that taking chunks costs little next to filling them, small
// enough that a short script does not hold much more heap than it needs.
constexpr std::size_t kChunkBytes = 64 * 1024;

// A small heap takes smaller chunks, so that its scripts still parse: an
// eighth of what the heap holds, from 2 KiB up. The size depends on the
// heap's size alone, like everything else of the heap's layout.
std::size_t chunkBytesFor(Heap const& heap) noexcept {
    return std::min(kChunkBytes, std::max<std::size_t>(heap.capacity() / 32 & ~std::size_t{7}, 1024));
}

}  // namespace

void* AstArena::allocate(std::size_t bytes) noexcept {
    bytes = (bytes + 7) & ~std::size_t{7};
    if (static_cast<std::size_t>(limit_ - next_) < bytes || next_ == nullptr) {
        std::size_t const chunkBytes = chunkBytesFor(heap_);
        std::size_t const size = bytes > chunkBytes / 4 ? bytes : chunkBytes;
        if (size > (std::size_t{1} << 40)) return nullptr;
        ArenaChunk* chunk = heap_.make<ArenaChunk>(&arenaChunkType, size);
        if (chunk == nullptr) return nullptr;
        chunk->previous = newest_.word();
        chunk->bytes = size;
        taken_ += size;
        auto* space = reinterpret_cast<std::byte*>(chunk + 1);
        if (size != chunkBytes) {
            // A large block of its own: keep bumping in the current chunk.
            Word const keep = newest_.word();
            newest_.set(as<Object>(&chunk->header));
            // Chain the old current chunk after the large one so both stay.
            chunk->previous = keep;
            return space;
        }
        newest_.set(as<Object>(&chunk->header));
        next_ = space;
        limit_ = space + size;
    }
    void* out = next_;
    next_ += bytes;
    return out;
}

Node* AstArena::newNode(NodeKind kind) noexcept {
    void* memory = allocate(sizeof(Node));
    if (memory == nullptr) return nullptr;
    Node* n = new (memory) Node{};
    n->kind = kind;
    return n;
}

Node** AstArena::newList(std::size_t count) noexcept {
    if (count > (std::size_t{1} << 32)) return nullptr;
    return static_cast<Node**>(allocate(count * sizeof(Node*)));
}

bool AstArena::copyText(std::string_view text, std::string_view& out) noexcept {
    if (text.empty()) {
        out = std::string_view();
        return true;
    }
    void* memory = allocate(text.size());
    if (memory == nullptr) return false;
    std::memcpy(memory, text.data(), text.size());
    out = std::string_view(static_cast<char const*>(memory), text.size());
    return true;
}

std::string_view nodeKindName(NodeKind kind) noexcept {
    static constexpr std::string_view kNames[] = {
        "Module", "Expression", "FunctionDef", "ClassDef", "Return", "Delete", "Assign", "AugAssign",
        "AnnAssign", "For", "While", "If", "With", "Raise", "Try", "Assert", "Import", "ImportFrom", "Global",
        "Nonlocal", "Expr", "Pass", "Break", "Continue", "BoolOp", "NamedExpr", "BinOp", "UnaryOp", "Lambda",
        "IfExp", "Dict", "Set", "ListComp", "SetComp", "DictComp", "GeneratorExp", "Yield", "YieldFrom",
        "Compare", "Call", "FormattedValue", "JoinedStr", "Constant", "Attribute", "Subscript", "Starred", "Name",
        "List", "Tuple", "Slice", "comprehension", "ExceptHandler", "arguments", "arg", "keyword", "alias",
        "withitem", "identifier", "list", "cmpop"};
    static_assert(std::size(kNames) == static_cast<std::size_t>(NodeKind::Count));
    return kNames[static_cast<std::size_t>(kind)];
}

}  // namespace vastrel::script::py
