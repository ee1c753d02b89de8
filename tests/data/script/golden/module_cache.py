# The same program costs the same whether its modules are compiled now or
# come from the process's compiled-module cache: the golden runner runs
# every program twice in one process, first with the cache emptied.
import abc
import _golden_helper
from collections import namedtuple, deque

Pair = namedtuple('Pair', 'left right')


class Shape(abc.ABC):
    @abc.abstractmethod
    def area(self):
        return 0


class Square(Shape):
    def __init__(self, side):
        self.side = side

    def area(self):
        return self.side * self.side


q = deque(maxlen=3)
for i in range(5):
    q.append(Square(i).area())
print(list(q), Pair(1, 2), getattr(_golden_helper, 'explode', None) is not None)
