STEP = "before"
raise ValueError("broken module " + __name__)
