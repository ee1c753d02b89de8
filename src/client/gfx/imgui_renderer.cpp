/*
 * Turns Dear ImGui's draw data into one DrawList for the device, leaving out triangles that a
 * later window hides. A render carries out the texture requests first, then gather fills the
 * vertex, index and command arrays, and the device draws from them. The same arrays serve the
 * comparison with the kept frame: sameAsKept gathers again and compares bytes, and keepDrawn
 * copies whatever the last gather left. So keepDrawn belongs right after the render whose picture
 * is to be kept, before another render or comparison refills the arrays.
 */
#include "client/gfx/imgui_renderer.h"

#include "client/gfx/imgui_cover.h"
#include "client/gfx/transform.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vastrel::gfx {
namespace {

constexpr char kBackendName[] = "vastrel-rhi";
constexpr ImGuiBackendFlags kBackendFlags =
    ImGuiBackendFlags_RendererHasVtxOffset | ImGuiBackendFlags_RendererHasTextures;

static_assert(sizeof(ImDrawIdx) == sizeof(std::uint32_t), "the device draws 32-bit indices only");

// A clip edge in whole pixels. Edges far beyond any frame are held where
// the conversion stays defined; the device cuts every clip to the frame.
std::int64_t edge(float value) {
    // A power of two that a float holds exactly and that fits 32 bits. Infinite edges are held
    // here too; an edge that is not a number has already failed gather's test for an empty clip.
    constexpr float kFar = 1 << 30;
    return static_cast<std::int64_t>(std::clamp(value, -kFar, kFar));
}

// Tells Dear ImGui that the texture is gone. Call it after the device has destroyed the texture,
// since the handle is lost here.
void forget(ImTextureData& texture) {
    texture.SetTexID(ImTextureID_Invalid);
    texture.SetStatus(ImTextureStatus_Destroyed);
}

}  // namespace

ImGuiRenderer::~ImGuiRenderer() {
    // shutdown reaches the textures and flags through the current context, so it cannot run once
    // that is gone.
    if (device_ != nullptr && ImGui::GetCurrentContext() != nullptr) shutdown();
}

void ImGuiRenderer::init(Device& device) {
    device_ = &device;
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    ImGuiIO& io = ImGui::GetIO();
    io.BackendRendererName = kBackendName;
    io.BackendFlags |= kBackendFlags;
}

// Returns either a pointer into the texture's own pixels, with the pitch of its full rows, or one
// into scratch_, with tight rows, which holds until the next call. An alpha-only rectangle of 10
// by 4 takes 160 bytes there with a pitch of 40.
std::uint8_t const* ImGuiRenderer::rgbaPixels(ImTextureData& texture, int x, int y, int width, int height,
                                              std::int32_t& pitch) {
    if (texture.Format == ImTextureFormat_RGBA32) {
        pitch = texture.GetPitch();
        return static_cast<std::uint8_t const*>(texture.GetPixelsAt(x, y));
    }
    // Alpha only (an atlas asked for in that format): white of that alpha,
    // as the device's textures are RGBA.
    scratch_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    std::uint8_t* out = scratch_.data();
    for (int row = 0; row < height; ++row) {
        auto const* in = static_cast<std::uint8_t const*>(texture.GetPixelsAt(x, y + row));
        for (int column = 0; column < width; ++column) {
            *out++ = 255;
            *out++ = 255;
            *out++ = 255;
            *out++ = in[column];
        }
    }
    pitch = width * 4;
    return scratch_.data();
}

