#pragma once

#include <string>
#include <vector>

#include "framework/node/KXBase.h"

namespace tavvy {

/// One entry of a scroll box: a framework node, which it retains, and the size of its cell.
class KXScrollItem : public Ref {
public:
    static KXScrollItem* create(KXBase* content, float width, float height);
    /// One sprite for each file that loads, tagged with its index, in a cell of its own scaled size.
    static RefVector<KXScrollItem> create(const std::vector<std::string>& files, float x, float y, float scale);

    KXScrollItem(KXBase* content, Size cell) : content_(content, content->nodeInstance()), cell_(cell) {}

    KXBase* getContentBase() const { return content_; }
    Node* getContentNode() const { return content_->nodeInstance(); }
    Size getCellSize() const { return cell_; }

private:
    RefPtr<KXBase> content_;
    Size cell_;
};

}  // namespace tavvy
