# A cooperative task scheduler: generator tasks exchange messages through
# queues, wait on timers kept in a heap and are resumed round-robin from a
# deque, as a small event loop would run them.
import heapq
from collections import deque


class Scheduler:
    def __init__(self):
        self.ready = deque()
        self.timers = []
        self.now = 0
        self.sequence = 0
        self.switches = 0

    def spawn(self, task):
        self.ready.append((task, None))

    def sleep(self, task, delay):
        self.sequence += 1
        heapq.heappush(self.timers, (self.now + delay, self.sequence, task))

    def run(self):
        while self.ready or self.timers:
            if not self.ready:
                when, _, task = heapq.heappop(self.timers)
                self.now = when
                self.ready.append((task, None))
                continue
            task, value = self.ready.popleft()
            self.switches += 1
            try:
                request = task.send(value)
            except StopIteration:
                continue
            kind = request[0]
            if kind == "sleep":
                self.sleep(task, request[1])
            elif kind == "put":
                request[1].put(request[2])
                self.ready.append((task, None))
            elif kind == "get":
                request[1].get(self, task)
            else:
                self.ready.append((task, None))


class Queue:
    def __init__(self):
        self.items = deque()
        self.waiting = deque()

    def put(self, item):
        if self.waiting:
            scheduler, task = self.waiting.popleft()
            scheduler.ready.append((task, item))
        else:
            self.items.append(item)

    def get(self, scheduler, task):
        if self.items:
            scheduler.ready.append((task, self.items.popleft()))
        else:
            self.waiting.append((scheduler, task))


def producer(queue, count, delay):
    for i in range(count):
        yield ("put", queue, i)
        if i % 10 == 0:
            yield ("sleep", delay)
    yield ("put", queue, None)


def consumer(queue, results):
    total = 0
    while True:
        item = yield ("get", queue)
        if item is None:
            break
        total += item
        yield ("yield",)
    results.append(total)


def ticker(n):
    for i in range(n):
        yield ("sleep", 3 + i % 5)


scheduler = Scheduler()
results = []
for k in range(40):
    q = Queue()
    scheduler.spawn(producer(q, 2000, 1 + k % 7))
    scheduler.spawn(consumer(q, results))
for k in range(20):
    scheduler.spawn(ticker(500))
scheduler.run()
print(len(results), sum(results), scheduler.switches, scheduler.now)
