#pragma once

#include <string>

#include "engine/base/curve.hpp"
#include "engine/scene/component.hpp"

namespace Engine::Ui {
class Label;
}

// Bends the text on its object along a curve that spans the box's width; an arch unless the template gives another.
class TextCurve final : public Engine::Component {
public:
    TextCurve();

    void UpdateCurveMesh();
    void ForceUpdate() { UpdateCurveMesh(); }

    void Describe(Engine::Fields& fields) override;
    void OnCreate() override;
    void OnLateFrame() override;

private:
    Engine::Curve vertexCurve;
    Engine::Ref<Engine::Ui::Label> textComponent;
    std::string textContent;
};
