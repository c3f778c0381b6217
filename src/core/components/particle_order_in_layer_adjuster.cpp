/*
 * Gives the particle systems the canvas's sorting order plus one, so 10 becomes 11. Inactive ones
 * are included, to be right when they are shown later.
 */
#include "core/components/particle_order_in_layer_adjuster.hpp"

#include "engine/effects/particle_system.hpp"
#include "engine/ui/canvas.hpp"

using namespace Engine;

void ParticleOrderInLayerAdjuster::AdjustOrderInLayer(const Ui::Canvas& baseCanvas) {
    for (ParticleSystem* system : Object().GetComponentsInChildren<ParticleSystem>(Search::IncludeInactive)) {
        system->SetSortingOrder(baseCanvas.SortingOrder() + 1);
    }
    DestroyComponent();
}
