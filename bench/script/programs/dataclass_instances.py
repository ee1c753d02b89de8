# heap MiB: 160
# 100,000 dataclass instances: made through the generated __init__ (with a
# default and a default factory), then read, compared and shown, and a
# frozen, ordered class used as sort and dict keys.
from dataclasses import dataclass, field


@dataclass
class Order:
    ship: int
    x: int
    y: int
    kind: str = "move"
    notes: list = field(default_factory=list)


@dataclass(frozen=True, order=True)
class Place:
    x: int
    y: int


orders = [Order(i, i % 97, i % 89) for i in range(100000)]
distance = 0
for order in orders:
    distance += order.x + order.y
same = sum(1 for i in range(0, 100000, 100) if orders[i] == Order(i, i % 97, i % 89))
places = sorted({Place(o.x % 13, o.y % 11) for o in orders[:20000]})
print(len(orders), distance, same, len(places), places[0], repr(orders[-1]))
