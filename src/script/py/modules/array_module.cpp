// array: the module's Python source, run once on first import.
#include "script/py/modules/array_module.h"

#include "script/py/vm/exceptions.h"
#include "script/py/modules/native_module_table.h"
#include "script/py/objects/number_ops.h"
#include "script/py/objects/rooted.h"
#include "script/py/vm/runtime.h"
#include "script/py/objects/slices.h"
#include "script/py/objects/tuple.h"
#include "script/py/vm/vm_objects.h"

#include <span>

#include <string_view>

namespace vastrel::script::py {
namespace {

// Implements arrays as a Python class holding a one-letter typecode and a plain list of items.
// Single values pass through _checked, which enforces the range of the code: 'b' has 8 bits, so
// -(1 << 7) to (1 << 7) - 1, or -128 to 127. Code 'f' also rounds by packing to four bytes and
// back. Internal results go through _new, which stores its list as given, so it must only receive
// items already checked. Bytes pass through struct in little-endian order. makeArrayModule runs
// this text, then adds the native _slice_indices that slice assignment and deletion call.
constexpr std::string_view kSource = R"PY(
import struct as _struct

typecodes = 'bBuhHiIlLqQfd'


class _SliceProbe:
    def __getitem__(self, key):
        return type(key)


_slice = _SliceProbe()[0:1]
del _SliceProbe


def _without(items, positions):
    dropped = set(positions)
    return [item for position, item in enumerate(items) if position not in dropped]
_sizes = {'b': 1, 'B': 1, 'u': 4, 'h': 2, 'H': 2, 'i': 4, 'I': 4, 'l': 8, 'L': 8, 'q': 8, 'Q': 8, 'f': 4, 'd': 8}
# Packing codes of the standard sizes that equal the pinned item sizes.
# 'u' holds code points, as 32-bit items.
_packing = {'b': 'b', 'B': 'B', 'u': 'I', 'h': 'h', 'H': 'H', 'i': 'i', 'I': 'I', 'l': 'q', 'L': 'Q', 'q': 'q', 'Q': 'Q',
            'f': 'f', 'd': 'd'}
_signed_messages = {
    'b': ('signed char is less than minimum', 'signed char is greater than maximum'),
    'h': ('signed short integer is less than minimum', 'signed short integer is greater than maximum'),
    'i': ('signed integer is less than minimum', 'signed integer is greater than maximum'),
    'l': ('Python int too large to convert to C long', 'Python int too large to convert to C long'),
    'q': ('int too big to convert', 'int too big to convert'),
}
_unsigned_messages = {
    'B': ('unsigned byte integer is less than minimum', 'unsigned byte integer is greater than maximum'),
    'H': ('unsigned short is less than minimum', 'unsigned short is greater than maximum'),
    'I': ("can't convert negative value to unsigned int", 'unsigned int is greater than maximum'),
    'L': ("can't convert negative value to unsigned int", 'Python int too large to convert to C unsigned long'),
    'Q': ("can't convert negative int to unsigned", 'int too big to convert'),
}


def _integer(value):
    if isinstance(value, int):
        return value
    if hasattr(type(value), '__index__'):
        return type(value).__index__(value)
    raise TypeError("'%s' object cannot be interpreted as an integer" % type(value).__name__)


def _checked(code, value):
    if code == 'u':
        if not isinstance(value, str) or len(value) != 1:
            raise TypeError('array item must be unicode character')
        return value
    if code == 'f' or code == 'd':
        if not isinstance(value, (int, float)) and not hasattr(type(value), '__float__'):
            raise TypeError('must be real number, not %s' % type(value).__name__)
        value = float(value)
        if code == 'f':
            try:
                value = _struct.unpack('<f', _struct.pack('<f', value))[0]
            except OverflowError:
                value = float('inf') if value > 0 else float('-inf')
        return value
    value = _integer(value)
    bits = 8 * _sizes[code]
    if code in _signed_messages:
        low, high = -(1 << (bits - 1)), (1 << (bits - 1)) - 1
        messages = _signed_messages[code]
    else:
        low, high = 0, (1 << bits) - 1
        messages = _unsigned_messages[code]
    if value < low:
        raise OverflowError(messages[0])
    if value > high:
        raise OverflowError(messages[1])
    return int(value)


class array:
    __hash__ = None

