"""Data classes (Vastrel script runtime)"""
