/*
 * Connects Dear ImGui to the engine's input, loop and painter, and wraps its widgets for panels.
 * The first call of Pass hooks Update, Draw and Release into the engine; Update creates the host
 * once there is a listener and runs the panels between NewFrame and Render, and Draw later paints
 * what they left. The engine counts y from the bottom and Dear ImGui from the top, so positions
 * are turned over on the way in and out. The host also records the window rectangles, by which
 * Covers answers between frames.
 */
#include "engine/ui/dev_gui.hpp"

#include <imgui.h>

#include <cstring>

#include "engine/base/guard.hpp"
#include "engine/input/input.hpp"
#include "engine/render/display.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/material.hpp"
#include "engine/render/painter.hpp"
#include "engine/render/texture.hpp"
#include "engine/time/loop.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/text/font.hpp"

namespace Engine::DevGui {
namespace {

constexpr float kFontSize = 17;
// Room for growth in one edit, including the closing zero: a text of 10 characters can reach 1033.
constexpr size_t kLongestText = 1024;

// Dear ImGui looks up its own key in KeyMap and uses the result as an index into KeysDown, so both
// tables must use the engine's key numbers.
constexpr std::pair<ImGuiKey, Key> kKeys[] = {
    {ImGuiKey_Tab, Key::Tab},       {ImGuiKey_LeftArrow, Key::Left}, {ImGuiKey_RightArrow, Key::Right},
    {ImGuiKey_Home, Key::Home},     {ImGuiKey_End, Key::End},        {ImGuiKey_Backspace, Key::Backspace},
    {ImGuiKey_Delete, Key::Delete}, {ImGuiKey_Enter, Key::Enter},    {ImGuiKey_Escape, Key::Escape}};

// Owns the Dear ImGui context from the first frame in which a panel listens.
class Host {
public:
    Host() : context_(ImGui::CreateContext()), material_(Resources::Load<Material>("Shaders/Ui")) {
        ImGuiIO& io = ImGui::GetIO();
        // Without a file name Dear ImGui saves no window positions, so they last only as long as
        // the context.
        io.IniFilename = nullptr;
        for (const auto& [theirs, ours] : kKeys) io.KeyMap[theirs] = static_cast<int>(ours);
        ImGui::GetStyle().WindowRounding = ImGui::GetStyle().FrameRounding = 4;
        LoadFont(*io.Fonts);
    }
    ~Host() { ImGui::DestroyContext(context_); }

    void RunFrame() {
        // NewFrame works from the input state, so it has to be fed before.
        FeedInput(ImGui::GetIO());
        // Each pass lists its windows anew, so a panel that is gone stops covering the screen.
        windows.clear();
        ImGui::NewFrame();
        RunGuarded("a developer panel", [] { Pass()(); });
        ImGui::Render();
    }

    void Draw(Painter& painter) const {
        const ImDrawData* data = ImGui::GetDrawData();
        // There is no draw data until the first Render.
        if (!data || !material_) return;
        for (const ImDrawList* list : std::span(data->CmdLists, data->CmdListsCount)) DrawList(painter, *list);
        // DrawList leaves the clip of its last command set, which would cut whatever is painted
        // next.
        painter.SetClip(std::nullopt);
    }

    // On the screen.
    std::vector<Rect> windows;

private:
    void LoadFont(ImFontAtlas& atlas) {
        font_ = Ui::Font::Default();
        if (font_) {
            ImFontConfig config;
            // The bytes belong to the font, so the atlas must not free them.
            config.FontDataOwnedByAtlas = false;
            const std::string_view bytes = font_->Bytes();
            atlas.AddFontFromMemoryTTF(const_cast<char*>(bytes.data()), int(bytes.size()), kFontSize, &config);
        }
        unsigned char* pixels = nullptr;
        IVec2 size;
        // This builds the atlas; with no font added, Dear ImGui uses its built-in one.
        atlas.GetTexDataAsRGBA32(&pixels, &size.x, &size.y);
        Image image(size.x, size.y);
        std::memcpy(static_cast<void*>(image.Pixels().data()), pixels, image.Pixels().size_bytes());
        image.FlipVertically();
        texture_ = std::make_shared<Texture>(std::move(image));
    }

