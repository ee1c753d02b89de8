# expected output written by hand: the runtime differs from CPython here on purpose.
# Function objects take no new attributes, so wraps leaves the wrapper's name;
# singledispatch's own messages.
import functools


def deco(f):
    @functools.wraps(f)
    def inner(*a):
        return f(*a)
    return inner


@deco
def named(x):
    return x * 2


print(named(4), named.__name__)
w = functools.lru_cache(maxsize=None)(named)
print(w.__name__, w.__wrapped__ is named, w.cache_parameters())
print(functools.update_wrapper(w, len).__name__)


@functools.singledispatch
def show(x):
    return "default"


try:
    show()
except TypeError as e:
    print("TypeError", e)
for args in (("text",), ("text", len), (3, len)):
    try:
        show.register(*args)
    except TypeError as e:
        print("TypeError", e)
print(show(1), show.dispatch(int) is show.registry[object])
