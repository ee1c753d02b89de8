// The Dear ImGui renderer backend on a device that records: texture requests
// carried out in order and only when due, clip rectangles in framebuffer
// pixels, one draw a frame for all lists or for a part of them with the
// first part compared against the one kept, triangles a window in front
// hides left out, and a shutdown that hands the textures back.
#include "client/gfx/imgui_renderer.h"

#include "recording_device.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace vastrel::gfx::test {
namespace {

// Each test gets a fresh Dear ImGui context and a renderer bound to a device that records calls,
// so what ImGui asked for can be compared with what reached the device.
class ImGuiRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        context_ = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        // A null name keeps ImGui from reading or writing a settings file, so window positions
        // left by one run cannot change the next.
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(640, 480);
        io.DeltaTime = 1.0f / 60;
        renderer.init(device);
    }
    void TearDown() override {
        // The renderer shuts down while the context still exists, because shutting down clears
        // fields in ImGui's IO and in its textures. Tests that have already called shutdown reach
        // it here a second time.
        renderer.shutdown();
        ImGui::DestroyContext(context_);
    }

    // One frame of a window with some text.
    ImDrawData* frame(float textSize = 0) {
        ImGui::NewFrame();
        ImGui::Begin("window");
        ImGui::Text("Vastrel");
        if (textSize > 0) {
            // A null font keeps the current one and changes only the size. Glyphs of a new size
            // have to be put into the atlas, so a positive `textSize` makes ImGui ask for a
            // texture update.
            ImGui::PushFont(nullptr, textSize);
            ImGui::Text("Quartz glyphs");
            ImGui::PopFont();
        }
        ImGui::End();
        ImGui::Render();
        // The draw data belongs to ImGui and is valid only until the next NewFrame, so render or
        // read it before calling `frame` again.
        return ImGui::GetDrawData();
    }

    // Declared before the renderer, so it is destroyed after it: the renderer's destructor still
    // hands textures back to this device.
    RecordingDevice device;
    ImGuiRenderer renderer;

private:
    ImGuiContext* context_ = nullptr;
};

// A list of hand-made commands over a few vertices and indices.
struct HandMadeList {
    // The shared data comes from the current context, so a list can only be made while the
    // fixture's context exists. The command buffer starts empty, so the first `add` becomes
    // CmdBuffer[0].
    explicit HandMadeList(int vertices = 4, int indices = 6) : list(ImGui::GetDrawListSharedData()) {
        for (int i = 0; i < vertices; ++i) {
            ImDrawVert vertex{};
            // Vertex i sits at (i, 10 * i), so a position found in the device's arrays tells which
            // vertex it was: (1, 10) is vertex 1.
            vertex.pos = ImVec2(static_cast<float>(i), static_cast<float>(10 * i));
            vertex.uv = ImVec2(0.5f, 0.25f);
            vertex.col = IM_COL32(10, 20, 30, 40);
            list.VtxBuffer.push_back(vertex);
        }
        // Indices count up and wrap at the vertex count: 6 indices over 4 vertices are 0, 1, 2, 3,
        // 0, 1.
        for (int i = 0; i < indices; ++i) list.IdxBuffer.push_back(static_cast<ImDrawIdx>(i % vertices));
    }
    // The reference returned points into CmdBuffer and lets a caller set further fields such as
    // the callback. It is good only until the next `add`, which may move the buffer.
    ImDrawCmd& add(ImVec4 clip, ImTextureID texture, unsigned indexOffset, unsigned count, unsigned vertexOffset = 0) {
        ImDrawCmd command;
        command.ClipRect = clip;
        // The reference is made from a bare id with no ImTextureData behind it, so tests can use
        // small numbers and look for the same numbers in the recorded commands.
        command.TexRef = ImTextureRef(texture);
        command.IdxOffset = indexOffset;
        command.ElemCount = count;
        command.VtxOffset = vertexOffset;
        list.CmdBuffer.push_back(command);
        return list.CmdBuffer.back();
    }
    ImDrawList list;
};

