# Subclasses of OrderedDict: the ordered map inside, its own methods and
# text form, methods of the subclass, overridden special methods and
# super() into the base; a dict subclass is judged by the OrderedDict it
# holds.
from collections import OrderedDict


class Recent(OrderedDict):
    def touch(self, key):
        self.move_to_end(key)
        return self

    def oldest(self):
        return next(iter(self))


r = Recent()
r["a"] = 1
r["b"] = 2
r["c"] = 3
print(r, len(r), list(r), r.oldest(), type(r).__name__)
print(r.touch("a"), list(r.keys()), list(r.values()), list(r.items()))
r.move_to_end("c", last=False)
print(list(r), r.popitem(), r.popitem(last=False), r)
print(isinstance(r, OrderedDict), isinstance(r, dict), isinstance(r, Recent), issubclass(Recent, dict))
print(Recent([("x", 1), ("y", 2)]), Recent({"p": 1}, q=2), Recent(z=0), Recent())
print(repr(Recent(k=[1, 2])), str(Recent(k="v")))

# Equality: in order against another OrderedDict, order-blind against a dict.
one = Recent(a=1, b=2)
two = Recent(b=2, a=1)
print(one == two, one == OrderedDict(a=1, b=2), one == {"b": 2, "a": 1}, {"a": 1, "b": 2} == two, one != two)
print("a" in one, "z" in one, one.get("a"), one.get("z", 9), bool(one), bool(Recent()))


class Capped(OrderedDict):
    def __init__(self, limit, *args, **kwargs):
        self.limit = limit
        super().__init__(*args, **kwargs)

    def __setitem__(self, key, value):
        super().__setitem__(key, value)
        if len(self) > self.limit:
            self.popitem(last=False)


cap = Capped(2)
for i, word in enumerate(["one", "two", "three", "four"]):
    cap[word] = i
print(cap, cap.limit, len(cap))
cap["three"] = 30
print(list(cap.items()))


class Shouting(OrderedDict):
    def __getitem__(self, key):
        return super().__getitem__(key).upper()

    def __repr__(self):
        return "Shouting(" + ", ".join(k + "=" + v for k, v in super().items()) + ")"


s = Shouting(a="x", b="y")
print(s["a"], s.get("b"), s, len(s))
del s["a"]
print(s, "a" in s, s.pop("b"), s, s.setdefault("c", "z"), s)
try:
    s["missing"]
except KeyError as e:
    print("KeyError:", e)
try:
    s.popitem()
    s.popitem()
except KeyError as e:
    print("KeyError:", e)


class Tally(OrderedDict):
    def __missing__(self, key):
        return 0


t = Tally(a=2)
print(t["a"], t["b"], "b" in t, len(t))

# Copies and updates keep the order.
base = Recent(b=1, a=2)
base.update([("c", 3)], d=4)
print(base, base.copy(), type(base.copy()).__name__, dict(base), OrderedDict(base))
base.clear()
print(base, len(base))
print(sorted(Recent(b=1, a=2)), list(reversed(Recent(b=1, a=2))))

# What reads a dict reads the ordered map inside.
import copy
import json

kept = Recent(b=[1], a=2)
print(json.dumps(kept), json.dumps({"in": kept}, sort_keys=True), dict(**kept), {**kept, "c": 3})
shallow = copy.copy(kept)
deep = copy.deepcopy(kept)
kept["b"].append(9)
print(shallow, type(shallow).__name__, deep, type(deep).__name__, shallow == kept, deep == kept)


class Both(Recent, Tally):
    pass


print(Both.__mro__[1:3] == (Recent, Tally), Both(a=1)["zz"], Both(a=1).oldest())


class Copied(OrderedDict):
    def copy(self):
        made = super().copy()
        made["copied"] = True
        return made


c = Copied(a=1)
print(c.copy(), type(c.copy()).__name__, c)
