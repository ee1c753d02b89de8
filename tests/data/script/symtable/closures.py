def outer(a, /, b=1, *args, c, d=2, **kwargs):
    e = a + b
    def middle():
        def inner():
            return e + f
        f = 3
        return inner
    def counter():
        nonlocal e
        e += 1
        return e
    return middle, counter, c, d, args, kwargs, unknown