// Fills in by hand what ImGui::Render would. The result points at the lists and the texture
// vector, so both must outlive it. The totals are summed here and do not follow buffers that
// change size later. Null `textures` means the frame carries no texture requests.
ImDrawData drawDataOf(std::vector<ImDrawList*> const& lists, ImVec2 position, ImVec2 size, ImVec2 scale = {1, 1},
                      ImVector<ImTextureData*>* textures = nullptr) {
    ImDrawData data;
    data.Valid = true;
    for (ImDrawList* list : lists) {
        data.CmdLists.push_back(list);
        data.TotalVtxCount += list->VtxBuffer.Size;
        data.TotalIdxCount += list->IdxBuffer.Size;
    }
    data.CmdListsCount = data.CmdLists.Size;
    data.DisplayPos = position;
    data.DisplaySize = size;
    data.FramebufferScale = scale;
    data.Textures = textures;
    return data;
}

TEST_F(ImGuiRendererTest, InitAnnouncesTheBackendAndShutdownTakesItBack) {
    ImGuiIO const& io = ImGui::GetIO();
    EXPECT_STREQ(io.BackendRendererName, "vastrel-rhi");
    EXPECT_TRUE(io.BackendFlags & ImGuiBackendFlags_RendererHasVtxOffset);
    EXPECT_TRUE(io.BackendFlags & ImGuiBackendFlags_RendererHasTextures);

    // Rendering once creates the atlas, so the shutdown below has a texture to hand back.
    renderer.render(frame());
    ASSERT_EQ(device.created.size(), 1u);
    renderer.shutdown();
    EXPECT_EQ(io.BackendRendererName, nullptr);
    EXPECT_FALSE(io.BackendFlags & ImGuiBackendFlags_RendererHasVtxOffset);
    EXPECT_FALSE(io.BackendFlags & ImGuiBackendFlags_RendererHasTextures);
    EXPECT_EQ(device.destroyed, std::vector<TextureHandle>{device.created[0].handle});
    // ImGui keeps its texture objects after the backend has gone, so each must stop naming a
    // handle that the device has dropped.
    for (ImTextureData const* texture : ImGui::GetPlatformIO().Textures) {
        EXPECT_EQ(texture->GetTexID(), ImTextureID_Invalid);
        EXPECT_EQ(texture->Status, ImTextureStatus_Destroyed);
    }
}

TEST_F(ImGuiRendererTest, AFrameMakesTheAtlasAndDrawsEveryListInOneDraw) {
    renderer.render(frame());
    ASSERT_EQ(device.created.size(), 1u);
    CreatedTexture const& atlas = device.created[0];
    EXPECT_EQ(atlas.desc.filter, TextureFilter::Linear);
    EXPECT_EQ(atlas.desc.label, "imgui");
    ImTextureData const* const texture = ImGui::GetIO().Fonts->TexData;
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(atlas.desc.width, texture->Width);
    EXPECT_EQ(atlas.desc.height, texture->Height);
    // These are pointers: the pixels of an RGBA atlas go to the device from ImGui's own memory,
    // without a copy.
    EXPECT_EQ(atlas.pixels, texture->Pixels);
    EXPECT_EQ(texture->GetTexID(), atlas.handle);
    EXPECT_EQ(texture->Status, ImTextureStatus_OK);
    EXPECT_EQ(device.drawn.size(), 1u);

    // A new window shows from its second frame on; that frame asks for no
    // more textures.
    ImDrawData const* const data = frame();
    renderer.render(data);
    EXPECT_EQ(device.created.size(), 1u);
    EXPECT_TRUE(device.updated.empty());
    ASSERT_EQ(device.drawn.size(), 2u);
    DrawnList const& drawn = device.drawn[1];
    EXPECT_GT(data->CmdLists.Size, 0);
    EXPECT_EQ(static_cast<int>(drawn.vertices.size()), data->TotalVtxCount);
    EXPECT_EQ(static_cast<int>(drawn.indices.size()), data->TotalIdxCount);
    ASSERT_FALSE(drawn.commands.empty());
    // Text and plain shapes both sample the font atlas, shapes by way of a white spot in it, so
    // one texture serves the whole window.
    for (DrawCommand const& command : drawn.commands) EXPECT_EQ(command.texture, atlas.handle);
}

