#pragma once

#include <memory>
#include <string_view>

#include "engine/base/math.hpp"
#include "terrain/projector.hpp"

namespace Engine {
class Material;
class Mesh;
}  // namespace Engine

// An own copy of one of the terrain's materials, made at its first use.
class LineMaterial {
public:
    explicit LineMaterial(std::string_view name) : name_(name) {}

    const Engine::Material& operator()();

private:
    std::string_view name_;
    std::shared_ptr<Engine::Material> copy_;
};

// Paints the march lines and the line of a drag onto the ground.
class WorldLine final : public IProjector {
public:
    void Initial() override;
    void Release() override {}
    void OnDraw(Engine::CommandBuffer* cmd) override;

private:
    LineMaterial PathDrawer{"PathShader"}, PtDrawer{"PathPoint"};
    LineMaterial PreviewLineDrawer{"PreviewLine"}, PreviewPtDrawer{"PreviewPoint"};
    std::shared_ptr<Engine::Mesh> MarchLine, MarchPoint, EnemyMarchLine, StraightLine, StraightPoint;
};

// Paints the shadows of those lines, a little away from the sun.
class LineShadow final : public IProjector {
public:
    void Initial() override { FindSun(); }
    void Release() override {}
    void OnDraw(Engine::CommandBuffer* cmd) override;

    void FindSun();

private:
    LineMaterial LineDrawer{"LineShadow"}, PtDrawer{"PointShadow"};
    Engine::Mat4 ShadowBias{1};
};

// Fades what the other overlays have painted towards the edges of the projection.
class ClipProjection final : public IProjector {
public:
    void Initial() override {}
    void Release() override {}
    void OnDraw(Engine::CommandBuffer* cmd) override;

private:
    LineMaterial ClipDrawer{"ClipProjectShader"};
};
