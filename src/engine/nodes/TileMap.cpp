/*
 * Builds a node tree from the XML text of an orthogonal tile map. The tile sets are read first,
 * because each cell of a layer holds only a number that has to be matched to a set before it names
 * a piece of a texture. Layers then become child nodes in file order, and every cell with a
 * matching set becomes a sprite placed in its layer. An unusable tile set or a layer without
 * readable data makes the whole load fail.
 */
#include "engine/nodes/TileMap.h"

#include <tinyxml2.h>

#include <algorithm>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

using tinyxml2::XMLElement;

// The top bits of a cell are flags and the low 28 bits are the tile number, so 0x80000005 is tile
// 5 flipped in x. The mask clears the top four bits, two more than the flags read here.
constexpr uint32_t kFlippedX = 0x80000000;
constexpr uint32_t kFlippedY = 0x40000000;
constexpr uint32_t kTileNumberMask = 0x0fffffff;

struct TileSet {
    // Tiles are counted row by row from the texture's top left. With firstNumber 1, tiles of 32 by
    // 32, spacing 2 and margin 1, a texture 68 pixels wide has (68 - 2 + 2) / 34 = 2 columns.
    // Number 4 is then index 3, in row 1 and column 1, and its rectangle starts at (35, 35).
    Rect rectOf(uint32_t number) const {
        const int index = static_cast<int>(number - firstNumber);
        // The last tile of a row has no spacing after it, hence the one spacing added back. The
        // floor of 1 keeps the divisions below valid for a texture narrower than one tile.
        const int columns = std::max(1, (texture->getPixelsWide() - 2 * margin + spacing) / (width + spacing));
        const int row = index / columns;
        return {margin + index % columns * (width + spacing), margin + static_cast<float>(row) * (height + spacing),
                width, height};
    }

    uint32_t firstNumber;
    int width, height, spacing, margin;
    Texture* texture;
};

std::vector<const XMLElement*> childrenOf(const XMLElement& parent, const char* name) {
    std::vector<const XMLElement*> children;
    for (auto* child = parent.FirstChildElement(name); child; child = child->NextSiblingElement(name)) {
        children.push_back(child);
    }
    return children;
}

std::optional<std::vector<TileSet>> readTileSets(const XMLElement& map, const std::string& folder) {
    std::vector<TileSet> sets;
    for (const XMLElement* element : childrenOf(map, "tileset")) {
        const XMLElement* image = element->FirstChildElement("image");
        if (!image || !image->Attribute("source")) return std::nullopt;
        const TileSet set{element->UnsignedAttribute("firstgid", 1),
                          element->IntAttribute("tilewidth"),
                          element->IntAttribute("tileheight"),
                          element->IntAttribute("spacing"),
                          element->IntAttribute("margin"),
                          Director::instance().getTextureCache().addImage(folder + image->Attribute("source"))};
        // A positive width and a spacing of at least zero keep the divisor in `rectOf` above zero.
        if (!set.texture || set.width <= 0 || set.height <= 0 || set.spacing < 0) return std::nullopt;
        sets.push_back(set);
    }
    return sets;
}

/// Row by row from the top left; nothing for an encoding other than CSV or XML.
std::optional<std::vector<uint32_t>> readCells(const XMLElement* data) {
    if (!data) return std::nullopt;
    std::vector<uint32_t> cells;
    // With a second argument, `Attribute` gives null unless the value matches, so this is a
    // comparison and not just a lookup.
    if (data->Attribute("encoding", "csv")) {
        std::istringstream text(data->GetText() ? data->GetText() : "");
        // Extraction skips white space, line breaks included, and `ignore` drops the one comma
        // after each number. Thus "1,2,\n3" gives 1, 2 and 3, and empty text gives no cells.
        for (uint32_t cell = 0; text >> cell; text.ignore()) cells.push_back(cell);
    } else if (!data->Attribute("encoding")) {
        // A tile without a gid reads as 0, which keeps its place in the row so that later tiles
        // don't shift.
        for (const XMLElement* tile : childrenOf(*data, "tile")) cells.push_back(tile->UnsignedAttribute("gid"));
    } else {
        return std::nullopt;
    }
    return cells;
}