    def __init__(self, typecode, initializer=None):
        if not isinstance(typecode, str) or len(typecode) != 1:
            raise TypeError('array() argument 1 must be a unicode character, not %s' % type(typecode).__name__)
        if typecode not in _sizes:
            raise ValueError('bad typecode (must be b, B, u, h, H, i, I, l, L, q, Q, f or d)')
        self._code = typecode
        self._items = []
        if initializer is None:
            return
        if isinstance(initializer, str):
            if typecode != 'u':
                raise TypeError("cannot use a str to initialize an array with typecode '%s'" % typecode)
            self._items = list(initializer)
        if isinstance(initializer, bytes) or type(initializer).__name__ == 'bytearray':
            self.frombytes(initializer)
        elif isinstance(initializer, array):
            self._items = [_checked(typecode, v) for v in initializer._items]
        else:
            self._items = [_checked(typecode, v) for v in initializer]

    @property
    def typecode(self):
        return self._code

    @property
    def itemsize(self):
        return _sizes[self._code]

    def _new(self, items):
        result = array(self._code)
        result._items = items
        return result

    def _index(self, index, message):
        index = _integer(index)
        if index < 0:
            index += len(self._items)
        if index < 0 or index >= len(self._items):
            raise IndexError(message)
        return index

    def __len__(self):
        return len(self._items)

    def __iter__(self):
        return iter(self._items)

    def __contains__(self, value):
        return value in self._items

    def __getitem__(self, index):
        if isinstance(index, _slice):
            return self._new(self._items[index])
        return self._items[self._index(index, 'array index out of range')]

    def __setitem__(self, index, value):
        if isinstance(index, _slice):
            if not isinstance(value, array):
                raise TypeError('can only assign array (not "%s") to array slice' % type(value).__name__)
            if value._code != self._code:
                raise TypeError('bad argument type for built-in operation')
            values = list(value._items)
            start, step, count = _slice_indices(len(self._items), index)
            if step == 1:
                self._items = self._items[:start] + values + self._items[start + count:]
                return
            if len(values) != count:
                raise ValueError('attempt to assign array of size %d to extended slice of size %d' % (len(values), count))
            for k in range(count):
                self._items[start + k * step] = values[k]
            return
        position = self._index(index, 'array assignment index out of range')
        self._items[position] = _checked(self._code, value)

    def __delitem__(self, index):
        if isinstance(index, _slice):
            start, step, count = _slice_indices(len(self._items), index)
            self._items = _without(self._items, [start + k * step for k in range(count)])
            return
        self._items = _without(self._items, [self._index(index, 'array assignment index out of range')])

    def _other(self, other, message):
        if not isinstance(other, array):
            raise TypeError(message % type(other).__name__)
        if other._code != self._code:
            raise TypeError('bad argument type for built-in operation')
        return other._items

    def __add__(self, other):
        return self._new(self._items + self._other(other, 'can only append array (not "%s") to array'))

    def __iadd__(self, other):
        self._items += list(self._other(other, 'can only extend array with array (not "%s")'))
        return self

    def __mul__(self, count):
        return self._new(self._items * _integer(count))

    __rmul__ = __mul__

    def __imul__(self, count):
        self._items = self._items * _integer(count)
        return self

    def __eq__(self, other):
        if not isinstance(other, array):
            return NotImplemented
        return self._items == other._items

    def __ne__(self, other):
        if not isinstance(other, array):
            return NotImplemented
        return self._items != other._items

    def __lt__(self, other):
        if not isinstance(other, array):
            return NotImplemented
        return self._items < other._items

    def __le__(self, other):
        if not isinstance(other, array):
            return NotImplemented
        return self._items <= other._items

    def __gt__(self, other):
        if not isinstance(other, array):
            return NotImplemented
        return self._items > other._items

    def __ge__(self, other):
        if not isinstance(other, array):
            return NotImplemented
        return self._items >= other._items

