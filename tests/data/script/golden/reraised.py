def fail():
    raise ValueError("first")


def handle():
    try:
        fail()
    except ValueError:
        print("handling")
        raise


handle()
