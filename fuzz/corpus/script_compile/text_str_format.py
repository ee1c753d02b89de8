# str.format, format_map and f-strings.
class Point:
    def __init__(self, x, y):
        self.x = x
        self.y = y

    def __format__(self, spec):
        return "P(" + format(self.x, spec) + "," + format(self.y, spec) + ")"

p = Point(1, 2)
print("{} {} {}".format(1, "a", 2.5))
print("{0} {1} {0}".format("x", "y"))
print("{name} is {age}".format(name="Ann", age=30))
print("{0.x} {0.y}".format(p))
print("{0[1]} {0[0]} {1[key]}".format([10, 20], {"key": "v"}))
print("{!r} {!s} {!a}".format("é", "é", "é"))
print("{:>{w}} {:^{w}.{p}f}".format("r", 3.14159, w=8, p=2))
print("{{literal}} {}".format(7))
print("{:*<6}|{:05.1f}|{:x}".format("ab", 2.25, 255))
print("{:.2f}".format(p))
print("{x}-{y}".format_map({"x": 1, "y": 2}))
x = 10
y = 3.14159
name = "fred"
print(f"{x} {y:.2f} {name!r} {name:>6}")
print(f"{x=} {y=:.3f} {name=!s}")
print(f"{x:{x}} {y:{x}.{3}f}")
print(f"{x * 2 + 1:#b} {[1, 2][1]} {'nested'}")
print(f"{p} {p:03}")
print(f"{{}} {x!r:>5}")
for bad in ["{", "}", "{0} {}", "{} {0}", "{2}", "{missing}", "{0!q}", "{:d}"]:
    try:
        print(bad.format("s"))
    except (ValueError, IndexError, KeyError) as e:
        print(type(e).__name__, e)
