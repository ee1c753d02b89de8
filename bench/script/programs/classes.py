# A class-heavy simulation: ships with properties move through a grid of
# sectors, with attribute reads, method calls, inheritance, super() and
# special methods on every step.
class Vector:
    def __init__(self, x, y):
        self.x = x
        self.y = y

    def __add__(self, other):
        return Vector(self.x + other.x, self.y + other.y)

    def __eq__(self, other):
        return self.x == other.x and self.y == other.y

    def length(self):
        return (self.x if self.x > 0 else -self.x) + (self.y if self.y > 0 else -self.y)


class Ship:
    def __init__(self, name, x, y, speed):
        self.name = name
        self.position = Vector(x, y)
        self._fuel = 1000
        self.speed = speed

    @property
    def fuel(self):
        return self._fuel

    @fuel.setter
    def fuel(self, value):
        self._fuel = value if value > 0 else 0

    def heading(self, step):
        return Vector(step % 3 - 1, step % 5 - 2)

    def move(self, step):
        if self.fuel > 0:
            self.position = self.position + self.heading(step)
            self.fuel = self.fuel - self.speed
            return 1
        return 0


class Scout(Ship):
    def __init__(self, name, x, y):
        super().__init__(name, x, y, 1)

    def heading(self, step):
        base = super().heading(step)
        return base + base


class Fleet:
    def __init__(self):
        self.ships = []

    def add(self, ship):
        self.ships.append(ship)

    def __len__(self):
        return len(self.ships)

    def __iter__(self):
        return iter(self.ships)


fleet = Fleet()
for i in range(40):
    if i % 4 == 0:
        fleet.add(Scout("s" + str(i), i, -i))
    else:
        fleet.add(Ship("m" + str(i), -i, i, 3))

moves = 0
for step in range(300):
    for ship in fleet:
        moves = moves + ship.move(step)

total = 0
home = Vector(0, 0)
for ship in fleet:
    total = total + ship.position.length() + ship.fuel
    if ship.position == home:
        total = total + 1
print(len(fleet), moves, total)
