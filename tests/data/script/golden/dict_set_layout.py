# Dictionaries and sets iterate in the order of first insertion; a removed
# key added again goes last. Collisions are forced with integers that share
# their low bits, so the probe charges are part of the program's figure.

d = {}
for k in range(0, 64 * 20, 64):
    d[k] = k // 64
print(list(d)[:5], len(d))
for k in range(0, 64 * 20, 128):
    del d[k]
d[0] = 'back'
print(list(d))
print(list(d.values())[-1])

s = set()
for k in (5, 1, 2 ** 40, -3, 1073741789, 7, 64, 128):
    s.add(k)
print(list(s))
s.discard(1)
s.add(1)
print(list(s))


class Node:
    def __init__(self, n):
        self.n = n


nodes = [Node(i) for i in range(30)]
bag = set(reversed(nodes))
print([n.n for n in bag])
bag.remove(nodes[3])
bag.add(nodes[3])
print([n.n for n in bag][-3:])

fs = frozenset(['b', 'a', 'c', 'b'])
print(sorted(fs), len(fs))
words = {}
for w in 'the quick brown fox jumps over the lazy dog the end'.split():
    words[w] = words.get(w, 0) + 1
print(words)
print({k: v for k, v in zip('zyx', range(3))})
big = {i * 1024: i for i in range(200)}
print(sum(big[i * 1024] for i in range(0, 200, 7)), list(big)[-1])
big.clear()
big['x'] = 1
print(big)
from ucollections import OrderedDict
od = OrderedDict()
for i in range(40):
    od[i] = i
od.move_to_end(3)
print(list(od)[-2:], 39 in od, od.popitem())
