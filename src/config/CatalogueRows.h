/*
 * Holds the pickers' item lists and their star prices as constant tables; nothing here runs. A row
 * of `kCells` stands for a run of cells, and rows with the same list name carry on its cell
 * numbers in the order in which they are written. `kPrices` points at single cells by list name
 * and that number, so the two tables must be changed together: a cell inserted, removed or moved
 * within a list shifts the numbers behind it, and the prices then belong to other items.
 */
#pragma once

#include "config/ScrollItemTemplate.h"

#include <string_view>

/// The item catalogue as it is written down. `ScrollItemTemplate::InitData` spells it out, a row for each cell.
namespace tavvy::catalogue {

// A row that names no role gets `Item`. A cancel cell takes up the first number of its list, so
// where one run of pictures follows it, picture n is in cell n + 1: `P001_glass_004` shows picture
// 003.
enum class Role {
    Item,    ///< can be clicked or dragged out
    Fixed,   ///< can only be clicked
    Cancel,  ///< the list's cancel cell
    /// A cancel cell marked as movable, which the pickers ignore.
    LooseCancel,
    Menu,  ///< opens a second list; a menu has no end flag
};

/// How an item leaves the picker.
struct Drag {
    // Has no default, so a row has to name it; the other members can be left out. Rows without
    // member names fill these by position, so their order here is part of the table: `{kSprite,
    // 0.5f}` is kind and scale, with offset -10, 10 and rotation 0.
    DragoutType kind;
    float scale = 1;
    ScrollItemTemplate::Offset offset = {-10, 10};
    float rotation = 0;
};

/// The next `count` cells of a list. In their paths "###" stands for the cell's picture number in three digits and "#"
/// for that number as it is. Paths that don't start with "game/" lie under game/03_minigame/.
struct Cells {
    // Starts the cell's key, as in `P004_draw_014`. That list's rows have 6, 6 and 4 cells, so
    // cell 14 is the second of the third row and its icon ends in labi_s/002.png.
    std::string_view list;
    // Rows without a # in their paths have a count of 1, as further cells would repeat the same
    // picture.
    int count;
    // In cell 4 of `P001_acc_`, which has picture 3, this becomes
    // game/03_minigame/p001/ui/icon/acc/003.png.
    std::string_view icon;
    // Takes the same picture number as the icon, so a pair whose numbers differ needs a row to
    // itself: the ninth `P004_drop_` cell shows drop009.png but names the skeleton drop007. For
    // picture 2, "drop#" gives drop2 and "drop###" would give drop002. Sprite files are written
    // with .png, skeletons without an extension.
    std::string_view file;
    Drag drag;
    // Follows `drag`, so a row that sets a role by position has to write a drag too.
    Role role = Role::Item;
    // Pictures start afresh in each row, unlike cell numbers: cell 7 of `P004_draw_` is picture
    // 001 of the gradual row. Only the second `P003_drop_` row sets another start; its 13 cells
    // take pictures 2 to 14, which are also their cell numbers.
    int firstPicture = 1;
};

// The number in `key` counts cells, cancel cell included, and not pictures: `P001_acc_010`, at 5
// stars, is the last of 1 + 9 cells and shows picture 009.
struct Price {
    std::string_view key;
    int stars;
};

using enum Role;
constexpr DragoutType kSprite = DragoutType::Sprite;
constexpr DragoutType kSkeleton = DragoutType::Skeleton;
constexpr DragoutType kAdorn = DragoutType::SpriteAdornment;
// Has to be written out where it is wanted, since a row that gives no offset gets -10, 10.
constexpr ScrollItemTemplate::Offset kCentred{};
// Found in `Menu` rows alone, where it fills the place of `drag` so that the role can follow.
constexpr Drag kNoDrag{kSprite, 0, kCentred};
// Naming the members leaves scale at 1 and offset at -10, 10, so only the tilt differs from a
// plain `{kSprite}`.
constexpr Drag kPen{.kind = kSprite, .rotation = -20};
// Shared by both `P003_drop_` rows, so that cell 1 leaves the picker just like cells 2 to 14.
constexpr Drag kPendant{kSkeleton, 1, {-20, 50}};
constexpr Drag kKiteOrnament{kSkeleton, 1, {-10, 100}};
// Doesn't start with "game/", so it comes to game/03_minigame/common/ui/cancel.png. The cancel
// cell of `P006_deco_` uses a picture in another folder and writes its path in full.
constexpr std::string_view kCancel = "common/ui/cancel.png";

// clang-format off
constexpr Cells kCells[] = {
    // Dress-up room
    {"P001_left_",       1, "p001/ui/b_hair.png",      "", kNoDrag, Menu},
    {"P001_left_",       1, "p001/ui/b_dress.png",     "", kNoDrag, Menu},
    {"P001_left_",       1, "p001/ui/b_tail.png",      "", kNoDrag, Menu},
    {"P001_left_",       1, "p001/ui/b_headdress.png", "", kNoDrag, Menu},
    {"P001_left_",       1, "p001/ui/b_glass.png",     "", kNoDrag, Menu},
    {"P001_left_",       1, "p001/ui/b_shoes.png",     "", kNoDrag, Menu},
    {"P001_left_",       1, "p001/ui/b_bracelet.png",  "", kNoDrag, Menu},
    {"P001_left_",       1, "p001/ui/b_acc.png",       "", kNoDrag, Menu},
    {"P001_left_",       1, "p001/ui/b_pets.png",      "", kNoDrag, Menu},
    {"P001_acc_",        1, kCancel, kCancel, {kSprite, 1, kCentred}, Cancel},
    {"P001_acc_",        9, "p001/ui/icon/acc/###.png", "p001/clothes/acc/acc###.png", {kSprite, 0.5f, kCentred}},
    {"P001_headdress_",  1, kCancel, kCancel, {kAdorn, 1, kCentred}, Cancel},
    {"P001_headdress_",  8, "p001/ui/icon/headdress/###.png", "p001/clothes/headdress/headdressq/###.png",
                            {kSprite, 0.5f}},
    {"P001_dress_",     13, "p001/ui/icon/dress/###.png", "", {kSprite, 2}},
    {"P001_bracelet_",   1, kCancel, kCancel, {kAdorn, 1, kCentred}, Cancel},
    {"P001_bracelet_",   9, "p001/ui/icon/bracelet/###.png", "", {kSprite, 2}},
    {"P001_glass_",      1, kCancel, kCancel, {kSprite, 1, kCentred}, Cancel},
    {"P001_glass_",      8, "p001/ui/icon/glass/###.png", "p001/clothes/glass/glass###_glass.png", {kSprite}},
    {"P001_hair_",      13, "p001/ui/icon/hair/###.png", "", {kSprite, 2}},
    {"P001_pet_",        1, kCancel,                               "", {kSkeleton, 1.5f}, LooseCancel},
    {"P001_pet_",        1, "p001/ui/icon/pets/defaultcat.png",    "", {kSkeleton, 1.5f}},
    {"P001_pet_",        1, "p001/ui/icon/pets/defaultrabbit.png", "", {kSkeleton, 1.5f}},
    {"P001_pet_",       30, "p001/ui/icon/pets/###.png",           "", {kSkeleton, 1.5f}},
    {"P001_dresstail_",  5, "p001/ui/icon/dress_tail/###.png", "p001/clothes/fishtail/###.png", {kSprite, 3}},
    {"P001_shoes_",     10, "p001/ui/icon/shoes/###.png", "", {kSprite}},

    // Mermaid tail
    {"P002_color_",     12, "p002/icon/color/###.png",   "p002/color/###.png",   {kSprite}},
    {"P002_pattern_",    1, kCancel,                     "",                     {kSprite}, Cancel},
    {"P002_pattern_",    9, "p002/icon/pattern/###.png", "p002/pattern/###.png", {kAdorn}},
    {"P002_decor_",      1, kCancel,                     "",                     {kSprite}, Cancel},
    {"P002_decor_",     10, "p002/icon/deco/###.png",    "p002/deco/###.png",    {kAdorn}},
    {"P002_belt_",       7, "p002/icon/belt/###.png",    "p002/belt/###.png",    {kAdorn}},
    {"P002_character_",  1, "game/01_common/character/006.png", "game/01_common/character/004.png", {kAdorn, 0.4f}},
    {"P002_character_",  1, "game/01_common/character/004.png", "game/01_common/character/005.png", {kAdorn, 0.4f}},
    {"P002_character_",  1, "game/01_common/character/005.png", "game/01_common/character/006.png", {kAdorn, 0.4f}},

    // Folding fan
    {"P003_blade_",     15, "p003/icon/blade/###.png", "p003/blade/###.png",            {kSprite}},
    {"P003_sides_",     15, "p003/icon/sides/###.png", "p003/sides/###.png",            {kSprite}},
    {"P003_drop_",       1, "p003/icon/drop/###.png",  "game/skeleton/p003/drop/drop",  kPendant},
    {"P003_drop_",      13, "p003/icon/drop/###.png",  "game/skeleton/p003/drop/drop#", kPendant, Item, 2},
    {"P003_deco_",       1, kCancel,                   "",                              {kSprite}, Cancel},
    {"P003_deco_",      13, "p003/icon/deco/###.png",  "p003/deco/###.png",             {kAdorn}},
    {"P003_chara_",      1, "game/01_common/character/006.png", "", {kSprite}},
    {"P003_chara_",      1, "game/01_common/character/004.png", "", {kSprite}},
    {"P003_chara_",      1, "game/01_common/character/005.png", "", {kSprite}},
    {"P003_chara_",      1, "game/01_common/character/007.png", "", {kSprite}},
    {"P003_chara_",      1, "game/01_common/character/003.png", "", {kSprite}},
    {"P003_chara_",      1, "game/01_common/character/002.png", "", {kSprite}},

    // Kite
    {"P004_draw_",       6, "p004/kite_draw/icon/normal/###.png",  "p004/kite_draw/nomal/###.png",   kPen},
    {"P004_draw_",       6, "p004/kite_draw/icon/gradual/###.png", "p004/kite_draw/gradual/###.png", kPen},
    {"P004_draw_",       4, "p004/kite_draw/labi_s/###.png",       "p004/kite_draw/labi/###.png",    kPen},
    {"P004_box_",        6, "p004/kite_draw/icon/box/###.png",     "p004/kite_draw/box/###.png",     kPen},
    {"P004_drop_",       8, "p004/kite_deco/drop###.png", "game/skeleton/p004/drop/drop###", kKiteOrnament},
    {"P004_drop_",       1, "p004/kite_deco/drop009.png", "game/skeleton/p004/drop/drop007", kKiteOrnament},
    {"P004_deco_",       1, kCancel,                       "",                               {kAdorn}, Cancel},
    {"P004_deco_",      11, "p004/kite_deco/icon/###.png", "p004/kite_deco/content/###.png", {kAdorn}},
    {"P004_particle_",   4, "p004/###.png",                "",                               {kSprite, 2}, Fixed},

    // Ice lollies
    {"P005_left_",       2, "p005/icon/###.png",       "",                   kNoDrag, Menu},
    {"P005_left_",       1, "p005/icon/deco/001.png",  "",                   kNoDrag, Menu},
    {"P005_style_",     17, "p005/icon/style/###.png", "p005/style/###.png", {kSprite}},
    {"P005_stick_",      9, "p005/icon/stick/###.png", "p005/stick/###.png", {kSprite}},
    {"P005_deco_",       1, kCancel,                   "",                   {kSprite}, Cancel},
    {"P005_deco_",      12, "p005/icon/deco/###.png",  "p005/deco/###.png",  {kAdorn}},

    // Cotton candy
    {"P006_deco_",       1, "game/01_common/ui/cancel.png", "",                          {kSprite}, Cancel},
    {"P006_deco_",      14, "p006/icon/deco/###.png",       "p006/deco/###.png",         {kAdorn}},
    {"P006_candy_",      7, "p006/icon/candy/###_o.png",    "p006/icon/candy/###_o.png", {kAdorn}},

    // Donuts
    {"P007_donuts_",     8, "p007/donutsicon/###.png", "game/skeleton/p007/donuts001/donuts###", {kSkeleton}},
    {"P007_deco_",       1, kCancel,                   "",                                       {kSprite}, Cancel},
    {"P007_deco_",      10, "p007/decoicon/###.png",   "p007/deco/###.png",                      {kAdorn}},

    // Spa
    {"P008_mat_",        7, "p008/icon/mat/###.png",  "p008/mat/###.png",  {kSprite, 0.5f}},
    {"P008_deco_",       1, kCancel,                  "",                  {kSprite}, Cancel},
    {"P008_deco_",       9, "p008/icon/deco/###.png", "p008/deco/###.png", {kAdorn}},
    {"P008_character_",  1, "game/01_common/character/006.png", "game/01_common/character/006.png", {kAdorn, 0.5f}},
    {"P008_character_",  1, "game/01_common/character/004.png", "game/01_common/character/004.png", {kAdorn, 0.5f}},
    {"P008_character_",  1, "game/01_common/character/005.png", "game/01_common/character/005.png", {kAdorn, 0.5f}},

    // Bottle letters
    {"P009_bottle_",    10, "p009/bottleicon/###.png", "p009/bottleicon/###.png",             {kSprite, 2}},
    {"P009_ribbon_",    13, "p009/ribbonicon/###.png", "game/skeleton/p009/ribbon/ribbon###", {kSkeleton}},

    // Fishing
    {"P010_tool_",       7, "p010/icon/tool/###.png",    "p010/tool###.png",    {kSprite, 0.5f, {10, 10}}},
    {"P010_deco_",       7, "p010/icon/nettool/###.png", "p010/nettool###.png", {.kind = kSprite, .rotation = -30}},
};

/// Every other item is free.
constexpr Price kPrices[] = {
    {"P001_acc_004", 3},       {"P001_acc_007", 3},      {"P001_acc_010", 5},
    {"P001_headdress_004", 3},
    {"P001_dress_003", 8},     {"P001_dress_006", 10},
    {"P001_bracelet_004", 5},  {"P001_bracelet_007", 5},
    {"P001_glass_004", 5},
    {"P001_hair_004", 5},      {"P001_hair_007", 8},
    {"P001_dresstail_002", 8},
    {"P001_shoes_002", 5},     {"P001_shoes_005", 5},    {"P001_shoes_007", 8},
    {"P003_blade_003", 3},     {"P003_blade_006", 3},    {"P003_blade_009", 5}, {"P003_blade_012", 5},
    {"P003_sides_003", 3},     {"P003_sides_007", 3},    {"P003_sides_011", 5},
    {"P003_drop_003", 5},      {"P003_drop_007", 5},     {"P003_drop_011", 6},
    {"P003_deco_004", 3},      {"P003_deco_008", 5},     {"P003_deco_011", 5},
    {"P004_draw_003", 3},      {"P004_draw_004", 5},     {"P004_draw_008", 3},  {"P004_draw_009", 5},
    {"P004_draw_014", 5},
    {"P004_box_003", 5},
    {"P004_drop_003", 3},      {"P004_drop_006", 5},
    {"P004_deco_004", 3},      {"P004_deco_008", 3},     {"P004_deco_012", 3},
    {"P004_particle_003", 3},
    {"P006_candy_007", 5},
    {"P010_tool_003", 3},
};
// clang-format on

}  // namespace tavvy::catalogue
