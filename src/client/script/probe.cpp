/*
 * By default, answers item and tag queries from recordedItems and recordedTags, holding nothing
 * itself.
 */
#include "client/script/probe.h"

namespace vastrel::client::script {

std::vector<UiItem> const& Probe::items() const { return recordedItems(); }

std::vector<UiItem> const& Probe::tags() const { return recordedTags(); }

}  // namespace vastrel::client::script
