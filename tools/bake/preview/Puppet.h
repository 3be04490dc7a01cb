#pragma once

#include "preview/Preview.h"

namespace bake {

/// A baked rig, posed and drawn without a GPU. It reads the keys that the baker writes: straight or held.
/// Its space is the source's, with y down and the root at the origin.
class Puppet {
public:
    struct Pose {
        std::string skin;
        std::string animation;  ///< Empty for the rest pose.
        double time = 0;
        std::map<std::string, Image> outfit;  ///< Replacement pictures by slot.
    };

    Puppet(const BakedFiles& files, const std::string& path);

    /// Without "default", unless that is a look of its own.
    Strings skins() const;
    Strings animations() const;
    double duration(const std::string& animation) const;

    /// Holds all that shows.
    Rect bounds(const Pose& pose) const;
    void draw(const Image& target, const Matrix& toPixels, const Pose& pose) const;
    std::map<std::string, Point> pivots(const Pose& pose) const;

private:
    struct Piece;
    using Value = rapidjson::Value;

    const Value* timeline(const Pose& pose, const char* kind, const std::string& target,
                          std::string_view property) const;
    std::vector<Matrix> boneTransforms(const Pose& pose) const;
    const Value* attachmentOf(const Value& slot, const Pose& pose) const;
    std::vector<Piece> pieces(const Pose& pose) const;

    rapidjson::Document skeleton_;
    std::map<std::string, size_t> boneIndices_;
    std::map<std::string, Image> regions_;
};

}  // namespace bake
