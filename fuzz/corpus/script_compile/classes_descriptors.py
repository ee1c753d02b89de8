# Properties, class and static methods, user descriptors and __set_name__,
# __getattr__ fallbacks and attribute hooks.
class Temperature:
    """A temperature in degrees."""

    scale = "C"

    def __init__(self, degrees):
        self._degrees = degrees

    @property
    def degrees(self):
        """The value."""
        return self._degrees

    @degrees.setter
    def degrees(self, value):
        if value < -273:
            raise ValueError("too cold")
        self._degrees = value

    @degrees.deleter
    def degrees(self):
        print("deleting")
        del self._degrees

    @property
    def kelvin(self):
        return self._degrees + 273

    @classmethod
    def freezing(cls):
        return cls(0)

    @staticmethod
    def unit():
        return "degrees"


t = Temperature(20)
print(t.degrees, t.kelvin, Temperature.freezing().degrees, t.unit(), Temperature.unit())
t.degrees = 25
print(t.degrees, t.__dict__)
try:
    t.degrees = -300
except ValueError as e:
    print("ValueError:", e)
try:
    t.kelvin = 5
except AttributeError as e:
    print("AttributeError:", e)
del t.degrees
print(hasattr(t, "degrees"), hasattr(t, "scale"), getattr(t, "missing", "fallback"))
print(Temperature.__doc__, Temperature.degrees.__doc__, Temperature.kelvin.__doc__, type(Temperature.__dict__["freezing"]).__name__)
print(property(doc="text").__doc__, property(Temperature.unit).fget is Temperature.unit)


class Sub(Temperature):
    scale = "F"

    @classmethod
    def freezing(cls):
        made = super().freezing()
        return (type(made).__name__, made.degrees)


print(Sub.freezing(), Sub(3).scale, Sub.__doc__)


class Typed:
    def __set_name__(self, owner, name):
        self.name = name
        self.owner = owner.__name__

    def __get__(self, instance, owner):
        if instance is None:
            return self
        return instance.__dict__.get(self.name, 0)

    def __set__(self, instance, value):
        if not isinstance(value, int):
            raise TypeError(self.name + " must be an int")
        instance.__dict__[self.name] = value


class Ship:
    speed = Typed()
    range = Typed()

    def __init__(self, speed):
        self.speed = speed


s = Ship(4)
print(s.speed, s.range, Ship.speed.name, Ship.range.owner)
try:
    s.range = "far"
except TypeError as e:
    print("TypeError:", e)


class Lazy:
    def __init__(self):
        self.real = 1

    def __getattr__(self, name):
        if name[0] == "x":
            return name * 2
        raise AttributeError("no " + name)


lz = Lazy()
print(lz.real, lz.xy, hasattr(lz, "zz"))
try:
    lz.zz
except AttributeError as e:
    print("AttributeError:", e)


class Logged:
    def __setattr__(self, name, value):
        print("set", name, value)
        object.__setattr__(self, name, value * 2)

    def __delattr__(self, name):
        print("del", name)
        super().__delattr__(name)


lg = Logged()
lg.a = 5
print(lg.a)
del lg.a
print(hasattr(lg, "a"))
try:
    Temperature(1).nothing
except AttributeError as e:
    print("AttributeError:", e)
