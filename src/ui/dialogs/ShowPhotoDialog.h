#pragma once

#include "ui/dialogs/TipDialog.h"

namespace tavvy {

/// A saved photo that one finger pans and two zoom, within the layer's clip area. It never uncovers the move area.
class ZoomPhotoLayer : public KXLayer {
public:
    /// Null when the show slot has no picture.
    static ZoomPhotoLayer* create(int slot);
    bool init(int slot);

    /// In the parent's space.
    void setMoveArea(const Rect& area) { moveArea_ = area; }

    void touchesBegan(const std::vector<Touch*>& touches, Event* event) override;
    void touchesMoved(const std::vector<Touch*>& touches, Event* event) override;
    void touchesEnded(const std::vector<Touch*>& touches, Event* event) override;
    bool doEventTouchAble(Node* node, KXTouchEvent* event) override;
    bool doEventWillMoveTo(Node* node, KXTouchEvent* event) override;
    void doEventTouchEnded(Node* node, KXTouchEvent* event) override;

private:
    bool checkLayerInView(Vec2 position, float scale) const;
    bool tryZoom(Vec2 anchor, float scale);
    void endPinch();

    Rect moveArea_;
    /// 0 until the pinch first moves.
    float pinchDistance_ = 0;
};

/// Shows the photo of a show slot in the place of the layout's "photo", with the buttons "share" and "cancle".
class ShowPhotoDialog : public LayoutDialog {
public:
    static ShowPhotoDialog* create(const std::string& file, int slot);
    virtual bool init(const std::string& file, int slot);

    void setClickButtonEndCallBack(TouchCallback callback) { onButton_ = std::move(callback); }
    void doEventClickButtonEndCallBack(Node* button, KXTouchEvent* event);

private:
    void initPhotosFromSaved(int slot);
    void initButtonEvent();

    TouchCallback onButton_;
    int slot_ = 1;
};

}  // namespace tavvy
