# Decorators with and without arguments, stacked, and methods wrapped.
def trace(label):
    def decorate(f):
        def wrapper(*args, **kwargs):
            print(label, "calls", f.__name__, len(args), kwargs)
            return f(*args, **kwargs)
        return wrapper
    return decorate


def twice(f):
    def wrapper(*args):
        return f(*f(*args))
    return wrapper


@trace("outer")
@trace("inner")
def add(a, b=0, *, c=0):
    return a + b + c

print(add(1, 2, c=3))


@twice
def swap(a, b):
    return b, a

print(swap(1, 2))


class Account:
    rate = 2

    def __init__(self, owner, *deposits, bonus=0):
        self.owner = owner
        self.balance = bonus
        for d in deposits:
            self.deposit(d)

    @trace("method")
    def deposit(self, amount):
        self.balance += amount * self.rate
        return self.balance

    def summary(self, **extra):
        keys = list(extra)
        return self.owner + ":" + str(self.balance) + ":" + ",".join(keys)


acct = Account("ann", 1, 2, bonus=100)
print(acct.summary(a=1, b=2), acct.deposit(amount=5))
method = acct.summary
print(method())
try:
    Account()
except TypeError as e:
    print(e)
try:
    acct.deposit()
except TypeError as e:
    print(e)
try:
    acct.summary(1)
except TypeError as e:
    print(e)
