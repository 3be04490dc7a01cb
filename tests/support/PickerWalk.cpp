#include "support/PickerWalk.h"

#include <array>
#include <functional>
#include <map>
#include <set>
#include <string_view>
#include <tuple>

#include "app/PBase.h"
#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/skeleton/SkeletonNode.h"
#include "framework/layout/KXLayerJson.h"
#include "support/LogCapture.h"
#include "ui/dialogs/TipDialog.h"
#include "ui/picker/ScrollDoubleLayer.h"
#include "ui/picker/SpecialCells.h"

namespace tavvy::test {
namespace {

/// Long enough for what a choice makes to fly or fade into place.
constexpr float kSettleSeconds = 1.2f;
/// For the column of categories to roll in.
constexpr float kColumnSeconds = 1.5f;
/// What a remove cell takes back is thrown out of the window.
constexpr float kThrowSeconds = 3;
/// Counted cells let one touch in a little over half a second.
constexpr float kBetweenChoices = 0.6f;

/// One picture that is seen, and the part of it shown.
struct Mark {
    const void* picture = nullptr;
    uint64_t serial = 0;
    std::array<float, 4> part{};

    bool operator==(const Mark&) const = default;
    bool operator<(const Mark& other) const {
        return std::tie(picture, serial, part) < std::tie(other.picture, other.serial, other.part);
    }
};

/// What the scene shows outside its pickers, whatever moves: the pictures of sprites, the skins and pages of skeletons
/// and the pixels of off-screen pictures.
using Look = std::multiset<Mark>;

uint64_t digestOf(const Image& image) {
    const std::string_view bytes(reinterpret_cast<const char*>(image.getData()), image.getDataLength());
    return std::hash<std::string_view>{}(bytes);
}

/// A skeleton by its skin and the pages that its slots show, which stay as they are while it blinks and turns.
void addMarks(SkeletonNode& skeleton, Look& look) {
    SkeletonPose& pose = skeleton.getPose();
    if (pose.getSkin()) look.insert({pose.getSkin()});
    std::set<const Texture*> pages;
    for (const Slot& slot : pose.getSlots()) {
        if (slot.attachment && slot.attachment->region.page) pages.insert(slot.attachment->region.page.get());
    }
    for (const Texture* page : pages) look.insert({page, page->getPictureSerial()});
}

void addMarks(Node& node, Look& look) {
    if (!node.isVisible() || node.getDisplayedOpacity() == 0 || dynamic_cast<ScrollLayer*>(&node)) return;
    if (const auto* sprite = dynamic_cast<Sprite*>(&node); sprite && sprite->getTexture()) {
        const Rect& part = sprite->getTextureRect();
        look.insert({sprite->getTexture(),
                     sprite->getTexture()->getPictureSerial(),
                     {part.origin.x, part.origin.y, part.size.width, part.size.height}});
    } else if (auto* skeleton = dynamic_cast<SkeletonNode*>(&node)) {
        addMarks(*skeleton, look);
    } else if (auto* target = dynamic_cast<RenderTexture*>(&node)) {
        if (const RefPtr<Image> pixels = target->newImage()) look.insert({target, digestOf(*pixels), {}});
    }
    for (const auto& child : node.getChildren()) addMarks(*child, look);
}

Look lookNow(GameDriver& game) {
    game.draw();
    Look look;
    if (PBase* scene = GameDriver::scene()) addMarks(*scene, look);
    return look;
}

/// How many times each mark has been seen at most.
using Seen = std::map<Mark, size_t>;

/// Something shows that wasn't there before, or more often than ever before.
bool holdsSomethingNew(const Look& look, const Seen& seen) {
    return std::ranges::any_of(look, [&](const Mark& mark) {
        const auto found = seen.find(mark);
        return found == seen.end() || look.count(mark) > found->second;
    });
}

/// The layout of the dialog that asks for a price.
constexpr const char* kPurchase = "usestar";

/// A counted cell with nothing left has nothing to give.
bool isEmpty(ScrollItem& cell) {
    const auto* counted = dynamic_cast<ScrollNumItem*>(&cell);
    return counted && counted->getNeedCheckNum() && counted->getItemNum() <= 0;
}

class Walk {
public:
    Walk(GameDriver& game, const PickerUse& use) : game_(game), use_(use) {
        game_.awaitPlay();
        if (!use_.categories.empty()) awaitCategories();
        remember(lookNow(game_));
    }

