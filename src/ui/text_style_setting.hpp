#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/graphics/label.hpp"

// The looks that HUD texts switch between by number; see UiSystem::ChangeTextStyle.
class TextStyleSetting final : public Engine::SettingsAsset<TextStyleSetting> {
public:
    static constexpr std::string_view StyleName = "_Style{0}";

    struct StyleInfo {
        void Describe(Engine::Fields& fields);

        std::string name{StyleName};
        Engine::Color fontColor;
        bool enableGradient = false;
        Engine::Color bottomLeft, bottomRight, topLeft, topRight;
        Engine::Ui::TextEffect material;
    };

    // An index without a style changes nothing.
    void ChangeStyle(int index, Engine::Ui::Label& text) const;

    void Describe(Engine::Fields& fields);

    std::vector<StyleInfo> styles;
};

// Gives the text on its object another outline and shadow when it starts.
class SwapTextMaterial final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;
    void OnStart() override;

private:
    Engine::Ui::TextEffect material;
};
