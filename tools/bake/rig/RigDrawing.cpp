/*
 * Reads an expanded document into bones and slots by walking its groups, with the current bone
 * handed down from group to group. Marked groups become bones or slots, and loose markup between
 * them is gathered into unnamed slots, in document order. Checks and names that need the whole
 * picture wait until the walk is over: bones are sorted with parents first, the uses of bones are
 * checked, and open names are filled in. A reader gives up its result when it is done, so it
 * serves for one document and one call.
 */
#include "rig/RigDrawing.h"

#include "core/Error.h"
#include "core/Workspace.h"
#include "sheet/Sheet.h"
#include "svg/Source.h"

#include <algorithm>

namespace bake {
namespace {

// Gives the first match, or null. The pointer leads into the vector, so it lasts only until that
// vector changes.
template <class Item>
const Item* findNamed(const std::vector<Item>& items, const std::string& name) {
    const auto found = std::ranges::find(items, name, &Item::name);
    return found == items.end() ? nullptr : &*found;
}

// What is a joint is kept out of the drawing of the slot around it, as it is either read as a part
// of its own or, for a sheet item, not drawn by the rig at all.
bool isJoint(const Element& element) {
    return element.has("data-bone") || element.has("data-on") || element.has("data-slot") || isSheetItem(element);
}

class RigReader {
public:
    explicit RigReader(const Document& document) : document_(document) {}

    RigDrawing read() {
        const Cursor root(document_);
        // The root must be the first bone: sortBones takes it as placed and starts from the one
        // after it.
        rig_.bones.push_back({"root", "", root.point("data-origin")});
        readContent(root, "root");
        sortBones();
        // Checked only now, so that a group or mesh may name a bone that the document declares
        // further down.
        for (const auto& [bone, place] : boneUses_) {
            if (!rig_.findBone(bone)) {
                throw Error(place, "unknown bone '" + bone + "'");
            }
        }
        // Runs after the whole walk, so that a name given in the source wins over a made-up one,
        // even if its slot comes later.
        for (RigDrawing::Slot& slot : rig_.slots) {
            finishSlot(slot);
        }
        return std::move(rig_);
    }

private:
    void readContent(const Cursor& group, const std::string& bone) {
        // A mesh without data-slot still needs a slot of its own here, though it is no joint:
        // inside a slot it belongs to that slot's attachments.
        const auto isPart = [](const Element& element) { return isJoint(element) || element.has("data-mesh"); };
        group.partition(
            isPart, [&](const Cursor& part) { readPart(part, bone); },
            [&](const std::string& markup) { addLoose(group, markup, bone); });
    }

    void readPart(const Cursor& part, std::string bone) {
        if (isSheetItem(*part)) {
            return;
        }
        // The order matters when a group has both attributes: data-on sets the bone first, which
        // then serves as the parent of the new bone unless data-parent names another.
        if (part->has("data-on")) {
            bone = part->get("data-on");
            boneUses_.emplace_back(bone, part->place());
        }
        if (part->has("data-bone")) {
            const std::string parent = part->get("data-parent", bone);
            bone = part->get("data-bone");
            if (rig_.findBone(bone)) {
                throw Error("a second bone '" + bone + "'");
            }
            rig_.bones.push_back({bone, parent, part.point("data-pivot"), part->place()});
        }
        if (part->has("data-slot") || part->has("data-mesh")) {
            // The slot is stored before the parts inside it are read, so these come later in the
            // list and lie in front of it. Its loose markup is ignored in the walk that follows,
            // since readSlot has taken it.
            readSlot(part, bone);
            part.partition(
                isJoint, [&](const Cursor& inner) { readPart(inner, bone); }, [](const std::string&) {});
        } else {
            readContent(part, bone);
        }
    }

    void addLoose(const Cursor& group, const std::string& markup, const std::string& bone) {
        // Loose markup joins the last slot only if that slot is loose too and on the same bone.
        // Markup on body, then arm, then body again makes three slots, as merging the two on body
        // would change what lies in front of the arm. The flag is tested first because there may
        // be no slot yet.
        if (!endsLoose_ || rig_.slots.back().bone != bone) {
            RigDrawing::Attachment attachment;
            attachment.density = toNumber(group.inherited("data-density", "1"));
            attachment.place = group->place();
            rig_.slots.push_back(slotWithLook(group, bone));
            rig_.slots.back().attachments = {attachment};
        }
        rig_.slots.back().attachments[0].drawing += markup;
        endsLoose_ = true;
    }

    static RigDrawing::Slot slotWithLook(const Cursor& group, const std::string& bone) {
        return {"", bone, "", toNumber(group.inherited("data-alpha", "1")),
                group.inherited("data-blend", "") == "additive"};
    }

    void readSlot(const Cursor& group, const std::string& bone) {
        RigDrawing::Slot slot = slotWithLook(group, bone);
        slot.name = group->get("data-slot");
        slot.setup = group->get("data-setup");
        if (!slot.name.empty() && rig_.findSlot(slot.name)) {
            throw Error("a second slot '" + slot.name + "'");
        }
        const auto addChoice = [&](const Cursor& choice) {
            if (choice->has("data-as") && !isJoint(*choice)) {
                addAttachment(slot, group, choice);
            }
        };
        group.partition([](const Element& element) { return isJoint(element) || element.has("data-as"); }, addChoice,
                        [](const std::string&) {});
        // Without choices the group itself is the one attachment, and finishSlot names it after
        // the slot.
        if (slot.attachments.empty()) {
            addAttachment(slot, group, group);
        }
        if (!slot.setup.empty() && slot.setup != "none" && !slot.find(slot.setup)) {
            throw Error("the slot has no attachment '" + slot.setup + "'");
        }
        rig_.slots.push_back(std::move(slot));
        endsLoose_ = false;
    }

