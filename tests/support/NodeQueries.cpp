/*
 * Searches the node tree, measures in world coordinates where nodes lie and what they cover, and
 * writes the tree out as text. The searches share one recursive walk, and worldBox is the measure
 * under the visibility test, the touch points, the drawn parts and the dump, so a change to it
 * shifts them all. The nodes handed out are borrowed from the tree and last no longer than they do
 * there.
 */
#include "support/NodeQueries.h"

#include <cxxabi.h>
#include <rapidjson/prettywriter.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "app/VisibleRect.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "framework/layout/KXSkeletonAnimation.h"
#include "framework/node/KXLayer.h"
#include "framework/platform/KXUtils.h"

namespace tavvy::test {
namespace {

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

constexpr int kTracksShown = 3;

// The walk holds an iterator into each list of children, so the predicate must not add, remove or
// sort them.
void collect(Node& node, const std::function<bool(Node&)>& matches, std::vector<Node*>& found) {
    if (matches(node)) found.push_back(&node);
    for (const auto& child : node.getChildren()) collect(*child, matches, found);
}

std::string className(const Node& node) {
    // The demangled name is allocated with malloc, hence std::free. On failure it is null, and the
    // raw name serves instead.
    const std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, nullptr), std::free);
    const std::string qualified = name ? name.get() : typeid(node).name();
    // Without a colon rfind gives npos, and adding 1 wraps it to 0, so the whole name is kept.
    return qualified.substr(qualified.rfind(':') + 1);
}

std::string playingAnimations(const KXSkeletonAnimation& skeleton) {
    std::string names;
    for (int track = 0; track < kTracksShown; ++track) {
        const std::string name = skeleton.getPlayingAnimationName(track);
        if (!name.empty()) names += (names.empty() ? "" : " ") + name;
    }
    return names;
}

void describe(Node& node, Writer& json) {
    json.StartObject();
    json.Key("class") && json.String(className(node).c_str());
    json.Key("name") && json.String(node.getName().c_str());
    json.Key("tag") && json.Int(node.getTag());
    json.Key("visible") && json.Bool(node.isVisible());
    json.Key("opacity") && json.Int(node.getOpacity());
    json.Key("box") && json.StartArray();
    const Rect box = worldBox(node);
    // Whole numbers keep tiny float differences out of the text: 12.4 is written as 12.
    for (const float value : {box.origin.x, box.origin.y, box.size.width, box.size.height})
        json.Int64(std::lround(value));
    json.EndArray();
    if (const auto* skeleton = dynamic_cast<KXSkeletonAnimation*>(&node)) {
        json.Key("animation") && json.String(playingAnimations(*skeleton).c_str());
    }
    if (node.getChildrenCount() > 0) {
        json.Key("children") && json.StartArray();
        // Puts the children in order before the loop; sorting during it would upset the iteration.
        // This reorders the live tree too.
        node.sortAllChildren();
        for (const auto& child : node.getChildren()) describe(*child, json);
        json.EndArray();
    }
    json.EndObject();
}

}  // namespace

std::vector<Node*> findNodes(const std::function<bool(Node&)>& matches, Node* root) {
    std::vector<Node*> found;
    if (!root) root = Director::instance().getRunningScene();
    if (root) collect(*root, matches, found);
    return found;
}

Rect worldBox(Node& node) {
    if (const KXBase* base = KXBase::convertToKXBase(&node)) return base->getContentRectInWorld();
    return node.getNodeToWorldTransform().transformRect({{}, node.getContentSize()});
}

bool isOnScreen(Node& node) {
    return KXUtils::isVisibleInParent(&node) && worldBox(node).intersectsRect(VisibleRect::getVisibleRect());
}

std::vector<Rect> drawnParts(Node& root) {
    std::vector<Rect> parts;
    for (Node* node : findNodes([](Node& node) { return dynamic_cast<Sprite*>(&node) && isOnScreen(node); }, &root)) {
        Rect box = worldBox(*node);
        // The climb goes on past the given root to the top of the tree, so clips outside it count
        // too.
        for (const Node* around = node->getParent(); around; around = around->getParent()) {
            const auto* layer = dynamic_cast<const KXLayer*>(around);
            if (layer && layer->isClipAreaEnabled()) box = box.intersection(layer->getClipAreaInWorld());
        }
        if (box.size.width > 0 && box.size.height > 0) parts.push_back(box);
    }
    return parts;
}

// For parts at x 0 to 6, y 0 to 4 and x 4 to 10, y 2 to 8, all inside the box, the columns are 4,
// 2 and 4 wide. They add 16, 16 and 24, which makes 56: the areas 24 and 36 less the shared 4.
float coveredArea(const std::vector<Rect>& parts, const Rect& box) {
    // Column by column between the parts' left and right sides, the runs of the parts up the column, joined.
    std::vector<Rect> within;
    std::vector<float> sides;
    for (const Rect& part : parts) {
        const Rect cut = part.intersection(box);
        if (cut.size.width <= 0 || cut.size.height <= 0) continue;
        within.push_back(cut);
        sides.insert(sides.end(), {cut.getMinX(), cut.getMaxX()});
    }
    std::ranges::sort(sides);
    float covered = 0;
    for (std::size_t i = 1; i < sides.size(); ++i) {
        const float left = sides[i - 1];
        const float width = sides[i] - left;
        // Parts that share a side put it in the list twice, which gives a column of no width.
        if (width <= 0) continue;
        std::vector<std::pair<float, float>> runs;
        for (const Rect& part : within) {
            // Every side bounds a column, so a part spans a column wholly or not at all. The exact
            // comparison holds because the sides are these same values.
            if (part.getMinX() <= left && part.getMaxX() >= sides[i]) runs.emplace_back(part.getMinY(), part.getMaxY());
        }
        std::ranges::sort(runs);
        float top = -std::numeric_limits<float>::infinity();
        for (const auto& [bottom, runTop] : runs) {
            // A run that ends below the height reached so far adds nothing; otherwise only what
            // rises above that height is counted.
            if (runTop <= top) continue;
            covered += width * (runTop - std::max(bottom, top));
            top = runTop;
        }
    }
    return covered;
}

// Cutting the box first keeps the point inside the window: a box from x -100 to 100 gives 50, not
// 0 on the edge. The node should be on screen, or there is no part to take the middle of.
Vec2 centerOnScreen(Node& node) { return worldBox(node).intersection(VisibleRect::getVisibleRect()).center(); }

std::string describeTree(Node& root) {
    rapidjson::StringBuffer text;
    Writer json(text);
    json.SetIndent(' ', 1);
    json.SetFormatOptions(rapidjson::kFormatSingleLineArray);
    describe(root, json);
    return std::string(text.GetString()) + "\n";
}

}  // namespace tavvy::test
