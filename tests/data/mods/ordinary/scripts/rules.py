def on_turn(game):
    pass
