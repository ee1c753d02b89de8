"""Submodules load when they are imported, so a script pays only for what it uses."""

API = 1
"""The SDK interface this package speaks (docs/MODDING_SDK.md, section 14.5)."""