void ImGuiRenderer::updateTexture(ImTextureData& texture) {
    switch (texture.Status) {
    case ImTextureStatus_WantCreate: {
        TextureDesc const desc{texture.Width, texture.Height, TextureFilter::Linear, "imgui"};
        std::int32_t pitch = 0;
        // The pitch is not passed on: the rectangle is the whole texture, so in both formats the
        // rows follow each other without a gap.
        TextureHandle const handle =
            device_->createTexture(desc, rgbaPixels(texture, 0, 0, texture.Width, texture.Height, pitch));
        // From here on the draw commands' GetTexID gives the device's handle, which gather copies
        // into its own commands.
        texture.SetTexID(static_cast<ImTextureID>(handle));
        texture.SetStatus(ImTextureStatus_OK);
        break;
    }
    case ImTextureStatus_WantUpdates: {
        // One rectangle round every queued update: a single upload, whatever
        // the number of glyphs added.
        ImTextureRect const& rect = texture.UpdateRect;
        if (rect.w > 0 && rect.h > 0) {
            std::int32_t pitch = 0;
            std::uint8_t const* const pixels = rgbaPixels(texture, rect.x, rect.y, rect.w, rect.h, pitch);
            device_->updateTexture(static_cast<TextureHandle>(texture.GetTexID()), rect.x, rect.y, rect.w, rect.h,
                                   pixels, pitch);
        }
        // Set for an empty rectangle as well, or the request would come back with every render.
        texture.SetStatus(ImTextureStatus_OK);
        break;
    }
    case ImTextureStatus_WantDestroy:
        // While the texture was in use this frame the status stays as it is, and a later render
        // tries again.
        if (texture.UnusedFrames > 0) {
            device_->destroyTexture(static_cast<TextureHandle>(texture.GetTexID()));
            forget(texture);
        }
        break;
    default:
        break;
    }
}

