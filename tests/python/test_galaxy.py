"""vastrel.galaxy: the warp map of a view, over small views made here."""

from __future__ import annotations

from vastrel.galaxy import WARP_POINTS_ROUTED, Galaxy
from vastrel.view import System, View, record


class _Map:
    """A view's systems and warp points, built link by link."""

    def __init__(self, systems):
        self.systems = [{"id": i, "name": "S" + str(i), "objects": [], "explored": True} for i in range(systems)]
        self.objects = []

    def thing(self, system, x, y, kind="warp_point", listed=True):
        id = 1000 + len(self.objects)
        made = {"id": id, "kind": kind, "system": system, "sector": {"x": x, "y": y}, "destination": None,
                "destination_system": None, "link_known": True if kind == "warp_point" else None}
        self.systems[system]["objects"].append(id)
        self.objects.append((made, listed))
        return made

    def link(self, a, at, b, arrival, known=True):
        """Warp points both ways between a at `at` and b at `arrival`."""
        near = self.thing(a, at[0], at[1])
        far = self.thing(b, arrival[0], arrival[1])
        near.update(destination=far["id"], destination_system=b, link_known=known)
        far.update(destination=near["id"], destination_system=a, link_known=known)
        return near, far

    def view(self, my=None):
        data = {"api": 1, "empire": 0, "whole": False, "game": None, "my": my, "empires": [],
                "systems": self.systems, "objects": [made for made, listed in self.objects if listed],
                "colonies": [], "vehicles": [], "fleets": [], "designs": [], "messages": [], "log": [], "battles": []}
        return View(data, rules={})


def _my(restricted=False, mines=False, avoid=(), tagged=()):
    return {"id": 0, "settings": {"avoid_restricted_systems": restricted, "avoid_tagged_minefields": mines},
            "systems_to_avoid": list(avoid),
            "tagged_minefields": [{"system": s, "x": x, "y": y} for s, x, y in tagged]}


def _refused(function, *args):
    try:
        function(*args)
    except TypeError as e:
        return str(e)
    raise AssertionError("no TypeError")


def test_a_system_links_through_its_first_ten_warp_points():
    assert WARP_POINTS_ROUTED == 10
    made = _Map(14)
    # Objects that are no warp points, or that the view does not list, are
    # not counted; a warp point whose far end is unknown is.
    made.thing(0, 6, 6, kind="star")
    unknown = made.thing(0, 1, 0)
    unlisted = made.thing(0, 2, 0, listed=False)
    unlisted.update(destination_system=13)
    for far in range(1, 13):
        made.link(0, (far, 1), far, (3, 3))
    galaxy = made.view().galaxy
    assert unknown["destination_system"] is None
    assert galaxy.neighbours(0) == list(range(1, 10))
    assert galaxy.jumps(0, 9) == 1 and galaxy.jumps(0, 10) is None and galaxy.jumps(0, 13) is None
    # The far systems still link back.
    assert galaxy.neighbours(12) == [0] and galaxy.jumps(12, 5) == 2


def test_a_destination_the_view_does_not_list_arrives_at_the_centre():
    made = _Map(2)
    near = made.thing(0, 1, 1)
    hidden = made.thing(1, 2, 9, listed=False)
    near.update(destination=hidden["id"], destination_system=1)
    shown = made.thing(0, 11, 0)
    there = made.thing(1, 4, 5)
    shown.update(destination=there["id"], destination_system=1)
    galaxy = made.view().galaxy
    assert galaxy.links(0) == [((1, 1), 1, (6, 6)), ((11, 0), 1, (4, 5))]
    assert galaxy.neighbours(0) == [1] and galaxy.links(1) == [] and galaxy.neighbours(1) == []
    assert galaxy.route_length((0, 1, 1), (1, 6, 6)) == 1
    assert galaxy.route_length((0, 11, 1), {"system": 1, "x": 4, "y": 5}) == 2


def test_avoided_systems_are_ends_but_never_crossed():
    # 0 - 1 - 2 directly, and the long way 0 - 3 - 4 - 2; 1 is to be avoided.
    made = _Map(6)
    made.link(0, (7, 6), 1, (5, 6))
    made.link(1, (7, 6), 2, (5, 6))
    made.link(0, (6, 7), 3, (6, 5))
    made.link(3, (6, 7), 4, (6, 5))
    made.link(4, (6, 7), 2, (6, 5))
    made.link(1, (6, 7), 5, (6, 5))
    galaxy = made.view(_my(restricted=True, avoid=[1])).galaxy
    assert galaxy.jumps(0, 2) == 3
    assert [s.id for s in galaxy.path(0, 2)] == [0, 3, 4, 2]
    assert galaxy.jumps(0, 1) == 1 and galaxy.jumps(1, 2) == 1 and galaxy.jumps(1, 5) == 1
    assert galaxy.jumps(0, 5) is None and galaxy.path(0, 5) is None
    assert galaxy.distances(0) == {0: 0, 1: 1, 3: 1, 4: 2, 2: 3}
    # With the goal given it is crossed too.
    assert galaxy.distances(0, 1) == {0: 0, 1: 1, 3: 1, 2: 2, 5: 2, 4: 2}
    assert galaxy.nearest(0, [2, 1, 4]) == 1 and galaxy.nearest(1, [5, 2]) == 5
    assert galaxy.nearest(0, [5]) is None and galaxy.nearest(0, []) is None
    # Through 1 the route would be 1 + 1 + 1 + 1; round it is 3 jumps and
    # 1 + 1 + 2 + 1 + 2 + 1 + 1 steps.
    assert galaxy.route_length(0, 2) == 9 and galaxy.route_length(0, 1) == 3 and galaxy.route_length(1, 2) == 3
    assert galaxy.route_length(0, 5) is None
    free = made.view(_my(restricted=False, avoid=[1])).galaxy
    assert free.jumps(0, 2) == 2 and [s.id for s in free.path(0, 2)] == [0, 1, 2] and free.route_length(0, 2) == 6


