#!/usr/bin/env python3
"""Writes the generated modules of the vastrel package from the two interface
documents, docs/sdk/view.md and docs/sdk/commands.md.

    tools/gen_sdk_python.py            write the modules
    tools/gen_sdk_python.py --check    write nothing; exit 1 naming each stale module
    tools/gen_sdk_python.py --model F  write the checked model as JSON to F

Both documents are read into one model and checked before anything is
written: every named type, enumeration and id kind must exist, names must be
identifiers and never repeat, and the counts of the interface must hold. Text
of the documents reaches generated source only as escaped string literals or,
for one-line meanings, as comments; names only after the identifier check.

Standard library only; CPython 3.10 or newer.
"""

from __future__ import annotations

import argparse
import json
import keyword
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
DOCUMENTS = ("view.md", "commands.md")

# The interface's size: a document that loses or gains an item is a fault.
COUNTS = {
    "type": 94,
    "command": 59,
    "order": 30,
    "tactical": 17,
    "enum": 24,
    "query": 8,
}

# The kinds of id the view resolves to records.
ID_KINDS = ("empire", "system", "object", "vehicle", "fleet", "design", "message")
# The tables of the data set value an index points into.
INDEX_TABLES = (
    "components", "facilities", "hulls", "mounts", "techs", "racial_traits",
    "cultures", "happiness_models", "races", "planet_sizes", "system_types",
    "sector_types", "abilities", "formations", "strategies", "intel_projects",
)
PLAIN_TYPES = ("int", "text", "bool", "any", "map", "piece", "stellar")
WHAT = ("type", "enum", "query", "command", "order", "tactical")


class DocumentError(Exception):
    """A fault of a document, with the file and line it is on."""

    def __init__(self, where, message):
        super().__init__(f"{where[0]}:{where[1]}: {message}")


def is_name(text):
    return (text.isidentifier() and text.isascii() and not keyword.iskeyword(text) and text == text.lower()
            and not text.startswith("_"))


def parse_type(text, where):
    """The small type notation to a plain description of the type."""
    optional = False
    if text.endswith(" or None"):
        optional = True
        text = text[: -len(" or None")]
    is_list = text.startswith("[") and text.endswith("]")
    if is_list:
        text = text[1:-1]
    words = text.split()
    if len(words) == 1 and words[0] in PLAIN_TYPES:
        element = {"form": words[0]}
    elif len(words) == 2 and words[0] == "enum":
        element = {"form": "enum", "name": words[1]}
    elif len(words) == 2 and words[0] in ("id", "ref"):
        if words[1] not in ID_KINDS:
            raise DocumentError(where, f"unknown id kind '{words[1]}'")
        element = {"form": words[0], "kind": words[1]}
    elif len(words) == 2 and words[0] == "index":
        if words[1] not in INDEX_TABLES:
            raise DocumentError(where, f"unknown table '{words[1]}'")
        element = {"form": "index", "table": words[1]}
    elif len(words) == 1 and is_name(words[0]):
        element = {"form": "struct", "name": words[0]}
    else:
        raise DocumentError(where, f"unreadable type '{text}'")
    return {"list": is_list, "optional": optional, "element": element}


def split_row(line):
    cells = line.strip()
    if not (cells.startswith("|") and cells.endswith("|")):
        return None
    return [cell.strip() for cell in cells[1:-1].split("|")]


def unquote(cell):
    if len(cell) >= 2 and cell.startswith("`") and cell.endswith("`"):
        return cell[1:-1]
    return cell


HEADING = re.compile(r"^### (\w+) (\S+)(?: \((.*)\))?$")


def parse_attributes(text, where):
    attributes = {}
    if not text:
        return attributes
    for part in text.split(","):
        words = part.split()
        if len(words) == 2 and words[0] in ("entity", "class", "index", "from"):
            attributes[words[0]] = words[1]
        elif len(words) == 5 and words[:2] == ["extended", "by"] and words[3] == "as":
            attributes["module"] = words[2]
            attributes["final"] = words[4]
        elif len(words) >= 2 and words[0] == "results":
            attributes["results"] = words[1:]
        else:
            raise DocumentError(where, f"unknown attribute '{part.strip()}'")
    return attributes


