/*
 * Edits one line of text for whichever field holds the keyboard, which a single shared reference
 * records, so that two fields never type at once. Each frame the focused field first checks
 * whether it must give the keyboard up, then applies typed characters and keys to a decoded copy
 * of its text, stores the result and redraws. Show derives the label, the sideways slide and the
 * caret mark from the text and the caret index.
 */
#include "engine/ui/controls/text_field.hpp"

#include "engine/input/input.hpp"
#include "engine/scene/references.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/graphics/label.hpp"

namespace Engine::Ui {
namespace {

constexpr double kBlinkSeconds = 1;
// The caret keeps this far from the end of the field, in units.
constexpr float kCaretMargin = 3;

Ref<TextField> focused;

}  // namespace

void TextField::Describe(Fields& fields) {
    Control::Describe(fields);
    fields.Add("text", text_);
    fields.Add("content", content_);
    fields.Add("limit", limit_);
    fields.Require("Text", label_);
    fields.Add("Placeholder", placeholder_);
    fields.Add("Caret", caretMark_);
}

TextField* TextField::Focused() {
    return focused;
}

void TextField::Focus() {
    if (IsFocused() || !IsActiveAndEnabled()) return;
    // The old field ends its edit before this one takes over, so its listeners hear EditEnded
    // first.
    if (focused) focused->Blur();
    focused = this;
    MoveCaretToEnd();
}

void TextField::Blur() {
    if (!IsFocused()) return;
    // Cleared before Show, which reads the focus to hide the caret and undo the slide.
    focused = nullptr;
    Show();
    editEnded_(std::string(text_));
}

void TextField::MoveCaretToEnd() {
    // The caret counts decoded characters, not bytes: after "é", two bytes in UTF-8, it is 1.
    caret_ = DecodeUtf8(text_).size();
    caretMovedAt_ = Time::Unscaled();
    Show();
}

void TextField::SetText(std::string_view text) {
    if (text == text_) return;
    text_ = text;
    MoveCaretToEnd();
    changed_(std::string(text_));
}

void TextField::OnActivate() {
    Control::OnActivate();
    Show();
}

void TextField::OnDeactivate() {
    Control::OnDeactivate();
    if (IsFocused()) focused = nullptr;
}

void TextField::OnPointerDown(const PointerEvent& event) {
    Control::OnPointerDown(event);
    if (!Accepts(event) || !label_) return;
    Focus();
    const float x = label_->GetBox().ScreenToLocal(event.position).x;
    // Walks left from the end while the pointer is left of the middle of the character before the
    // caret. With pen positions 0, 10 and 20 and x at 12, 12 < 15 moves it to 1, and 12 < 5 fails,
    // so it stays there.
    caret_ = DecodeUtf8(text_).size();
    while (caret_ > 0 && x < (label_->PenPosition(caret_ - 1) + label_->PenPosition(caret_)) / 2) --caret_;
}

void TextField::OnFrame() {
    if (!IsFocused()) return;
    const auto pressesElsewhere = [&](const Touch& touch) {
        return touch.phase == TouchPhase::Began && !GetBox().ScreenRect().Contains(touch.position);
    };
    if (!CanBePressed() || std::ranges::any_of(Input::Touches(), pressesElsewhere)) {
        Blur();
        return;
    }
    ReadKeyboard();
    Show();
}

bool TextField::Allows(char32_t character, const std::u32string& text) const {
    if (character < U' ' || (limit_ > 0 && static_cast<int>(text.size()) >= limit_)) return false;
    if (content_ == Content::Text) return true;
    // Nothing goes in front of a minus sign, which also rules out a second one.
    if (caret_ == 0 && text.starts_with(U'-')) return false;
    if (character == U'-') return caret_ == 0;
    if (character == U'.') return content_ == Content::Decimal && text.find(U'.') == text.npos;
    return character >= U'0' && character <= U'9';
}

void TextField::ReadKeyboard() {
    if (Input::TypedText().empty() && Input::KeyStrokes().empty()) return;
    std::u32string text = DecodeUtf8(text_);
    // Keeps the caret inside the text, as insert and erase throw for an index beyond the end.
    caret_ = std::min(caret_, text.size());
    for (const char32_t character : DecodeUtf8(Input::TypedText())) {
        if (Allows(character, text)) text.insert(caret_++, 1, character);
    }
    bool submitted = false;
    for (const Key key : Input::KeyStrokes()) {
        if (key == Key::Backspace && caret_ > 0) text.erase(--caret_, 1);
        // At the end of the text this erases nothing, since an index equal to the size is valid.
        if (key == Key::Delete) text.erase(caret_, 1);
        if (key == Key::Left && caret_ > 0) --caret_;
        if (key == Key::Right && caret_ < text.size()) ++caret_;
        if (key == Key::Home) caret_ = 0;
        if (key == Key::End) caret_ = text.size();
        submitted |= key == Key::Enter;
    }
    caretMovedAt_ = Time::Unscaled();

    // Listeners get copies, since they may set another text.
    const std::string typed = EncodeUtf8(text);
    if (std::exchange(text_, typed) != typed) changed_(typed);
    if (submitted) {
        // Blurring first lets a listener of Submitted take the focus again without losing it here.
        Blur();
        submitted_(typed);
    }
}

void TextField::Show() {
    if (placeholder_) placeholder_->SetActive(text_.empty());
    if (!label_) return;
    label_->SetRichText(false);
    // Must precede PenPosition below, which measures the label's text.
    label_->SetText(text_);

    // A text longer than the field slides left, to keep the caret in view.
    Box& box = label_->GetBox();
    const float pen = label_->PenPosition(caret_);
    // With the right edge at 200 and the pen at 250, the offset is 200 - 3 - 250 = -53; a pen at
    // 100 gives 97, which is cut to 0.
    box.feedback.offset.x = IsFocused() ? std::min(0.0f, box.LocalRect().Max().x - kCaretMargin - pen) : 0;
    if (!caretMark_) return;
    const bool lit = std::fmod(Time::Unscaled() - caretMovedAt_, kBlinkSeconds) < kBlinkSeconds / 2;
    caretMark_->SetActive(IsFocused() && lit);
    Box& caret = Box::Of(*caretMark_);
    caret.SetAnchoredPosition({pen - box.LocalRect().x, caret.AnchoredPosition().y});
}

}  // namespace Engine::Ui
