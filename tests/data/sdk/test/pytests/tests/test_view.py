from vastrel.testing import game_rules, game_view


def test_empire_five():
    game_view(5)


def test_own_view():
    view = game_view()
    assert view["empire"] == 0
    assert game_view(1)["empire"] == 1


def test_rules():
    assert isinstance(game_rules(), dict)
