# with on objects that are not context managers, and errors in __exit__.
class EnterOnly:
    def __enter__(self):
        return self


class Loud:
    def __enter__(self):
        print("enter")
        return "value"

    def __exit__(self, kind, value, tb):
        print("exit sees", kind.__name__ if kind is not None else None)
        raise RuntimeError("from exit")


for manager in [5, EnterOnly()]:
    try:
        with manager:
            print("not reached")
    except TypeError as e:
        print(e)
try:
    with Loud() as v:
        print("body", v)
        raise ValueError("body failed")
except RuntimeError as e:
    print("caught", e, "context", repr(e.__context__))
