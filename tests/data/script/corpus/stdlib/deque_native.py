# deque as CPython's: both ends, the maximum length, rotation, comparisons,
# repetition, copies, and iterators that stop when the deque changes length.
import copy
from collections import deque

d = deque()
for i in range(20):
    d.append(i)
    d.appendleft(-i)
print(d, len(d), d[0], d[-1], d[5], d[-5])
for i in range(15):
    d.pop()
    d.popleft()
print(d, len(d))
d.rotate(3)
print(d)
d.rotate(-7)
print(d)
d.rotate(len(d) * 5 + 1)
print(d)
m = deque("abcdef", maxlen=4)
print(m, m.maxlen)
m.extendleft("xy")
print(m)
m.insert(2, "z") if len(m) < 4 else print("full")
print(deque(maxlen=0), deque([1, 2], 1))
d = deque([3, 1, 2])
for bad in [lambda: [d.append(x) for x in d], lambda: [d.popleft() for x in d]]:
    try:
        bad()
    except RuntimeError as e:
        print(type(e).__name__, e)
print(d)
d = deque([1, 2, 3])
for x in d:
    d[0] = x
print(d, deque([1, 2]) < deque([1, 3]), deque([2]) > deque([1, 9]), deque([1]) == deque([1]), deque() == [])
print(deque([1, 2]) * 3, 2 * deque("ab"), deque("ab") + deque("cd"))
e = deque([1, [2]])
e *= 2
print(e, e[1] is e[3])
q = deque([1, [2], "x"], 5)
c = copy.copy(q)
dc = copy.deepcopy(q)
print(c, dc, c[1] is q[1], dc[1] is q[1], dc.maxlen)
r = deque()
r.append(r)
print(r, copy.deepcopy(r))
d = deque(range(10))
del d[0], d[-1], d[3]
d.remove(5)
d.reverse()
print(d, d.count(1), d.index(7), 7 in d, 11 in d, list(reversed(d)))
t = deque(range(100000))
while len(t) > 3:
    t.popleft()
print(t, sum(deque(range(1000), maxlen=10)))


class Queue(deque):
    def push(self, item):
        self.append(item)
        return len(self)


z = Queue([1])
print(z.push(2), list(z), isinstance(z, deque), len(z), z[1], bool(Queue()))