namespace {

// Without a chosen list, AllBut takes every list and Only takes none.
[[nodiscard]] bool listDrawn(ImDrawList const* list, DrawnLists drawn, ImDrawList const* chosen) {
    return !((drawn == DrawnLists::AllBut && list == chosen) || (drawn == DrawnLists::Only && list != chosen));
}

// Rectangles that merely touch do not overlap: 0 to 10 and 10 to 20 share no inside.
[[nodiscard]] bool overlap(CoverRect const& a, CoverRect const& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

// Fills covers_ in drawing order, which gather's single walk relies on. A list left out of this
// call gives no cover, as it will not be painted over the others here.
void ImGuiRenderer::findCovers(ImDrawData const& drawData, DrawnLists drawn, ImDrawList const* chosen) {
    covers_.clear();
    ImGuiIO const& io = ImGui::GetIO();
    if (io.Fonts == nullptr) return;
    auto const atlas = static_cast<std::uint64_t>(io.Fonts->TexRef.GetTexID());
    ImVec2 const white = io.Fonts->TexUvWhitePixel;
    int position = 0;
    for (ImDrawList const* list : drawData.CmdLists) {
        if (listDrawn(list, drawn, chosen)) {
            if (std::optional<CoverRect> const cover = opaqueCover(*list, atlas, white.x, white.y))
                covers_.push_back(ListCover{position, *cover});
        }
        // Skipped lists are counted too, so that positions agree with those in gather.
        ++position;
    }
}

// A cover hides only what was drawn before it, so the list's own cover and those of earlier lists
// are passed over.
void ImGuiRenderer::coversOver(int list, CoverRect const* own) {
    over_.clear();
    for (ListCover const& cover : covers_) {
        if (cover.list <= list) continue;
        // A list that is a window's is held only against the covers that
        // reach into its window; others against every later one.
        if (own == nullptr || overlap(*own, cover.rect)) over_.push_back(cover.rect);
    }
}

bool ImGuiRenderer::gather(ImDrawData const& drawData, DrawnLists drawn, ImDrawList const* chosen, bool callbacks) {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    findCovers(drawData, drawn, chosen);
    ImVec2 const origin = drawData.DisplayPos;
    ImVec2 const scale = drawData.FramebufferScale;
    std::size_t nextCover = 0;
    int position = -1;
    for (ImDrawList const* list : drawData.CmdLists) {
        ++position;
        if (!listDrawn(list, drawn, chosen)) continue;
        // Covers and lists both come in rising position, so one index moving forward finds the
        // list's own cover, if it has one.
        CoverRect const* own = nullptr;
        while (nextCover < covers_.size() && covers_[nextCover].list < position) ++nextCover;
        if (nextCover < covers_.size() && covers_[nextCover].list == position) own = &covers_[nextCover].rect;
        coversOver(position, own);
        auto const vertexBase = static_cast<std::int32_t>(vertices_.size());
        auto const indexBase = static_cast<std::uint32_t>(indices_.size());
        // A list nothing covers goes as it is; a covered one command by
        // command, without its hidden triangles.
        bool const whole = over_.empty();
        if (whole) indices_.insert(indices_.end(), list->IdxBuffer.begin(), list->IdxBuffer.end());
        // All vertices are copied, even those of hidden triangles, so the list's indices stay
        // right without renumbering. The pointer is taken after the resize, which may move the
        // array.
        vertices_.resize(vertices_.size() + static_cast<std::size_t>(list->VtxBuffer.Size));
        Vertex* out = vertices_.data() + vertexBase;
        for (ImDrawVert const& in : list->VtxBuffer) {
            *out = Vertex{in.pos.x, in.pos.y, in.uv.x, in.uv.y, {}, 0, 0};
            // Dear ImGui packs R, G, B, A in memory order, as the vertex does.
            std::memcpy(out->colour.data(), &in.col, sizeof out->colour);
            ++out;
        }
        for (ImDrawCmd const& command : list->CmdBuffer) {
            if (command.UserCallback != nullptr) {
                // What a callback draws cannot be compared.
                if (!callbacks) return false;
                // Every command sets all the state it needs, so there is
                // nothing to reset.
                if (command.UserCallback != ImDrawCallback_ResetRenderState) command.UserCallback(list, &command);
                continue;
            }
            float const minX = (command.ClipRect.x - origin.x) * scale.x;
            float const minY = (command.ClipRect.y - origin.y) * scale.y;
            float const maxX = (command.ClipRect.z - origin.x) * scale.x;
            float const maxY = (command.ClipRect.w - origin.y) * scale.y;
            if (!(maxX > minX) || !(maxY > minY)) continue;
            DrawCommand out;
            out.texture = static_cast<TextureHandle>(command.GetTexID());
            // The indices still count from the command's own first vertex: with 1200 vertices
            // gathered before this list and a VtxOffset of 300, the device adds 1500.
            out.vertexOffset = vertexBase + static_cast<std::int32_t>(command.VtxOffset);
            if (whole) {
                out.firstIndex = indexBase + command.IdxOffset;
                out.indexCount = command.ElemCount;
            } else {
                // The kept triangles are packed at the end of indices_, so the command's own
                // IdxOffset no longer applies.
                out.firstIndex = static_cast<std::uint32_t>(indices_.size());
                keepUncovered(*list, command);
                out.indexCount = static_cast<std::uint32_t>(indices_.size()) - out.firstIndex;
                if (out.indexCount == 0) continue;
            }
            // Rounded outwards so that partly clipped pixels stay: 10.4 to 20.2 becomes 10 with a
            // width of 11.
            std::int64_t const left = edge(std::floor(minX));
            std::int64_t const top = edge(std::floor(minY));
            out.clipX = static_cast<std::int32_t>(left);
            out.clipY = static_cast<std::int32_t>(top);
            // Subtracted in 64 bits because edges held at both limits lie 2^31 apart, too much for
            // a signed 32-bit number but not for the unsigned width.
            out.clipWidth = static_cast<std::uint32_t>(edge(std::ceil(maxX)) - left);
            out.clipHeight = static_cast<std::uint32_t>(edge(std::ceil(maxY)) - top);
            commands_.push_back(out);
        }
    }
    return true;
}

// Tests each triangle's bounding box against one cover at a time, in display coordinates, before
// any framebuffer scale. A triangle hidden only by two covers together is kept, which costs some
// drawing but never changes the picture.
void ImGuiRenderer::keepUncovered(ImDrawList const& list, ImDrawCmd const& command) {
    ImDrawIdx const* const begin = list.IdxBuffer.Data + command.IdxOffset;
    ImDrawIdx const* const end = begin + command.ElemCount;
    ImDrawVert const* const base = list.VtxBuffer.Data + command.VtxOffset;
    for (ImDrawIdx const* at = begin; at + 2 < end; at += 3) {
        ImVec2 const a = base[at[0]].pos;
        ImVec2 const b = base[at[1]].pos;
        ImVec2 const c = base[at[2]].pos;
        float const left = std::min({a.x, b.x, c.x});
        float const top = std::min({a.y, b.y, c.y});
        float const right = std::max({a.x, b.x, c.x});
        float const bottom = std::max({a.y, b.y, c.y});
        bool const hidden = std::any_of(over_.begin(), over_.end(), [&](CoverRect const& cover) {
            return covers(cover, left, top, right, bottom);
        });
        if (!hidden) indices_.insert(indices_.end(), at, at + 3);
    }
}

namespace {

[[nodiscard]] bool drawable(ImDrawData const* drawData) {
    return drawData != nullptr && drawData->DisplaySize.x > 0 && drawData->DisplaySize.y > 0;
}

[[nodiscard]] std::array<float, 16> transformOf(ImDrawData const& drawData) {
    return orthographicTransform(drawData.DisplayPos.x, drawData.DisplayPos.y, drawData.DisplaySize.x,
                                 drawData.DisplaySize.y);
}

template <class T>
[[nodiscard]] bool sameBytes(std::vector<T> const& a, std::vector<T> const& b) {
    // The sizes are compared first so that memcmp stays inside both arrays, and empty vectors skip
    // it because their data pointer may be null. Comparing bytes tells 0 from -0, which at worst
    // reports a difference that cannot be seen.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

}  // namespace

void ImGuiRenderer::render(ImDrawData const* drawData, DrawnLists drawn, ImDrawList const* chosen) {
    if (device_ == nullptr || !drawable(drawData)) return;
    if (drawData->Textures != nullptr) {
        // This comes before gather, which reads the handles that new textures get here.
        for (ImTextureData* texture : *drawData->Textures) {
            if (texture->Status != ImTextureStatus_OK) updateTexture(*texture);
        }
    }
    (void)gather(*drawData, drawn, chosen, true);
    DrawList frame;
    frame.transform = transformOf(*drawData);
    // The list only refers to the member arrays, so they must stay untouched until draw returns.
    frame.vertices = vertices_;
    frame.indices = indices_;
    frame.commands = commands_;
    device_->draw(frame);
}

// Overwrites the gathered arrays but leaves the kept ones alone. The cheap tests come first, and
// any doubt answers false.
bool ImGuiRenderer::sameAsKept(ImDrawData const* drawData, ImDrawList const* chosen) {
    if (!keptValid_ || device_ == nullptr || !drawable(drawData)) return false;
    if (drawData->Textures != nullptr) {
        for (ImTextureData const* texture : *drawData->Textures) {
            // A waiting update can change a texture's pixels while its handle, and so every
            // gathered command, stays the same.
            if (texture->Status != ImTextureStatus_OK) return false;
        }
    }
    // Vertices are gathered in display units, so a moved or resized display may show in the
    // transform alone.
    if (transformOf(*drawData) != keptTransform_) return false;
    if (!gather(*drawData, DrawnLists::AllBut, chosen, false)) return false;
    return sameBytes(vertices_, keptVertices_) && sameBytes(indices_, keptIndices_) &&
           sameBytes(commands_, keptCommands_);
}

void ImGuiRenderer::keepDrawn(ImDrawData const* drawData) {
    if (!drawable(drawData)) {
        // render gathered nothing for such draw data, so the arrays still hold something older.
        keptValid_ = false;
        return;
    }
    keptTransform_ = transformOf(*drawData);
    keptVertices_.assign(vertices_.begin(), vertices_.end());
    keptIndices_.assign(indices_.begin(), indices_.end());
    keptCommands_.assign(commands_.begin(), commands_.end());
    keptValid_ = true;
}

// Needs the Dear ImGui context, and the device if one is bound, to be still alive. A second call
// finds no device and destroys no texture again.
void ImGuiRenderer::shutdown() {
    if (device_ != nullptr) {
        for (ImTextureData* texture : ImGui::GetPlatformIO().Textures) {
            // Textures another context still uses stay.
            if (texture->RefCount == 1 && texture->GetTexID() != ImTextureID_Invalid) {
                device_->destroyTexture(static_cast<TextureHandle>(texture->GetTexID()));
                forget(*texture);
            }
        }
    }
    ImGuiIO& io = ImGui::GetIO();
    io.BackendRendererName = nullptr;
    io.BackendFlags &= ~kBackendFlags;
    // Swapping with an empty vector gives the memory back, where clear would hold on to it.
    std::vector<Vertex>().swap(vertices_);
    std::vector<std::uint32_t>().swap(indices_);
    std::vector<DrawCommand>().swap(commands_);
    std::vector<std::uint8_t>().swap(scratch_);
    std::vector<Vertex>().swap(keptVertices_);
    std::vector<std::uint32_t>().swap(keptIndices_);
    std::vector<DrawCommand>().swap(keptCommands_);
    keptValid_ = false;
    device_ = nullptr;
}

}  // namespace vastrel::gfx
