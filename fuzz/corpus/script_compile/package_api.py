# The package imports alone and says what interface it speaks.
import vastrel

print(vastrel.API, type(vastrel.API).__name__)
print(vastrel.__doc__)
print(vastrel.__name__)
# Submodules are not loaded until imported.
print([name for name in ("API", "ai", "cmd", "view", "_engine") if hasattr(vastrel, name)])
