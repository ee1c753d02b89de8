# heap MiB: 32
# The warp map of a view of 255 systems, each linked to the next and to two
# or three others: building the Galaxy, then the jumps from every system to
# every other it reaches.
from vastrel.galaxy import Galaxy
from vastrel.view import View

SYSTEMS = 255
systems = [{"id": i, "objects": [], "explored": True} for i in range(SYSTEMS)]
objects = []


def warp(system, x, y):
    made = {"id": len(objects), "kind": "warp_point", "system": system, "sector": {"x": x, "y": y},
            "destination": None, "destination_system": None, "link_known": True}
    objects.append(made)
    systems[system]["objects"].append(made["id"])
    return made


for i in range(SYSTEMS):
    for step in (1, 17, 60 + i % 3 * 41)[:2 + i % 2]:
        j = (i + step) % SYSTEMS
        near = warp(i, i % 13, step % 13)
        far = warp(j, step % 13, i % 13)
        near.update(destination=far["id"], destination_system=j)
        far.update(destination=near["id"], destination_system=i)
data = {"api": 1, "empire": 0, "whole": False, "game": None,
        "my": {"id": 0, "settings": {"avoid_restricted_systems": True, "avoid_tagged_minefields": True},
               "systems_to_avoid": [9, 99], "tagged_minefields": [{"system": 5, "x": 5, "y": 1}]},
        "empires": [], "systems": systems, "objects": objects, "colonies": [], "vehicles": [], "fleets": [],
        "designs": [], "messages": [], "log": [], "battles": []}

total = 0
for round in range(4):
    galaxy = View(data, rules={}).galaxy
    for origin in range(SYSTEMS):
        for jumps in galaxy.distances(origin).values():
            total += jumps
print(total)
