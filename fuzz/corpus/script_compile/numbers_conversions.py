# Conversions of numbers: bytes both ways, float hex both ways, text in
# other bases, and their errors.
def attempt(f):
    try:
        print(f())
    except Exception as e:
        print(type(e).__name__, e)

print((1.5).hex(), (0.0).hex(), (-0.1).hex(), (5e-324).hex(), float('inf').hex(), (1e300).hex(), (-2.0).hex())
print(float.fromhex('0x1.8p+0'), float.fromhex('1p-1074'), float.fromhex('0x.8'), float.fromhex(' ff '),
      float.fromhex('-0x1.fffffffffffffp+1023'), float.fromhex('0x1.00000000000008p0'), float.fromhex('0x1.00000000000018p0'),
      float.fromhex('inf'), float.fromhex('0x0p0'), float.fromhex('0x1p-1075'), float.fromhex('0x3p-1076'))
for x in [0.1, 1e-310, 123.456, -7.25, 2.0 ** 100]:
    print(float.fromhex(x.hex()) == x, end=' ')
print()
def round_trip(n, length, order, signed):
    return int.from_bytes(n.to_bytes(length, order, signed=signed), order, signed=signed)


print(round_trip(1024, 2, 'big', False), round_trip(-1, 2, 'little', True), round_trip(2 ** 70, 9, 'little', False),
      round_trip(-128, 1, 'big', True), round_trip(-(2 ** 79), 10, 'big', True), int.from_bytes((5).to_bytes(7, 'big'), 'little'))
print(int.from_bytes((1024).to_bytes(2, 'big'), 'little'), int.from_bytes((2 ** 70).to_bytes(9, 'little'), 'big'))
print(int.from_bytes(b'\x01\x00', 'little'), int.from_bytes(b'\xff\xff', 'big', signed=True),
      int.from_bytes(b'\x80\x00\x00\x00\x00\x00\x00\x00\x00\x00', 'big', signed=True), int.from_bytes(b'', 'big'),
      int.from_bytes(b'\x12\x34\x56', byteorder='little'))
attempt(lambda: (256).to_bytes(1, 'big'))
attempt(lambda: (-1).to_bytes(1, 'big'))
attempt(lambda: (128).to_bytes(1, 'big', signed=True))
attempt(lambda: (-129).to_bytes(1, 'big', signed=True))
attempt(lambda: (1).to_bytes(1, 'middle'))
attempt(lambda: (1).to_bytes(-1, 'big'))
attempt(lambda: float.fromhex('0x1p+1024'))
attempt(lambda: float.fromhex('zz'))
attempt(lambda: float.fromhex('0x1p'))
for base in [2, 3, 7, 8, 16, 36]:
    print(int('1' * 70, base), int('-' + '10' * 40, base))
print(int('0b_1010', 0), int('0O17', 0), int('0X1F', 0), int('000', 0), int('0_0', 0), int('+1_2', 0), int('Z', 36))
print(float('1e-400'), float('-1e400'), float('.5'), float('5.'), float('1_0.2_5e1_0'), float('  +0.0  '), float('-0'))
print(float('2.4703282292062327e-324'), float('2.4703282292062328e-324'), float('1.7976931348623158e308'), float('9007199254740993'))
print(int(-0.9), int(1e19), int(-1.5e19), int(2.0 ** 64), round(-0.0), round(1e20), round(2.5e15 + 0.5))
# from_bytes of other bytes-like objects and iterables; bit_count.
print(int.from_bytes(bytearray(b"\x01\x02"), "big"), int.from_bytes([1, 2], "little"), int.from_bytes(iter([255, 255]), "big", signed=True))
print(int(bytearray(b" 42 ")), (2 ** 100 - 1).bit_count(), (-7).bit_count(), (0).bit_count(), True.bit_count())
for bad in ("ab", 5, [256]):
    try:
        int.from_bytes(bad, "big")
    except (TypeError, ValueError) as e:
        print(type(e).__name__, e)