def test_route_lengths():
    made = _Map(3)
    made.link(0, (5, 5), 1, (9, 9))
    galaxy = made.view().galaxy
    # Inside one system: the larger of the two differences.
    assert galaxy.route_length((0, 1, 2), (0, 7, 4)) == 6
    assert galaxy.route_length((2, 0, 0), (2, 12, 3)) == 12
    assert galaxy.route_length((2, 6, 6), 2) == 0
    # Across one jump: to the warp point, the jump, from the arrival.
    assert galaxy.route_length((0, 2, 3), (1, 6, 7)) == 3 + 1 + 3
    assert galaxy.route_length((1, 6, 7), (0, 2, 3)) == 3 + 1 + 3
    assert galaxy.route_length(0, 2) is None
    # The cheaper of two warp points wins, not the first listed.
    made.link(0, (6, 7), 2, (12, 12))
    made.link(0, (12, 12), 2, (0, 0))
    galaxy = made.view().galaxy
    assert galaxy.route_length(0, (2, 0, 0)) == 6 + 1 + 0 and galaxy.route_length((0, 6, 8), (2, 12, 11)) == 1 + 1 + 1


def test_paths_to_the_same_system_and_no_link():
    made = _Map(3)
    made.link(0, (1, 1), 1, (2, 2))
    view = made.view()
    galaxy = view.galaxy
    assert galaxy.path(0, 0) == [view.system(0)] and isinstance(galaxy.path(0, 0)[0], System)
    assert galaxy.path(2, 2) == [view.system(2)] and galaxy.jumps(2, 2) == 0
    assert galaxy.path(0, 1) == [view.system(0), view.system(1)] and galaxy.path(0, 1)[1] is view.system(1)
    assert galaxy.jumps(0, 2) is None and galaxy.path(0, 2) is None and galaxy.route_length(0, 2) is None
    assert galaxy.distances(2) == {2: 0} and galaxy.nearest(2, [0, 1]) is None and galaxy.neighbours(2) == []


# (avoid, restricted option, minefield option): whether restricted systems
# are avoided, whether tagged minefields are.
AVOIDANCE = [
    (None, False, False, False, False),
    (None, True, False, True, False),
    (None, False, True, False, True),
    (None, True, True, True, True),
    (True, False, False, True, False),
    (True, True, False, True, False),
    (True, False, True, True, True),
    (True, True, True, True, True),
    (False, False, False, False, False),
    (False, True, False, False, False),
    (False, False, True, False, False),
    (False, True, True, False, False),
]


def test_avoid_against_the_empires_options():
    # 0 - 1 over a link that may be tagged at either end; 0 - 3 - 4, with
    # 3 to be avoided.
    made = _Map(5)
    made.link(0, (2, 2), 1, (3, 3))
    made.link(0, (9, 9), 3, (1, 1))
    made.link(3, (5, 5), 4, (7, 7))
    for end in ((0, 2, 2), (1, 3, 3)):
        for avoid, restricted, mines, avoided, tagged in AVOIDANCE:
            row = (end, avoid, restricted, mines)
            view = made.view(_my(restricted=restricted, mines=mines, avoid=[3], tagged=[end]))
            galaxy = Galaxy(view, avoid=avoid)
            assert galaxy.neighbours(0) == ([3] if tagged else [1, 3]), row
            assert galaxy.neighbours(1) == ([] if tagged else [0]), row
            assert galaxy.jumps(0, 4) == (None if avoided else 2), row
            assert galaxy.jumps(3, 4) == 1 and galaxy.jumps(0, 3) == 1, row
    # Without settings, or without my, nothing is avoided.
    for my in (None, {"id": 0, "settings": None, "systems_to_avoid": [3], "tagged_minefields": [{"system": 0, "x": 2,
                                                                                                  "y": 2}]}):
        galaxy = Galaxy(made.view(my))
        assert galaxy.neighbours(0) == [1, 3] and galaxy.jumps(0, 4) == 2
    assert Galaxy(made.view(None), avoid=True).jumps(0, 4) == 2


def test_unknown_links_and_places():
    made = _Map(3)
    made.link(0, (1, 1), 1, (2, 2), known=False)
    made.link(1, (4, 4), 2, (5, 5))
    view = made.view()
    assert view.galaxy is view.galaxy and isinstance(view.galaxy, Galaxy)
    assert view.galaxy.neighbours(0) == [] and view.galaxy.neighbours(1) == [2]
    everything = Galaxy(view, known_only=False)
    assert everything.neighbours(0) == [1] and everything.jumps(0, 2) == 2
    assert everything.neighbours(1) == [0, 2]
    # Places: an id, a System, a map, a Location, a stellar object.
    point = view.object(view.system(1).objects[0].id)
    for place in (1, view.system(1), {"system": 1, "x": 0, "y": 0}, view.system(1).centre, point):
        assert everything.jumps(0, place) == 1, place
    assert everything.nearest(0, [2, point]) is point
    assert everything.route_length(0, point) == 5 + 1
    assert _refused(everything.jumps, 0, "S1") == "destination: expected a system id or None, got the text 'S1'"
    empire = record("empire", {"id": 0}, view)
    assert _refused(everything.neighbours, empire) == "system: expected a system id or record, got Empire"
    assert _refused(everything.distances, object()).startswith("origin: expected a system id or None, got ")
