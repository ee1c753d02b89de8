assert 1 + 1 == 2, "arithmetic"
print("ok")
assert len([]) == 1, "the list is empty"
