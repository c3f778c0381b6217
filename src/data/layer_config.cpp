/*
 * Answers each layer number from a template that is instantiated once for each name, so each name
 * has its own stored number.
 */
#include "data/layer_config.hpp"

#include "engine/scene/layers.hpp"

namespace Orv::LayerConfig {
namespace {

template <const std::string_view& kName>
int Number() {
    // Set on the first call and never again, so whatever Find gives then stays for the rest of the
    // run.
    static const int number = Engine::Layers::Find(kName);
    return number;
}

}  // namespace

int Default() {
    return Number<LayerNameConfig::Default>();
}

int Discover() {
    return Number<LayerNameConfig::Discover>();
}

int Water() {
    return Number<LayerNameConfig::Water>();
}

int Terrain() {
    return Number<LayerNameConfig::Terrain>();
}

int Effect() {
    return Number<LayerNameConfig::Effect>();
}

int Projection() {
    return Number<LayerNameConfig::Projection>();
}

int Street() {
    return Number<LayerNameConfig::Street>();
}

int UIPreview3D() {
    return Number<LayerNameConfig::UIPreview3D>();
}

int OnlyOne() {
    return Number<LayerNameConfig::OnlyOne>();
}

int Team() {
    return Number<LayerNameConfig::Team>();
}

}  // namespace Orv::LayerConfig
