# expected output written by hand: the runtime differs from CPython here on purpose.
import micropython


def f(x):
    return x + 1


print(micropython.const(7))
print(micropython.native(f) is f, micropython.viper(f) is f, micropython.bytecode(f) is f)
print(micropython.native(f)(1))
