/*
 * Lists the kinds of source, each picture kind with the suffix that selects it, the version that
 * goes into its job keys and the function that plans its jobs; soundKinds adds its own.
 */
#include "Kinds.h"

#include "PictureVersion.h"
#include "particles/Particles.h"
#include "rig/Rig.h"
#include "scene/Scene.h"
#include "sheet/Sheet.h"
#include "sound/Sound.h"

namespace bake {

std::vector<SourceKind> allKinds() {
    std::vector<SourceKind> kinds = {{".sheet.svg", BAKE_PICTURE_VERSION, planSheet},
                                     {".rig.svg", BAKE_PICTURE_VERSION, planRig},
                                     {".scene.svg", BAKE_PICTURE_VERSION, planScene},
                                     {".particles.yaml", BAKE_PICTURE_VERSION, planParticles}};
    std::ranges::copy(soundKinds(), std::back_inserter(kinds));
    return kinds;
}

}  // namespace bake
