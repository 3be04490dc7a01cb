#pragma once

#include "ui/dialogs/TipDialog.h"

namespace tavvy {

class KXSprite;

inline constexpr int SAVED_PHOTO_SLOT_COUNT = 8;

/// Shows a photo of a scene. "togame" keeps it in the game's own album; the other buttons are the owner's to handle.
class SavePhotoDialog : public TipDialog {
public:
    // The buttons' tags; "cancle" has kBackButtonTag.
    static constexpr int kEmailTag = 102;
    static constexpr int kShareTag = 104;
    static constexpr int kDeviceAlbumTag = 110;
    static constexpr int kGameAlbumTag = 5599;

    static SavePhotoDialog* create(const std::string& file, Node* scene);
    virtual bool init(const std::string& file, Node* scene);

    void setClickButtonEndCallBack(TouchCallback callback) { onButton_ = std::move(callback); }
    void doEventClickButtonEndCallBack(Node* button, KXTouchEvent* event);

    /// The scene in device pixels; on a wide screen, its design area.
    static RenderTexture* capturePhoto(Node* scene);
    /// False, and the album is as it was, when the file can't be written.
    bool savePhotos();

private:
    bool framePhoto(Node* scene);
    void initEvent();
    void onClickButton(Node* button, KXTouchEvent* event);
    void playPhotoIntoAlbumAni();

    TouchCallback onButton_;
    /// Hidden: the source of the framed picture, the file and the flying copy.
    KXSprite* photo_ = nullptr;
    KXSprite* albumIcon_ = nullptr;
};

}  // namespace tavvy
