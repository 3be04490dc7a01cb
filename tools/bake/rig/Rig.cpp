/*
 * Plans and bakes skeletal rigs: one source is expanded for each variant and skin, and each
 * variant becomes a job that turns its looks into a skeleton JSON and an atlas. The baker reads
 * each look into a drawing of its own and unites them in one rig, which supplies the bones, the
 * slots and their order, while the separate drawings tell what each skin shows. Pictures are
 * rendered in parallel, once for each distinct recipe. Writing the skins looks those pictures up
 * and fills the atlas as it goes, so rendering has to come before it and writing the atlas after
 * it.
 */
#include "rig/Rig.h"

#include "core/Error.h"
#include "core/Parallel.h"
#include "motion/Motion.h"
#include "rig/Animations.h"
#include "rig/Atlas.h"
#include "rig/Mesh.h"
#include "sheet/Sheet.h"
#include "svg/Source.h"

namespace bake {
namespace {

using Attachment = RigDrawing::Attachment;
using Slot = RigDrawing::Slot;

/// One row of the table of skins.
struct Look {
    std::string skin;
    std::shared_ptr<const Document> document;
};

// Document y grows downwards and the skeleton's upwards, so the point (3, 5) is written as 3, -5.
std::string pointJson(Point inDocument) { return json::numbers({inDocument.x, -inDocument.y}); }

class RigBaker {
public:
    // Needs at least one look, as the first drawing is the base of the union. Absorbing that one
    // again adds nothing; the later ones bring only names that are still missing.
    explicit RigBaker(const std::vector<Look>& looks) : looks_(looks) {
        for (const Look& look : looks) {
            drawings_.push_back(RigDrawing::read(*look.document));
        }
        rig_ = drawings_[0];
        for (const RigDrawing& drawing : drawings_) {
            absorb(drawing);
        }
    }

    Outputs bake(const Document::Motions& sharedMotions) {
        const Document& document = *looks_[0].document;
        std::vector<Document::Motions> motions = document.motions;
        motions.insert(motions.begin(), sharedMotions);
        const std::string animations = animationsJson(rig_, motions);
        renderAll();
        // The call of skinsJson also puts the pictures into the atlas, so this has to run after
        // renderAll and before atlas_.write.
        const std::string skeleton = json::object(
            {{"bones", bonesJson()}, {"slots", slotsJson()}, {"skins", skinsJson()}, {"animations", animations}});

        const fs::path path = Cursor(document).outputPath(document.root.get("data-out"), ".json");
        Outputs outputs = atlas_.write(fs::path(path).replace_extension(), pageCount());
        outputs[path] = skeleton + "\n";
        return outputs;
    }

private:
    /// Adds the bones, slots and attachments that only some skins draw.
    void absorb(const RigDrawing& drawing) {
        for (const RigDrawing::Bone& bone : drawing.bones) {
            if (!rig_.findBone(bone.name)) {
                rig_.bones.push_back(bone);
            }
        }
        // Marks the place just after this drawing's previous slot, so that a new slot keeps its
        // depth. With body, head in the rig and body, scarf, head in the drawing, the scarf goes
        // in before the head. An insertion invalidates older iterators, hence the reassignment
        // from its result.
        auto next = rig_.slots.begin();
        for (const Slot& slot : drawing.slots) {
            const auto known = std::ranges::find(rig_.slots, slot.name, &Slot::name);
            next = known == rig_.slots.end() ? rig_.slots.insert(next, slot) : known;
            for (const Attachment& attachment : slot.attachments) {
                if (!next->find(attachment.name)) {
                    next->attachments.push_back(attachment);
                }
            }
            ++next;
        }
    }

    // Equal recipes give equal pixels, so this is the key under which attachments share a picture.
    // A box was made with the density already in its frame, so the density is added only where
    // there is no box.
    static std::string recipeOf(const Attachment& attachment) {
        return (attachment.box ? attachment.box->fingerprint() : toText(attachment.density)) + attachment.drawing;
    }