TEST_F(ImGuiRendererTest, NewGlyphsUploadOneRectangleOfTheAtlas) {
    renderer.render(frame());
    ASSERT_EQ(device.created.size(), 1u);
    // Built but not yet rendered, so the pending request can be examined before the renderer
    // carries it out.
    ImDrawData* const data = frame(30);
    ImTextureData* const texture = ImGui::GetIO().Fonts->TexData;
    ASSERT_EQ(texture->Status, ImTextureStatus_WantUpdates) << "the larger text needs glyphs of its own";
    // A copy taken before rendering, so the expected values do not depend on what the renderer
    // leaves in the texture.
    ImTextureRect const rect = texture->UpdateRect;
    renderer.render(data);
    EXPECT_EQ(device.created.size(), 1u);
    ASSERT_EQ(device.updated.size(), 1u);
    UpdatedTexture const& update = device.updated[0];
    EXPECT_EQ(update.handle, device.created[0].handle);
    EXPECT_EQ(update.x, rect.x);
    EXPECT_EQ(update.y, rect.y);
    EXPECT_EQ(update.width, rect.w);
    EXPECT_EQ(update.height, rect.h);
    EXPECT_LT(update.width * update.height, texture->Width * texture->Height) << "not the whole atlas";
    // The upload starts inside the atlas at the rectangle's first pixel, four bytes to a pixel.
    // The device therefore has to step by the full atlas width from row to row, which is the pitch
    // checked next.
    EXPECT_EQ(update.pixels, texture->Pixels + (rect.y * texture->Width + rect.x) * 4);
    EXPECT_EQ(update.pitch, texture->Width * 4);
    EXPECT_EQ(texture->Status, ImTextureStatus_OK);
}

// Walks one texture through its life by setting the status by hand: create, update, empty update,
// destroy. The texture belongs to the test and is not registered with ImGui, so nothing but the
// test and the renderer changes its status.
TEST_F(ImGuiRendererTest, RequestsAreCarriedOutWhenDue) {
    ImTextureData texture;
    // Create allocates the pixels and leaves the status at WantCreate, which is the request the
    // first render with a real area carries out.
    texture.Create(ImTextureFormat_RGBA32, 8, 4);
    ImVector<ImTextureData*> textures;
    textures.push_back(&texture);
    HandMadeList made;
    made.add({0, 0, 10, 10}, 0, 0, 6);
    // Only the width is zero; one side without extent is enough to make the area empty.
    ImDrawData zero = drawDataOf({&made.list}, {0, 0}, {0, 480}, {1, 1}, &textures);

    // A display of no area draws nothing and leaves the request.
    renderer.render(&zero);
    EXPECT_TRUE(device.created.empty());
    EXPECT_TRUE(device.drawn.empty());
    EXPECT_EQ(texture.Status, ImTextureStatus_WantCreate);

    ImDrawData data = drawDataOf({&made.list}, {0, 0}, {640, 480}, {1, 1}, &textures);
    renderer.render(&data);
    ASSERT_EQ(device.created.size(), 1u);
    EXPECT_EQ(device.created[0].pixels, texture.Pixels);
    EXPECT_EQ(texture.GetTexID(), device.created[0].handle);
    EXPECT_EQ(texture.Status, ImTextureStatus_OK);
    EXPECT_EQ(device.drawn.size(), 1u);

    // Two queued updates: one upload of the rectangle round both.
    texture.Updates.push_back(ImTextureRect{2, 1, 1, 1});
    texture.Updates.push_back(ImTextureRect{4, 2, 1, 1});
    // The box round the pixels (2, 1) and (4, 2): x runs from 2 up to 5 and y from 1 up to 3, so
    // it is 3 wide and 2 high.
    texture.UpdateRect = ImTextureRect{2, 1, 3, 2};
    texture.SetStatus(ImTextureStatus_WantUpdates);
    renderer.render(&data);
    ASSERT_EQ(device.updated.size(), 1u);
    EXPECT_EQ(device.updated[0].x, 2);
    EXPECT_EQ(device.updated[0].y, 1);
    EXPECT_EQ(device.updated[0].width, 3);
    EXPECT_EQ(device.updated[0].height, 2);
    // Row 1 of an 8 pixel wide texture plus column 2 is pixel 10, so the upload begins 40 bytes
    // in. A whole row is 8 * 4 = 32 bytes, the pitch.
    EXPECT_EQ(device.updated[0].pixels, texture.Pixels + (1 * 8 + 2) * 4);
    EXPECT_EQ(device.updated[0].pitch, 32);
    EXPECT_EQ(texture.Status, ImTextureStatus_OK);

    // An empty rectangle uploads nothing, and the request is done.
    texture.UpdateRect = ImTextureRect{0, 0, 0, 3};
    texture.SetStatus(ImTextureStatus_WantUpdates);
    renderer.render(&data);
    // Still the one upload from before. The status must return to OK all the same, or the request
    // would stay pending frame after frame.
    EXPECT_EQ(device.updated.size(), 1u);
    EXPECT_EQ(texture.Status, ImTextureStatus_OK);

    // Destruction waits for a frame in which the texture was not used.
    texture.SetStatus(ImTextureStatus_WantDestroy);
    // ImGui counts unused frames for its own textures; for this one the test sets the number. At 0
    // the texture may still be named by commands of the current frame, so destroying it now could
    // pull it from under them.
    texture.UnusedFrames = 0;
    renderer.render(&data);
    EXPECT_TRUE(device.destroyed.empty());
    EXPECT_EQ(texture.Status, ImTextureStatus_WantDestroy);
    texture.UnusedFrames = 1;
    renderer.render(&data);
    EXPECT_EQ(device.destroyed, std::vector<TextureHandle>{device.created[0].handle});
    EXPECT_EQ(texture.GetTexID(), ImTextureID_Invalid);
    EXPECT_EQ(texture.Status, ImTextureStatus_Destroyed);
}

