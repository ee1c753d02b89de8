# heap MiB: 160
# 100,000 vehicle records of the generated classes: a plain property and a
# resolved one (the design, through a resolver over the listed designs).
from vastrel import _record
from vastrel._records import VehicleFields, DesignFields


class Resolver:
    def __init__(self, designs):
        self.designs = {data["id"]: DesignFields(self, data) for data in designs}

    def resolve(self, kind, id):
        return self.designs.get(id)

    def resolve_all(self, kind, ids):
        return [self.designs.get(id) for id in ids]


COUNT = 100000
designs = [{"id": i, "owner": 0, "name": "D" + str(i)} for i in range(40)]
resolver = Resolver(designs)
# Only the fields read: a record reads its map by key when asked.
maps = [{"id": i, "name": "V" + str(i), "structure": i % 97, "design": i % 50} for i in range(COUNT)]
vehicles = [VehicleFields(resolver, data) for data in maps]
total = 0
for vehicle in vehicles:
    total += vehicle.structure
print(total)
listed = 0
for vehicle in vehicles:
    if vehicle.design is not None:
        listed += 1
print(listed, _record.NO_VIEW.resolve("design", 3))
