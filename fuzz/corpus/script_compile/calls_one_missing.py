class_name = "none"


def method(self):
    return self

method()
