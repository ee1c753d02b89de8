# Iteration through __getitem__ alone, __format__ in f-strings, context
# managers, reflected operands of a subclass first, and slots ignored.
class Squares:
    def __getitem__(self, i):
        if i >= 5:
            raise IndexError(i)
        return i * i


print(list(Squares()), 9 in Squares(), 7 in Squares())
for n in Squares():
    print("square", n)


class Money:
    __slots__ = ("amount",)

    def __init__(self, amount):
        self.amount = amount

    def __format__(self, spec):
        if spec == "short":
            return str(self.amount) + "c"
        return "Money(" + str(self.amount) + ")"


m = Money(12)
print(f"{m}", f"{m:short}", "Money object" in f"{m!r}")


class Base:
    def __add__(self, other):
        return "Base.add"

    def __radd__(self, other):
        return "Base.radd"


class Derived(Base):
    def __radd__(self, other):
        return "Derived.radd"


print(Base() + Derived(), Derived() + Base(), Base() + Base(), 1 + Base())


class Resource:
    def __init__(self, name):
        self.name = name

    def __enter__(self):
        print("open", self.name)
        return self

    def __exit__(self, kind, value, trace):
        print("close", self.name, kind.__name__ if kind else None)
        return kind is KeyError


with Resource("a") as r:
    print("using", r.name)
with Resource("b"):
    raise KeyError("swallowed")
try:
    with Resource("c"):
        raise ValueError("kept")
except ValueError as e:
    print("ValueError:", e)


class Order:
    def __init__(self, rank):
        self.rank = rank

    def __lt__(self, other):
        return self.rank < other.rank

    def __ge__(self, other):
        return self.rank >= other.rank


print(Order(1) < Order(2), Order(3) > Order(2), Order(1) >= Order(1), Order(5) <= Order(4))
