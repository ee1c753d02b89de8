# The exceptions of integer and float operations, with CPython's messages.
def attempt(f):
    try:
        print(f())
    except Exception as e:
        print(type(e).__name__, e)

attempt(lambda: 1 // 0)
attempt(lambda: 1 % 0)
attempt(lambda: (2 ** 100) % 0)
attempt(lambda: divmod(1, 0))
attempt(lambda: 1 / 0)
attempt(lambda: 1.0 / 0)
attempt(lambda: 1.0 // 0.0)
attempt(lambda: 1.0 % 0.0)
attempt(lambda: divmod(1.0, 0.0))
attempt(lambda: 0.0 ** -1)
attempt(lambda: 0 ** -1)
attempt(lambda: 2 ** 10000 / 1.0)
attempt(lambda: float(2 ** 1024))
attempt(lambda: int(float('inf')))
attempt(lambda: int(float('nan')))
attempt(lambda: 1 << -1)
attempt(lambda: 1 >> -1)
attempt(lambda: pow(2, 3, 0))
attempt(lambda: pow(2, -1, 4))
attempt(lambda: pow(2.0, 3, 5))
attempt(lambda: int('x'))
attempt(lambda: int('12', 1))
attempt(lambda: int('1', 37))
attempt(lambda: int('010', 0))
attempt(lambda: int('1__0'))
attempt(lambda: int('_1'))
attempt(lambda: int('1_'))
attempt(lambda: int('0x', 16))
attempt(lambda: int(''))
attempt(lambda: int(2.5, 10))
attempt(lambda: int([1]))
attempt(lambda: float('x'))
attempt(lambda: float(''))
attempt(lambda: float('1e'))
attempt(lambda: float('1__0'))
attempt(lambda: float([]))
attempt(lambda: round(1.7e308, -308))
attempt(lambda: 10.0 ** 400)
attempt(lambda: (2 ** 2000) / 3)
attempt(lambda: 1.5 & 1)
attempt(lambda: ~1.5)
attempt(lambda: 1 << 1.5)
attempt(lambda: 'a' + 1.5)
attempt(lambda: 1.5 + 'a')
attempt(lambda: 2 ** 100 + 'a')
attempt(lambda: 1.5 < 'a')
attempt(lambda: hex(1.5))
attempt(lambda: round(float('inf')))
attempt(lambda: round(float('nan')))
attempt(lambda: (float('nan')).as_integer_ratio())
attempt(lambda: (float('inf')).as_integer_ratio())
attempt(lambda: abs('x'))
attempt(lambda: [1, 2, 3][2 ** 70])
attempt(lambda: 'abc'[-2 ** 70])
attempt(lambda: 'ab' * 2 ** 70)
attempt(lambda: (2 ** 70) * [1])
attempt(lambda: [1.0, 2 ** 80] == [1, 2.0 ** 80])
attempt(lambda: 1.0 in [1, 2])
attempt(lambda: -2 ** 63 // -1)
attempt(lambda: -(-2 ** 62))
attempt(lambda: f"{2 ** 70} {1.5} {0.1 + 0.2!r}")


# In-place power names itself "**=", for built-in and user types alike.
def power_in_place(x):
    x **= 2
    return x


class Plain:
    pass


attempt(lambda: power_in_place([]))
attempt(lambda: power_in_place(Plain()))
attempt(lambda: Plain() ** 2)