def parse_document(path, display):
    """The items of one document, in document order."""
    lines = path.read_text(encoding="utf-8").split("\n")
    items = []
    item = None
    state = None
    for number, line in enumerate(lines, 1):
        where = (display, number)
        if line.startswith("#"):
            item = None
            if line.startswith("### "):
                match = HEADING.match(line)
                if not match or match.group(1) not in WHAT:
                    raise DocumentError(where, f"unreadable heading '{line}'")
                item = {
                    "what": match.group(1),
                    "name": match.group(2),
                    "where": where,
                    "doc": "",
                    "rows": [],
                    **parse_attributes(match.group(3), where),
                }
                items.append(item)
                state = "doc"
            continue
        if item is None:
            continue
        row = split_row(line)
        if row is None:
            if line.strip() == "":
                if state == "doc" and item["doc"]:
                    state = "table"
                continue
            if state != "doc":
                raise DocumentError(where, "text after the table of " + item["name"])
            item["doc"] = (item["doc"] + " " + line.strip()).strip()
            continue
        if state != "rows":
            state = "rows"
            item["header"] = row
            continue
        if all(set(cell) <= set("-:") and cell for cell in row):
            continue
        item["rows"].append((row, where))
    return items


def read_fields(item):
    fields = []
    seen = set()
    header = item.get("header")
    if item["rows"] and header != ["field", "type", "default", "description"]:
        raise DocumentError(item["where"], f"{item['name']}: a field table has the columns field, type, default, description")
    for row, where in item["rows"]:
        if len(row) != 4:
            raise DocumentError(where, "a field row has four cells")
        name, type_text, default, description = row
        if not is_name(name):
            raise DocumentError(where, f"'{name}' is not a field name")
        if name in seen:
            raise DocumentError(where, f"field '{name}' appears twice in {item['name']}")
        seen.add(name)
        field = {
            "name": name,
            "type": parse_type(unquote(type_text), where),
            "description": description,
            "where": where,
        }
        if default:
            field["default"] = unquote(default)
        fields.append(field)
    return fields


def read_values(item):
    values = []
    seen = set()
    if item.get("from"):
        if item["rows"]:
            raise DocumentError(item["where"], f"{item['name']} takes its values from the {item['from']} items")
        return values
    if item.get("header") != ["value", "meaning"]:
        raise DocumentError(item["where"], f"{item['name']}: a value table has the columns value, meaning")
    for row, where in item["rows"]:
        if len(row) != 2:
            raise DocumentError(where, "a value row has two cells")
        value, meaning = row
        # Values travel as text, so a keyword ("break") is a fine value.
        if not (value.isidentifier() and value.isascii() and value == value.lower()):
            raise DocumentError(where, f"'{value}' is not a value name")
        if value in seen:
            raise DocumentError(where, f"value '{value}' appears twice in {item['name']}")
        seen.add(value)
        values.append({"value": value, "meaning": meaning, "where": where})
    return values


def class_name(item):
    if item.get("class"):
        return item["class"]
    if item.get("final"):
        return item["final"] + "Fields"
    return "".join(part.capitalize() for part in item["name"].split("_"))


def build_model(folder):
    """Both documents as one checked model."""
    model = {"types": [], "commands": [], "orders": [], "tacticals": [], "enums": [], "queries": []}
    plural = {"type": "types", "command": "commands", "order": "orders", "tactical": "tacticals",
              "enum": "enums", "query": "queries"}
    names = {what: {} for what in WHAT}
    for document in DOCUMENTS:
        display = f"docs/sdk/{document}"
        for item in parse_document(folder / document, display):
            what = item["what"]
            if not is_name(item["name"]):
                raise DocumentError(item["where"], f"'{item['name']}' is not a name")
            if item["name"] in names[what]:
                raise DocumentError(item["where"], f"{what} '{item['name']}' appears twice")
            if not item["doc"]:
                raise DocumentError(item["where"], f"{item['name']} has no description")
            names[what][item["name"]] = item
            entry = {"name": item["name"], "doc": item["doc"], "document": document, "where": item["where"]}
            if what == "enum":
                entry["values"] = read_values(item)
                entry["from"] = item.get("from")
            else:
                entry["fields"] = read_fields(item)
            if what == "type":
                entry["class"] = class_name(item)
                entry["entity"] = item.get("entity")
                if item.get("entity") and item["entity"] not in ID_KINDS and item["entity"] not in INDEX_TABLES:
                    raise DocumentError(item["where"], f"unknown entity kind '{item['entity']}'")
                if item.get("final"):
                    entry["extended"] = {"module": item["module"], "class": item["final"]}
            if what in ("command", "order", "tactical"):
                if "index" not in item or not item["index"].isdigit():
                    raise DocumentError(item["where"], f"{what} '{item['name']}' has no index")
                entry["index"] = int(item["index"])
            if what == "query":
                entry["results"] = item.get("results", [])
                if not entry["results"]:
                    raise DocumentError(item["where"], f"query '{item['name']}' has no results")
            model[plural[what]].append(entry)
    end = (f"docs/sdk/{DOCUMENTS[-1]}", 0)
    for what, count in COUNTS.items():
        items = model[plural[what]]
        if len(items) != count:
            # Too many: the first one over the count; too few: the last one there is.
            where = items[count]["where"] if len(items) > count else (items[-1]["where"] if items else end)
            raise DocumentError(where, f"{len(items)} items of kind {what}, expected {count}")
    check_model(model)
    return model


