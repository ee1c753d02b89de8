// The panel a joined player sees in the game once the host refused to take
// the player back: the host's reason and, for a host that now shows another
// key than the one this computer trusts, the two fingerprints, the advice
// and the two-step trust that connects again.

#include "client/classic/main_window/net_status.h"

#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/session/client_transport.h"
#include "client/script/ui_items.h"
#include "core/format.h"
#include "net/host_key.h"

#include <imgui.h>

#include <cfloat>

#include <string>
#include <string_view>

namespace vastrel::client::classic {
namespace {

constexpr ImVec4 kKeyColour{1.0f, 0.85f, 0.45f, 1.0f};

// Wrapped to the panel and recorded under its text for the input scripts.
void panelLine(std::string_view text, ImVec4 const* colour = nullptr) {
    if (colour != nullptr) ImGui::PushStyleColor(ImGuiCol_Text, *colour);
    ImGui::TextWrapped("%.*s", static_cast<int>(text.size()), text.data());
    if (colour != nullptr) ImGui::PopStyleColor();
    script::recordLastItem(text);
}

void keyChange(ClientTransport& transport, HostRefusal const& refusal, StatusBarsState& bars, float s) {
    net::JoinSettings const& joined = transport.clientSession().settings();
    std::string const shown = net::keyFingerprint(refusal.shownKey);
    panelLine(core::format("This computer trusts the key {} for this host, but it now shows {}.",
                           net::keyFingerprint(refusal.trustedKey), shown),
              &kKeyColour);
    panelLine("Trust the new key only if the host says it made one (a new computer, or a deleted key file), and the "
              "fingerprint the host sees is the new one. Otherwise someone may be in between.");
    if (!bars.trustAsked) {
        if (ImGui::Button("Trust the New Key...", ImVec2(220 * s, 28 * s))) bars.trustAsked = true;
        return;
    }
    panelLine(core::format("Really trust {} for {}:{}?", shown, joined.hostAddress, joined.port), &kKeyColour);
    if (ImGui::Button("Yes, and Connect", ImVec2(200 * s, 28 * s))) {
        bars.trustAsked = false;
        if (std::optional<std::string> failed = transport.trustShownKey()) bars.refusalError = std::move(*failed);
    }
    ImGui::SameLine();
    if (ImGui::Button("Cancel##trust", ImVec2(120 * s, 28 * s))) bars.trustAsked = false;
}

}  // namespace

void drawHostRefusal(UiContext& ui, StatusBarsState& bars) {
    if (ui.session == nullptr) return;
    auto* const transport = dynamic_cast<ClientTransport*>(ui.session->transport.get());
    if (transport == nullptr || !transport->refusal()) {
        bars.trustAsked = false;
        bars.refusalError.clear();
        return;
    }
    HostRefusal const refusal = *transport->refusal();
    Painter const painter = ui.painter();
    float const s = ui.uiScale();
    bool const font = ui.fonts != nullptr && ui.fonts->body != nullptr;
    if (font) pushClassicFont(painter, ui.fonts->body, 13);
    ImGui::SetNextWindowPos(painter.toScreen(160, 150), ImGuiCond_Appearing);
    // As wide as the status bar; as high as its lines, which the trust's
    // second step makes more.
    ImGui::SetNextWindowSizeConstraints(ImVec2(480 * s, 0), ImVec2(480 * s, FLT_MAX));
    if (ImGui::Begin("Refused by the Host###hostrefusal", nullptr,
                     ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings |
                         ImGuiWindowFlags_AlwaysAutoResize)) {
        panelLine(refusal.reason);
        ImGui::Spacing();
        if (refusal.keyChanged) {
            keyChange(*transport, refusal, bars, s);
        } else {
            panelLine("The game stays as it was here: save it from the game menu, or leave it.");
        }
        if (!bars.refusalError.empty()) panelLine(bars.refusalError, &kKeyColour);
    }
    ImGui::End();
    if (font) ImGui::PopFont();
}

}  // namespace vastrel::client::classic
