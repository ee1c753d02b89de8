# heap MiB: 64
# Shortest paths with a binary heap over a generated graph of 20,000 nodes
# and 100,000 weighted edges. Heap entries are single ints (distance and
# node packed together), as a memory-lean program would write them.
try:
    import uheapq as heapq
except ImportError:
    import heapq

NODES = 20000
EDGES = 100000
SHIFT = 1 << 16
state = 2463534242


def rand(n):
    global state
    state = (state * 1103515245 + 12345) & 0x7FFFFFFF
    return state % n


targets = [[] for _ in range(NODES)]
weights = [[] for _ in range(NODES)]
for i in range(EDGES):
    u = i % NODES if i < NODES else rand(NODES)
    v = (u + 1) % NODES if i < NODES else rand(NODES)
    targets[u].append(v)
    weights[u].append(1 + rand(100))

INF = 1 << 40
dist = [INF] * NODES
dist[0] = 0
heap = [0]
pops = 0
while heap:
    item = heapq.heappop(heap)
    d = item >> 16
    u = item & (SHIFT - 1)
    if d > dist[u]:
        continue
    pops += 1
    ts = targets[u]
    ws = weights[u]
    for k in range(len(ts)):
        v = ts[k]
        nd = d + ws[k]
        if nd < dist[v]:
            dist[v] = nd
            heapq.heappush(heap, (nd << 16) | v)
total = 0
for x in dist:
    total += x
print(pops, total, dist[NODES - 1])
