# Integer arguments of list, str, bytes and bytearray methods given ints
# beyond 64 bits, __index__ objects and wrong types: CPython reads positions
# as C sizes (OverflowError), search bounds as clamped slice bounds, and
# item indexes as index-sized ints (IndexError).
class Idx:
    def __index__(self):
        return 1


class Shrinks:
    # __index__ that empties the container it indexes.
    def __init__(self, target):
        self.target = target

    def __index__(self):
        self.target.clear()
        return 0


def attempt(label, f):
    try:
        print(label, f())
    except Exception as e:
        print(label, type(e).__name__, e)


B = 2 ** 70


def inserted(xs, i, x):
    xs.insert(i, x)
    return xs


for i in (B, -B, Idx(), True, 1.5, 'x'):
    attempt('list.insert', lambda: inserted([1, 2, 3], i, 'x'))
    attempt('bytearray.insert', lambda: inserted(bytearray(b'ab'), i, 120))
    attempt('list.pop', lambda: [1, 2].pop(i))
    attempt('bytearray.pop', lambda: bytearray(b'ab').pop(i))
    attempt('list[]', lambda: [1, 2][i])
    attempt('str[]', lambda: 'ab'[i])
    attempt('bytes[]', lambda: b'ab'[i])
    attempt('bytearray[]', lambda: bytearray(b'ab')[i])

for args in ((-B, B), (Idx(), B), (Idx(),), (None, None), (1.0,)):
    attempt('str.find', lambda: 'abcb'.find('b', *args))
    attempt('str.rfind', lambda: 'abcb'.rfind('b', *args))
    attempt('str.index', lambda: 'abcb'.index('b', *args))
    attempt('str.rindex', lambda: 'abcb'.rindex('b', *args))
    attempt('str.count', lambda: 'abcb'.count('b', *args))
    attempt('str.startswith', lambda: 'abcb'.startswith('b', *args))
    attempt('str.endswith', lambda: 'abcb'.endswith('b', *args))
    attempt('bytes.find', lambda: b'abcb'.find(b'b', *args))
    attempt('bytes.count', lambda: b'abcb'.count(98, *args))
    attempt('bytes.rindex', lambda: b'abcb'.rindex(b'b', *args))
    attempt('bytes.startswith', lambda: b'abcb'.startswith(b'b', *args))
    attempt('bytearray.find', lambda: bytearray(b'abcb').find(b'b', *args))

for n in (Idx(), B, None, 1.0):
    attempt('str.split', lambda: 'a b c'.split(' ', n))
    attempt('str.rsplit', lambda: 'a b c'.rsplit(maxsplit=n))
    attempt('str.replace', lambda: 'aaa'.replace('a', 'b', n))
    attempt('bytes.split', lambda: b'a b c'.split(b' ', n))
    attempt('bytes.replace', lambda: b'aaa'.replace(b'a', b'b', n))
    attempt('bytes.center', lambda: b'a'.center(n))
    attempt('bytes.zfill', lambda: b'1'.zfill(n))

attempt('bytes(Idx())', lambda: bytes(Idx()))
attempt('bytearray(Idx())', lambda: bytearray(Idx()))
attempt('bytes(B)', lambda: bytes(B))
xs = [1, 2, 3]
attempt('list.pop shrinking', lambda: xs.pop(Shrinks(xs)))
ba = bytearray(b'abc')
attempt('bytearray.pop shrinking', lambda: ba.pop(Shrinks(ba)))
ba = bytearray(b'abc')
attempt('bytearray[] shrinking', lambda: ba[Shrinks(ba)])
ba = bytearray(b'abc')
ba[Idx()] = 120
print(ba)

# Repeat counts, C int arguments, slice.indices and enumerate's start.
attempt('bytes * big', lambda: b'a' * B)
attempt('big * bytearray', lambda: -B * bytearray(b'a'))
attempt('bytearray * Idx', lambda: bytearray(b'ab') * Idx())
attempt('Idx * bytes', lambda: Idx() * b'ab')
attempt('str.expandtabs big', lambda: 'a\tb'.expandtabs(B))
attempt('str.expandtabs 2**40', lambda: 'a\tb'.expandtabs(2 ** 40))
attempt('bytes.expandtabs Idx', lambda: b'a\tb'.expandtabs(Idx()))
attempt('slice.indices', lambda: (slice(0, 10, 3).indices(5), slice(None, None, -1).indices(4),
                                  slice(-100, 100, -2).indices(7), slice(5, -20, -3).indices(10),
                                  slice(B).indices(3), slice(-B, None).indices(3)))
attempt('slice.indices big step', lambda: (slice(None, None, -B).indices(3), slice(None, None, B).indices(3),
                                           slice(None, None, True).indices(3)))
attempt('slice.indices Idx', lambda: slice(Idx(), None, Idx()).indices(Idx()))
for f in (lambda: slice(1).indices(), lambda: slice(1).indices(-1), lambda: slice(1).indices(1.5),
          lambda: slice(1).indices(length=3), lambda: slice(1).indices(1, 2), lambda: slice(0, 1, 0).indices(3)):
    attempt('slice.indices wrong', f)
attempt('enumerate big', lambda: list(enumerate('abc', 2 ** 64 - 1)))
attempt('enumerate -big', lambda: list(enumerate('ab', -B)))
attempt('enumerate Idx', lambda: list(enumerate('ab', start=Idx())))


def repeated_in_place(x, n):
    x *= n
    return x


attempt('list *= Idx', lambda: repeated_in_place([1], Idx()))
attempt('bytearray *= Idx', lambda: repeated_in_place(bytearray(b'a'), Idx()))
attempt('bytearray *= big', lambda: repeated_in_place(bytearray(b'a'), B))
attempt('int.to_bytes big', lambda: (1).to_bytes(B, 'big'))
attempt('int.to_bytes Idx', lambda: (1).to_bytes(Idx(), 'big'))
attempt('bytes.hex big', lambda: b'ab'.hex(':', B))
attempt('bytearray.hex Idx', lambda: bytearray(b'abcd').hex(':', Idx()))
for keepends in (B, 1.5, 'x', Idx(), None, True):
    attempt('str.splitlines', lambda: 'a\nb'.splitlines(keepends))
    attempt('bytes.splitlines', lambda: b'a\nb'.splitlines(keepends=keepends))
