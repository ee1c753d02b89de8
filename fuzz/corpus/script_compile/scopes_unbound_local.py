count = 1


def f():
    print("in f")
    count += 1
    return count

f()
