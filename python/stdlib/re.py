"""Regular expressions (Vastrel script runtime)"""
