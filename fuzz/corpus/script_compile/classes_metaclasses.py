# Metaclasses derived from type: __new__, __init__, __call__, __prepare__,
# methods and properties found through the class, and inheritance.
class Registry(type):
    classes = []

    def __new__(mcs, name, bases, ns, **kwargs):
        ns["registered_as"] = name.lower()
        cls = super().__new__(mcs, name, bases, ns)
        Registry.classes.append(name)
        return cls

    def __init__(cls, name, bases, ns, **kwargs):
        super().__init__(name, bases, ns)
        cls.options = kwargs

    def describe(cls):
        return f"{cls.__name__} registered as {cls.registered_as}"

    @property
    def shout(cls):
        return cls.__name__.upper()


class Plugin(metaclass=Registry):
    def run(self):
        return "running " + type(self).__name__


class Audio(Plugin, level=3):
    pass


print(Registry.classes, Plugin.registered_as, Audio.registered_as, Audio.options, Plugin.options)
print(type(Plugin).__name__, type(Audio) is Registry, isinstance(Audio, Registry), isinstance(Audio, type))
print(Audio.describe(), Audio.shout, Audio().run(), isinstance(Audio(), Plugin), issubclass(Registry, type))
print(Plugin.__class__.__name__, type(Audio()).__name__)


class Singleton(type):
    def __call__(cls, *args, **kwargs):
        if "instance" not in cls.__dict__:
            cls.instance = super().__call__(*args, **kwargs)
        return cls.instance


class Config(metaclass=Singleton):
    def __init__(self, value):
        self.value = value


a = Config(1)
b = Config(2)
print(a is b, a.value, b.value, type(a).__name__)


class Ordered(type):
    @classmethod
    def __prepare__(mcs, name, bases, **kwargs):
        ns = {"prepared_by": mcs.__name__}
        return ns

    def __new__(mcs, name, bases, ns):
        ns["fields"] = [k for k in ns if not k.startswith("__")]
        return super().__new__(mcs, name, bases, ns)


class Record(metaclass=Ordered):
    zeta = 1
    alpha = 2

    def method(self):
        return self.zeta


print(Record.fields, Record.prepared_by, Record().method())


class Counting(type):
    made = 0

    def __init__(cls, name, bases, ns):
        Counting.made += 1


class Base(metaclass=Counting):
    pass


class Child(Base):
    pass


print(Counting.made, type(Child).__name__)

Dynamic = Registry("Dynamic", (), {"x": 5})
print(Dynamic.x, Dynamic.registered_as, type(Dynamic).__name__, Registry.classes[-1])


class Other(type):
    pass


class FromOther(metaclass=Other):
    pass


try:
    class Clash(Plugin, FromOther):
        pass
except TypeError as e:
    print("TypeError", e)


class Sub(Registry):
    pass


class Mixed(Plugin, metaclass=Sub):
    pass


print(type(Mixed).__name__, Mixed.registered_as)

try:
    class Bad(metaclass=Ordered):
        def __init_subclass__(cls):
            pass
    print(Bad.fields)
except TypeError as e:
    print("TypeError", e)


# Any callable may stand in for the metaclass.
def tagged(name, bases, ns):
    ns["tag"] = name + "!"
    return type(name, bases, ns)


class Loose(metaclass=tagged):
    pass


print(Loose.tag, type(Loose).__name__)
try:
    class Broken(metaclass=5):
        pass
except TypeError as e:
    print("TypeError", e)


# Class keywords reach __init_subclass__ through type.__new__, and the
# metaclass is known by then.
class Forwarding(type):
    def __new__(mcs, name, bases, ns, **kwargs):
        return super().__new__(mcs, name, bases, ns, **kwargs)

    def kind(cls):
        return "forwarded " + cls.__name__


class Silent(type):
    pass


class Root(metaclass=Forwarding):
    def __init_subclass__(cls, flavor=None, **kwargs):
        super().__init_subclass__(**kwargs)
        cls.flavor = flavor
        cls.seen = cls.kind()


class Leaf(Root, flavor="mint"):
    pass


class Quiet(metaclass=Silent):
    def __init_subclass__(cls, size=0):
        cls.size = size


class Loud(Quiet, size=11):
    pass


print(Leaf.flavor, Leaf.seen, Loud.size, type(Loud).__name__)
try:
    class Wrong(Root, colour="red"):
        pass
except TypeError as e:
    print("TypeError", e)


# Special methods of the metaclass serve the class itself.
class Listing(type):
    def __repr__(cls):
        return "<listing " + cls.__name__ + ">"

    def __len__(cls):
        return len(cls.members)

    def __getitem__(cls, index):
        return cls.members[index]

    def __iter__(cls):
        return iter(cls.members)


class Colours(metaclass=Listing):
    members = ["red", "green"]


print(repr(Colours), str(Colours), len(Colours), Colours[1], list(Colours), [c for c in Colours])
for attempt in (lambda: len(Root), lambda: list(Root), lambda: Root[0]):
    try:
        print(attempt())
    except TypeError as e:
        print("TypeError", e)
