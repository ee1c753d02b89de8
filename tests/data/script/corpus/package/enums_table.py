# The enumerations of the scripting interface: names, order and ALL.
import vastrel.enums as enums
from vastrel.enums import ALL, STELLAR_ACTION, TREATY

print(len(ALL), list(ALL) == sorted(ALL))
# Every entry of ALL is the module constant itself, named by its key.
print(all(getattr(enums, name.upper()) is values for name, values in ALL.items()))
print(all(type(values) is tuple and len(set(values)) == len(values) for values in ALL.values()))
constants = sorted(name for name in dir(enums) if name.isupper() and name != "ALL")
print(constants == sorted(name.upper() for name in ALL))
for name, values in ALL.items():
    print(name, len(values), " ".join(values))
print(STELLAR_ACTION.index("create_constructed_planet"), STELLAR_ACTION[0])
print(TREATY[0], TREATY[-1], TREATY.index("none") < TREATY.index("non_aggression"))
print(enums.ORDER_KIND.index("abandon_planet"), enums.MESSAGE_TYPE.index("refuse_demand"))
print(enums.__doc__.rstrip("\n").split("\n")[-1])
