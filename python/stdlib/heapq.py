"""Heap queue algorithms on lists (Vastrel script runtime)"""

from uheapq import heappush, heappop, heapify


def heapreplace(heap, item):
    if not heap:
        raise IndexError("index out of range")
    smallest = heappop(heap)
    heappush(heap, item)
    return smallest


def heappushpop(heap, item):
    if heap and heap[0] < item:
        smallest = heappop(heap)
        heappush(heap, item)
        return smallest
    return item


def nsmallest(n, iterable, key=None):
    if n < 0:
        n = 0
    return sorted(iterable, key=key)[:n]


def nlargest(n, iterable, key=None):
    if n < 0:
        n = 0
    return sorted(iterable, key=key, reverse=True)[:n]


def merge(*iterables, key=None, reverse=False):
    # Gathered and sorted stably, so earlier iterables come first on ties.
    items = []
    for iterable in iterables:
        items.extend(iterable)
    items.sort(key=key, reverse=reverse)
    return iter(items)
