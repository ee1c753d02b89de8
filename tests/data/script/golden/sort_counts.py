# How many comparisons the stable sort takes: the sort's comparisons are
# charged, so their number is part of what a script pays.

compared = 0


class Key:
    def __init__(self, v, tag):
        self.v = v
        self.tag = tag

    def __lt__(self, other):
        global compared
        compared += 1
        return self.v < other.v


def count(values, reverse=False):
    global compared
    compared = 0
    keys = [Key(v, i) for i, v in enumerate(values)]
    keys.sort(reverse=reverse)
    return compared, [k.tag for k in keys][:6]


state = 12345


def rand():
    global state
    state = (state * 1103515245 + 12345) % 2147483648
    return state >> 16


for n in (0, 1, 2, 7, 8, 9, 16, 17, 33, 100):
    print(n, count(list(range(n)))[0], count(list(range(n, 0, -1)))[0], count([rand() % 10 for _ in range(n)]))
print(count([1, 0, 1, 0, 1, 0], reverse=True))
print(count([3] * 20))
pairs = [(rand() % 4, i) for i in range(30)]
print(sorted(pairs, key=lambda p: p[0])[:8])
print(sorted(pairs, key=lambda p: p[0], reverse=True)[:8])
print(sorted(['b', 'A', 'a', 'B'], key=str.lower))
items = [3, 1, 2]


def grow(x):
    items.append(x)
    return x


try:
    items.sort(key=grow)
except ValueError as e:
    print(e, items)
mixed = [3, 'x', 1]
try:
    mixed.sort()
except TypeError as e:
    print('TypeError', len(mixed))
