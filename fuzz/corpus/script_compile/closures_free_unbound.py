def outer():
    def inner():
        return later_bound_thing
    print("calling")
    result = inner()
    later_bound_thing = 1
    return result

outer()
