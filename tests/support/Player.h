/*
 * Drives the game from a scratch folder's save: from the hub into the dress-up room, through its
 * picker's menus, and out of the photo dialog. enterRoom must come first, since the picker calls
 * expect that room to be open.
 */
#pragma once

#include "support/GameDriver.h"
#include "support/HubWalk.h"
#include "support/ScratchFolder.h"
#include "ui/dialogs/SavePhotoDialog.h"
#include "ui/picker/ScrollDoubleLayer.h"
#include "world/characters/Outfit.h"

namespace tavvy::test {

/// Plays on a save that outlives it.
class Player : public GameDriver {
public:
    explicit Player(const ScratchFolder& save) : GameDriver({.dataDir = save.path()}) {}

    void enterRoom() {
        if (!enterFromHub(*this, "cloth")) throw DriveError("the dress-up room didn't open");
        awaitPlay();
    }

    /// In the dress-up room, opens a menu of its picker.
    void openMenu(int menu) {
        // The fixed pauses around the tap come on top of this check, which only tells that the
        // picker reports itself shown.
        await("the picker", [] { return findFirst<ScrollDoubleLayer>()->getScrollIsShowed(); });
        wait(1.5f);
        tap(scrollTo(*findFirst<ScrollDoubleLayer>()->getMenuItem(menu)));
        wait(1);
    }

    /// Gives the item's key.
    std::string chooseHair(int cell) {
        openMenu(static_cast<int>(MakeItemType::Hair));
        tapCell(cell);
        wait(1);
        return awaitPicker().getItemFromIndex(cell)->getScrollItemKey();
    }

    void keepPhoto() {
        tap("photoButton");
        for (const char* button : {"togame", "toipad", "cancle"}) {
            wait(1.5f);
            tap(button);
        }
        // The dialog counts as closed once no SavePhotoDialog is found in the scene any more.
        await("the photo to close", [] { return !findFirst<SavePhotoDialog>(); });
    }
};

}  // namespace tavvy::test
