# heap MiB: 160
# A view of 255 systems, 20 empires and 5,000 vehicles: wrapping it, the
# first lookup of a vehicle, our idle vehicles and the enemy vehicles.
from vastrel.view import View

SYSTEMS = 255
EMPIRES = 20
VEHICLES = 5000
empires = [{"id": i, "name": "E" + str(i), "relation": None if i == 0 else {"treaty": "war" if i % 3 == 0 else "none"}}
           for i in range(EMPIRES)]
systems = [{"id": i, "name": "S" + str(i), "objects": None, "explored": i % 2 == 0} for i in range(SYSTEMS)]
vehicles = []
for i in range(VEHICLES):
    owner = i % EMPIRES
    vehicles.append({"id": i, "owner": owner, "name": "V" + str(i), "type": "ship", "fleet": None, "status": "normal",
                     "location": {"system": i % SYSTEMS, "x": i % 13, "y": i % 11},
                     "orders": ([] if i % 4 else [{"kind": "explore"}]) if owner == 0 else None,
                     "max_movement": 3})
data = {"api": 1, "empire": 0, "whole": False, "game": None, "my": {"id": 0}, "empires": empires, "systems": systems,
        "objects": [], "colonies": [], "vehicles": vehicles, "fleets": [], "designs": [], "messages": [], "log": [],
        "battles": []}

total = 0
for round in range(40):
    view = View(data, rules={})
    total += view.vehicle(4321).id
    total += len(view.my.idle_vehicles)
    total += len(view.enemy_vehicles)
    total += view.me.id
print(total)
