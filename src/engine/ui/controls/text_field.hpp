#pragma once

#include "engine/ui/controls/button.hpp"

namespace Engine::Ui {

class Label;

// One line of text that the player types. A tap gives it the keyboard; Return or a press elsewhere takes it away.
// Its `Caret` is a child of its `Text`, anchored at the left.
class TextField final : public Control {
public:
    enum class Content { Text, Integer, Decimal };

    const std::string& Text() const { return text_; }
    // Raises Changed before it returns, and only for a change.
    void SetText(std::string_view text);
    // What can be typed.
    void SetContent(Content content) { content_ = content; }

    Event<const std::string&>& Changed() { return changed_; }
    // By Return.
    Event<const std::string&>& Submitted() { return submitted_; }
    // Whenever it loses the keyboard.
    Event<const std::string&>& EditEnded() { return editEnded_; }

    // The field that has the keyboard, if any.
    static TextField* Focused();
    bool IsFocused() const { return Focused() == this; }
    void Focus();
    void Blur();
    void MoveCaretToEnd();

    void Describe(Fields& fields) override;
    void OnActivate() override;
    void OnFrame() override;
    void OnDeactivate() override;
    void OnPointerDown(const PointerEvent& event) override;

private:
    void ReadKeyboard();
    bool Allows(char32_t character, const std::u32string& text) const;
    void Show();

    std::string text_;
    Content content_ = Content::Text;
    // In characters; 0 for none.
    int limit_ = 0;
    Ref<Label> label_;
    Ref<SceneObject> placeholder_;
    Ref<SceneObject> caretMark_;

    size_t caret_ = 0;
    double caretMovedAt_ = 0;
    Event<const std::string&> changed_, submitted_, editEnded_;
};

constexpr auto EnumNames(TextField::Content) {
    return std::array{"text", "integer", "decimal"};
}

}  // namespace Engine::Ui
