# Registers nothing: the scenarios' objectives are tested by the engine.
