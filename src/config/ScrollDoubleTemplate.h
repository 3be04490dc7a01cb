#pragma once

#include <string>

namespace tavvy {

/// The catalogue list that a menu cell of a two-level picker opens.
struct ScrollDoubleTemplate {
    /// The menu cell's catalogue key, as in "P001_left_001".
    std::string Key;
    std::string ItemKeyPrefix;
    bool ItemClickAble = false;
    /// 0 when the cell opens no list. It is not the list's length: the catalogue's end flag gives that.
    int ItemCount = 0;
    int SpareInt = 0;
    float SpareFloat1 = 0;
    float SpareFloat2 = 0;

    static void InitData();
    static const ScrollDoubleTemplate* find(const std::string& key);
};

}  // namespace tavvy
