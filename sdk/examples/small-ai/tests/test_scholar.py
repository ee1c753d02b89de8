"""Tests of Scholar, run by vastrel-sdk test in the game's own Python."""

from vastrel import testing

import scholar


class Entry:
    def __init__(self, area, progress):
        self.area = area
        self.progress = progress


class Research:
    def __init__(self, queue, researchable):
        self.queue = queue
        self.researchable = researchable


def test_paid_areas_come_first_then_the_cheapest():
    research = Research([Entry(4, 0), Entry(7, 120)], [1, 2, 3, 4, 7, 9])
    costs = {1: 500, 2: 100, 3: 300, 4: 50, 7: 900, 9: 200}
    queue = scholar.research_queue(research, lambda area: costs[area])
    assert [project["area"] for project in queue] == [7, 4, 2, 9]
    assert [project["progress"] for project in queue] == [120, 0, 0, 0]


def test_nothing_to_research_gives_no_queue():
    assert scholar.research_queue(Research([], []), lambda area: 0) == []


def test_the_research_of_a_new_game():
    view = testing.game_view()
    research = view["my"]["research"]
    assert research["researchable"], "a new empire can research something"
