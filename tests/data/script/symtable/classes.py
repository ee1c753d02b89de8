def make(base):
    hidden = 1
    class Ship(base):
        speed = 3
        shared = hidden
        def move(self):
            return speed
        def parent(self):
            return super().parent()
        def cls(self):
            return __class__
        def nested(self):
            class Inner:
                def f(self):
                    return hidden
            return Inner
    return Ship
class Top:
    x = 1
    y = [x for _ in range(2)]
    def m(self, x=x):
        return x
