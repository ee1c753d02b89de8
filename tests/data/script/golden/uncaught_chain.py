# An uncaught exception with its cause: the traceback's form is frozen with
# the program's output and figure.


def parse(text):
    return int(text)


def load(items):
    try:
        return [parse(t) for t in items]
    except ValueError as e:
        raise KeyError('bad item') from e


print('loading')
load(['1', 'x'])
