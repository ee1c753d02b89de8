"""Submodules load when they are imported, so a script pays only for what it uses."""

API = 1
"""The version of the engine interface this package speaks (docs/architecture.md:
the `sdk` row and the paragraph on the `vastrel` package)."""
