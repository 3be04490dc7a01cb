#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {

/// An orthogonal TMX map with embedded tile sets and CSV or XML tile data.
/// Each layer is a child of the layer's name, with one sprite a tile.
class TileMap : public Node {
public:
    /// A missing, damaged or unsupported file gives null and a log line.
    static TileMap* create(const std::string& file);

    using Node::init;
    bool init(const std::string& file);

private:
    bool read(const std::string& xml, const std::string& folder);
};

}  // namespace engine