def check_model(model):
    types = {item["name"]: item for item in model["types"]}
    enums = {item["name"]: item for item in model["enums"]}
    for what, items in (("command", model["commands"]), ("order", model["orders"]), ("tactical", model["tacticals"])):
        indices = sorted(item["index"] for item in items)
        if indices != list(range(len(items))):
            raise DocumentError(items[0]["where"], f"the {what} indices are not 0 to {len(items) - 1}")
    # An enumeration drawn from items takes their names and descriptions, in index order.
    sources = {"orders": model["orders"], "tacticals": model["tacticals"]}
    for enum in model["enums"]:
        if enum["from"]:
            if enum["from"] not in sources:
                raise DocumentError(enum["where"], f"no items '{enum['from']}'")
            ordered = sorted(sources[enum["from"]], key=lambda item: item["index"])
            enum["values"] = [{"value": item["name"], "meaning": item["doc"], "where": item["where"]} for item in ordered]
        for value in enum["values"]:
            if "\n" in value["meaning"] or "\r" in value["meaning"]:
                raise DocumentError(value["where"], "a meaning is one line")
    class_names = {}
    for item in model["types"]:
        if not (item["class"].isidentifier() and item["class"].isascii() and item["class"][0].isupper()):
            raise DocumentError(item["where"], f"'{item['class']}' is not a class name")
        if item["class"] in class_names:
            raise DocumentError(item["where"], f"class '{item['class']}' is made twice")
        class_names[item["class"]] = item
    for group in ("types", "commands", "orders", "tacticals", "queries"):
        for item in model[group]:
            for field in item["fields"]:
                check_field(field, types, enums)
    for item in model["queries"]:
        for result in item["results"]:
            if result not in types:
                raise DocumentError(item["where"], f"unknown type '{result}'")
    for group, shape in (("orders", "order"), ("tacticals", "tactical_order")):
        known = {field["name"] for field in types[shape]["fields"]} if shape in types else set()
        for item in model[group]:
            for field in item["fields"]:
                if field["name"] not in known:
                    raise DocumentError(field["where"], f"'{field['name']}' is not a field of {shape}")


def check_field(field, types, enums):
    element = field["type"]["element"]
    where = field["where"]
    if element["form"] == "struct" and element["name"] not in types:
        raise DocumentError(where, f"unknown type '{element['name']}'")
    if element["form"] == "enum" and element["name"] not in enums:
        raise DocumentError(where, f"unknown enumeration '{element['name']}'")
    default = field.get("default")
    if default is None:
        return
    try:
        value = parse_literal(default)
    except ValueError:
        raise DocumentError(where, f"unreadable default {default}") from None
    if element["form"] == "enum":
        listed = [entry["value"] for entry in enum_values(enums[element["name"]])]
        wanted = value if isinstance(value, list) else [value]
        for name in wanted:
            if isinstance(name, str) and name not in listed:
                raise DocumentError(where, f"'{name}' is not a value of {element['name']}")
    if element["form"] == "stellar" and isinstance(value, str):
        listed = [entry["value"] for entry in enum_values(enums["stellar_action"])]
        if value not in listed:
            raise DocumentError(where, f"'{value}' is not a value of stellar_action")
    field["value"] = value


def enum_values(item):
    return item["values"]


