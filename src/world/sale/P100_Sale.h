#pragma once

#include <vector>

#include "app/GameScene.h"
#include "world/sale/SaleProductList.h"

namespace tavvy {

class ModelBase;

/// The finale of the ice lollies and the cotton candy: guests come to the stall and eat what the child has made.
/// Its scene argument is a `SaleProductList`.
class P100_Sale : public GameScene<P100_Sale, GameNumber::Sale> {
public:
    /// How one kind of product is shown.
    struct Wares {
        /// The layout's sprite that dresses the stall for it.
        const char* decor = nullptr;
        /// With a digit, names a place on the counter.
        const char* placePrefix = nullptr;
        float counterScale = 1;
        /// The slot in a guest's hand, and the size of its picture.
        const char* handSlot = nullptr;
        Size handPicture;
    };

    static void asyncLoadSceneResource() { preloadLayout(kLayout); }

    bool init() override;
    void onGameIntoNormalState() override;
    void onClickNextButton(Node* button, KXTouchEvent* event) override;

private:
    static constexpr const char* kLayout = "game/json/p0100_sale.json";

    const Wares& wares() const;
    void takeProducts();
    void dressStall();
    ModelBase* initModel(int modelNo);
    void addTavroAndSister();
    void initRenderTexture();
    /// Shows the products as unsold; with `place`, first sets them on the counter.
    void showSp(bool place);

    void addGuest();
    int drawGuest();
    KXSprite* firstUnsoldProduct() const;
    void paintProductForHand();
    void walkIn();
    /// Plays the guest's animation, and lasts as long.
    ActionPtr perform(const char* animation);
    void handOver();
    void seeGuestOff();
    void closeStall();
    void updateAddGuest() { addGuest(); }
    void updateTavroSound();

    SaleProductList products_;
    GameNumber sourceGame_ = GameNumber::LollyDeco;
    /// The model numbers that haven't come in this round.
    std::vector<int> guestPool_;
    WeakPtr<ModelBase> guest_;
    KXSprite* currentProduct_ = nullptr;
    RenderTexture* handPicture_ = nullptr;
    bool allSold_ = false;
};

}  // namespace tavvy
