#pragma once

#include <memory>

#include "engine/io/resources.hpp"
#include "engine/scene/template.hpp"

namespace Engine {

// Inside the engine: turns the nodes of a scene or template file into objects. Throws DataError.
std::unique_ptr<Template> BuildTemplate(DataNode root, std::string_view filePath);

}  // namespace Engine
