import bisect
import heapq

a = [1, 2, 2, 2, 3, 5, 8]
for x in (0, 2, 4, 8, 9):
    print(x, bisect.bisect_left(a, x), bisect.bisect_right(a, x), bisect.bisect(a, x))
print(bisect.bisect_left(a, 2, 2), bisect.bisect_right(a, 2, 0, 3), bisect.bisect_left(a, 2, 4, 6))
b = []
for v in (5, 1, 4, 1, 3):
    bisect.insort(b, v)
print(b)
bisect.insort_left(b, 4)
bisect.insort_right(b, 2)
print(b)
recs = [("a", 1), ("b", 3), ("c", 5)]
print(bisect.bisect_left(recs, 3, key=lambda r: r[1]), bisect.bisect_right(recs, 3, key=lambda r: r[1]))
bisect.insort(recs, ("d", 3), key=lambda r: r[1])
bisect.insort_left(recs, ("e", 3), key=lambda r: r[1])
print(recs)
try:
    bisect.bisect(a, 1, -1)
except ValueError as e:
    print("ValueError", e)

h = []
for v in (5, 3, 8, 1, 9, 2):
    heapq.heappush(h, v)
print(h[0], heapq.heappop(h), heapq.heappop(h))
print(heapq.heapreplace(h, 0), sorted(h))
print(heapq.heappushpop(h, -1), heapq.heappushpop(h, 7), sorted(h))
l = [9, 4, 7, 1]
heapq.heapify(l)
print(l[0])
try:
    heapq.heapreplace([], 1)
except IndexError as e:
    print("IndexError", e)
data = [(1, "a"), (3, "b"), (1, "c"), (3, "d"), (2, "e")]
print(heapq.nsmallest(3, data, key=lambda p: p[0]))
print(heapq.nlargest(3, data, key=lambda p: p[0]))
print(heapq.nsmallest(2, [5, 1, 4]), heapq.nlargest(2, [5, 1, 4]), heapq.nlargest(0, [1]), heapq.nsmallest(10, [2, 1]))
print(list(heapq.merge([1, 3, 5], [2, 4, 6], [0])))
print(list(heapq.merge([(1, "x")], [(1, "y")], key=lambda p: p[0])))
print(list(heapq.merge([5, 3], [4, 1], reverse=True)))
