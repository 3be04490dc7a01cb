#pragma once

#include "svg/Render.h"

namespace bake {

/// The bones and slots that one expansion of a rig's source draws, in document coordinates.
struct RigDrawing {
    struct Bone {
        std::string name;
        std::string parent;
        Point pivot;
        std::string place;
    };

    struct Attachment {
        std::string name;
        Drawing drawing;
        std::optional<Frame> box;
        double density = 1;
        Strings chain;  ///< The bones that bend it, if it is a mesh.
        std::vector<double> grid;
        std::string place;
    };

    struct Slot {
        const Attachment* find(const std::string& attachment) const;

        std::string name;
        std::string bone;
        std::string setup;  ///< The attachment that shows at rest, or "none".
        double alpha = 1;
        bool isAdditive = false;
        std::vector<Attachment> attachments;
    };

    /// Throws `Error`.
    static RigDrawing read(const Document& document);

    /// Both null for an unknown name.
    const Bone* findBone(const std::string& name) const;
    const Slot* findSlot(const std::string& name) const;

    std::vector<Bone> bones;  ///< The root, then parents before their children.
    std::vector<Slot> slots;  ///< Back to front.
};

/// The canvas of an image slot or repainted mesh in a rig's source.
Frame slotFrame(const std::filesystem::path& rig, const std::string& slot, const Workspace& workspace);

}  // namespace bake
