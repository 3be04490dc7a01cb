/*
 * Gives a carrier node its touch behaviour by tying callbacks and switches to the listeners that
 * feed the touch handlers. Setting a click or move callback sets the matching switch, and a switch
 * turned on in a running node adds the listener it needs. Otherwise the listeners come when the
 * node enters the scene, and they go when it leaves, as long as automatic registration is on. The
 * grip says which finger holds the node, so adding and removing listeners must keep it in step.
 */
#include "framework/node/KXBase.h"

#include "engine/events/EventDispatcher.h"
#include "framework/node/Notify.h"
#include "framework/platform/PlatformAction.h"

namespace tavvy {
namespace {

// A priority of 0 means that listeners are ordered by their node's place in the scene.
constexpr int kSceneOrder = 0;

// Without a callback there is no objection.
bool allows(const KXBase::TouchVeto& veto, Node* node, KXTouchEvent* event) { return !veto || veto(node, event); }

/// Binds a handler for a listener. The carrier lives through the call, also under a fixed priority.
template <class Result, class Touches>
auto handlerOf(KXBase* base, Result (KXBase::*handler)(Touches, Event*)) {
    return [base, handler](Touches touches, Event* event) {
        const RefPtr<Node> keepAlive = base->nodeInstance();
        return (base->*handler)(touches, event);
    };
}

template <class Listener>
void removeListener(RefPtr<Listener>& listener) {
    // Skips an empty pointer, so removing twice does no harm.
    if (listener) EventDispatcher::instance().removeListener(listener);
    listener.reset();
}

}  // namespace

KXBase::KXBase(Node& carrier) : carrier_(carrier) {}

// The scheduler and the listeners refer to this object by plain pointer, so both have to let go
// before it is destroyed.
KXBase::~KXBase() {
    Scheduler::instance().unscheduleAll(this);
    // The class name is written out because a destructor wouldn't reach an override in a derived
    // class anyway.
    KXBase::removeTouchEventListener();
}

KXBase* KXBase::convertToKXBase(Node* node) { return dynamic_cast<KXBase*>(node); }

KXInstanceType KXBase::nodeKXInstanceType(Node* node) {
    const KXBase* base = convertToKXBase(node);
    return base ? base->getKXInstanceType() : KXInstanceType::None;
}

// Returns a list of its own that holds references, so callers can walk it while the children
// change. Only direct children count, and plain nodes are left out; a recursive call that goes
// through here therefore doesn't reach a KXBase below a plain node.
std::vector<RefPtr<KXBase>> KXBase::getKXChildren() const {
    std::vector<RefPtr<KXBase>> bases;
    for (Node* child : carrier_.getChildren()) {
        if (KXBase* base = convertToKXBase(child)) bases.emplace_back(base, child);
    }
    return bases;
}

// ---- Callbacks ----

void KXBase::setOnClick(TouchCallback callback) {
    callbacks_.click = std::move(callback);
    // Worked out from the callbacks as they stand after the assignment, so it replaces whatever an
    // earlier setClickAble chose.
    setClickAble(callbacks_.wantClicks());
}

void KXBase::setOnDoubleClick(TouchCallback callback) {
    callbacks_.doubleClick = std::move(callback);
    setClickAble(callbacks_.wantClicks());
}

void KXBase::setOnWillMoveTo(TouchVeto callback) {
    callbacks_.willMoveTo = std::move(callback);
    // The veto takes part in the drag switch just like the two move callbacks.
    setMoveAble(callbacks_.wantDrags());
}

void KXBase::setOnMoving(TouchCallback callback) {
    callbacks_.moving = std::move(callback);
    setMoveAble(callbacks_.wantDrags());
}

void KXBase::setOnMoveEnded(TouchCallback callback) {
    callbacks_.moveEnded = std::move(callback);
    setMoveAble(callbacks_.wantDrags());
}

// The two vetoes return an answer, which is yes if no callback is set. The other events only tell,
// and return nothing.
bool KXBase::doEventTouchAble(Node* node, KXTouchEvent* event) { return allows(callbacks_.touchAble, node, event); }
void KXBase::doEventClick(Node* node, KXTouchEvent* event) { notify(callbacks_.click, node, event); }
void KXBase::doEventDblClick(Node* node, KXTouchEvent* event) { notify(callbacks_.doubleClick, node, event); }
bool KXBase::doEventWillMoveTo(Node* node, KXTouchEvent* event) { return allows(callbacks_.willMoveTo, node, event); }
void KXBase::doEventMoving(Node* node, KXTouchEvent* event) { notify(callbacks_.moving, node, event); }
void KXBase::doEventMoveEnded(Node* node, KXTouchEvent* event) { notify(callbacks_.moveEnded, node, event); }
void KXBase::doEventSelected(Node* node, bool selected) { notify(callbacks_.selected, node, selected); }
void KXBase::doEventTouchEnded(Node* node, KXTouchEvent* event) { notify(callbacks_.touchEnded, node, event); }
void KXBase::doEventTouchCancelled(Node* node, KXTouchEvent* event) { notify(callbacks_.touchCancelled, node, event); }

// ---- Switches ----

void KXBase::setClickAble(bool able) {
    clickAble_ = able;
    listenIfRunning(able);
}

void KXBase::setMoveAble(bool able) {
    moveAble_ = able;
    listenIfRunning(able);
}

void KXBase::setEnabled(bool enabled, bool recursive) {
    enabled_ = enabled;
    if (!recursive) return;
    // Overwrites the children's own settings and doesn't remember them, so enabling again enables
    // all that it reaches.
    for (KXBase* child : getKXChildren()) child->setEnabled(enabled, true);
}

void KXBase::setTouchSwallowsTouches(bool swallows) {
    swallowsTouches_ = swallows;
    // Brings a listener that already exists up to date; a later one takes the stored value when it
    // is made.
    if (oneByOneListener_) oneByOneListener_->setSwallowTouches(swallows);
}

void KXBase::setTouchPriority(int priority) {
    // Listeners in scene order are bound to the carrier and take no fixed priority. The request is
    // dropped without being stored, so a priority must be set before the first listener is added.
    if (touchPriority_ == kSceneOrder && (oneByOneListener_ || allAtOnceListener_)) return;
    touchPriority_ = priority;
    if (oneByOneListener_) EventDispatcher::instance().setFixedPriority(oneByOneListener_, priority);
    if (allAtOnceListener_) EventDispatcher::instance().setFixedPriority(allAtOnceListener_, priority);
}

// ---- Listeners ----

void KXBase::setAutoRegisterTouchEventListener(bool on, bool recursive) {
    // Takes effect the next time listeners would be added or removed automatically; nothing is
    // added or removed now.
    autoRegister_ = on;
    if (!recursive) return;
    for (KXBase* child : getKXChildren()) child->setAutoRegisterTouchEventListener(on, true);
}

void KXBase::doOnEnter() { autoAddTouchEventListener(); }

void KXBase::doOnExit() {
    // With automatic registration off, the listeners outlast the exit, and whoever added them has
    // to remove them.
    if (!autoRegister_) return;
    resetVariable();
    removeTouchEventListener();
}

void KXBase::listenIfRunning(bool switchedOn) {
    // A node that isn't running needs nothing yet, as doOnEnter adds its listeners. Switching off
    // removes none here.
    if (switchedOn && carrier_.isRunning()) autoAddTouchEventListener();
}

void KXBase::autoAddTouchEventListener() {
    // Clicks and drags share the listener for single touches; zooming and rotating share the one
    // for several.
    if (autoRegister_) addTouchEventListener(clickAble_ || moveAble_, zoomAble_ || rotateAble_);
}

void KXBase::addTouchEventListener(bool oneByOne, bool allAtOnce) {
    // Adds only what is missing, so repeated calls from the setters leave one listener of each
    // kind.
    if (oneByOne && !oneByOneListener_) addOneByOneListener();
    if (allAtOnce && !allAtOnceListener_) addAllAtOnceListener();
}

void KXBase::addOneByOneListener() {
    // A touch still held from a removed listener would keep every new one out.
    if (!grip_.forcedEnd) resetVariable();

    // The listener still hears a finger that was ended or dropped by force, also once another holds the node.
    const auto skippingOtherFingers = [this](void (KXBase::*handler)(Touch*, Event*)) {
        return [this, handle = handlerOf(this, handler)](Touch* touch, Event* event) {
            // With no grip, events of any finger pass. If finger 0 was ended by force and finger 1
            // now holds the node, the moves and the end of finger 0 are dropped here.
            if (grip_.touchId == kNoTouch || grip_.touchId == touch->getId()) handle(touch, event);
        };
    };
    oneByOneListener_ = makeRef<TouchListener>();
    oneByOneListener_->setSwallowTouches(swallowsTouches_);
    // Goes without the filter, or a second finger's start would be dropped before touchBegan could
    // decide about it.
    oneByOneListener_->onTouchBegan = handlerOf(this, &KXBase::touchBegan);
    oneByOneListener_->onTouchMoved = skippingOtherFingers(&KXBase::touchMoved);
    oneByOneListener_->onTouchEnded = skippingOtherFingers(&KXBase::touchEnded);
    oneByOneListener_->onTouchCancelled = skippingOtherFingers(&KXBase::touchCancelled);
    addListener(oneByOneListener_);
    // Lives and goes with the listener for single touches, so that a touch in progress can be
    // ended from outside.
    forcedEndListener_ = EventDispatcher::instance().addCustomListener(
        kEndTouchesEvent, [this](CustomEvent*) { endTouchForInterruption(); });
}

void KXBase::addAllAtOnceListener() {
    allAtOnceListener_ = makeRef<MultiTouchListener>();
    allAtOnceListener_->onTouchesBegan = handlerOf(this, &KXBase::touchesBegan);
    allAtOnceListener_->onTouchesMoved = handlerOf(this, &KXBase::touchesMoved);
    allAtOnceListener_->onTouchesEnded = handlerOf(this, &KXBase::touchesEnded);
    allAtOnceListener_->onTouchesCancelled = handlerOf(this, &KXBase::touchesCancelled);
    addListener(allAtOnceListener_);
}

void KXBase::addListener(EventListener* listener) {
    if (touchPriority_ == kSceneOrder) {
        EventDispatcher::instance().addListener(listener, &carrier_);
    } else {
        // Such a listener isn't bound to the carrier, so it stays until removeTouchEventListener
        // takes it away.
        EventDispatcher::instance().addListenerWithFixedPriority(listener, touchPriority_);
    }
}

// Works whatever the automatic registration says, and can run again when nothing is left, as in
// the destructor after an exit.
void KXBase::removeTouchEventListener() {
    removeListener(forcedEndListener_);
    removeListener(oneByOneListener_);
    removeListener(allAtOnceListener_);
    // The finger's own end will never arrive now. One that `endThisTouch` schedules still does, so the grip stays.
    releaseGlobalTouch();
}

}  // namespace tavvy