/// Null for an empty cell.
Sprite* makeTile(uint32_t cell, const std::vector<TileSet>& sets) {
    const uint32_t number = cell & kTileNumberMask;
    // Searching from the back finds the last set that starts at or below the number, which relies
    // on the sets being in ascending order. With sets starting at 1 and 101, number 150 belongs to
    // the second, at index 49. Number 0 matches no set that starts at 1 or more, and so is an
    // empty cell.
    const auto set =
        std::find_if(sets.rbegin(), sets.rend(), [=](const TileSet& s) { return s.firstNumber <= number; });
    if (set == sets.rend()) return nullptr;
    Sprite* tile = Sprite::createWithTexture(set->texture, set->rectOf(number));
    // Anchored at its corner instead of its centre, the tile can be placed by the corner of its
    // cell.
    tile->setAnchorPoint(Vec2());
    tile->setFlippedX(cell & kFlippedX);
    tile->setFlippedY(cell & kFlippedY);
    return tile;
}

Node* makeLayer(const XMLElement& element, const std::vector<TileSet>& sets, Size mapSize, Size tileSize) {
    const auto cells = readCells(element.FirstChildElement("data"));
    if (!cells) return nullptr;
    Node* layer = Node::create();
    // `read` has already refused a width of zero or less, so dividing by this is valid.
    const auto columns = static_cast<size_t>(mapSize.width);
    for (size_t index = 0; index < cells->size(); ++index) {
        Sprite* tile = makeTile((*cells)[index], sets);
        if (!tile) continue;
        const size_t row = index / columns;
        // Cells run from the top row down while y grows upwards, so the row is mirrored. In a map
        // 10 rows high with tiles 32 high, row 0 sits at y = 288 and row 9 at y = 0.
        tile->setPosition(index % columns * tileSize.width, (mapSize.height - 1 - row) * tileSize.height);
        layer->addChild(tile);
    }
    layer->setName(element.Attribute("name") ? element.Attribute("name") : "");
    layer->setVisible(element.BoolAttribute("visible", true));
    // The tiles are separate child sprites, so the layer's colour and opacity reach them only by
    // cascading.
    layer->setCascadeColorEnabled(true);
    layer->setCascadeOpacityEnabled(true);
    layer->setOpacity(static_cast<int>(std::clamp(element.FloatAttribute("opacity", 1), 0.0f, 1.0f) * kOpaque));
    return layer;
}

}  // namespace

TileMap* TileMap::create(const std::string& file) { return engine::create<TileMap>(file); }

bool TileMap::init(const std::string& file) {
    const auto text = FileSystem::readAsset(file);
    if (!text) return false;
    if (read(*text, directoryOf(file))) return true;
    logError("Damaged or unsupported tile map %s", file.c_str());
    return false;
}

bool TileMap::read(const std::string& xml, const std::string& folder) {
    tinyxml2::XMLDocument document;
    document.Parse(xml.data(), xml.size());
    const XMLElement* map = document.FirstChildElement("map");
    if (!map || !map->Attribute("orientation", "orthogonal")) return false;

    const Size mapSize{map->IntAttribute("width"), map->IntAttribute("height")};
    const Size tileSize{map->IntAttribute("tilewidth"), map->IntAttribute("tileheight")};
    const auto sets = readTileSets(*map, folder);
    if (!sets || mapSize.width <= 0) return false;
    setContentSize({mapSize.width * tileSize.width, mapSize.height * tileSize.height});

    for (const XMLElement* element : childrenOf(*map, "layer")) {
        Node* layer = makeLayer(*element, *sets, mapSize, tileSize);
        if (!layer) return false;
        // The number of children so far serves as the order, so later layers in the file get
        // higher values than earlier ones.
        addChild(layer, getChildrenCount());
    }
    return true;
}

}  // namespace engine