TEST_F(ImGuiRendererTest, AlphaOnlyTexturesReachTheDeviceAsWhiteOfThatAlpha) {
    ImTextureData texture;
    texture.Create(ImTextureFormat_Alpha8, 4, 2);
    // The alphas run 0, 30, 60 up to 210, so each value names its pixel and still fits in a byte.
    for (int i = 0; i < 8; ++i) texture.Pixels[i] = static_cast<unsigned char>(i * 30);
    ImVector<ImTextureData*> textures;
    textures.push_back(&texture);
    // The list has no commands: texture requests are carried out even when a frame has nothing to
    // draw.
    HandMadeList made;
    ImDrawData data = drawDataOf({&made.list}, {0, 0}, {640, 480}, {1, 1}, &textures);
    renderer.render(&data);
    ASSERT_EQ(device.created.size(), 1u);
    // The texture is 4 by 2 pixels, 32 bytes once each alpha has become four channels. The bytes
    // are copied out now because the recorder holds just a pointer.
    std::vector<std::uint8_t> const created(device.created[0].pixels, device.created[0].pixels + 32);
    // Bytes 20 to 23 are pixel 5, in row 1 and column 1, whose alpha is 5 * 30 = 150.
    EXPECT_EQ(std::vector<std::uint8_t>(created.begin() + 20, created.begin() + 24),
              (std::vector<std::uint8_t>{255, 255, 255, 150}));

    // The rectangle covers pixels 1 and 2 of the first row and 5 and 6 of the second, hence the
    // alphas 30, 60, 150 and 180 below.
    texture.UpdateRect = ImTextureRect{1, 0, 2, 2};
    texture.SetStatus(ImTextureStatus_WantUpdates);
    renderer.render(&data);
    ASSERT_EQ(device.updated.size(), 1u);
    UpdatedTexture const& update = device.updated[0];
    // Converted rows are packed tightly, two pixels of four bytes, unlike an RGBA upload, which
    // points into the full texture and uses its pitch.
    EXPECT_EQ(update.pitch, 8) << "rows of the rectangle alone";
    std::vector<std::uint8_t> const rows(update.pixels, update.pixels + 16);
    EXPECT_EQ(rows, (std::vector<std::uint8_t>{255, 255, 255, 30, 255, 255, 255, 60, 255, 255, 255, 150, 255, 255,
                                               255, 180}));
}

