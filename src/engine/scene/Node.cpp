/*
 * Keeps the scene tree: a parent holds references to its children, while a child points back with
 * a plain pointer that is cleared when the two part. The `addChild` overloads end in
 * `attachChild`, which links first and then runs the enter hooks. Removals end in `detachChild`,
 * which runs the exit hooks, cleans up if asked and unlinks last. Hooks may change the tree
 * meanwhile, so both hold references and check the parent again afterwards. Drawing order rests on
 * local z and then arrival number, and children are sorted only on demand.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/events/EventDispatcher.h"

namespace engine {
namespace {

// Shared by all nodes; of two siblings with equal z, the one with the higher number came or was
// reordered later.
std::uint64_t lastArrival = 0;

// Hooks may change the tree, so they walk a copy and skip the children that have left.
template <class Hook>
void forEachChild(const Node& parent, Hook hook) {
    for (const auto& child : RefVector<Node>(parent.getChildren())) {
        if (child->getParent() == &parent) hook(*child);
    }
}

template <class Predicate>
Node* findChild(const RefVector<Node>& children, Predicate matches) {
    const auto found = std::ranges::find_if(children, matches);
    return found == children.end() ? nullptr : found->get();
}

std::vector<const Node*> pathFromRoot(const Node* node) {
    std::vector<const Node*> path;
    for (; node; node = node->getParent()) path.push_back(node);
    std::ranges::reverse(path);
    return path;
}

}  // namespace

Node* Node::create() { return engine::create<Node>(); }

Node::Node() = default;

Node::~Node() {
    if (everListened_) EventDispatcher::instance().removeListenersOf(this);
    unscheduleAllCallbacks();
    abandonActions();
    // Children may outlive their parent through other references, and their plain back pointers
    // must not dangle.
    for (const auto& child : children_) child->parent_ = nullptr;
}

void Node::addChild(Node* child) { addChild(child, child ? child->localZ_ : 0); }

void Node::addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child ? child->tag_ : kNoTag); }

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    // A child refused for having a parent keeps its old name.
    if (child && !child->parent_) child->name_ = name;
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child || child == this || child->parent_) {
        logError("node \"%s\" refuses a child that %s", name_.c_str(), child ? "has a parent" : "is null");
        return;
    }
    child->localZ_ = localZOrder;
    child->tag_ = tag;
    attachChild(child);
}

void Node::attachChild(Node* child) {
    const RefPtr<Node> held = child;
    children_.push_back(held);
    child->parent_ = this;
    // Needs the parent to be set already, since it also marks the parent for sorting.
    child->takeTurnInZOrder(child->localZ_);
    // The child's own matrix is still valid, but under a new parent it may lie elsewhere in the
    // world.
    child->transformChanged_ = true;
    if (running_ && !child->running_) child->onEnter();
    // While the parent's own transition is still going on, the child waits and is told along with
    // its siblings.
    if (transitionFinished_ && child->running_ && !child->transitionFinished_) child->onEnterTransitionDidFinish();
    // An enter hook has removed or moved the child, so its look no longer depends on this node.
    if (child->parent_ != this) return;
    // Also without cascading: the child may still show what a former parent gave it.
    child->refreshDisplayedColor();
    child->refreshDisplayedOpacity();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child && child->parent_ == this) detachChild(*child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) { removeChild(getChildByTag(tag), cleanup); }

void Node::removeChildByName(const std::string& name, bool cleanup) { removeChild(getChildByName(name), cleanup); }

void Node::removeAllChildren(bool cleanup) {
    forEachChild(*this, [&](Node& child) { detachChild(child, cleanup); });
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::detachChild(Node& child, bool cleanup) {
    // Exit hooks and cleanup may drop the last other reference to either node.
    const RefPtr<Node> heldParent = this;
    const RefPtr<Node> held = &child;
    if (child.running_ && !child.leaving_) {
        // If a hook removes the child again, the flag keeps that nested call from repeating the
        // exit; the nested call then unlinks the child, and this one stops at the parent check
        // below.
        child.leaving_ = true;
        child.onExitTransitionDidStart();
        child.onExit();
        child.leaving_ = false;
    }
    if (cleanup) child.cleanup();
    if (child.parent_ != this) return;
    child.parent_ = nullptr;
    std::erase(children_, held);
}

Node* Node::getChildByTag(int tag) const {
    return findChild(children_, [tag](const Node* child) { return child->tag_ == tag; });
}

Node* Node::getChildByName(const std::string& name) const {
    return findChild(children_, [&](const Node* child) { return child->name_ == name; });
}

void Node::setLocalZOrder(int z) {
    if (z != localZ_) takeTurnInZOrder(z);
}

void Node::reorderChild(Node* child, int z) {
    if (child) child->takeTurnInZOrder(z);
}

void Node::takeTurnInZOrder(int z) {
    localZ_ = z;
    arrival_ = ++lastArrival;
    if (parent_) parent_->childrenUnsorted_ = true;
}

void Node::sortAllChildren() {
    if (!std::exchange(childrenUnsorted_, false)) return;
    // Arrival numbers break ties, so an unstable sort will do: (z, arrival) pairs (0, 5), (-1, 9),
    // (0, 7) become (-1, 9), (0, 5), (0, 7).
    std::ranges::sort(children_, {}, [](const Node* child) { return std::pair(child->localZ_, child->arrival_); });
}

bool Node::isBehind(const Node& other) const {
    if (globalZ_ != other.globalZ_) return globalZ_ < other.globalZ_;
    const auto ownPath = pathFromRoot(this);
    const auto otherPath = pathFromRoot(&other);
    const auto [own, theirs] = std::ranges::mismatch(ownPath, otherPath);
    // Where the paths part, an ancestor stands between its children of negative z and the rest.
    using Rank = std::tuple<int, std::uint64_t, const Node*>;
    // A path that has ended ranks as z 0, arrival 0. A child of z -1 is therefore behind its
    // ancestor, and one of z 0 with arrival 3 is in front of it. A node compared with itself
    // yields equal ranks, hence false.
    const auto rank = [](auto at, auto end) { return at == end ? Rank{} : Rank{(*at)->localZ_, (*at)->arrival_, *at}; };
    return rank(own, ownPath.end()) < rank(theirs, otherPath.end());
}

void Node::onEnter() {
    // Set before the walk: a child added by a hook is missing from the copied list, and
    // `attachChild` enters it only if the parent is running.
    running_ = true;
    paused_ = false;
    transitionFinished_ = false;
    forEachChild(*this, [this](Node& child) {
        if (running_ && !child.running_) child.onEnter();
    });
}

void Node::onEnterTransitionDidFinish() {
    // Stays false if the node has left the stage since it entered.
    transitionFinished_ = running_;
    forEachChild(*this, [](Node& child) {
        if (child.running_ && !child.transitionFinished_) child.onEnterTransitionDidFinish();
    });
}

void Node::onExitTransitionDidStart() {
    forEachChild(*this, [](Node& child) { child.onExitTransitionDidStart(); });
}

void Node::onExit() {
    // Cleared before the walk, so that a child added by an exit hook isn't entered under a parent
    // that is leaving.
    running_ = false;
    paused_ = true;
    transitionFinished_ = false;
    forEachChild(*this, [](Node& child) {
        if (!child.running_ || child.leaving_) return;
        child.leaving_ = true;
        child.onExit();
        child.leaving_ = false;
    });
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    forEachChild(*this, [](Node& child) { child.cleanup(); });
}

}  // namespace engine
