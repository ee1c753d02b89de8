# A deque used as a queue: one million operations, appends at the right and
# pops from the left, with the queue growing and shrinking in waves.
from collections import deque

q = deque()
total = 0
for wave in range(40):
    for i in range(12500):
        q.append(i)
    while len(q) > 4000:
        total += q.popleft()
while q:
    total += q.popleft()
print(total)