    def __repr__(self):
        if not self._items:
            return "array('%s')" % self._code
        if self._code == 'u':
            return "array('u', %r)" % self.tounicode()
        return "array('%s', %r)" % (self._code, self._items)

    def __copy__(self):
        return self._new(list(self._items))

    def append(self, value):
        self._items.append(_checked(self._code, value))

    def extend(self, iterable):
        if isinstance(iterable, array):
            if iterable._code != self._code:
                raise TypeError('can only extend with array of same kind')
            self._items += list(iterable._items)
            return
        for value in iterable:
            self._items.append(_checked(self._code, value))

    def fromlist(self, values):
        if not isinstance(values, list):
            raise TypeError('arg must be list')
        checked = [_checked(self._code, v) for v in values]
        self._items += checked

    def insert(self, index, value):
        index = _integer(index)
        value = _checked(self._code, value)
        length = len(self._items)
        if index < 0:
            index = index + length if index + length > 0 else 0
        if index > length:
            index = length
        self._items = self._items[:index] + [value] + self._items[index:]

    def pop(self, index=-1):
        if not self._items:
            raise IndexError('pop from empty array')
        position = self._index(index, 'pop index out of range')
        item = self._items[position]
        self._items = _without(self._items, [position])
        return item

    def remove(self, value):
        for position in range(len(self._items)):
            if self._items[position] == value:
                self._items = _without(self._items, [position])
                return
        raise ValueError('array.remove(x): x not in array')

    def index(self, value, start=0, stop=None):
        length = len(self._items)
        stop = length if stop is None else stop
        if start < 0:
            start = start + length if start + length > 0 else 0
        if stop < 0:
            stop = stop + length if stop + length > 0 else 0
        elif stop > length:
            stop = length
        for position in range(start, stop):
            if self._items[position] == value:
                return position
        raise ValueError('array.index(x): x not in array')

    def count(self, value):
        total = 0
        for item in self._items:
            if item == value:
                total += 1
        return total

    def reverse(self):
        self._items = self._items[::-1]

    def tolist(self):
        return list(self._items)

    def tobytes(self):
        items = [ord(c) for c in self._items] if self._code == 'u' else self._items
        return _struct.pack('<%d%s' % (len(items), _packing[self._code]), *items)

    def _from_packed(self, values):
        if self._code != 'u':
            return list(values)
        # A str holds no surrogates and nothing beyond U+10FFFF, so such
        # items are refused here rather than when the text is made.
        for v in values:
            if v > 0x10ffff:
                raise ValueError('character U+%x is not in range [U+0000; U+10ffff]' % v)
            if 0xd800 <= v <= 0xdfff:
                raise ValueError('character U+%x is a surrogate, which a str cannot hold' % v)
        return [chr(v) for v in values]

    def fromunicode(self, text):
        if not isinstance(text, str):
            raise TypeError('fromunicode() argument must be str, not %s' % type(text).__name__)
        if self._code != 'u':
            raise ValueError('fromunicode() may only be called on unicode type arrays')
        self._items += list(text)

    def tounicode(self):
        if self._code != 'u':
            raise ValueError('tounicode() may only be called on unicode type arrays')
        return ''.join(self._items)

