# Data descriptors of a metaclass come before the class's own attributes; a metaclass's __setattr__ and __delattr__ take assignments to class attributes.
class Desc:
    def __get__(self, obj, objtype=None): return 'meta-desc'
    def __set__(self, obj, value): print('meta set', value)
class Meta(type):
    attr = Desc()
class C(metaclass=Meta):
    attr = 'class-own'
print(C.attr)
C.attr = 5
print(C.__dict__['attr'])
class NonData:
    def __get__(self, obj, objtype=None): return 'nondata'
class Meta2(type):
    attr = NonData()
    other = NonData()
class D(metaclass=Meta2):
    attr = 'own'
print(D.attr, D.other)
class Meta3(type):
    def __setattr__(cls, name, value):
        print('setattr', cls.__name__, name, value)
        super().__setattr__(name, value.upper() if isinstance(value, str) else value)
    def __delattr__(cls, name):
        print('delattr', name)
        super().__delattr__(name)
class E(metaclass=Meta3):
    pass
E.x = 'hi'
print(E.x)
del E.x
print(hasattr(E, 'x'))
class Meta4(type):
    @property
    def p(cls): return 'prop of ' + cls.__name__
class F(metaclass=Meta4):
    p = 'own p'
print(F.p, F().p)
class Counted(type):
    count = 0
    def __setattr__(cls, name, value):
        type(cls).count += 1
        type.__setattr__(cls, name, value)
class H(metaclass=Counted):
    a = 1
H.a = 2
H.b = 3
setattr(H, 'c', 4)
print(H.a, H.b, H.c, Counted.count, H().a)
class Sub(H):
    pass
Sub.d = 5
print(Sub.d, Counted.count)
class Guard(type):
    @property
    def locked(cls): return True
class K(metaclass=Guard):
    pass
try:
    K.locked = False
except AttributeError as e:
    print('AttributeError')
print(K.locked, K().locked if hasattr(K(), 'locked') else 'no locked on instances')
