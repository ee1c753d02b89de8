def level_three(value):
    return value["missing"]


def level_two(value):
    return level_three(value) + 1


def level_one():
    print("calling down")
    return level_two({})


level_one()