def parse_literal(text):
    """A default as the documents write it: a small Python literal."""
    import ast

    node = ast.parse(text, mode="eval").body
    return ast.literal_eval(node)


# ---------------------------------------------------------------- writers

GENERATED = "Generated by tools/gen_sdk_python.py from docs/sdk/view.md and docs/sdk/commands.md. Do not edit."


def write_enums(model):
    lines = [
        '"""The enumerations of the scripting interface.',
        "",
        "Each enumeration is a module constant named by its documented name in upper",
        "case: the tuple of its value names in the engine's order. Values travel as",
        "their names everywhere in the interface, except a stellar manipulation, which",
        "travels as its position in STELLAR_ACTION. ALL maps each documented name to",
        "its tuple, in alphabetical order.",
        "",
        GENERATED,
        '"""',
        "",
        "from __future__ import annotations",
        "",
    ]
    enums = sorted(model["enums"], key=lambda item: item["name"])
    for enum in enums:
        lines.append(f"{enum['name'].upper()} = (")
        for value in enum["values"]:
            lines.append(f"    {json.dumps(value['value'])},  # {value['meaning']}")
        lines.append(")")
        lines.append("")
    lines.append("ALL = {")
    for enum in enums:
        lines.append(f"    {json.dumps(enum['name'])}: {enum['name'].upper()},")
    lines.append("}")
    return "\n".join(lines) + "\n"


# Property names a record class already has from its base.
RESERVED = {"raw", "get", "id", "_v", "_d", "_kind"}
# Fields whose property takes another name, as the final classes use the field's own.
RENAMED = {("view", "empire"): ("me", "empire_id"), ("space_object", "colony"): ("colony_owner", "colony_owner_id")}


def literal(text):
    """Document text as a Python string literal: escaped, never source."""
    return json.dumps(str(text))


def ids_name(name):
    return (name[:-1] if name.endswith("s") else name) + "_ids"


def record_properties(item):
    """The (name, docstring, body) of each property of a type's class."""
    properties = []
    for field in item["fields"]:
        name = field["name"]
        shape = field["type"]
        element = shape["element"]
        key = literal(name)
        prop, id_prop = RENAMED.get((item["name"], name), (name, name + "_id"))
        doc = field["description"]
        if name == "id" or element["form"] not in ("id", "struct"):
            properties.append((prop, doc, f"return self._d[{key}]"))
        elif element["form"] == "id" and not shape["list"]:
            kind = literal(element["kind"])
            properties.append((prop, doc, f"value = self._d[{key}]\n        return None if value is None else self._v.resolve({kind}, value)"))
            properties.append((id_prop, f"The id of `{prop}`.", f"return self._d[{key}]"))
        elif element["form"] == "id":
            kind = literal(element["kind"])
            properties.append((prop, doc, f"ids = self._d[{key}]\n        return None if ids is None else self._v.resolve_all({kind}, ids)"))
            properties.append((ids_name(prop), f"The ids of `{prop}`.", f"return self._d[{key}]"))
        elif shape["list"]:
            properties.append((prop, doc, f"return wrap_list({literal(element['name'])}, self._v, self._d[{key}])"))
        else:
            properties.append((prop, doc, f"return wrap({literal(element['name'])}, self._v, self._d[{key}])"))
    seen = set()
    for prop, _, _ in properties:
        if not is_name(prop) or (prop in RESERVED and prop != "id") or prop in seen:
            raise DocumentError(item["where"], f"{item['name']}: the property '{prop}' cannot be made")
        seen.add(prop)
    return properties


def record_order(model):
    commands = sorted((item for item in model["types"] if item["document"] == "commands.md"), key=lambda item: item["name"])
    views = sorted((item for item in model["types"] if item["document"] == "view.md"), key=lambda item: item["name"])
    return commands + views


