#pragma once

namespace Orv {

void RegisterInteractionComponents();

}  // namespace Orv
