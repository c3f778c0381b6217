#pragma once

#include <memory>
#include <vector>

#include "engine/ui/graphics/image.hpp"

// Draws its sprite's own outline, centred on the pivot. Every hero portrait is one; see UIUtility::LoadHeroSprite.
class CutImage final : public Engine::Ui::Image {
protected:
    void BuildGeometry(Engine::Ui::Geometry& geometry) override;
};

// Lets taps through its clear pixels.
class BlockNonAlphaHitImage final : public Engine::Ui::Image {
public:
    void Describe(Engine::Fields& fields) override;
    void OnStart() override { SetAlphaHitThreshold(threshold); }

private:
    float threshold = 0.1f;
};

// Draws a list of images in grey, for what is locked or out of reach. Its `grayMaterial` is Materials/UiGray.
class UIGray final : public Engine::Component {
public:
    void EnableGray(bool gray);
    bool IsGray() const { return enable; }

    void Describe(Engine::Fields& fields) override;
    void OnCreate() override { EnableGray(enable); }

private:
    std::shared_ptr<Engine::Material> grayMaterial;
    std::vector<Engine::Ref<Engine::Ui::Image>> images;
    bool enable = false;
};

// Gives the image on its object another sprite each time that it appears.
class ImageRandomPicker final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;
    void OnActivate() override { Pick(); }
    void OnStart() override { Pick(); }

private:
    void Pick() const;

    std::vector<std::shared_ptr<Engine::Sprite>> randomOptions;
};
