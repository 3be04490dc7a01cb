#pragma once

#include <string>
#include <vector>

namespace tavvy {

/// What a picker makes of an item that is dragged out of it.
enum class DragoutType { Sprite, Skeleton, SpriteAdornment, SkeletonAdornment };

/// A row of the item catalogue: one cell of a picker.
struct ScrollItemTemplate {
    struct Offset {
        float x = 0;
        float y = 0;
    };

    /// A list's prefix and the cell's number from 001, as in "P002_color_005".
    std::string Key;
    float ItemBgScale = 0;
    float ItemSpareFloat = 0;
    std::string ItemIconFile;
    float ItemIconScale = 0;
    /// The last cell of its list. The menu columns of two-level pickers have none.
    bool ItemEndFlag = false;
    /// The list's cancel cell, which shows the picker's own picture and is never dragged out.
    bool CalcelItem = false;
    bool ItemMoveAble = false;
    tavvy::DragoutType DragoutType = tavvy::DragoutType::Sprite;
    /// A picture, or a skeleton's path without its extension; may be empty.
    std::string ItemFilePath;
    float ItemScaleTo = 0;
    /// Degrees.
    float ItemRotateTo = 0;
    /// From the finger, on small screens only.
    Offset OffsetWhenDragOut;
    /// 0 is free.
    int StarPrice = 0;

    static void InitData();
    static const ScrollItemTemplate* find(const std::string& key);
    /// The key of cell `number`, counted from 1, of the list `prefix` ("P002_color_").
    static std::string keyOf(const std::string& prefix, int number);
    /// The rows of a list from its first to the one with the end flag; empty for an unknown prefix.
    static std::vector<const ScrollItemTemplate*> list(const std::string& prefix);
};

}  // namespace tavvy
