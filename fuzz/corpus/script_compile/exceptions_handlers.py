# try/except/else/finally in their combinations, matching by class and by
# tuple, and the order in which the blocks run.
def attempt(action):
    log = []
    try:
        log.append("try")
        if action == "value":
            raise ValueError("bad value")
        if action == "key":
            {}["k"]
        if action == "zero":
            1 // 0
        if action == "return":
            return log + ["returned"]
    except ValueError as e:
        log.append("value:" + str(e))
    except (KeyError, IndexError) as e:
        log.append("lookup:" + repr(e))
    except ArithmeticError:
        log.append("arithmetic")
    else:
        log.append("else")
    finally:
        log.append("finally")
    return log


for action in ["none", "value", "key", "zero", "return"]:
    print(action, attempt(action))


def finally_overrides():
    try:
        return "try"
    finally:
        return "finally"

print(finally_overrides())


def loop_with_finally():
    out = []
    for i in range(4):
        try:
            if i == 1:
                continue
            if i == 3:
                break
            out.append(i)
        finally:
            out.append("f" + str(i))
    return out

print(loop_with_finally())


def nested():
    try:
        try:
            raise KeyError("inner")
        finally:
            print("inner finally")
    except LookupError as e:
        print("outer caught", type(e).__name__, e)
    try:
        try:
            raise ValueError("first")
        except ValueError:
            raise TypeError("second")
    except TypeError as e:
        print(e, "context:", repr(e.__context__), "cause:", e.__cause__)

nested()

try:
    raise IndexError
except Exception as e:
    print(repr(e), e.args, str(e) == "")

name_after = "kept"
try:
    raise ValueError("x")
except ValueError as name_after:
    pass
try:
    print(name_after)
except NameError as e:
    print("cleared:", e)

try:
    raise ValueError("a", 1)
except ValueError as e:
    print(e, e.args)

try:
    try:
        raise KeyError("k")
    except KeyError:
        raise ValueError("v") from None
except ValueError as e:
    print(e.__cause__, e.__suppress_context__, repr(e.__context__))

try:
    raise 42
except TypeError as e:
    print(e)

try:
    try:
        pass
    except 42:
        pass
    print("no clause was tested")
except TypeError as e:
    print(e)

try:
    try:
        raise ValueError("y")
    except 42:
        pass
except TypeError as e:
    print(e)
