#pragma once
// The Set Construction Queue window's two pickers over its queue: the
// waypoint new ships move to, and the Select Queue Type dialog with its
// three groups of types, the preview of what a type adds and its buttons.
// Each is a record the window keeps and draws every frame; every change
// goes out as a command through the window's status text or the session.
// The name Add Type and Keep on Computer ask for is the window's prompt:
// the dialog says which it wants and takes the name back in nameGiven.

#include "client/classic/windows/parts/queue_texts.h"
#include "client/classic/windows/parts/queue_types.h"
#include "game/model/construction_queue.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {

class UiContext;
struct StatusText;

inline constexpr char const* kWaypointPickerTitle = "Select Waypoint###queuewaypoint";
inline constexpr char const* kQueueTypesTitle = "Select Queue Type###queuetypes";

struct WaypointPicker {
    bool openRequest = false;

    // Choosing a set waypoint gives the queue's switches with that Move To;
    // when taken the status says so. The popup closes either way.
    void draw(UiContext& ui, QueueRef const& ref, game::ConstructionQueue const& queue, StatusText& status);
};

enum class QueueTypeAsk : std::uint8_t { Nothing, AddTypeName, KeepOnComputerName };

struct QueueTypeDialog {
    bool openRequest = false;
    bool computerTypesLoaded = false;
    std::int32_t selectedType = -1;
    std::vector<QueueTypeSpec> computerTypes;
    // Each item Fill Queue could not add, a sentence for a Warning box.
    std::vector<std::string> warnings;

    // Reads the kept types the first time; a missing file is no group.
    void open();
    // Every frame, open or not: the name the player should be asked for.
    QueueTypeAsk draw(UiContext& ui, QueueRef const& ref, game::ConstructionQueue const& queue, StatusText& status);
    // The name the window's prompt gave for what draw asked.
    void nameGiven(UiContext& ui, QueueTypeAsk asked, std::string_view name, game::ConstructionQueue const& queue,
                   StatusText& status);
};

}  // namespace vastrel::client::classic
