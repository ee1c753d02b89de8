# The ways scripts reach the package's interface number.
from vastrel import API
import vastrel as sdk
import vastrel

print(API == 1, sdk is vastrel, sdk.API is API)
print(vastrel.__doc__.split(",")[0])
try:
    from vastrel import nothing_here
except ImportError as e:
    print(type(e).__name__)
import vastrel.no_such_module