    /// Draws each distinct attachment once.
    void renderAll() {
        // The pointers stay valid while the list is built and worked off: drawings_ no longer
        // changes, and a std::map does not move its entries when it grows. Each entry is queued
        // once, so no two tasks write the same picture. The separate drawings are walked, not the
        // union, which holds just the first version of each attachment.
        std::vector<std::pair<const Attachment*, Picture*>> work;
        for (const RigDrawing& drawing : drawings_) {
            for (const Slot& slot : drawing.slots) {
                for (const Attachment& attachment : slot.attachments) {
                    if (const auto [entry, isNew] = pictures_.try_emplace(recipeOf(attachment)); isNew) {
                        work.emplace_back(&attachment, &entry->second);
                    }
                }
            }
        }
        parallelFor(work.size(), [&](size_t index) {
            const Attachment& part = *work[index].first;
            *work[index].second = at(part.place, [&] {
                return part.box ? Picture{*part.box, render(part.drawing, *part.box)}
                                : renderCropped(part.drawing, part.density);
            });
        });
    }

    std::string bonesJson() const {
        Strings bones = {json::object({{"name", json::string("root")}})};
        // The root has no parent and is written by hand above. Other bones are placed relative to
        // their parent: a pivot at (30, 40) under one at (10, 10) gives 20, -30. The parent is
        // found because every drawing was checked for that when it was read.
        for (const RigDrawing::Bone& bone : std::span(rig_.bones).subspan(1)) {
            bones.push_back(json::object({{"name", json::string(bone.name)},
                                          {"parent", json::string(bone.parent)},
                                          {"at", pointJson(bone.pivot - rig_.findBone(bone.parent)->pivot)}}));
        }
        return json::array(bones);
    }

    std::string slotsJson() const {
        Strings slots;
        for (const Slot& slot : rig_.slots) {
            Members members = {{"name", json::string(slot.name)}, {"bone", json::string(slot.bone)}};
            if (slot.setup != "none") {
                members.emplace_back("attachment", json::string(slot.setup));
            }
            if (slot.alpha != 1) {
                members.emplace_back("color", json::numbers({1, 1, 1, slot.alpha}));
            }
            if (slot.isAdditive) {
                members.emplace_back("additive", "true");
            }
            slots.push_back(json::object(members));
        }
        return json::array(slots);
    }

    /// Every skin has each attachment in which any differs, blank if need be, so that a change of skin leaves nothing
    /// behind.
    std::string skinsJson() {
        std::map<std::string, Strings> attachmentsOfSkin = {{"default", {}}};
        for (const Slot& slot : rig_.slots) {
            for (const Attachment& attachment : slot.attachments) {
                std::vector<const Attachment*> versions;
                for (const RigDrawing& drawing : drawings_) {
                    const Slot* own = drawing.findSlot(slot.name);
                    versions.push_back(own ? own->find(attachment.name) : nullptr);
                }
                // A skin that lacks the attachment counts as showing the blank picture. If only
                // the second of three skins has a hat, the versions are null, hat, null; they
                // differ, so each skin gets an entry and two of them are blank. If all are equal,
                // one entry in the default skin does for all.
                const bool isCommon = std::ranges::all_of(
                    versions, [&](const Attachment* version) { return pictureOf(version) == pictureOf(versions[0]); });
                for (size_t look = 0; look < (isCommon ? 1 : looks_.size()); ++look) {
                    const size_t group = isCommon ? Atlas::kCommonGroup : groupOf(look);
                    attachmentsOfSkin[isCommon ? "default" : looks_[look].skin].push_back(at(attachment.place, [&] {
                        return attachmentJson(slot, attachment.name, versions[look], group);
                    }));
                }
            }
        }
        Strings skins;
        const auto addSkin = [&](const std::string& name) {
            skins.push_back(
                json::object({{"name", json::string(name)}, {"attachments", json::array(attachmentsOfSkin[name])}}));
        };
        // The default skin comes first even if it is empty. A look that is itself called default
        // has put its entries in the same list, so it must not be added again.
        addSkin("default");
        for (const Look& look : looks_) {
            if (look.skin != "default") {
                addSkin(look.skin);
            }
        }
        return json::array(skins);
    }

    const Picture& pictureOf(const Attachment* attachment) const {
        return attachment ? pictures_.at(recipeOf(*attachment)) : blank_;
    }

    const Element& root() const { return looks_[0].document->root; }
    /// 0 for as few as will do.
    size_t pageCount() const { return static_cast<size_t>(root().number("data-pages")); }

