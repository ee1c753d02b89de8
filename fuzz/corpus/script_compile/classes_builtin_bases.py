# Subclasses of list and dict: the built-in behaviour inside, methods of
# their own, overridden special methods and super() into the base.
class Stack(list):
    def push(self, item):
        self.append(item)
        return self

    def peek(self):
        return self[len(self) - 1]


s = Stack([1, 2])
s.push(3).push(4)
print(s, len(s), s.peek(), s.pop(), s, isinstance(s, list), isinstance(s, Stack), type(s).__name__)
print(s == [1, 2, 3], [1, 2, 3] == s, 2 in s, list(s), bool(Stack()), s[0], s + [9])
s += [5]
print(s, type(s).__name__)
s[0] = 10
print(s, Stack(), str(Stack([1])))
try:
    hash(s)
except TypeError as e:
    print("TypeError:", e)


class Counts(dict):
    def __init__(self, words):
        super().__init__()
        for w in words:
            self[w] = self.get(w, 0) + 1

    def top(self):
        best = None
        for k in self:
            if best is None or self[k] > self[best]:
                best = k
        return best


c = Counts(["a", "b", "a", "c", "a", "b"])
print(c, len(c), c["a"], c.top(), "b" in c, "z" in c, list(c.keys()), isinstance(c, dict))
try:
    c["z"]
except KeyError as e:
    print("KeyError:", e)


class Defaults(dict):
    def __getitem__(self, key):
        if key in self.keys():
            return self.get(key)
        return "default"


d = Defaults({"x": 1}, w=2)
print(d["x"], d["y"], d, len(d))


class Logged(list):
    def append(self, item):
        print("append", item)
        super().append(item)


g = Logged()
g.append(7)
g.append(8)
print(g, len(g))


class Tally(dict):
    def __missing__(self, key):
        return key * 2


t = Tally(a=1)
print(t["a"], t["zz"], t.get("zz"), "zz" in t, len(t))


class Nested(dict):
    def __missing__(self, key):
        made = self[key] = Nested()
        return made


n = Nested()
n["x"]["y"]["z"] = 1
print(n, len(n["x"]))