TEST_F(ImGuiRendererTest, ClipRectanglesBecomeFramebufferPixels) {
    // Twelve indices give each of the four commands a triple of its own, so the first index shows
    // which commands survived.
    HandMadeList made(4, 12);
    made.add({10.2f, 5.5f, 20.1f, 8.0f}, 5, 0, 3);
    made.add({30, 30, 30, 40}, 5, 3, 3);  // no width
    made.add({30, 40, 40, 30}, 5, 6, 3);  // upside down
    made.add({10, 10, 30, 20}, 6, 9, 3);
    ImDrawData data = drawDataOf({&made.list}, {0, 0}, {320, 240}, {2, 2});
    renderer.render(&data);
    ASSERT_EQ(device.drawn.size(), 1u);
    DrawnList const& drawn = device.drawn[0];
    EXPECT_EQ(drawn.indices.size(), 12u) << "the skipped commands' indices stay";
    ASSERT_EQ(drawn.commands.size(), 2u);
    DrawCommand const& first = drawn.commands[0];
    // Edges are scaled, then rounded outwards so no partly covered pixel is lost. Across, 10.2 to
    // 20.1 becomes 20.4 to 40.2 and so 20 to 41, a width of 21. Down, 5.5 to 8 becomes exactly 11
    // to 16, a height of 5.
    EXPECT_EQ(first.clipX, 20);
    EXPECT_EQ(first.clipY, 11);
    EXPECT_EQ(first.clipWidth, 21u);
    EXPECT_EQ(first.clipHeight, 5u);
    EXPECT_EQ(first.texture, 5u);
    DrawCommand const& last = drawn.commands[1];
    // The fourth command keeps its first index of 9, because dropping the two empty ones does not
    // close up the index array.
    EXPECT_EQ(last.firstIndex, 9u);
    EXPECT_EQ(last.indexCount, 3u);
    EXPECT_EQ(last.texture, 6u);
    EXPECT_EQ(last.clipX, 20);
    EXPECT_EQ(last.clipY, 20);
    EXPECT_EQ(last.clipWidth, 40u);
    EXPECT_EQ(last.clipHeight, 20u);

    // Away from the origin the display position comes off first.
    made.list.CmdBuffer[3].ClipRect = ImVec4(110, 60, 130, 70);
    // The position is subtracted before scaling: (110 - 100) * 2 = 20 and (60 - 50) * 2 = 20, the
    // same pixels as before. Scaling first would give 220 - 100 = 120 across.
    ImDrawData moved = drawDataOf({&made.list}, {100, 50}, {320, 240}, {2, 2});
    renderer.render(&moved);
    ASSERT_EQ(device.drawn.size(), 2u);
    ASSERT_EQ(device.drawn[1].commands.size(), 2u);
    DrawCommand const& away = device.drawn[1].commands[1];
    EXPECT_EQ(away.clipX, 20);
    EXPECT_EQ(away.clipY, 20);
    EXPECT_EQ(away.clipWidth, 40u);
    EXPECT_EQ(away.clipHeight, 20u);

    // The display rectangle fills clip space, y down.
    std::array<float, 16> const& m = device.drawn[1].transform;
    // The matrix is stored by columns, so the offsets are at 12 and 13. With the other
    // off-diagonal entries zero, x and y can be checked apart.
    auto clipX = [&](float x) { return m[0] * x + m[12]; };
    auto clipY = [&](float y) { return m[5] * y + m[13]; };
    // The transform takes vertex positions in display units, not framebuffer pixels, so the scale
    // of 2 plays no part: the display runs from 100 to 100 + 320 = 420 across and from 50 to 50 +
    // 240 = 290 down.
    EXPECT_NEAR(clipX(100), -1, 1e-6);
    EXPECT_NEAR(clipX(420), 1, 1e-6);
    EXPECT_NEAR(clipY(50), -1, 1e-6);
    EXPECT_NEAR(clipY(290), 1, 1e-6);
    for (std::size_t i : {1, 2, 3, 4, 6, 7, 8, 9, 11, 14}) EXPECT_EQ(m[i], 0.0f) << i;
    EXPECT_EQ(m[10], 1.0f);
    EXPECT_EQ(m[15], 1.0f);

    // Edges far beyond any frame are held where they stay whole numbers.
    made.list.CmdBuffer[3].ClipRect = ImVec4(-1e30f, -1e30f, 1e30f, 5);
    ImDrawData far = drawDataOf({&made.list}, {0, 0}, {320, 240});
    renderer.render(&far);
    ASSERT_EQ(device.drawn.size(), 3u);
    ASSERT_EQ(device.drawn[2].commands.size(), 2u);
    DrawCommand const& wide = device.drawn[2].commands[1];
    // Edges are held to 2^30 either way. From -2^30 to 2^30 the width is 2^31, which fits an
    // unsigned 32-bit number but not a signed one. The bottom edge of 5 is within the limit, so
    // the height is 2^30 + 5.
    EXPECT_EQ(wide.clipX, -(1 << 30));
    EXPECT_EQ(wide.clipY, -(1 << 30));
    EXPECT_EQ(wide.clipWidth, 1u << 31);
    EXPECT_EQ(wide.clipHeight, (1u << 30) + 5);
}

