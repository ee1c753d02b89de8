# The same program costs the same whether its modules are compiled now or
# come from the process's compiled-module cache: the golden runner runs
# every program twice in one process, first with the cache emptied. This
# program cost 339 units compiled and 337 from the cache while the probes
# of the intern table were charged.
import abc


class A(abc.ABC):
    @abc.abstractmethod
    def f(self):
        return 1


A().f()
