def attempt(text):
    try:
        exec(text)
        print("ok:", text)
    except ImportError as e:
        print(type(e).__name__, "-", text)
    except Exception as e:
        print(type(e).__name__, "-", e)


attempt("import shapes.nope")
attempt("import nothing_here.sub")
attempt("from shapes import no_such_name")
attempt("from shapes.solid import cube")

for round_number in range(2):
    try:
        import shapes.solid.broken
    except ValueError as e:
        print("round", round_number, e)

try:
    import shapes.nope
except ModuleNotFoundError as e:
    print(e)

try:
    import shapes.flat.deeper
except ModuleNotFoundError as e:
    print(e)

import shapes.solid.missing_leaf