    /// The atlas group for what only this look shows.
    size_t groupOf(size_t look) const {
        // One page leaves no room for separate groups, and leaving early also keeps the remainder
        // below from dividing by zero. With 4 pages, looks 0, 1 and 2 get the three groups after
        // the common one and look 3 shares the first of them; with 0, every look has its own.
        if (!root().has("data-lazy-skins") || pageCount() == 1) {
            return Atlas::kCommonGroup;
        }
        return Atlas::kCommonGroup + 1 + (pageCount() == 0 ? look : look % (pageCount() - 1));
    }

    Atlas::Storage storageOf(const Attachment* attachment) const {
        if (!attachment || !attachment->box) {
            return Atlas::Storage::Shared;
        }
        // A mesh is never stripped, even if the root has data-strip.
        const bool isStripped = attachment->chain.empty() && root().has("data-strip");
        return isStripped ? Atlas::Storage::Stripped : Atlas::Storage::Exclusive;
    }

    std::string attachmentJson(const Slot& slot, const std::string& name, const Attachment* attachment, size_t group) {
        const Picture& picture = pictureOf(attachment);
        Members members = {{"slot", json::string(slot.name)},
                           {"name", json::string(name)},
                           {"region", json::string(atlas_.add(picture.image, storageOf(attachment), group))}};
        // A null attachment always ends here, because pictureOf gives the blank picture for it;
        // the code below may therefore dereference the pointer.
        if (picture.isBlank) {
            return json::object(members);
        }
        if (!attachment->chain.empty()) {
            std::ranges::move(meshMembers(rig_, *attachment, picture), std::back_inserter(members));
            return json::object(members);
        }
        // Pixels are turned back into document units: a frame 200 pixels wide at 2 pixels to the
        // unit has a size of 100. The place is the frame's centre relative to the slot's bone, and
        // the angle changes sign along with the y axis.
        const Matrix toDocument = picture.frame.toPixels.inverse();
        members.emplace_back("size", json::numbers({picture.frame.width * toDocument.scale().x,
                                                    picture.frame.height * toDocument.scale().y}));
        members.emplace_back("at",
                             pointJson(toDocument * picture.frame.rect().centre() - rig_.findBone(slot.bone)->pivot));
        members.emplace_back("rotation", toText(-toDocument.degrees()));
        return json::object(members);
    }

    // Only a reference, so the looks must outlive the baker.
    const std::vector<Look>& looks_;
    std::vector<RigDrawing> drawings_;  ///< One for each look.
    RigDrawing rig_;                    ///< Their union.
    std::map<std::string, Picture> pictures_;
    const Picture blank_{Frame(), Image(), true};
    Atlas atlas_;
};

// A row without any cells stands for the default skin; a row that has cells must have the column.
std::string skinOf(const Source::Row& row) {
    const auto cell = std::ranges::find(row.cells, "skin", &Members::value_type::first);
    if (cell == row.cells.end() && !row.cells.empty()) {
        throw Error("the table of skins has no column 'skin'");
    }
    return row.cells.empty() ? "default" : cell->second;
}

}  // namespace

std::vector<Job> planRig(const fs::path& file, const Workspace& workspace) {
    const Source& source = Source::load(file, workspace);
    const std::vector<Source::Row> skins = source.rowsNamedBy("data-skins");
    if (!source.root().has("data-out") || skins.empty()) {
        throw Error(source.root().place(), "a rig needs data-out, and a row in its table of skins");
    }
    const Document::Motions shared = sharedMotions(workspace);
    std::vector<Job> jobs;
    for (const Source::Row& variant : source.rowsNamedBy("data-each")) {
        std::vector<Look> looks;
        // The key takes in the shared motions, each skin's name and a digest of each expanded
        // document, which are the inputs that the job hands to the baker. Whatever else a bake
        // comes to depend on belongs here too.
        std::string key = shared.text;
        for (const Source::Row& skin : skins) {
            looks.push_back({skinOf(skin), std::make_shared<Document>(source.expand({variant, skin}))});
            key += looks.back().skin + digest(looks.back().document->fingerprint());
            planItems(looks.back().document, workspace, jobs);
        }
        // The looks are captured by value, which keeps the documents alive until the job runs.
        jobs.push_back({source.root().place(), key, [looks, shared] { return RigBaker(looks).bake(shared); }});
    }
    return jobs;
}

}  // namespace bake
