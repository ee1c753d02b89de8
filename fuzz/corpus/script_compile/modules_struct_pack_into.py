# struct.pack_into writes into bytearrays and arrays only.
import struct, array
for buf in (bytearray(4), [0, 0, 0, 0], b'xxxx', array.array('B', [0, 0, 0, 0]), 'abcd'):
    try:
        struct.pack_into('<H', buf, 1, 258)
        print(type(buf).__name__, buf)
    except TypeError as e:
        print('TypeError', e)
