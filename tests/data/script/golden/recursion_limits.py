# Frames and generator resumptions count toward the depth limit (200 in
# the golden runs; the module's own frame is not counted); the frame that
# would pass it does not start.

deepest = 0


def down(n):
    global deepest
    deepest = n
    down(n + 1)


try:
    down(1)
except RecursionError as e:
    print('calls:', deepest, e)


def chain(n):
    if n == 0:
        yield 'bottom'
        return
    yield from chain(n - 1)


for n in (50, 198, 199, 200):
    try:
        print('yield from', n, list(chain(n)))
    except RecursionError:
        print('yield from', n, 'RecursionError')


def resume_at(depth, gen):
    if depth > 1:
        return resume_at(depth - 1, gen)
    try:
        return next(gen)
    except StopIteration:
        return 'stopped'
    except RecursionError:
        return 'recursion'


def one():
    yield 1


done = one()
list(done)
print(resume_at(1, done), resume_at(198, done), resume_at(199, done), resume_at(200, done))


class Deep:
    def __repr__(self):
        return repr(self)


try:
    repr(Deep())
except RecursionError as e:
    print('repr:', e)
nested = []
for _ in range(150):
    nested = [nested]
print(len(str(nested)))
