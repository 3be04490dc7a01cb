#pragma once

#include "framework/node/KXLayer.h"

namespace tavvy {

class KXLayerJson;
class PBase;

/// The pond: its picture waves for ever under a grid, and so does whatever is put into `getGrid()`. The layout's
/// "bgfront", the near bank, is lifted above the grid and stays still.
class RippleLayer : public KXLayer {
public:
    /// Null when the layer can't be made.
    static RippleLayer* create(KXLayerJson* json, PBase* pBase);
    bool init(KXLayerJson* json, PBase* pBase);

    /// The waving node that the fish and the net swim in.
    virtual Node* getGrid() const { return grid_; }
    virtual void setGrid(Node* grid) { grid_ = grid; }
    virtual PBase* getPBase() const { return pBase_; }
    virtual void setPBase(PBase* scene) { pBase_ = scene; }
    virtual KXLayerJson* getJson() const { return json_; }
    virtual void setJson(KXLayerJson* json) { json_ = json; }

private:
    Node* grid_ = nullptr;
    PBase* pBase_ = nullptr;
    KXLayerJson* json_ = nullptr;
};

}  // namespace tavvy
