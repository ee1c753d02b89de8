# super() with and without arguments, reaching Python and built-in __init__.
class AppError(Exception):
    def __init__(self, code, text):
        super().__init__(text)
        self.code = code


class Animal:
    def __init__(self, name):
        self.name = name

    def speak(self):
        return self.name + " makes a sound"


class Dog(Animal):
    def __init__(self, name):
        super().__init__(name)
        self.tricks = []

    def speak(self):
        return super().speak() + " (woof)"


print(Dog("rex").speak(), Dog("a").tricks)
try:
    raise AppError(5, "broken")
except AppError as e:
    print(e, e.code, e.args)
class Plain:
    def __init__(self):
        super().__init__()
        print("plain ok")
Plain()
