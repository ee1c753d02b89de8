# __getattribute__ of a class for its instances and of a metaclass for its
# classes, with __getattr__ after an AttributeError, object.__getattribute__
# and type.__getattribute__ as the plain lookup, and a hook added later.
class Meta(type):
    def __getattribute__(cls, name):
        if name == 'magic':
            return 42
        if name == 'missing':
            raise AttributeError('no ' + name)
        return super().__getattribute__(name)

    def __getattr__(cls, name):
        return 'fallback ' + name


class C(metaclass=Meta):
    x = 1

    def method(self):
        return 'm'


print(C.magic, C.x, C.missing, getattr(C, 'magic'), hasattr(C, 'anything'))
print(C().method(), C().x, type.__getattribute__(C, 'x'))


class Sub(C):
    y = 2


print(Sub.magic, Sub.y, Sub.x)


class Plain(type):
    pass


class P(metaclass=Plain):
    z = 3


print(P.z)
try:
    P.nothing
except AttributeError as e:
    print('AttributeError', e)


class A:
    def __getattribute__(self, n):
        if n == 'x':
            return 1
        return object.__getattribute__(self, n)


a = A()
a.y = 2
print(a.x, a.y, getattr(a, 'x'))
try:
    a.zz
except AttributeError as e:
    print('AttributeError', e)


class B(A):
    def __getattr__(self, n):
        return 'getattr ' + n


b = B()
print(b.x, b.zz)


class Counting:
    reads = []

    def __getattribute__(self, n):
        type(self).reads.append(n)
        return super().__getattribute__(n)

    def f(self):
        return self.g()

    def g(self):
        return 'g'


c = Counting()
print(c.f(), Counting.reads)


class Late:
    v = 1


Late.__getattribute__ = lambda self, n: 'late ' + n
print(Late().v)


# Classes made by type() and by a metaclass's __new__, an inherited hook, and
# a property read through object.__getattribute__.
C = type('C', (), {'__getattribute__': lambda s, n: 'hooked ' + n})
print(C().x)
class M(type):
    def __new__(mcls, name, bases, ns):
        ns['__getattribute__'] = lambda s, n: 'meta-made ' + n
        return super().__new__(mcls, name, bases, ns)
class D(metaclass=M):
    pass
print(D().y)
class Base:
    def __getattribute__(self, n):
        return 'base ' + n
class Child(Base):
    pass
print(Child().z)
class Prop:
    @property
    def p(self):
        return 'prop'
    def __getattribute__(self, n):
        if n == 'q':
            raise AttributeError('nope')
        return object.__getattribute__(self, n)
    def __getattr__(self, n):
        return 'getattr ' + n
pr = Prop()
print(pr.p, pr.q, pr.r)