    void addAttachment(RigDrawing::Slot& slot, const Cursor& group, const Cursor& choice) {
        // A choice's own attribute wins over the one on its group.
        const auto holderOf = [&](const char* attribute) -> const Cursor& {
            return choice->has(attribute) ? choice : group;
        };
        RigDrawing::Attachment attachment;
        attachment.name = choice->get("data-as");
        if (slot.find(attachment.name)) {
            throw Error("a second attachment '" + attachment.name + "'");
        }
        // Leaves out the joints and the other choices, so markup that belongs to no choice is
        // drawn in each of them. Choices are told apart by address, not by name.
        attachment.drawing = group.markup(
            [&](const Element& part) { return isJoint(part) || (part.has("data-as") && &part != &*choice); });
        attachment.density = toNumber(choice.inherited("data-density", "1"));
        attachment.place = choice->place();
        // The box is written in the coordinates of the element that carries it, so the matrix has
        // to come from that same element.
        if (const Cursor& holder = holderOf("data-box"); holder->has("data-box")) {
            attachment.box =
                Frame::ofBox(Rect::parse(holder->get("data-box")), holder.toDocument(), attachment.density);
        }
        attachment.chain = split(holderOf("data-mesh")->get("data-mesh"));
        for (const std::string& bone : attachment.chain) {
            boneUses_.emplace_back(bone, attachment.place);
        }
        if (const std::string* grid = choice.inherited("data-grid")) {
            attachment.grid = toNumbers(*grid, 2, 2);
        }
        slot.attachments.push_back(std::move(attachment));
    }

    /// Gives the names that the source left open.
    void finishSlot(RigDrawing::Slot& slot) const {
        // Tries the bone's name, then the name with -2, -3 and so on. Two open slots on the bone
        // arm become arm and arm-2; if the source names another slot arm, they become arm-2 and
        // arm-3.
        for (int count = 1; slot.name.empty(); ++count) {
            const std::string name = count == 1 ? slot.bone : slot.bone + "-" + std::to_string(count);
            slot.name = rig_.findSlot(name) ? "" : name;
        }
        for (RigDrawing::Attachment& attachment : slot.attachments) {
            attachment.name = attachment.name.empty() ? slot.name : attachment.name;
            // Up to here the drawing is the bare markup that the walk collected, to which addLoose
            // could still append.
            attachment.drawing = document_.drawing(attachment.drawing);
        }
        slot.setup = slot.setup.empty() ? slot.attachments[0].name : slot.setup;
    }

    // Bones before next are placed. Each round moves up the first remaining bone whose parent is
    // among them, and the rotation keeps the others in order: root, hand (on arm), arm (on root)
    // becomes root, arm, hand. If none is ready, a parent is unknown or the rest hang from a loop.
    void sortBones() {
        auto& bones = rig_.bones;
        for (auto next = bones.begin() + 1; next != bones.end(); ++next) {
            const auto ready = std::find_if(next, bones.end(), [&](const RigDrawing::Bone& bone) {
                return std::ranges::find(bones.begin(), next, bone.parent, &RigDrawing::Bone::name) != next;
            });
            if (ready == bones.end()) {
                throw Error(next->place, "unknown bone '" + next->parent + "', or one that is its own ancestor");
            }
            std::rotate(next, ready, ready + 1);
        }
    }

    const Document& document_;
    RigDrawing rig_;
    Members boneUses_;  ///< (bone, place)
    bool endsLoose_ = false;
};

}  // namespace

RigDrawing RigDrawing::read(const Document& document) { return RigReader(document).read(); }

const RigDrawing::Attachment* RigDrawing::Slot::find(const std::string& attachment) const {
    return findNamed(attachments, attachment);
}

const RigDrawing::Bone* RigDrawing::findBone(const std::string& name) const { return findNamed(bones, name); }

const RigDrawing::Slot* RigDrawing::findSlot(const std::string& name) const { return findNamed(slots, name); }

Frame slotFrame(const fs::path& rig, const std::string& slot, const Workspace& workspace) {
    // Read once for each rig path and then shared, from the first variant and the first skin only,
    // so the slot has to exist in that expansion.
    const RigDrawing& drawing = workspace.once("rig " + rig.string(), [&] {
        const Source& source = Source::load(rig, workspace);
        return RigDrawing::read(
            source.expand({source.rowsNamedBy("data-each").at(0), source.rowsNamedBy("data-skins").at(0)}));
    });
    const RigDrawing::Slot* found = drawing.findSlot(slot);
    if (!found) {
        throw Error("unknown slot '" + slot + "' of " + rig.string());
    }
    // Null if the slot shows nothing at rest; the first attachment's box is used then.
    const RigDrawing::Attachment* setup = found->find(found->setup);
    const auto& box = (setup ? *setup : found->attachments[0]).box;
    return box ? *box : throw Error("the slot '" + slot + "' of " + rig.string() + " has no data-box");
}

}  // namespace bake
