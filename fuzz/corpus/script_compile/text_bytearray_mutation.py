# bytearray: construction, changes in place, slices, and what it refuses.
def show(label, f):
    try:
        print(label, repr(f()))
    except Exception as e:
        print(label, "!!", type(e).__name__, e)

show("make", lambda: (bytearray(), bytearray(3), bytearray(b"ab"), bytearray([1, 2, 255]), bytearray(range(3)),
                      bytearray("é", "utf-8"), bytearray("é", "latin-1"), bytearray(bytearray(b"x")), bytearray(x for x in (65, 66))))
show("make float", lambda: bytearray(1.5))
show("make neg", lambda: bytearray(-1))
show("make str", lambda: bytearray("abc"))
show("make range", lambda: bytearray([256]))
show("make enc", lambda: bytearray(b"a", "utf-8"))
show("make type", lambda: bytearray(["a"]))
a = bytearray(b"hello")
a.append(33)
a.extend(b" ok")
a.extend([63, 63])
a.extend(x for x in range(65, 68))
print(a, len(a))
a[0] = 72
a[-1] = 122
print(a, a[0], a[-1], a[1:4], a[::-2], a[::2])
print(a.pop(), a.pop(0), a.pop(-2), a)
a.insert(0, 120)
a.insert(100, 121)
a.insert(-100, 119)
a.remove(33)
print(a)
a[1:3] = b"XYZ"
print(a)
a[::2] = bytes(len(a[::2]))
print(a)
del a[0]
del a[::3]
print(a)
a[2:2] = [1, 2]
a[:] = a + bytearray(b"!")
print(a)
a += b"++"
a *= 2
print(a, bytearray(b"ab") * 2, 3 * bytearray(b"c"))
r = a.copy()
r.reverse()
print(r, a == r, a.copy() == a, a.copy() is a)
a.clear()
print(a, len(a), bool(a))
def assign(target, key, value):
    target[key] = value

def assign_every_other(target, value):
    target[::2] = value

def assign_front(target, value):
    target[0:2] = value

for label, f in [("pop empty", lambda: bytearray().pop()),
                 ("remove missing", lambda: bytearray(b"a").remove(98)),
                 ("set range", lambda: assign(bytearray(b"a"), 0, 256)),
                 ("set type", lambda: assign(bytearray(b"a"), 0, b"x")),
                 ("index", lambda: bytearray(b"a")[5]),
                 ("index type", lambda: bytearray(b"a")["x"]),
                 ("extended", lambda: assign_every_other(bytearray(b"abcd"), b"x")),
                 ("slice int", lambda: assign_front(bytearray(b"abcd"), 5)),
                 ("hash", lambda: hash(bytearray(b"a"))),
                 ("dict key", lambda: {bytearray(b"a"): 1}),
                 ("extend int", lambda: bytearray().extend(5)),
                 ("extend str", lambda: bytearray().extend("ab")),
                 ("concat str", lambda: bytearray(b"a") + "b"),
                 ("append big", lambda: bytearray().append(2 ** 70))]:
    show(label, f)
big = bytearray()
for i in range(20000):
    big.append(i % 251)
print(len(big), sum(big), big[12345], big.count(7))
print(bytes(bytearray(b"ab")), isinstance(bytearray(), bytearray), type(bytearray()).__name__, str(bytearray(b"q")))
s = bytearray(b"x")
t = s
t += b"y"
print(s is t, s)
show("huge count", lambda: bytearray(2 ** 80))
show("huge count bytes", lambda: bytes(2 ** 80))
show("negative big", lambda: bytes(-(2 ** 80)))
print(bytearray(b"%d-%s-%x") % (5, b"ab", 255), bytearray(b"%c%c") % (65, b"B"), b"%s" % bytearray(b"q"))
print(ord(bytearray(b"a")))
print(next(b"ab".__iter__()), iter(bytearray(b"a")).__next__(), len(list(range(3).__iter__())), hasattr(bytearray(), "append"))
# The new bytes are drawn before the slice is measured.
m = bytearray(b"abcdef")
def shrink():
    m.clear()
    yield 65
    yield 66
m[1:5] = shrink()
print(m)
