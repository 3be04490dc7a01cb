/*
 * Builds the pond as two layers of one parent: a grid node that carries the wave action and the
 * water picture, and the near bank in front of it. Nodes put under the grid ripple with it, while
 * its siblings keep still.
 */
#include "games/p010/RippleLayer.h"

#include "app/PUtils.h"
#include "app/RequiredNodes.h"
#include "app/VisibleRect.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/GridNode.h"
#include "framework/layout/KXLayerJson.h"
#include "framework/node/KXSprite.h"

namespace tavvy {
namespace {

constexpr const char* kPond = "game/03_minigame/p010/bg002.png";
enum ZOrder { kPondZ = 50, kGridZ = 100, kBankZ = 150 };
/// Taller than the window, so that the waves never show its edges.
constexpr float kPondHeightShare = 1.1f;
constexpr float kWaveSeconds = 20;
constexpr Waves kPondWaves{.columns = 22, .rows = 14, .waves = 7, .amplitude = 7, .horizontal = true, .vertical = true};

}  // namespace

RippleLayer* RippleLayer::create(KXLayerJson* json, PBase* pBase) {
    auto layer = makeRef<RippleLayer>();
    if (!layer->init(json, pBase)) return nullptr;
    return autoreleased(layer);
}

bool RippleLayer::init(KXLayerJson* json, PBase* pBase) {
    if (!KXLayer::init()) return false;
    json_ = json;
    pBase_ = pBase;
    grid_ = GridNode::create();
    addChild(grid_, kGridZ);
    RequiredNodes nodes(json);
    if (Node* bank = nodes.get<Node>("bgfront")) {
        // The bank joins this layer and not the grid, or it would ripple too. Its order of 150
        // puts it in front of the grid's 100.
        PUtils::addKXChildToAnotherParent(bank, this, PUtils::getPositionWorld(bank), kBankZ);
    }
    if (KXSprite* pond = KXSprite::create(kPond, true)) {
        grid_->addChild(pond, kPondZ);
        pond->setPosition(grid_->convertToNodeSpace(VisibleRect::center()));
        // Fitted by height alone: a picture 500 high in a window 1000 high is scaled by 2.2 to
        // cover 1100, and its width follows.
        pond->setScale(VisibleRect::getWinsize().height * kPondHeightShare / pond->getContentSize().height);
    }
    grid_->runAction(repeatForever(waves(kWaveSeconds, kPondWaves)));
    return true;
}

}  // namespace tavvy
