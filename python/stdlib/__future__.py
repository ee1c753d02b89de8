"""Future statements the compiler knows (Vastrel script runtime)"""
