# array: construction, item access, slices, methods, bytes and errors.
from array import array

for code in "bBhHiIlLqQfd":
    a = array(code, [1, 2, 3])
    data = a.tobytes()
    b = array(code)
    b.frombytes(data)
    print(code, a, a.itemsize, a.typecode, data.hex(), b == a, b.tolist(), len(a))

a = array("i", range(10))
print(a[0], a[-1], a[2:5], a[::-2], a[:0], 3 in a, 42 in a, list(a)[:3], sum(a))
a[0] = -5
a[1:3] = array("i", [7, 8, 9])
del a[4]
del a[::3]
print(a, len(a))
a.append(100)
a.extend([1, 2])
a.extend(array("i", [3]))
a.insert(0, 55)
a.insert(-1, 66)
a.insert(999, 77)
print(a, a.pop(), a.pop(0), a.pop(-2), a)
a.remove(1)
print(a, a.index(100), a.count(8), a.index(8, 1))
a.reverse()
print(a, a.tolist())
b = array("i", [1, 2]) + array("i", [3])
b += array("i", [4])
print(b, b * 2, 2 * b, array("i") * 3)
b *= 2
print(b)
print(array("i", [1, 2]) < array("i", [1, 3]), array("i", [1, 2]) == array("i", [1, 2]),
      array("i", [1, 2]) == array("d", [1.0, 2.0]), array("i", [2]) > array("i", [1, 9]), array("i") == [])
print(array("f", [0.1, 1e300, -1e300]), array("d", [0.1, 2, True]), array("d", array("i", [4, 5])))
print(array("b", b"\x01\xff"), array("h", b"\x01\x00\xff\xff"), array("B", (x * 3 for x in range(5))))
f = array("d", [1.5])
f[0] = 7
f.fromlist([2, 3.5])
print(f, f.tobytes().hex())
s = array("h", [1, 2, 258])
s.byteswap()
print(s)

def assign_slice(target, value):
    target[0:1] = value


def assign_extended(target, value):
    target[::2] = value
    return target


print(assign_extended(array("i", [1, 2, 3]), array("i", [8, 9])))
errors = [lambda: assign_extended(array("i", [1, 2, 3]), array("i", [1])), lambda: array("z"), lambda: array("b", [200]), lambda: array("b", [-200]), lambda: array("B", [-1]),
          lambda: array("B", [256]), lambda: array("h", [40000]), lambda: array("H", [-1]), lambda: array("H", [70000]),
          lambda: array("i", [2 ** 31]), lambda: array("I", [-1]), lambda: array("I", [2 ** 32]),
          lambda: array("l", [2 ** 63]), lambda: array("L", [-1]), lambda: array("L", [2 ** 64]),
          lambda: array("q", [2 ** 63]), lambda: array("Q", [-1]), lambda: array("Q", [2 ** 64]),
          lambda: array("i", [1.5]), lambda: array("d", ["x"]), lambda: array("i", "abc"),
          lambda: array("i", [1]).remove(9), lambda: array("i").pop(), lambda: array("i", [1])[5],
          lambda: array("i", [1]).frombytes(b"123"), lambda: array("i") + [1], lambda: array("i") + array("d"),
          lambda: array("i").extend(array("d")), lambda: array("i", [1]).index(9), lambda: array("i", [1]).pop(3),
          lambda: array("i", 5), lambda: array("i", [1]).__setitem__(0, "x"),
          lambda: assign_slice(array("i", [1, 2, 3]), [1]), lambda: assign_slice(array("i", [1, 2, 3]), array("d")), lambda: array("i", [1]).__setitem__(4, 1)]
for call in errors:
    try:
        print(call())
    except Exception as e:
        print(type(e).__name__, e)
