#pragma once

#include <string>

#include "config/DiySaveType.h"

namespace tavvy {

/// How the pictures of one kind of saved creation are captured, stored and shown.
struct SaveItemTemplate {
    /// "Save_" and the `DiySaveType` in three digits.
    std::string Key;
    /// The stem of the pictures' settings keys and file names.
    std::string ItemWord;
    /// The slots are reused in a ring of this size.
    int SlotCount = 0;
    bool Flag = false;
    float CaptureScale = 0;
    float DisplayScale = 0;

    static void InitData();
    static const SaveItemTemplate* find(const std::string& key);
    static const SaveItemTemplate* find(DiySaveType type);
};

}  // namespace tavvy
