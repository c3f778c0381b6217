/*
 * Applies stored looks to labels: ChangeStyle copies one style of the list onto a given label, and
 * SwapTextMaterial sets a single effect on its own object once.
 */
#include "ui/text_style_setting.hpp"

using namespace Engine;

void TextStyleSetting::StyleInfo::Describe(Fields& fields) {
    fields.Add("name", name);
    fields.Add("fontColor", fontColor);
    fields.Add("enableGradient", enableGradient);
    fields.Add("bottomLeft", bottomLeft);
    fields.Add("bottomRight", bottomRight);
    fields.Add("topLeft", topLeft);
    fields.Add("topRight", topRight);
    fields.Add("material", material);
}

void TextStyleSetting::Describe(Fields& fields) {
    fields.Add("styles", styles);
}

void TextStyleSetting::ChangeStyle(int index, Ui::Label& text) const {
    if (index < 0 || index >= std::ssize(styles)) return;
    const StyleInfo& style = styles[static_cast<size_t>(index)];
    // The gradient takes the top corners first, while the fields list the bottom ones first.
    const Ui::TextGradient gradient{style.topLeft, style.topRight, style.bottomLeft, style.bottomRight};
    text.SetColor(style.fontColor);
    text.SetEffect(style.material);
    // Passing no gradient clears the one that an earlier style may have left.
    text.SetGradient(style.enableGradient ? std::optional(gradient) : std::nullopt);
}

void SwapTextMaterial::Describe(Fields& fields) {
    fields.Add("material", material);
}

void SwapTextMaterial::OnStart() {
    if (auto* text = GetComponent<Ui::Label>()) text->SetEffect(material);
    // The work is done once, so the component goes and its object stays.
    DestroyComponent();
}