def write_records(model):
    lines = [
        '"""The typed record classes of the interface\'s documented types.',
        "",
        "One class per type of the two interface documents, with one property per",
        "field: an id gives the record the view resolves it to (and `<field>_id` the",
        "id), a list of ids the list of records (and `<field>_ids` the ids), a",
        "documented struct its record, and every other field the value itself.",
        "CLASSES receives the classes that are final here; vastrel.view and",
        "vastrel.rules register the others. FIELDS gives each type's field names in",
        "order, QUERIES each query's argument names and result types.",
        "",
        GENERATED,
        '"""',
        "",
        "from __future__ import annotations",
        "",
        "from vastrel._record import CLASSES, Entity, Record, wrap, wrap_list",
        "",
    ]
    ordered = record_order(model)
    for item in ordered:
        base = "Entity" if item["entity"] else "Record"
        lines.append("")
        lines.append(f"class {item['class']}({base}):")
        lines.append(f"    {literal(item['doc'])}")
        lines.append("")
        lines.append(f"    _kind = {literal(item['name'])}")
        for prop, doc, body in record_properties(item):
            lines.append("")
            lines.append("    @property")
            lines.append(f"    def {prop}(self):")
            lines.append(f"        {literal(doc)}")
            lines.append(f"        {body}")
        lines.append("")
    lines.append("")
    for item in ordered:
        if not item.get("extended"):
            lines.append(f"CLASSES[{literal(item['name'])}] = {item['class']}")
    lines.append("")
    lines.append("FIELDS = {")
    for item in ordered:
        names = ", ".join(literal(field["name"]) for field in item["fields"])
        if len(item["fields"]) == 1:
            names += ","
        lines.append(f"    {literal(item['name'])}: ({names}),")
    lines.append("}")
    lines.append('"""The field names of each documented type, in the documents\' order."""')
    lines.append("")
    lines.append("QUERIES = {")
    for item in model["queries"]:
        arguments = ", ".join(literal(field["name"]) for field in item["fields"])
        if len(item["fields"]) == 1:
            arguments += ","
        results = ", ".join(literal(name) for name in item["results"])
        if len(item["results"]) == 1:
            results += ","
        lines.append(f"    {literal(item['name'])}: (({arguments}), ({results})),")
    lines.append("}")
    lines.append('"""Each query\'s argument names and result types; with two result types, the')
    lines.append('one whose name begins with an argument given and "_" answers, else the first."""')
    return "\n".join(lines) + "\n"


GENERATED_COMMANDS = "Generated by tools/gen_sdk_python.py from docs/sdk/commands.md. Do not edit."


def python_literal(value):
    """A default as source: the parsed literal rendered again (lists become
    tuples, so that no default is shared between calls)."""
    if isinstance(value, list):
        inner = ", ".join(python_literal(item) for item in value)
        return "(" + inner + ("," if len(value) == 1 else "") + ")"
    if isinstance(value, str):
        return json.dumps(value)
    if value is None or isinstance(value, (bool, int)):
        return repr(value)
    raise ValueError(f"no literal for {value!r}")


def default_value(field, types):
    """The value a map holds for a field nobody gave, as source text."""
    shape = field["type"]
    if "value" in field:
        value = field["value"]
        if isinstance(value, list):
            return "[" + ", ".join(python_literal(item) for item in value) + "]"
        return python_literal(value)
    if shape["optional"]:
        return "None"
    if shape["list"]:
        return "[]"
    element = shape["element"]
    if element["form"] == "struct":
        return default_map(types[element["name"]], types)
    if element["form"] == "map":
        return "{}"
    if element["form"] == "text":
        return '""'
    return "None"


def default_map(item, types):
    entries = ", ".join(f"{json.dumps(field['name'])}: {default_value(field, types)}" for field in item["fields"])
    return "{" + entries + "}"


def conversion(field, variable, path, types, struct_defaults):
    """The expression that turns an argument into the field's value."""
    shape = field["type"]
    element = shape["element"]
    form = element["form"]
    nullable = shape["optional"]
    where = json.dumps(path)
    flag = ", True" if nullable else ""
    if shape["list"]:
        if form in ("id", "ref"):
            made = f"_v._ids({variable}, {json.dumps(element['kind'])}, {where})"
        elif form == "index":
            return f"_v._indices({variable}, {where})"
        elif form == "enum":
            return f"_v._enums({variable}, _e.{element['name'].upper()}, {where}{flag})"
        elif form == "int":
            made = f"_v._list_of_int({variable}, {where})"
        elif form == "text":
            made = f"_v._list_of_text({variable}, {where})"
        elif form == "struct" and element["name"] == "order":
            made = f"_v._orders({variable}, {where})"
        elif form == "struct":
            made = f"_v._structs({variable}, {json.dumps(element['name'])}, {where})"
        else:
            raise DocumentError(field["where"], f"no conversion for a list of {form}")
        return f"{'None' if nullable else '[]'} if {variable} is None else {made}"
    if form in ("id", "ref"):
        return f"_v.id_of({variable}, {json.dumps(element['kind'])}, {where})"
    if form == "index":
        return f"_v._index({variable}, {where}{flag})"
    if form in ("int", "bool", "text"):
        return f"_v._{form}({variable}, {where}{flag})"
    if form == "enum":
        return f"_v._enum({variable}, _e.{element['name'].upper()}, {where}{flag})"
    if form == "map":
        return f"_v._map({variable}, {where}{flag})"
    if form == "piece":
        return f"_v._piece({variable}, {where})"
    if form == "stellar":
        return f"_v._stellar({variable}, {where})"
    if form == "struct":
        if nullable:
            return f"_v._struct({variable}, {json.dumps(element['name'])}, {where}, True)"
        fallback = struct_defaults(types[element["name"]])
        return f"{fallback} if {variable} is None else _v._struct({variable}, {json.dumps(element['name'])}, {where})"
    raise DocumentError(field["where"], f"no conversion for {form}")


