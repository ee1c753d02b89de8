# Heap operations on seeded lists: layouts, pops in order and the errors.
import uheapq

state = 12345


def rand(n):
    global state
    state = (state * 1103515245 + 12345) % 2147483648
    return state % n


for size in (0, 1, 2, 3, 7, 16, 33, 100, 3000):
    data = [rand(1000) for _ in range(size)]
    h = list(data)
    uheapq.heapify(h)
    print(size, h[:12], sum(h[i] * (i + 1) for i in range(len(h))) % 1000003)
    out = [uheapq.heappop(h) for _ in range(len(h))]
    print(all(out[i] <= out[i + 1] for i in range(len(out) - 1)), sum(out) == sum(data), out[:8])

h = []
for _ in range(50):
    uheapq.heappush(h, rand(100))
print(h)
print(uheapq.heapreplace(h, 55), uheapq.heappushpop(h, 3), uheapq.heappushpop(h, 99), h[:10])
print(uheapq.heappushpop([], 4))

# Tuples, floats and strings order by their own <.
h = []
for word in "the quick brown fox jumps over the lazy dog".split():
    uheapq.heappush(h, (len(word), word))
print([uheapq.heappop(h) for _ in range(len(h))])
h = [3.5, -1.0, 2.25, 1e9, -7.5]
uheapq.heapify(h)
print(h)


class Task:
    def __init__(self, p, name):
        self.p = p
        self.name = name

    def __lt__(self, other):
        return self.p < other.p

    def __repr__(self):
        return f"Task({self.p}, {self.name!r})"


h = []
for i, p in enumerate([5, 1, 4, 1, 5, 9, 2, 6]):
    uheapq.heappush(h, Task(p, "t%d" % i))
print(h)
print([uheapq.heappop(h).name for _ in range(len(h))])


class MyList(list):
    pass


m = MyList([9, 8, 7, 6])
uheapq.heapify(m)
uheapq.heappush(m, 0)
print(m, type(m).__name__)

for call in (lambda: uheapq.heappop([]), lambda: uheapq.heapreplace([], 1), lambda: uheapq.heappush((), 1),
             lambda: uheapq.heapify({}), lambda: uheapq.heappush([]), lambda: uheapq.heappop(),
             lambda: uheapq.heappush([1, "a"], 2), lambda: uheapq.heapify([1, None, 3])):
    try:
        call()
    except Exception as e:
        print(type(e).__name__, e)
uheapq.heappop([])
