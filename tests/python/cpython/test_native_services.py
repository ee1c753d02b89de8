"""Outside the engine the native module does not exist: the game's backend
says so the first time it is used, and not before."""

from vastrel import ai, builtin, services


def test_native_services_raise_the_import_error_of_the_native_module():
    backend = services.NativeServices()
    for attempt in range(2):
        try:
            backend.call("rules", {})
        except ImportError as e:
            assert e.name == "_vastrel", e.name
        else:
            raise AssertionError("the native module was found")


def test_an_unknown_service_is_refused_before_any_import():
    try:
        services.NativeServices().call("rule", {})
    except services.ServiceError as e:
        assert (e.type, str(e)) == ("ValueError", "no service 'rule'")
    else:
        raise AssertionError("no refusal")
    assert ai.Player and builtin.orders
