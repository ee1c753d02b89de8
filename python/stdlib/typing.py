"""Names of type hints, for readers and checkers (Vastrel script runtime)"""
