#pragma once

#include "bake/model/products.hpp"

namespace Bake::Model {

// Transparent pixels take the colour of their neighbours, so that filtering leaves no dark fringe.
Engine::Image ToImage(const Picture& picture);

// Collects pictures, trims them and packs them into one image.
class SheetBuilder {
public:
    // The pivot and the scale are the camera's.
    void Add(std::string name, const Picture& picture, const Camera& camera);

    Sheet Pack() const;

private:
    // A picture's kept rectangle with a border around it, and the border's width on the left and at the top.
    struct Cut {
        Engine::Image image;
        IVec2 border;
    };
    std::vector<Cut> images_;
    std::vector<Engine::SpriteLayout> sprites_;
};

void WriteSheet(JobContext& job, const std::string& path, const Sheet& sheet);

// A picture for the interface, which shows it at many sizes.
void WriteIcon(JobContext& job, const std::string& path, const Picture& picture);

// The template by which the interface finds a sprite; `path` is below its folder of such templates.
void WriteSpriteTemplate(JobContext& job, const std::string& path, const std::string& sprite);

}  // namespace Bake::Model
