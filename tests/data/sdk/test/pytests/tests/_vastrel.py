# Takes the name of one of the engine's modules: left out.
raise RuntimeError("the engine's module name was taken")
