#include "bake/atlases/atlases.hpp"
#include "bake/files/files.hpp"
#include "bake/job.hpp"
#include "bake/level/level.hpp"
#include "bake/model/models.hpp"
#include "bake/sound/sound.hpp"
#include "bake/terrain/looks.hpp"
#include "bake/textures/textures.hpp"

namespace Bake {

// Jobs start in this order, so the slow steps come first.
std::vector<Step> AllSteps() {
    return {
        PlanLevels, PlanModels, PlanSound, PlanAtlases, PlanTerrain, PlanTextures, PlanFonts, PlanCopies,
    };
}

}  // namespace Bake
