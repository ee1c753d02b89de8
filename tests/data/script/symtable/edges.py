def f(flag):
    value = 1
    class Holder:
        value = value
        def get(self):
            return value
        other = lambda self, d=value: d
    def g():
        import os.path
        from sys import argv as a
        try:
            pass
        except OSError as problem:
            del problem
        nonlocal flag
        flag = not flag
        return os, a
    return Holder, g
results = [(total := n) for n in range(4)]
def h(items):
    return [[(found := y) for y in x] for x in items], found