def signature_default(field):
    shape = field["type"]
    if "value" in field:
        return python_literal(field["value"])
    if not shape["optional"] and not shape["list"] and shape["element"]["form"] == "text":
        return '""'
    return "None"


def constructor(name, item, fields, all_fields, types, struct_defaults, kind=None, keyword_only=()):
    """One constructor: its signature, docstring and the map it makes.
    `fields` are the arguments, `all_fields` the map's fields in order."""
    given = {field["name"]: field for field in fields}
    arguments = [f"{field['name']}={signature_default(field)}" for field in fields if field["name"] not in keyword_only]
    if keyword_only:
        arguments.append("*")
        arguments += [f"{field['name']}={signature_default(field)}" for field in all_fields if field["name"] in keyword_only]
    lines = [f"def {name}({', '.join(arguments)}):", f"    {literal(item['doc'])}", "    return {"]
    if kind is not None:
        lines.append(f"        \"kind\": {json.dumps(kind)},")
    for field in all_fields:
        if field["name"] == "kind" and kind is not None:
            continue
        key = json.dumps(field["name"])
        if field["name"] in given or field["name"] in keyword_only:
            source = given.get(field["name"], field)
            value = conversion(source, field["name"], f"{name}.{field['name']}", types, struct_defaults)
        else:
            value = default_value(field, types)
        lines.append(f"        {key}: {value},")
    lines.append("    }")
    return lines


def commands_module_header(docstring):
    return ['"""' + docstring[0]] + docstring[1:] + ["", GENERATED_COMMANDS, '"""', "", "from __future__ import annotations", ""]


def write_cmd(model):
    types = {item["name"]: item for item in model["types"]}
    struct_types = [item for item in model["types"] if item["document"] == "commands.md" and item["name"] not in ("order", "tactical_order")]
    lines = commands_module_header([
        "The command constructors: one per player command and one per type a",
        "command carries.",
        "",
        "Each builds the map with every field, what is not given at its documented",
        "default, each argument converted and checked under the path",
        "\"constructor.field\". Ids may be given as ids or as the view's records.",
        "COMMAND_KINDS lists the commands in the engine's order (a command's",
        "position is its index), TYPES the type constructors. The order and",
        "tactical order constructors are the modules `order` and `tactical`.",
    ])
    lines += [
        "from vastrel import _values as _v",
        "from vastrel import enums as _e",
        "from vastrel import order, tactical",
        "",
    ]

    def struct_defaults(item):
        return f"_type_{item['name']}()"

    for item in model["commands"]:
        lines.append("")
        lines += constructor(item["name"], item, item["fields"], item["fields"], types, struct_defaults, kind=item["name"])
        lines.append("")
    for item in struct_types:
        lines.append("")
        lines += constructor(item["name"], item, item["fields"], item["fields"], types, struct_defaults)
        lines.append("")
        # The commands reach the type constructors under these names, which
        # no argument of theirs can hide.
        lines.append(f"_type_{item['name']} = {item['name']}")
        lines.append("")
    lines.append("")
    ordered = sorted(model["commands"], key=lambda item: item["index"])
    lines.append("COMMAND_KINDS = (")
    lines += [f"    {json.dumps(item['name'])}," for item in ordered]
    lines.append(")")
    lines.append('"""The command names in the engine\'s order: a command\'s position is its index."""')
    lines.append("")
    lines.append("TYPES = (")
    lines += [f"    {json.dumps(item['name'])}," for item in struct_types]
    lines.append(")")
    lines.append('"""The names of the type constructors."""')
    lines.append("")
    lines.append("from vastrel._cmd_extra import build, centre, give, only, without  # noqa: E402")
    return "\n".join(lines) + "\n"