    def frombytes(self, data):
        if not isinstance(data, bytes):
            if type(data).__name__ in ('bytearray', 'memoryview'):
                data = bytes(data)
            elif isinstance(data, array):
                data = data.tobytes()
            else:
                raise TypeError("a bytes-like object is required, not '%s'" % type(data).__name__)
        size = _sizes[self._code]
        if len(data) % size != 0:
            raise ValueError('bytes length not a multiple of item size')
        self._items += self._from_packed(_struct.unpack('<%d%s' % (len(data) // size, _packing[self._code]), data))

    def byteswap(self):
        # Reading little-endian bytes as big-endian swaps every item.
        self._items = self._from_packed(_struct.unpack('>%d%s' % (len(self._items), _packing[self._code]), self.tobytes()))

    def _store_bytes(self, offset, data):
        whole = self.tobytes()
        whole = whole[:offset] + data + whole[offset + len(data):]
        self._items = []
        self.frombytes(whole)


ArrayType = array
)PY";

// _slice_indices(length, slice): (start, step, count) of the positions the
// slice picks, since slices offer no attributes to Python code here.
Word sliceIndicesNative(Runtime& rt, Word, std::span<Word const> args, Word) {
    // The order of the tests matters: the size is checked before either argument is indexed, and
    // the small-int test comes before smallIntValue() reads the word below. The Python methods
    // pass len(self._items) and a key they have already matched against _slice, so this error
    // answers only a call made some other way.
    if (args.size() != 2 || !args[0].isSmallInt() || !isSlice(args[1]))
        return rt.raise(&typeErrorType, "_slice_indices() takes a length and a slice");
    // First position picked. For a[1:5:2] on 5 items the result is start 1, step 2, count 2, and
    // the callers rebuild the positions as start + k * step, here 1 and 3.
    std::int64_t start = 0;
    // The step decides how __setitem__ works. Step 1 may change the length: putting 3 items into
    // a[1:3] of 5 gives start 1 and count 2, so items[:1] + 3 items + items[3:] makes 6. With
    // another step the number of values must equal count, and they are written one by one.
    std::int64_t step = 0;
    // A count rather than a stop lets the callers loop over range(count) whatever the sign of the
    // step: a[::-2] on 5 items gives start 4, step -2, count 3, hence 4, 2, 0. A count of 0 is a
    // normal result: a[2:2] = b inserts before position 2, and deleting such a slice removes
    // nothing.
    std::int64_t count = 0;
    // On failure the zeros above must not reach Python as if they were a result, so the empty word
    // goes back and the calling method stops before it changes its items.
    if (!sliceIndices(rt, args[1], args[0].smallIntValue(), start, step, count)) return Word();
    // Allocated only once the numbers are known, so a slice that fails costs no tuple. The raw
    // pointer is not rooted: only small integers are stored before it is returned, and nothing in
    // between allocates from the heap.
    Tuple* t = newTuple(rt.heap(), 3);
    // Must come before items() is touched, since newTuple gives null when memory runs out.
    if (t == nullptr) return rt.raiseNoMemory();
    // The order is a contract with the Python side, which unpacks "start, step, count". The step
    // comes second, unlike in a slice's own start, stop, step, so swapping two entries would raise
    // no error but pick the wrong positions.
    t->items()[0] = Word::smallInt(start);
    t->items()[1] = Word::smallInt(step);
    t->items()[2] = Word::smallInt(count);
    return Word::object(&t->header);
}

// A constant with static storage, not a heap object: it needs no allocation and no root, and it
// outlives every module whose globals point to it. It holds no state, so all runtimes can share
// it.
NativeFunction const sliceIndicesFunction{{&nativeFunctionType}, "_slice_indices", sliceIndicesNative};

}  // namespace

// Returns the finished module, or an empty word when running the source or adding the helper
// failed. The source can run before the helper exists because its top level only imports struct,
// builds tables and defines functions and classes. A top-level statement there that assigned to or
// deleted an array slice would fail with a NameError.
Word makeArrayModule(Runtime& rt) {
    // The methods find the helper among the module's globals when they run.
    RootedWord module(rt.heap(), rt.runSource(kSource, "array", "<array>"));
    // Covers every way the source can fail to run, including its first statement, the import of
    // struct. The test must come before the cast to Module below, which reads through the word.
    if (module.get().isEmpty()) return Word();
    // This is the dict in which the module's functions look up their global names, so an entry
    // added now is seen by methods defined earlier. It is held as a bare word; the rooted module
    // keeps it alive while the entry is added.
    Word const globals = as<Module>(module.get().asObject())->dict;
    // The key must be spelled exactly as the calls in the source spell it, because nothing ties
    // the two together until a slice is assigned or deleted. If the entry cannot be added, the
    // module is dropped rather than returned with those two operations broken.
    if (!setModuleEntry(rt, globals, "_slice_indices", Word::object(&sliceIndicesFunction.header))) return Word();
    // The root ends with this function, so from here on the caller must keep the module reachable.
    return module.get();
}

}  // namespace vastrel::script::py
