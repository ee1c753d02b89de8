# Floats: their shortest repr, arithmetic, mixing with integers of any
# size, exact comparisons, floor division and modulo with Python's signs.
vals = [0.0, -0.0, 1.0, -1.5, 0.1, 0.2, 0.1 + 0.2, 1 / 3, 2 / 3, 1e16, 1e15, 123456789012345678.0, 1e-4, 1e-5,
        5e-324, 1.7976931348623157e308, 2.2250738585072014e-308, 1e22, 1e23, 9007199254740993.0, 0.3, 100.0,
        1234.5678, 3.141592653589793, 2.718281828459045, 1e300 * 10, -1e-300 / 1e10]
print(vals)
print([str(v) for v in vals])
print(float('inf'), float('-inf'), float('nan'), -float('inf'), float('Infinity'), float('-iNF'))
print(0.1 + 0.7, 1.1 * 3, 7.0 / 2, -7.0 // 2, -7.0 % 2, 7.0 % -2, 7.5 // -2, divmod(-7.5, 2), divmod(7.5, -2.5))
print(5.0 % 3, -5.0 % 3, 5 % -3.0, 1e300 % 3.0, 0.0 % 5.0, -0.0 % 5.0, 3.0 % float('inf'), -3.0 % float('inf'))
print(1 + 0.5, 2 ** 53 + 1.0, 3 * 0.1, 10 / 4, 2 ** 0.5, 4.0 ** 0.5, 2.0 ** 10, 2.0 ** -3, 10.0 ** 20, 10.0 ** -7)
print(1.5 ** 3, (-2.0) ** 3, 0.5 ** 1074, 2.0 ** 1023, 1.1 ** 50, 0.0 ** 0, (-0.0) ** 3)
print(1 == 1.0, 2 ** 53 + 1 == 2.0 ** 53 + 1, 2 ** 53 + 1 > 2.0 ** 53, 2 ** 1000 < float('inf'), -2 ** 1000 > float('-inf'))
print(10 ** 400 > 1e308, 0.5 < 1, 1 < 1.5, float('nan') == float('nan'), float('nan') != 1, 2 ** 64 == 2.0 ** 64)
print(int(3.9), int(-3.9), int(1e20), int(-2.0 ** 70), int(1e300) == 10 ** 300, int(5e-324))
print(float(10 ** 20), float(2 ** 64 + 1), float(2 ** 53 + 1), float(-(2 ** 100)), float('  1_000.5 '), float('-.5e-3'))
print(round(2.5), round(3.5), round(-2.5), round(0.5), round(1.5), round(2.675, 2), round(1.005, 2), round(123.456, -1))
print(round(1e300, -300), round(0.125, 2), round(0.375, 2), round(-0.5), round(5e-324, 400), round(12345, -2), round(-12350, -2))
print(round(7, 3), round(2 ** 70, -10), round(1.23456789e-10, 12), round(1e16 + 2.0, -1))
print((0.5).is_integer(), (2.0).is_integer(), (0.1).as_integer_ratio(), (-2.5).as_integer_ratio(), (1e20).as_integer_ratio())
print(abs(-2.5), abs(-0.0), abs(2 ** 80 * -1), -(-0.0), +1.5)
print(1e16 + 1, 2.0 ** 60, 1e-7 * 3, 1 / 7 * 7, 0.1 * 3 == 0.3, 1.0 - 0.9)
print(bool(0.0), bool(-0.0), bool(0.1), bool(float('nan')), 3.0 < 2 ** 70, 1e30 > 10 ** 29)
d = {1.5: 'a', 2.0: 'b', float('inf'): 'c'}
print(d[1.5], d[2], d[float('inf')], 2 in d, 1.5 in {1.5})
print(2.0 ** 0.5, 10.0 ** 0.3, 1.1 ** 0.7, 2.5 ** -1.5, 1e10 ** 0.1, 0.5 ** 2.5, 3.0 ** 1e-10, 7.0 ** 100.5)
print(1.0000001 ** 1e7, 2.0 ** 1023.5 if False else 0, 1e-300 ** 1.5, 0.9 ** -6000.5, 2.0 ** 0.1, 8 ** (1 / 3), 2 ** 0.5)
print((-8.0) ** 3.0, (-2.0) ** -2, 1.5 ** 1e19 == float('inf') if False else 1)
