# Float powers at the edges: overflow and underflow decided from the orders
# of magnitude (either sign of exponent), the sign of a vanishing odd power,
# exponents beyond 64 bits.
def show(f):
    try:
        print(f())
    except Exception as e:
        print(type(e).__name__, e)
for x, y in [(-1e-300, 3), (3.0, -2921938351681760341), (-85970.0, -4542352105136496976), (-52879.0, -9.5e94), (0.5, -2000.0), (0.9999, -2000.0), (0.9999, 2000.0),
             (2.0, 1024.0), (2.0, -1075.0), (2.0, -1074.0), (-2.0, -1075.0), (-0.5, 1075.0), (-0.5, 1074.0), (1.5, 1e300), (-1.0, 1e300), (-1.0, -2.0 ** 70), (0.1, 2.0 ** 64),
             (1e-300, -2.0), (-1e-200, -3.0), (10.0, 308.0), (10.0, 309.0), (10.0, -323.0), (10.0, -324.0), (-10.0, -325.0), (1.0000001, 1e10), (0.999, 2.0 ** 63), (7.0, -0.5)]:
    show(lambda: (x ** y, repr(x ** y)))
# A zero quotient of floor division keeps the true quotient's sign.
print([repr(a // b) for a in (0.0, -0.0) for b in (3.5, -3.5)], divmod(0.0, -2.0), divmod(-0.0, 2.0))