TEST_F(ImGuiRendererTest, ListsFollowOneAnotherInTheArrays) {
    HandMadeList first(4, 6);
    first.add({0, 0, 640, 480}, 3, 0, 6);
    HandMadeList second(8, 9);
    second.add({0, 0, 640, 480}, 3, 0, 3);
    // This command has a vertex offset of its own within its list, which must be added to the
    // offset of the list itself.
    second.add({0, 0, 640, 480}, 4, 3, 6, 2);
    ImDrawData data = drawDataOf({&first.list, &second.list}, {0, 0}, {640, 480});
    renderer.render(&data);
    ASSERT_EQ(device.drawn.size(), 1u);
    DrawnList const& drawn = device.drawn[0];
    ASSERT_EQ(drawn.vertices.size(), 12u);
    ASSERT_EQ(drawn.indices.size(), 15u);
    // Index 6 is the first of the second list. It stays 0 rather than becoming 4, as the shift
    // past the first list's vertices goes into the command's vertex offset.
    EXPECT_EQ(drawn.indices[6], 0u) << "indices are copied as they are";
    ASSERT_EQ(drawn.commands.size(), 3u);
    EXPECT_EQ(drawn.commands[0].vertexOffset, 0);
    EXPECT_EQ(drawn.commands[1].firstIndex, 6u);
    EXPECT_EQ(drawn.commands[1].vertexOffset, 4);
    // The first list's 6 indices plus this command's own offset of 3.
    EXPECT_EQ(drawn.commands[2].firstIndex, 9u);
    // The first list's 4 vertices plus this command's own offset of 2.
    EXPECT_EQ(drawn.commands[2].vertexOffset, 6);

    // Drawn vertex 5 is the second list's vertex 1, since the first list fills 0 to 3.
    Vertex const& vertex = drawn.vertices[5];
    EXPECT_EQ(vertex.x, 1.0f);
    EXPECT_EQ(vertex.y, 10.0f);
    EXPECT_EQ(vertex.u, 0.5f);
    EXPECT_EQ(vertex.v, 0.25f);
    EXPECT_EQ(vertex.colour, (std::array<std::uint8_t, 4>{10, 20, 30, 40}));
    // ImGui's vertices have no mode or param, so the renderer has to fill both in, with zero.
    EXPECT_EQ(vertex.mode, 0.0f);
    EXPECT_EQ(vertex.param, 0.0f);
}

// An ImGui draw callback is a plain function pointer, so the lambda in the test cannot capture
// anything and leaves what it was given in a global of this type.
struct CallbackRecord {
    ImDrawList const* list = nullptr;
    ImDrawCmd const* command = nullptr;
    int calls = 0;
};
CallbackRecord callbackRecord;

TEST_F(ImGuiRendererTest, CallbacksAreCalledAndMakeNoCommand) {
    // The global outlives a test, so a repeated run has to start from a cleared count.
    callbackRecord = {};
    HandMadeList made;
    made.add({0, 0, 640, 480}, 3, 0, 3);
    made.add({0, 0, 640, 480}, 3, 3, 0).UserCallback = [](ImDrawList const* list, ImDrawCmd const* command) {
        callbackRecord.list = list;
        callbackRecord.command = command;
        ++callbackRecord.calls;
    };
    // ImGui's reset callback is a marker value and not a function. The renderer must recognise it
    // and not call it, so the count below stays at 1.
    made.add({0, 0, 640, 480}, 3, 3, 0).UserCallback = ImDrawCallback_ResetRenderState;
    made.add({0, 0, 640, 480}, 4, 3, 3);
    ImDrawData data = drawDataOf({&made.list}, {0, 0}, {640, 480});
    renderer.render(&data);
    EXPECT_EQ(callbackRecord.calls, 1);
    EXPECT_EQ(callbackRecord.list, &made.list);
    // The callback receives the command in the list itself, not a copy of it.
    EXPECT_EQ(callbackRecord.command, &made.list.CmdBuffer[1]);
    ASSERT_EQ(device.drawn.size(), 1u);
    ASSERT_EQ(device.drawn[0].commands.size(), 2u);
    // The command after both callbacks is still drawn, so a callback does not end its list.
    EXPECT_EQ(device.drawn[0].commands[1].texture, 4u);
}

