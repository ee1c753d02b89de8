"""Heap queue algorithms on lists (Vastrel script runtime)"""
