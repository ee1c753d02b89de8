# The special methods of the built-in containers as attributes: bound to an
# instance, called through the type, and reached by super() in subclasses.
def attempt(label, f):
    try:
        print(label, f())
    except Exception as e:
        print(label, type(e).__name__, e)


names = ['__len__', '__getitem__', '__setitem__', '__delitem__', '__contains__']
for obj in ([1], 'a', (1,), {1: 2}, {1}, frozenset(), b'a', bytearray(b'a'), range(2), range(2 ** 70), 1, 1.5):
    print(type(obj).__name__, [n for n in names if hasattr(obj, n)], [n for n in names if hasattr(type(obj), n)])

d = {'x': 3, 'y': 1}
print(sorted(d, key=d.__getitem__), list(filter({1, 2}.__contains__, [0, 1, 2, 3])), d.__len__())
d.__setitem__('z', 0)
d.__delitem__('x')
print(d, dict.__getitem__(d, 'y'), list.__len__([1, 2]), str.__contains__('abc', 'b'))
xs = [1, 2, 3]
xs.__setitem__(slice(0, 2), [9])
xs.__delitem__(-1)
print(xs, xs.__getitem__(0), 'ab'.__getitem__(slice(None, None, -1)), range(10).__getitem__(-1))
print(bytearray(b'ab').__contains__(97), b'ab'.__getitem__(0), (1, 2).__contains__(3))
attempt('missing key', lambda: d.__getitem__('nope'))
attempt('set has no __getitem__', lambda: {1}.__getitem__)
attempt('tuple has no __setitem__', lambda: (1,).__setitem__)
attempt('wrong type', lambda: dict.__getitem__([1], 0))
attempt('no argument', lambda: d.__getitem__())
attempt('len takes none', lambda: d.__len__(1))
attempt('keyword', lambda: d.__getitem__(key='x'))
attempt('keyword to a wrapper', lambda: 'a'.__getitem__(i=1))
attempt('set contains nothing', lambda: {1}.__contains__())
attempt('setitem short', lambda: {}.__setitem__(1))


class D(dict):
    def __getitem__(self, k):
        return super().__getitem__(k) * 2

    def __setitem__(self, k, v):
        super().__setitem__(k, v + 1)

    def __delitem__(self, k):
        super().__delitem__(k)

    def __contains__(self, k):
        return super().__contains__(k) or k == 'always'

    def __len__(self):
        return super().__len__() + 100


e = D()
e['a'] = 1
e['b'] = 5
del e['b']
print(e['a'], 'a' in e, 'always' in e, 'b' in e, len(e), dict(e))


class L(list):
    def __setitem__(self, i, v):
        list.__setitem__(self, i, v * 10)

    def __getitem__(self, i):
        return super().__getitem__(i)


li = L([1, 2, 3])
li[0] = 5
li[1:2] = [7]
print(li, li[0], li[1:])
