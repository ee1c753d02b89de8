# Module globals, the global statement, builtins shadowed and restored.
total = 0


def add(n):
    global total
    total += n
    return total

add(3)
add(4)
print(total)


def reads_global():
    return total * 2

print(reads_global())

len = lambda x: "shadowed"
print(len([1, 2]))
del len
print(len([1, 2]))

print(__name__)


def local_shadow():
    total = "local"
    return total

print(local_shadow(), total)

for i in range(3):
    pass
print(i)
x = [i * 2 for i in range(4)]
print(x, i)
