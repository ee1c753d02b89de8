def f(a, c, c, d=4):
    return a

f(d=1)
