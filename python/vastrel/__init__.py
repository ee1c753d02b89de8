"""Submodules load when they are imported, so a script pays only for what it uses."""

API = 1
"""The version of the engine interface this package speaks: the "api" of every
view (docs/sdk/view.md), `sdk::kViewApi` in src/sdk/views/snapshot.h."""
