"""Abstract base classes (Vastrel script runtime)"""
