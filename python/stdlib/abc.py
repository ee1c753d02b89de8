"""Abstract base classes (Vastrel script runtime)"""

# Nothing is enforced at run time: these exist so that code using them runs.
ABCMeta = type


class ABC:
    __slots__ = ()


def abstractmethod(funcobj):
    return funcobj


def abstractproperty(funcobj):
    return property(funcobj)


abstractclassmethod = classmethod
abstractstaticmethod = staticmethod
