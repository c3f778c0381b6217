/*
 * Moves and turns each visible glyph of a label to follow a curve. `OnLateFrame` bends again only
 * when the text has changed or the label no longer holds edited glyphs, so a finished bend is not
 * bent twice.
 */
#include "ui/effects/text_curve.hpp"

#include "engine/ui/graphics/label.hpp"

using namespace Engine;

TextCurve::TextCurve() : vertexCurve{{{0, 0, 1}, {0.5f, 0.25f, 0}, {1, 0, -1}}} {}

void TextCurve::Describe(Fields& fields) {
    fields.Add("vertexCurve", vertexCurve);
}

void TextCurve::OnCreate() {
    textComponent = GetComponent<Ui::Label>();
}

void TextCurve::OnLateFrame() {
    if (!textComponent || (textComponent->HasEditedGlyphs() && textComponent->Text() == textContent)) return;
    textContent = textComponent->Text();
    UpdateCurveMesh();
}

void TextCurve::UpdateCurveMesh() {
    constexpr float kSlopeStep = 0.0001f;
    if (!textComponent || vertexCurve.keys.empty()) return;
    Ui::Box& box = textComponent->GetBox();
    // With both anchors on one point, `SizeDelta` is the box's own width.
    box.SetAnchors(Vec2(0.5f), Vec2(0.5f));
    const float width = box.SizeDelta().x;
    const float start = vertexCurve.keys.front().time;
    const float span = vertexCurve.keys.back().time - start;
    if (width <= 0 || span <= 0) return;

    for (Ui::GlyphQuad& glyph : textComponent->EditGlyphs()) {
        if (!glyph.visible) continue;
        const Vec2 middle = (glyph.corners[0] + glyph.corners[2]) * 0.5f;
        // Maps -width/2..width/2 onto the curve's keys: at width 200 and keys 0 to 1, x = 50 gives
        // 0.75.
        const float time = start + span * (width / 2 + middle.x) / width;
        const float height = vertexCurve.Evaluate(time);
        const Vec2 along = glm::normalize(Vec2(kSlopeStep, vertexCurve.Evaluate(time + kSlopeStep) - height));
        const Vec2 up(-along.y, along.x);
        for (Vec2& corner : glyph.corners) {
            const Vec2 offset = corner - middle;
            // Scaling height by width / span matches the horizontal scale, so the tangent fits:
            // 200 * 0.25 / 1 lifts by 50.
            corner = middle + along * offset.x + up * offset.y + Vec2(0, width * height / span);
        }
    }
}
