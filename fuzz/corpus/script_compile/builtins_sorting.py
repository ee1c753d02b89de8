# Sorting: keys, reverse, duplicates, stability and failures.
data = [5, 3, 8, 1, 9, 2, 7, 3, 5, 0, 6, 4, 8, 1, 2]
print(sorted(data))
print(sorted(data, reverse=True))
words = ["pear", "Apple", "fig", "banana", "kiwi", "apple", "Fig", "date"]
print(sorted(words))
print(sorted(words, key=str.lower))
print(sorted(words, key=len))
print(sorted(words, key=len, reverse=True))
records = [("b", 2), ("a", 2), ("c", 1), ("d", 3), ("e", 1)]
print(sorted(records, key=lambda r: r[1]))
print(sorted(records, key=lambda r: r[1], reverse=True))
print(sorted(records))
big = [(i * 7919) % 101 for i in range(300)]
s = sorted(big)
print(s[:10], s[-10:], all(s[i] <= s[i + 1] for i in range(len(s) - 1)))
print(sorted(range(50), key=lambda i: i % 3)[:20])
l = [3.5, -1, 2, 0.5, 1]
l.sort()
print(l)
print(sorted("hello world"))
print(sorted({"b": 1, "a": 2}))
print(sorted([[2, 1], [1, 2], [1]]))
print(sorted([], reverse=True), sorted([1]))
try:
    sorted([1, "a", 2])
except TypeError as e:
    print("TypeError:", e)
try:
    [3, 1].sort(1)
except TypeError as e:
    print("TypeError:", e)
try:
    [3, 1].sort(key=1)
except TypeError as e:
    print("TypeError:", e)
lst = [4, 2, 3]
def grow(x):
    lst.append(x)
    return x
try:
    lst.sort(key=grow)
except ValueError as e:
    print("ValueError:", e, lst)
class Item:
    def __init__(self, n):
        self.n = n
    def __lt__(self, other):
        return self.n < other.n
    def __repr__(self):
        return "Item(%d)" % self.n
print(sorted([Item(3), Item(1), Item(2)]))
print(max([Item(3), Item(1)], key=lambda i: i.n), min(Item(5), Item(4)))
