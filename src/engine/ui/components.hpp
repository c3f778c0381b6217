#pragma once

namespace Engine {

void RegisterUiComponents();

}  // namespace Engine