// A frame drawn as all lists but the front one, then the front one alone;
// the first part is the same as the kept one until any of its vertices,
// indices, commands or the display changes, whatever the front list draws,
// and never with a callback among its commands.
TEST_F(ImGuiRendererTest, AllListsButOneAreComparedWithTheKeptAndTheOneIsDrawnAlone) {
    HandMadeList back;
    back.add(ImVec4(0, 0, 100, 100), 7, 0, 6);
    HandMadeList front(4, 3);
    front.add(ImVec4(0, 0, 100, 100), 9, 0, 3);
    ImDrawData data = drawDataOf({&back.list, &front.list}, ImVec2(0, 0), ImVec2(100, 100));

    // Nothing has been kept yet, so there is nothing the frame could equal.
    EXPECT_FALSE(renderer.sameAsKept(&data, &front.list));
    renderer.render(&data, DrawnLists::AllBut, &front.list);
    // This call is not told which list was left out, so it comes straight after the draw of the
    // back part and before the front is drawn alone.
    renderer.keepDrawn(&data);
    renderer.render(&data, DrawnLists::Only, &front.list);
    ASSERT_EQ(device.drawn.size(), 2u);
    EXPECT_EQ(device.drawn[0].indices.size(), 6u);
    ASSERT_EQ(device.drawn[0].commands.size(), 1u);
    EXPECT_EQ(device.drawn[0].commands[0].texture, 7u);
    EXPECT_EQ(device.drawn[1].indices.size(), 3u);
    ASSERT_EQ(device.drawn[1].commands.size(), 1u);
    EXPECT_EQ(device.drawn[1].commands[0].texture, 9u);

    // The front list is the one left out of the comparison, so its new colour must not matter.
    front.list.VtxBuffer[0].col = IM_COL32(255, 208, 64, 255);
    EXPECT_TRUE(renderer.sameAsKept(&data, &front.list));
    back.list.VtxBuffer[2].pos.x += 1;
    EXPECT_FALSE(renderer.sameAsKept(&data, &front.list));
    // Every change is undone before the next, so each comparison tests one difference. Vertex 2
    // goes from x = 2 to 3 and back, which floats do exactly.
    back.list.VtxBuffer[2].pos.x -= 1;
    back.list.CmdBuffer[0].TexRef = ImTextureRef(8);
    EXPECT_FALSE(renderer.sameAsKept(&data, &front.list));
    back.list.CmdBuffer[0].TexRef = ImTextureRef(7);
    data.DisplaySize = ImVec2(100, 120);
    EXPECT_FALSE(renderer.sameAsKept(&data, &front.list));
    data.DisplaySize = ImVec2(100, 100);
    // With everything restored the match returns, so the refusal below can come only from the
    // callback.
    EXPECT_TRUE(renderer.sameAsKept(&data, &front.list));

    // The callback's command draws no indices, yet it rules out a match: what a callback does
    // cannot be told from the arrays.
    back.add(ImVec4(0, 0, 100, 100), 7, 0, 0).UserCallback = [](ImDrawList const*, ImDrawCmd const*) {};
    EXPECT_FALSE(renderer.sameAsKept(&data, &front.list));
    renderer.forgetKept();
    // The callback is gone again, leaving the back list as it was when kept; the comparison fails
    // only because the kept part was forgotten.
    back.list.CmdBuffer.pop_back();
    EXPECT_FALSE(renderer.sameAsKept(&data, &front.list));
    // None of the comparing drew.
    EXPECT_EQ(device.drawn.size(), 2u);
}