    void run() {
        if (use_.categories.empty()) return useCells();
        for (const int category : use_.categories) {
            ScrollMenuItem* tab = categories().getMenuItem(category);
            if (!tab) throw DriveError(format("the picker has no category %d", category));
            game_.tap(game_.scrollTo(*tab));
            useCells();
        }
    }

    std::vector<std::string> faults() && { return std::move(faults_); }

private:
    static ScrollDoubleLayer& categories() {
        ScrollDoubleLayer* picker = findFirst<ScrollDoubleLayer>();
        if (!picker) throw DriveError("the picker of categories has gone");
        return *picker;
    }

    /// A two-level picker shows its categories alone at first.
    void awaitCategories() {
        game_.await("the categories", [] {
            const auto* picker = findFirst<ScrollDoubleLayer>();
            return picker && picker->getScrollIsShowed();
        });
        game_.wait(kColumnSeconds);
    }

    /// The cell that is chosen already comes after the others, and the remove cells last, to take back what the
    /// others made.
    void useCells() {
        ScrollLayer& picker = game_.awaitPicker();
        std::vector<int> items;
        std::vector<int> chosen;
        std::vector<int> removers;
        for (int index = 0; index < picker.getItemChildCount(); ++index) {
            const ScrollItem& cell = *picker.getItemFromIndex(index);
            const bool isChosen = cell.getItemIsSelected() || picker.getSelectIndex() == index;
            (cell.getCalcelItem() ? removers : isChosen ? chosen : items).push_back(index);
        }
        items.insert(items.end(), chosen.begin(), chosen.end());
        for (const int index : items) {
            if (use_.most > 0 && used_ == use_.most) break;
            if (useCell(index)) ++used_;
        }
        for (const int index : removers) useCell(index);
    }

    /// False for a cell with nothing to give.
    bool useCell(int index) {
        ScrollItem& cell = *game_.awaitPicker().getItemFromIndex(index);
        if (isEmpty(cell)) return false;
        const std::string key = cell.getScrollItemKey();
        const bool removes = cell.getCalcelItem();
        const size_t errors = log_.errors().size();
        const Look before = lookNow(game_);
        choose(index, removes);
        if (const TipDialog* dialog = findFirst<TipDialog>()) {
            if (dialog->getLayerJson()->getName() != kPurchase) {
                refuse(key, *dialog);
                return true;
            }
            buy();
            if (lookNow(game_) == before) choose(index, removes);
        }
        const Look after = lookNow(game_);
        const bool changed = removes ? after != before : holdsSomethingNew(after, seen_);
        if (!changed) faults_.push_back(key + " changes nothing that is seen");
        const std::vector<std::string> logged = log_.errors();
        for (const std::string& error : std::span(logged).subspan(errors)) faults_.push_back(key + " logs: " + error);
        remember(after);
        return true;
    }

    /// A remove cell is never dragged.
    void choose(int index, bool removes) {
        game_.wait(kBetweenChoices);
        if (use_.dropAt && !removes) {
            game_.dragCell(index, use_.dropAt(index));
        } else {
            game_.tapCell(index);
        }
        game_.wait(removes ? kThrowSeconds : kSettleSeconds);
    }

    /// A dialog that doesn't sell the item.
    void refuse(const std::string& key, const TipDialog& dialog) {
        faults_.push_back(key + " is refused by the dialog " + dialog.getLayerJson()->getName());
        game_.tap("no");
        game_.await("the dialog to close", [] { return !findFirst<TipDialog>(); });
    }

    void buy() {
        game_.tap("yes");
        game_.await("the purchase", [] { return !findFirst<TipDialog>(); });
        game_.wait(kSettleSeconds);
    }

    void remember(const Look& look) {
        for (const Mark& mark : look) seen_[mark] = std::max(seen_[mark], look.count(mark));
    }

    GameDriver& game_;
    const PickerUse& use_;
    const LogCapture log_;
    Seen seen_;
    std::vector<std::string> faults_;
    int used_ = 0;
};

}  // namespace

std::vector<std::string> useEveryItem(GameDriver& game, const PickerUse& use) {
    Walk walk(game, use);
    walk.run();
    return std::move(walk).faults();
}

}  // namespace tavvy::test