    static void FeedInput(ImGuiIO& io) {
        // The first finger stands in for the left mouse button.
        const auto held = [](const Touch& touch) { return touch.finger == 0 && touch.phase != TouchPhase::Ended; };
        io.DisplaySize = ImVec2(Screen::Width(), Screen::Height());
        // Dear ImGui demands a time step above zero, which a paused or very first frame might not
        // give.
        io.DeltaTime = std::max(Time::UnscaledDelta(), 1e-4f);
        io.MousePos = ImVec2(Input::PointerPosition().x, Screen::Height() - Input::PointerPosition().y);
        io.MouseDown[0] = std::ranges::any_of(Input::Touches(), held);
        io.MouseWheel = Input::Wheel();
        io.KeyCtrl = Input::KeyHeld(Key::Control);
        io.KeyShift = Input::KeyHeld(Key::Shift);
        for (const auto& [theirs, ours] : kKeys) {
            // Counting fresh presses as well lets a key that is no longer held still register for
            // one frame.
            io.KeysDown[static_cast<int>(ours)] = Input::KeyHeld(ours) || Input::KeyPressed(ours);
        }
        io.AddInputCharactersUTF8(Input::TypedText().c_str());
    }

    void DrawList(Painter& painter, const ImDrawList& list) const {
        const float top = Screen::Height();
        std::vector<Vertex> vertices;
        for (const ImDrawVert& corner : list.VtxBuffer) {
            // Colors are packed with red in the lowest byte: 0xFF0000FF gives 255, 0, 0, 255, an
            // opaque red.
            const auto byte = [&](int shift) { return static_cast<uint8_t>(corner.col >> shift); };
            vertices.push_back({{corner.pos.x, top - corner.pos.y, 0},
                                {corner.uv.x, corner.uv.y},
                                {byte(0), byte(8), byte(16), byte(24)}});
        }
        for (const ImDrawCmd& command : list.CmdBuffer) {
            const ImVec4& clip = command.ClipRect;
            const ImDrawIdx* first = list.IdxBuffer.Data + command.IdxOffset;
            // The clip holds left, top, right and bottom from the top of the screen. On a screen
            // 1080 high, 100 to 300 becomes 780 to 980, so the two y values change places.
            painter.SetClip(Rect::FromCorners({clip.x, top - clip.w}, {clip.z, top - clip.y}));
            // Indices count from the start of the list, so each command gets all the vertices. The
            // font atlas is the only texture, whatever the command names.
            painter.DrawTriangles(*material_, texture_, vertices,
                                  std::vector<uint16_t>(first, first + command.ElemCount));
        }
    }

