# throw() and close() on generators, alone and through yield from.
def guarded():
    try:
        yield 1
        yield 2
    except ValueError as e:
        print("caught in generator", repr(e))
        yield "recovered"
    finally:
        print("finally runs")

g = guarded()
print(next(g))
print(g.throw(ValueError("bad")))
try:
    next(g)
except StopIteration:
    print("then done")

g = guarded()
print(next(g))
print(g.close())
print(g.close())

g = guarded()
print(g.close(), "closing a new generator runs nothing")
try:
    next(g)
except StopIteration:
    print("a closed generator is finished")

def stubborn():
    try:
        yield 1
    except GeneratorExit:
        yield "refuses"

s = stubborn()
next(s)
try:
    s.close()
except RuntimeError as e:
    print("RuntimeError:", e)

def returns_on_exit():
    try:
        yield 1
    except GeneratorExit:
        print("got GeneratorExit")
        return "ignored value"

r = returns_on_exit()
next(r)
print(r.close())

def raises_other():
    try:
        yield 1
    finally:
        raise KeyError("from finally")

o = raises_other()
next(o)
try:
    o.close()
except KeyError as e:
    print("close raised", repr(e), repr(e.__context__))

# throw with a class, and into new and finished generators
def simple():
    yield 1

n = simple()
try:
    n.throw(TypeError)
except TypeError as e:
    print("thrown class arrives as", repr(e))
print(list(n))
f = simple()
print(list(f))
try:
    f.throw(IndexError("late"))
except IndexError as e:
    print("finished generator re-raises", repr(e))

def catches_and_returns():
    try:
        yield 1
    except ZeroDivisionError:
        return "handled"

c = catches_and_returns()
next(c)
try:
    c.throw(ZeroDivisionError)
except StopIteration as e:
    print("return value in StopIteration:", e.value, e.args)

# yield from delegates send, throw and close
def inner():
    total = 0
    try:
        while True:
            x = yield total
            if x is None:
                break
            total += x
    except ValueError:
        print("inner saw ValueError")
        yield "inner recovered"
    finally:
        print("inner finally")
    return total

def outer():
    result = yield from inner()
    print("inner returned", result)
    yield "outer after"

o = outer()
print(next(o), o.send(5), o.send(7))
print(o.throw(ValueError))
print(next(o))

o = outer()
next(o)
o.send(3)
o.close()
print("closed through yield from")

def outer_catches():
    try:
        yield from inner()
    except KeyError as e:
        print("outer caught", repr(e))
        yield "outer recovered"

oc = outer_catches()
next(oc)
print(oc.throw(KeyError("k")))

def inner_returns_on_throw():
    try:
        yield 1
    except ValueError:
        return "early"

def outer2():
    r = yield from inner_returns_on_throw()
    yield "got " + r

o2 = outer2()
next(o2)
print(o2.throw(ValueError))

# yield from over a plain iterator: throw goes to the outer generator
def over_list():
    try:
        yield from [1, 2, 3]
    except ValueError:
        yield "list delegation caught"

ol = over_list()
print(next(ol), ol.throw(ValueError))

# a generator that runs itself
def selfish():
    yield me.send(None)

me = selfish()
try:
    next(me)
except ValueError as e:
    print("ValueError:", e)

# StopIteration escaping a generator becomes RuntimeError
def leaks():
    yield 1
    next(iter([]))

try:
    print(list(leaks()))
except RuntimeError as e:
    print("RuntimeError:", e, "| cause:", repr(e.__cause__))

def leaks_raise():
    raise StopIteration("x")
    yield

try:
    next(leaks_raise())
except RuntimeError as e:
    print("RuntimeError:", e)

# close in finally of a consumer
def numbers():
    try:
        i = 0
        while True:
            yield i
            i += 1
    finally:
        print("numbers closed at", i)

src = numbers()
try:
    for v in src:
        if v == 3:
            break
finally:
    src.close()
print(src.send(None) if False else "done")
def leaf():
    yield 1
def stem():
    yield from leaf()
st = stem()
print(st.gi_yieldfrom, st.gi_running, st.gi_suspended)
next(st)
print(st.gi_yieldfrom.__name__, st.gi_suspended)
