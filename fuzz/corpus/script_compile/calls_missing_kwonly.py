def g(*, key, other=1):
    return key

print(g(key=2))
g()
