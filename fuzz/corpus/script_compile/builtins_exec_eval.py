# exec, eval and compile with their namespaces.
print(eval("1 + 2 * 3"))
print(eval("  x + y", {"x": 1, "y": 2}))
print(eval("x", {"x": 1}, {"x": 5}))
g = {"n": 4}
exec("m = n * 2\ndef twice(v):\n    return v * 2\n", g)
print(g["m"], g["twice"](21), "__builtins__" in g)
ns = {}
exec("class C:\n    v = 3\n", ns)
print(ns["C"].v)
exec("z = 10")
print(z)
def local_view():
    a = 1
    b = "two"
    return sorted(locals().items())
print(local_view())
code = compile("k = 6\nprint('ran', k)", "<text>", "exec")
exec(code)
expr = compile("k * 7", "<expr>", "eval")
print(eval(expr))
for bad in ("1 +", "def"):
    try:
        eval(bad)
    except SyntaxError as e:
        print("SyntaxError")
try:
    compile("1", "f", "single!")
except ValueError as e:
    print("ValueError")
try:
    eval(3)
except TypeError as e:
    print("TypeError:", e)
try:
    exec("x = 1", [])
except TypeError as e:
    print("TypeError:", e)
try:
    eval("undefined_name")
except NameError as e:
    print("NameError:", e)
print(eval("[i * i for i in range(4)]"))
import builtins
builtins.shared_helper = lambda: "from builtins"
print(shared_helper())
print(eval("shared_helper()", {}))
del builtins.shared_helper
try:
    shared_helper()
except NameError as e:
    print("NameError:", e)