    ImGuiContext* context_;
    std::shared_ptr<Material> material_;
    std::shared_ptr<Ui::Font> font_;
    std::shared_ptr<Texture> texture_;
};

std::unique_ptr<Host> host;
bool shown = false;

void Update() {
    // Keeping the last state gives one more step after the final listener leaves, in which the
    // pointer is released. The context is asked only while shown, when it exists.
    const bool wasShown = std::exchange(shown, !Pass().Empty());
    if (shown) {
        if (!host) host = std::make_unique<Host>();
        host->RunFrame();
    }
    if (shown || wasShown) Input::SetPointerCaptured(shown && ImGui::GetIO().WantCaptureMouse);
}

void Draw(Painter& painter) {
    if (shown) host->Draw(painter);
}

void Release() {
    host.reset();
    // Draw and Covers use the host whenever this is true, so it must fall together with the host.
    shown = false;
}

// For a kind of field without an editor of its own. Text that does not read leaves the value as it is.
bool EditAsText(const Fields::Field& field) {
    std::string text = field.type->write(field.value).ToJson();
    if (!Edit(field.name, text)) return false;
    try {
        // Half-typed text such as "[1, 2" fails to parse and counts as no change, while the widget
        // keeps its own copy so typing can go on.
        field.type->replace(DataNode::ParseYaml(text, field.name), field.value, {});
        return true;
    } catch (const DataError&) {
        return false;
    }
}

bool EditField(const Fields::Field& field) {
    const std::string name(field.name);
    const std::type_info& type = field.type->id;
    if (type == typeid(bool)) return Edit(name, *static_cast<bool*>(field.value));
    if (type == typeid(int)) return Edit(name, *static_cast<int*>(field.value));
    if (type == typeid(float)) return Edit(name, *static_cast<float*>(field.value));
    if (type == typeid(std::string)) return Edit(name, *static_cast<std::string*>(field.value));
    // The vector and color editors write straight into the value, which relies on its components
    // being consecutive floats.
    if (type == typeid(Vec2)) return ImGui::DragFloat2(name.c_str(), static_cast<float*>(field.value), 0.1f);
    if (type == typeid(Vec3)) return ImGui::DragFloat3(name.c_str(), static_cast<float*>(field.value), 0.1f);
    if (type == typeid(Color)) return ImGui::ColorEdit4(name.c_str(), static_cast<float*>(field.value));
    return EditAsText(field);
}

}  // namespace

Event<>& Pass() {
    static Event<> pass;
    if (!Loop::At(Phase::Layout).Contains(Update)) {
        Loop::At(Phase::Layout) += Update;
        Loop::At(Phase::Shutdown) += Release;
        Graphics::Overlay(Graphics::OverlayLayer::Developer) += Draw;
    }
    return pass;
}

void Window(std::string_view title, const std::function<void()>& content) {
    const bool open = ImGui::Begin(std::string(title).c_str(), nullptr, ImGuiWindowFlags_AlwaysAutoResize);
    // Dear ImGui wants End after every Begin, even one that returned false, and this also holds if
    // the content throws.
    const AtScopeEnd end([] { ImGui::End(); });
    const ImVec2 corner = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    // Recorded for collapsed windows too. On a screen 1080 high, a window 200 high whose top is at
    // 100 gets y = 780.
    host->windows.push_back({corner.x, Screen::Height() - corner.y - size.y, size.x, size.y});
    if (open) content();
}

void PlaceNext(Vec2 topLeft) {
    ImGui::SetNextWindowPos(ImVec2(topLeft.x, topLeft.y), ImGuiCond_FirstUseEver);
}

void Text(std::string_view text) {
    // The copy supplies a closing zero, which a view need not have; percent signs are printed as
    // they are.
    ImGui::TextUnformatted(std::string(text).c_str());
}

void Separator() {
    ImGui::Separator();
}

void SameLine() {
    ImGui::SameLine();
}

bool Button(std::string_view label) {
    return ImGui::Button(std::string(label).c_str());
}

bool Button(std::string_view label, Vec2 size) {
    return ImGui::Button(std::string(label).c_str(), ImVec2(size.x, size.y));
}

bool RepeatButton(std::string_view label) {
    Button(label);
    // Asks about the last item, so it has to follow the button directly.
    return ImGui::IsItemActive();
}

bool Edit(std::string_view label, bool& value) {
    return ImGui::Checkbox(std::string(label).c_str(), &value);
}

bool Edit(std::string_view label, int& value) {
    return ImGui::InputInt(std::string(label).c_str(), &value);
}

bool Edit(std::string_view label, float& value) {
    // Speed per pixel is one percent of the value but at least 0.01: 5 at 500, and 0.01 at 0.2.
    return ImGui::DragFloat(std::string(label).c_str(), &value, std::max(0.01f, std::abs(value) * 0.01f));
}

bool Edit(std::string_view label, float& value, float min, float max) {
    return ImGui::SliderFloat(std::string(label).c_str(), &value, min, max);
}

bool Edit(std::string_view label, std::string& value) {
    std::string buffer = value;
    buffer.resize(value.size() + kLongestText);
    if (!ImGui::InputText(std::string(label).c_str(), buffer.data(), buffer.size())) return false;
    // Reading up to the first zero drops the unused rest of the buffer.
    value = buffer.c_str();
    return true;
}

bool EditLine(std::string_view label, std::string& value) {
    std::string buffer = value;
    buffer.resize(value.size() + kLongestText);
    const bool ended = ImGui::InputText(std::string(label).c_str(), buffer.data(), buffer.size(),
                                        ImGuiInputTextFlags_EnterReturnsTrue);
    // Stored in every frame, so the caller sees the text grow; only the result waits for Enter.
    value = buffer.c_str();
    return ended;
}

void FocusNext() {
    ImGui::SetKeyboardFocusHere();
}

bool Edit(const Fields& fields) {
    bool changed = false;
    // The operator does not short-circuit, so the fields after a changed one are still drawn.
    for (const Fields::Field& field : fields.List()) changed |= EditField(field);
    return changed;
}

bool Covers(Vec2 screenPoint) {
    return shown && std::ranges::any_of(host->windows, [&](const Rect& rect) { return rect.Contains(screenPoint); });
}

}  // namespace Engine::DevGui
