# The maps of every constructor, with no arguments and with sample ones:
# both runtimes make the same.
from _constructor_table import table

entries = table()
print(len(entries))
for group, name, bare, given in entries:
    print(group, name, bare)
    print(group, name, given)
