# Generators: yield, yield from with its result, send, generator expressions,
# exceptions leaving a generator, and exhausted generators.
def count(n):
    i = 0
    while i < n:
        yield i
        i += 1
    return "done"

print(list(count(4)), [x * 2 for x in count(3)])
print(list(x + 1 for x in range(3)))
def outer():
    r = yield from count(2)
    print("inner returned", r)
    yield "last"
print(list(outer()))
g = count(2)
for v in g:
    print("got", v)
print(list(g))
def echo():
    received = yield "ready"
    while True:
        received = yield "echo " + str(received)
e = echo()
print(e.send(None), e.send(1), e.send("two"))
def boom():
    yield 1
    raise ValueError("inside")
try:
    for v in boom():
        print(v)
except ValueError as err:
    print("caught", err)
def gen_closure(k):
    def inner():
        for i in range(k):
            yield i * k
    return inner
print(list(gen_closure(3)()))
it = iter([1, 2])
print(next(it), next(it), next(it, "default"))
try:
    next(count(0))
except StopIteration as stop:
    print("stop", repr(stop))
def returns():
    yield 1
    return 5
r = returns()
next(r)
try:
    r.send(None)
except StopIteration as stop:
    print("returned", stop.args)
