def fail():
    raise TypeError("bad type")


def handle():
    try:
        fail()
    except TypeError as e:
        error = e
    raise error


handle()
