"""String constants and helpers (Vastrel script runtime)"""
