# array with typecode 'u': one character per item, four bytes each.
import array


def attempt(label, f):
    try:
        print(label, f())
    except Exception as e:
        print(label, type(e).__name__, e)


a = array.array('u', 'h\u00e9llo\U0001f600')
print(a, a.itemsize, len(a), a.typecode, a.tounicode(), repr(a[5]), a.tolist()[:2])
print(a.tobytes()[:8], 'u' in array.typecodes)
a.fromunicode('xy')
a.append('z')
a.extend(['!', '?'])
print(a, a.index('l'), a.count('l'), 'o' in a, a[1:3], a[::-1])
a[0] = 'H'
a.insert(1, '-')
print(a.pop(), a, a == array.array('u', a.tounicode()), a < array.array('u', 'I'))
print(array.array('u', b'a\x00\x00\x00b\x00\x00\x00'), array.array('u', ['c', 'd']) + array.array('u', 'e'))
print(array.array('u'), array.array('u', 'ab') * 2)
attempt('append int', lambda: array.array('u').append(65))
attempt('append two', lambda: array.array('u').append('ab'))
attempt('from list of ints', lambda: array.array('u', [1]))
attempt('str for b', lambda: array.array('b', 'x'))
attempt('fromunicode on b', lambda: array.array('b').fromunicode('x'))
attempt('fromunicode int', lambda: array.array('u').fromunicode(5))
attempt('tounicode on b', lambda: array.array('b').tounicode())
attempt('mixed kinds', lambda: array.array('u', 'a') + array.array('b', [1]))
attempt('bad length', lambda: array.array('u', b'abc'))
