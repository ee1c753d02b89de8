# add_note and __notes__, attributes set on built-in exceptions, and the
# fields of UnicodeDecodeError, UnicodeEncodeError and UnicodeTranslateError
# with the message written from them.
e = ValueError('x')
print(hasattr(e, '__notes__'))
e.add_note('first')
e.add_note('second')
print(e.__notes__)
try:
    e.add_note(3)
except TypeError as t:
    print(t)
try:
    raise KeyError('k')
except KeyError as k:
    k.add_note('n')
    print(k.__notes__, str(k))
try:
    b'\xff'.decode('utf-8')
except UnicodeDecodeError as u:
    print(u.encoding, u.object, u.start, u.end, u.reason)
    print(str(u))
    print(u.args)
try:
    'a\u20ac\u20acb'.encode('latin-1')
except UnicodeEncodeError as u:
    print(u.encoding, repr(u.object), u.start, u.end, u.reason)
    print(str(u))
try:
    'é'.encode('ascii')
except UnicodeEncodeError as u:
    print(u.encoding, repr(u.object), u.start, u.end, u.reason)
    print(str(u))
try:
    b'ab\xc3'.decode('utf-8')
except UnicodeDecodeError as u:
    print(u.start, u.end, u.reason, str(u))
u = UnicodeDecodeError('utf-8', b'abc', 1, 2, 'bad')
print(u, u.object)
u.start = 0
print(u.start)
class MyErr(Exception): pass
m = MyErr()
m.add_note('x')
print(m.__notes__)
m.__notes__ = 'not a list'
try:
    m.add_note('y')
except TypeError as t:
    print(t)
e = ValueError('v')
e.extra = 5
print(e.extra, e.__dict__)
del e.extra
print(e.__dict__)
try:
    del e.extra
except AttributeError as x:
    print(x)
u = UnicodeEncodeError('ascii', 'x\U0001f600y', 1, 2, 'nope')
print(u, u.args)
u.reason = 'changed'
u.end = 3
print(u, u.args, u.end)
print(UnicodeDecodeError('utf-8', b'', 0, 0, 'empty'))
print(UnicodeDecodeError('utf-8', b'ab', -5, 9, 'wide').start, UnicodeDecodeError('utf-8', b'ab', -5, 9, 'wide').end)
print(str(UnicodeDecodeError('utf-8', b'ab', -5, 9, 'wide')))
try:
    b'\xe2\x82'.decode()
except UnicodeDecodeError as x:
    print(x.start, x.end, x)
try:
    bytearray(b'a\x80').decode('ascii')
except UnicodeDecodeError as x:
    print(x.object, x.start, x.end, x)
try:
    raise UnicodeDecodeError('utf-8', b'\xff', 0, 1, 'uncaught')
except Exception as x:
    print(type(x).__name__, x)
class N(Exception):
    pass
n = N('with notes')
n.add_note('one')
n.add_note('two')
print(n.__notes__)
try:
    ValueError().add_note()
except TypeError as t:
    print('TypeError')
g = ValueError('g')
g.__notes__ = ('a',)
try:
    g.add_note('b')
except TypeError as t:
    print(t)


# __cause__, __context__ and __suppress_context__ are plain attributes of other
# objects; on exceptions __suppress_context__ takes only a bool.
class A:
    pass


a = A()
a.__cause__ = 1
a.__context__ = 2
a.__suppress_context__ = 3
print(a.__cause__, a.__context__, a.__suppress_context__)
e = ValueError('x')
e.__suppress_context__ = True
print(e.__suppress_context__, e.__dict__)
try:
    e.__suppress_context__ = 1
except TypeError as t:
    print(t)


class E(Exception):
    pass


f = E()
f.__suppress_context__ = True
print(f.__suppress_context__, f.__dict__)
try:
    try:
        raise KeyError('inner')
    except KeyError:
        g = ValueError('outer')
        g.__suppress_context__ = True
        raise g
except ValueError as x:
    print(x.__suppress_context__, repr(x.__context__))


# add_note through the class, str subclasses as notes, __notes__ removed; the
# codec errors made from other objects, and the fields of OSError and
# SystemExit set by assignment.
e = ValueError('v')
BaseException.add_note(e, 'via class')
print(e.__notes__)
class S(str):
    pass
e.add_note(S('sub'))
print(e.__notes__, type(e.__notes__[1]).__name__)
del e.__notes__
print(hasattr(e, '__notes__'))
e.add_note('again')
print(e.__notes__)
try:
    e.add_note(note='kw')
except TypeError as t:
    print('TypeError')
u = UnicodeDecodeError('utf-8', bytearray(b'ab'), 0, 1, 'r')
print(u, type(u.object).__name__)
print(UnicodeEncodeError('ascii', 'abc', 0, 3, 'x'))
print(repr(UnicodeDecodeError('utf-8', b'a', 0, 1, 'r')))
x = OSError(2, 'missing')
x.errno = 5
print(x.errno, x.strerror)
s = SystemExit(3)
s.code = 4
print(s.code)


# UnicodeTranslateError: made from (object, start, end, reason).
u = UnicodeTranslateError('ab\u4e00', 2, 3, 'no')
print(u, u.args, u.encoding, u.object, u.start, u.end, u.reason)
print(UnicodeTranslateError('abc', 0, 2, 'r'))
u.encoding = 'x'
print(u.encoding, u)
print(UnicodeTranslateError('abc', 0, 1, 'one'), repr(UnicodeTranslateError('a', 0, 1, 'x')))
