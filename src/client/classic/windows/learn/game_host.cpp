#include "client/classic/windows/learn/learn_windows.h"

#include "client/classic/kit/ui_context.h"
#include "learn/links.h"

#include <optional>

namespace vastrel::client::classic {

LearnHost gameHost(UiContext& ui) {
    LearnHost host;
    host.content = ui.learningContent;
    host.inGame = true;
    host.lessonLocked = ui.lessonLocked;
    host.openManual = [&ui](std::string const& target) {
        ScreenArgs args;
        args.text = target;
        ui.openScreen(ScreenId::Manual, std::move(args));
    };
    host.openLink = [&ui](learn::Link const& link) {
        // A page's links come from anyone's folder: only a window that
        // opens on its own, or a Help tab there is.
        if (!learn::mayFollow(link)) return;
        if (link.kind == learn::LinkKind::Help) {
            ScreenArgs args;
            args.text = link.target;
            ui.openScreen(ScreenId::Help, std::move(args));
            return;
        }
        if (link.kind != learn::LinkKind::Window) return;
        std::optional<ScreenId> const id = screenIdFromSlug(link.target);
        if (id) ui.openScreen(*id, ScreenArgs{});
    };
    return host;
}

}  // namespace vastrel::client::classic
