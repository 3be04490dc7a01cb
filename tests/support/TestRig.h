/*
 * Supplies a small rig for skeleton tests: a two-coloured page, an atlas of regions on it, and a
 * skeleton whose attachments use those regions. writeRig puts the three into a scratch folder,
 * where they last as long as that folder object. The colours tell which region was drawn, so the
 * atlas coordinates, the page size and the skeleton's region names have to change together.
 */
#pragma once

#include "support/Pictures.h"
#include "support/ScratchFolder.h"

namespace tavvy::test {

/// Writes a picture whose upper and lower halves have one colour each.
inline void writePicture(const ScratchFolder& folder, const std::string& name, int width, int height, Color4B upper,
                         Color4B lower) {
    // Rows count from the top, and an odd middle row goes to the lower half: with a height of 5,
    // rows 0 and 1 are upper and rows 2 to 4 lower. Writing an empty file first creates the
    // folders on the way and gives the full path that the image is then saved to.
    paintImage(width, height, [=](int, int row) {
        return row < height / 2 ? upper : lower;
    })->saveToFile(folder.write(name, ""));
}

/// Regions on a page of 32 × 32, red above and green below.
inline constexpr char kRigAtlas[] = R"(
rig.png
format: RGBA8888
filter: Linear,Linear
repeat: none
red
  rotate: false
  xy: 2, 2
  size: 8, 8
  orig: 8, 8
  offset: 0, 0
  index: -1
green
  rotate: false
  xy: 2, 20
  size: 8.000000, 8.000000
  orig: 8, 8
  offset: 0, 0
  index: -1
turned
  rotate: true
  xy: 16, 6
  size: 20, 10
  orig: 40, 20
  offset: 20, 10
  index: -1
)";

/// A red body of 100 × 100 on the root, a green hand 200 to its right, and a weighted sleeve above the two.
inline constexpr char kRigSkeleton[] = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "at": [100, 0]},
            {"name": "hand", "parent": "arm", "at": [100, 0]}],
  "slots": [{"name": "body", "bone": "root", "attachment": "red"}, {"name": "hand", "bone": "hand", "attachment": "open"},
            {"name": "sleeve", "bone": "root", "attachment": "sleeve"}, {"name": "hat", "bone": "root", "attachment": "hat"}],
  "skins": [
    {"name": "default", "attachments": [
      {"slot": "body", "name": "red", "size": [100, 100]},
      {"slot": "body", "name": "turned", "size": [200, 200]},
      {"slot": "hand", "name": "open", "region": "green", "size": [40, 40], "at": [10, 0]},
      {"slot": "hand", "name": "flag", "region": "red", "vertices": [0, 0, 40, 0, 0, 40], "uvs": [0, 1, 1, 1, 0, 0],
       "triangles": [0, 1, 2]},
      {"slot": "sleeve", "name": "sleeve", "region": "green", "vertices": [0, 100, 100, 100, 100, 200],
       "uvs": [0, 1, 1, 1, 1, 0], "triangles": [0, 1, 2], "weights": [[0, 1], [0, 0.5, 1, 0.5], [1, 1]]}]},
    {"name": "a", "attachments": [{"slot": "hat", "name": "hat", "region": "red"},
                                  {"slot": "hand", "name": "open", "region": "red"}]},
    {"name": "b", "attachments": [{"slot": "hat", "name": "hat", "region": "green"}]}],
  "animations": [
    {"name": "raise", "timelines": [
      {"bone": "arm", "property": "rotate", "keys": [[0, 0], [1, 90]]},
      {"property": "event", "keys": [[0, "go"], [0.5, "cue", "front\n"], [1, "cue", "end\n"]]}]},
    {"name": "lower", "duration": 1, "timelines": [{"bone": "arm", "property": "rotate", "keys": [[0, -40]]}]},
    {"name": "show", "timelines": [
      {"bone": "hand", "property": "translate", "keys": [[0, 0, 0, "quadIn"], [1, 100, 0]]},
      {"bone": "hand", "property": "scale", "keys": [[0, 2, 2, "step"], [1, 0, 0]]},
      {"slot": "body", "property": "color", "keys": [[0, 1, 1, 1, 1], [1, 0, 1, 1, 1]]},
      {"slot": "sleeve", "property": "alpha", "keys": [[0, 1, "backOut"], [1, 0]]},
      {"slot": "hand", "property": "attachment", "keys": [[0, "open"], [0.5, "flag"], [1, null]]}]}]
})";

/// Writes `name`.json and `name`.atlas with their page.
inline void writeRig(const ScratchFolder& folder, const std::string& name = "rig") {
    // The page is called rig.png whatever the rig's name, because the atlas text names it so; it
    // goes into the same folder as the atlas. Rigs in one folder share the page.
    writePicture(folder, directoryOf(name) + "rig.png", 32, 32, kRed, kGreen);
    // The halves meet at row 16, so "red" on rows 2 to 9 is all red and "green" on rows 20 to 27
    // all green. "turned" lies on its side, 10 wide and 20 high, on rows 6 to 25, and so has both
    // colours.
    folder.write(name + ".atlas", kRigAtlas);
    // The default skin has no hat; skin a brings a red one and b a green one, and a also gives the
    // open hand the red region.
    folder.write(name + ".json", kRigSkeleton);
}

}  // namespace tavvy::test