def write_orders(model, group, shape, docstring, keyword_only=()):
    types = {item["name"]: item for item in model["types"]}
    all_fields = types[shape]["fields"]
    lines = commands_module_header(docstring)
    lines += [
        "from vastrel import _values as _v",
        "from vastrel import enums as _e",
        "",
    ]

    def struct_defaults(item):
        return default_map(item, types)

    items = sorted(model[group], key=lambda item: item["index"])
    for item in items:
        lines.append("")
        lines += constructor(item["name"], item, item["fields"], all_fields, types, struct_defaults,
                             kind=item["name"], keyword_only=keyword_only)
        lines.append("")
    lines.append("")
    enum = "ORDER_KIND" if group == "orders" else "TACTICAL_ORDER_KIND"
    lines.append(f"KINDS = _e.{enum}")
    lines.append('"""The kinds, in the engine\'s order."""')
    return "\n".join(lines) + "\n"


def write_order(model):
    return write_orders(model, "orders", "order", [
        "The order constructors: one per order kind, for the order lists of",
        "set_orders and order_tagged.",
        "",
        "Every order map carries the same ten fields; a constructor takes the",
        "fields its kind uses and fills the others with their defaults. KINDS is",
        "ORDER_KIND of vastrel.enums.",
    ])


def write_tactical(model):
    return write_orders(model, "tacticals", "tactical_order", [
        "The tactical order constructors: one per kind, the answer to a round of",
        "a tactical battle.",
        "",
        "Every tactical order map carries the same fifteen fields; a constructor",
        "takes the fields its kind uses and the keyword-only `empire`, the side",
        "giving it (the computer player's order list fills it in when it is",
        "None). KINDS is TACTICAL_ORDER_KIND of vastrel.enums.",
    ], keyword_only=("empire",))


WRITERS = {
    "python/vastrel/enums.py": write_enums,
    "python/vastrel/_records.py": write_records,
    "python/vastrel/cmd.py": write_cmd,
    "python/vastrel/order.py": write_order,
    "python/vastrel/tactical.py": write_tactical,
}


def modules(model):
    return {path: writer(model) for path, writer in WRITERS.items()}


def plain_model(model):
    """The model without the document positions, for --model."""
    def strip(value):
        if isinstance(value, dict):
            return {key: strip(inner) for key, inner in value.items() if key != "where"}
        if isinstance(value, list):
            return [strip(inner) for inner in value]
        return value

    return strip(model)


def main(argv=None):
    parser = argparse.ArgumentParser(description="Writes the generated modules of the vastrel package.")
    parser.add_argument("--check", action="store_true", help="write nothing; exit 1 naming each stale module")
    parser.add_argument("--model", metavar="FILE", help="write the checked model as JSON to FILE and nothing else")
    parser.add_argument("--docs", metavar="FOLDER", default=str(ROOT / "docs" / "sdk"),
                        help="read the documents from FOLDER (default docs/sdk)")
    arguments = parser.parse_args(argv)
    try:
        model = build_model(Path(arguments.docs))
    except (DocumentError, OSError) as error:
        print(f"gen_sdk_python: {error}", file=sys.stderr)
        return 2
    if arguments.model:
        text = json.dumps(plain_model(model), indent=1, sort_keys=True) + "\n"
        Path(arguments.model).write_text(text, encoding="utf-8")
        return 0
    made = modules(model)
    if arguments.check:
        stale = []
        for path, text in made.items():
            target = ROOT / path
            current = target.read_bytes() if target.exists() else None
            if current != text.encode("utf-8"):
                stale.append(path)
        for path in stale:
            print(f"stale: {path} (run tools/gen_sdk_python.py)", file=sys.stderr)
        return 1 if stale else 0
    for path, text in made.items():
        target = ROOT / path
        if not target.exists() or target.read_bytes() != text.encode("utf-8"):
            target.write_bytes(text.encode("utf-8"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
