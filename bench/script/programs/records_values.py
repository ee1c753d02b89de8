# heap MiB: 160
# Wrapping and reading 100,000 records of the package's record base, then
# converting 100,000 command arguments (ids, locations, numbers, names).
from vastrel import _record
from vastrel._values import _enum, _int, id_of, location_of, plain
from vastrel.enums import RESOURCE


class Location(_record.Record):
    _kind = "location"

    @property
    def system_id(self):
        return self._d["system"]

    @property
    def x(self):
        return self._d["x"]


class Vehicle(_record.Entity):
    _kind = "vehicle"

    @property
    def name(self):
        return self._d["name"]

    @property
    def owner_id(self):
        return self._d["owner"]

    @property
    def location(self):
        return _record.wrap("location", self._v, self._d["location"])


_record.CLASSES["location"] = Location
_record.CLASSES["vehicle"] = Vehicle

COUNT = 100000
maps = [{"id": i, "name": "V" + str(i), "owner": i % 8, "location": {"system": i % 50, "x": i % 13, "y": i % 11}}
        for i in range(COUNT)]
vehicles = _record.wrap_list("vehicle", None, maps)
total = 0
for vehicle in vehicles:
    where = vehicle.location
    total += vehicle.id + vehicle.owner_id + where.system_id + where.x + len(vehicle.name)
    if "cargo" in vehicle:
        total += 1
print(total, vehicles[5] == vehicles[5], len({vehicles[1], vehicles[2], vehicles[1]}))

converted = 0
for i in range(COUNT // 5):
    vehicle = vehicles[i]
    converted += id_of(vehicle, "vehicle", "set_orders.vehicle")
    converted += location_of((i % 50, i % 13, 3), "move.location")["x"]
    converted += location_of(vehicle, "move.location")["y"]
    converted += _int(i, "order.amount")
    converted += len(_enum(RESOURCE[i % 3], RESOURCE, "convert.from_resource"))
print(converted, plain([vehicles[0], (vehicles[1].location, 2)]))
