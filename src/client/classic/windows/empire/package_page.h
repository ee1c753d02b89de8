#pragma once
// The Communicate window's package lists and its package editor page: what
// the window keeps between frames for them, the lists of a package (the
// outgoing message's, which a click takes items off, or a received one's),
// and the page on which the outgoing message's offer and request are filled
// tab by tab. Only the window's outgoing message changes. Main thread.

#include "client/classic/windows/empire/message_drafting.h"
#include "client/classic/windows/empire/message_texts.h"
#include "client/classic/windows/empire/package_entries.h"

#include <vector>

namespace vastrel::client::classic {

class Dialog;
class UiContext;

struct PackageEditor {
    PackageCategory category = PackageCategory::Resources;
    bool times10 = false;
    bool times100 = false;
    // Caches of the outgoing message's offer and request.
    std::vector<PackageEntry> groupedOffer;
    std::vector<PackageEntry> groupedRequest;
};

// A received message's package under its heading, grouped, read-only.
void receivedPackageList(UiContext& ui, char const* heading, std::vector<game::PackageItem> const& items);
// One side of the outgoing message under its heading; clicking a line takes
// 1 off it (the click amount on the editor's Resources tab).
void outgoingPackageList(UiContext& ui, char const* heading, MessageDraft& draft, PackageEditor& editor,
                         bool giving);

void drawPackagePage(UiContext& ui, DraftScene const& scene, MessageDraft& draft, PackageEditor& editor);
// The tabs, "Clear Package" and "Done" in the window's button column.
void packagePageButtons(Dialog& dialog, DraftScene const& scene, MessageDraft& draft, PackageEditor& editor);

}  // namespace vastrel::client::classic
