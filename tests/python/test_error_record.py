"""The error record of vastrel._values: error_of and protocol_error."""

from __future__ import annotations

import traceback

import vastrel
from vastrel._values import error_of, protocol_error

KEYS = ["type", "message", "traceback"]
UNWRITABLE = "(the message could not be written)"


class Unwritable(Exception):
    def __str__(self):
        raise RuntimeError("no words for this")


class ExitingText(Exception):
    def __str__(self):
        raise SystemExit(9)


def _raised(e):
    try:
        raise e
    except BaseException as caught:
        return caught


def _formatted_tail(record, line):
    return record["traceback"].startswith("Traceback (most recent call last):\n") and record["traceback"].endswith(
        line + "\n")


def test_an_ordinary_exception_gives_its_type_message_and_traceback():
    record = error_of(_raised(ValueError("colony 4 is not yours")))
    assert list(record) == KEYS
    assert record["type"] == "ValueError"
    assert record["message"] == "colony 4 is not yours"
    assert _formatted_tail(record, "ValueError: colony 4 is not yours"), record["traceback"]


def test_a_message_that_cannot_be_written_gives_the_fixed_text():
    record = error_of(_raised(Unwritable("hidden")))
    assert list(record) == KEYS
    assert record["type"] == "Unwritable"
    assert record["message"] == UNWRITABLE
    # CPython's formatting writes a placeholder for the broken text; the
    # embedded runtime's cannot format it at all, and the traceback stays empty.
    trace = record["traceback"]
    assert trace == "" or _formatted_tail(record, "Unwritable: <exception str() failed>"), trace


def test_an_exit_while_writing_the_message_does_not_escape():
    record = error_of(_raised(ExitingText()))
    assert list(record) == KEYS
    assert record["type"] == "ExitingText"
    assert record["message"] == UNWRITABLE


def test_a_traceback_that_cannot_be_formatted_is_left_empty():
    kept = traceback.format_exception

    def broken(*args, **kwargs):
        raise RuntimeError("the formatting failed")

    traceback.format_exception = broken
    try:
        record = error_of(_raised(KeyError("fleet")))
    finally:
        traceback.format_exception = kept
    assert list(record) == KEYS
    assert record == {"type": "KeyError", "message": "'fleet'", "traceback": ""}


def test_an_exit_is_recorded_like_any_other_exception():
    record = error_of(_raised(SystemExit(3)))
    assert list(record) == KEYS
    assert record["type"] == "SystemExit"
    assert record["message"] == "3"
    assert _formatted_tail(record, "SystemExit: 3"), record["traceback"]


def test_an_exception_never_raised_has_no_calls_in_its_traceback():
    record = error_of(TypeError("made, not raised"))
    assert list(record) == KEYS
    assert record["message"] == "made, not raised"
    assert record["traceback"] == "TypeError: made, not raised\n"


def test_the_protocol_error_names_the_interface():
    record = protocol_error(vastrel.API)
    assert list(record) == KEYS
    assert record == {"type": "ProtocolError", "message": "a request is a map of api 1", "traceback": ""}
    assert protocol_error(7)["message"] == "a request is a map of api 7"
