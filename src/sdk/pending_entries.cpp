// The entries whose records' codecs are still to come: turn submissions
// and tactical orders. Each refuses plainly until then.
#include "sdk/command_codec.h"

namespace vastrel::sdk {
namespace {

template <typename T>
Decoded<T> notYet(std::string_view what) {
    return Decoded<T>::failure(CodecError{"", std::string(what) + " are not available yet"});
}

}  // namespace

Value empireOrdersToValue(game::EmpireOrders const&) { return Value(); }
Decoded<game::EmpireOrders> empireOrdersFromValue(Value const&) {
    return notYet<game::EmpireOrders>("turn submissions");
}

Value tacticalOrderToValue(game::combat::TacticalOrder const&) { return Value(); }
Decoded<game::combat::TacticalOrder> tacticalOrderFromValue(Value const&) {
    return notYet<game::combat::TacticalOrder>("tactical orders");
}

}  // namespace vastrel::sdk