// A window in front whose background is opaque and square hides what lies
// wholly under it: those triangles are not sent, the rest are; a window
// that lets light through or has round corners hides nothing.
TEST_F(ImGuiRendererTest, TrianglesWhollyUnderAnOpaqueWindowInFrontAreNotSent) {
    struct Case {
        float alpha;
        float rounding;
        bool hides;
    };
    for (Case const& c : {Case{1, 0, true}, Case{0.94f, 0, false}, Case{1, 5, false}}) {
        SCOPED_TRACE(testing::Message() << "alpha " << c.alpha << ", rounding " << c.rounding);
        // The context and the device serve all three cases, so the record is emptied for the count
        // of one draw to hold in each.
        device.drawn.clear();
        ImGuiStyle& style = ImGui::GetStyle();
        style.WindowRounding = c.rounding;
        style.Colors[ImGuiCol_WindowBg].w = c.alpha;
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(20, 20));
        // With a size given, ImGui need not spend a hidden frame measuring the contents, so both
        // windows show in their very first frame.
        ImGui::SetNextWindowSize(ImVec2(300, 200));
        ImGui::Begin("back");
        for (int line = 0; line < 5; ++line) ImGui::Text("Hidden line %d", line);
        ImGui::End();
        ImGui::SetNextWindowPos(ImVec2(10, 10));
        // The front window spans 10 to 410 across and 10 to 310 down, the back one 20 to 320 and
        // 20 to 220, so the back lies wholly within it.
        ImGui::SetNextWindowSize(ImVec2(400, 300));
        ImGui::Begin("front");
        ImGui::Text("In front");
        ImGui::End();
        ImGui::Render();
        ImDrawData const* const data = ImGui::GetDrawData();
        // The title bar is one frame height tall and is painted in a colour of its own, so the
        // background whose alpha is tested starts below it.
        float const titleBar = ImGui::GetFrameHeight();
        ASSERT_EQ(data->CmdLists.Size, 2);
        // ImGui orders the lists from back to front, and the window begun later is in front here.
        ImDrawList const* const back = data->CmdLists[0];
        ImDrawList const* const front = data->CmdLists[1];
        renderer.render(data);
        ASSERT_EQ(device.drawn.size(), 1u);
        DrawnList const& drawn = device.drawn[0];

        std::size_t backSent = 0;
        std::size_t frontSent = 0;
        for (DrawCommand const& command : drawn.commands) {
            for (std::uint32_t i = command.firstIndex; i + 2 < command.firstIndex + command.indexCount; i += 3) {
                // The bounds start inside out, so the first corner sets all four.
                float left = 1e9f;
                float top = 1e9f;
                float right = -1e9f;
                float bottom = -1e9f;
                bool inBack = false;
                for (std::uint32_t corner = 0; corner < 3; ++corner) {
                    // Indices are relative to the command's vertex offset; the sum is the place in
                    // the joined vertex array.
                    auto const at = static_cast<std::int32_t>(drawn.indices[i + corner]) + command.vertexOffset;
                    // The back list's vertices come first in that array, so any place below its
                    // vertex count is one of its own. The corners of a triangle share a list, so
                    // the last corner may decide for all three.
                    inBack = at < back->VtxBuffer.Size;
                    Vertex const& v = drawn.vertices[static_cast<std::size_t>(at)];
                    left = std::min(left, v.x);
                    top = std::min(top, v.y);
                    right = std::max(right, v.x);
                    bottom = std::max(bottom, v.y);
                }
                (inBack ? backSent : frontSent) += 3;
                // Inside the front window's background (below its title
                // bar), a pixel in from its edges.
                bool const underFront = left >= 11 && top >= 11 + titleBar && right <= 409 && bottom <= 309;
                // The bounds above are the front window's edges of 10, 410 and 310 moved in by
                // one: 11, 409 and 309. Triangles nearer the edge than that are not judged.
                if (c.hides) {
                    EXPECT_FALSE(inBack && underFront) << "a hidden triangle was sent";
                }
            }
        }
        EXPECT_EQ(frontSent, static_cast<std::size_t>(front->IdxBuffer.Size)) << "the front is whole";
        if (c.hides) {
            // The back window's text is gone; its outline reaches past the cover.
            EXPECT_LT(backSent, static_cast<std::size_t>(back->IdxBuffer.Size) / 4);
            EXPECT_GT(backSent, 0u);
        } else {
            EXPECT_EQ(backSent, static_cast<std::size_t>(back->IdxBuffer.Size));
        }
    }
}

TEST_F(ImGuiRendererTest, NothingIsDrawnWithoutDrawDataOrBeforeInit) {
    renderer.render(nullptr);
    EXPECT_TRUE(device.drawn.empty());
    ImGuiRenderer unbound;
    // The fixture's renderer was given only null, so this frame still carries the request for the
    // atlas; an empty record shows that a renderer without a device leaves it alone.
    unbound.render(frame());
    EXPECT_TRUE(device.created.empty());
}

TEST_F(ImGuiRendererTest, ARendererLetGoOfShutsDown) {
    {
        ImGuiRenderer other;
        other.init(device);
        other.render(frame());
        ASSERT_EQ(device.created.size(), 1u);
    }
    // No shutdown was called on `other`, so leaving the scope alone must have handed its texture
    // back. TearDown later shuts the fixture's own renderer down with the backend fields already
    // cleared.
    EXPECT_EQ(device.destroyed, std::vector<TextureHandle>{device.created[0].handle});
    EXPECT_EQ(ImGui::GetIO().BackendRendererName, nullptr);
    EXPECT_EQ(ImGui::GetIO().Fonts->TexData->GetTexID(), ImTextureID_Invalid);
}

}  // namespace
}  // namespace vastrel::gfx::test
