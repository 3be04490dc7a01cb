#pragma once

#include "svg/Render.h"

namespace bake {

/// A node of a scene, in document coordinates.
struct SceneNode {
    enum class Kind {
        Sprite,
        Marker,
        ImageView,
        Button,
        Layer,
        Point,
        Scroll,
        List,
        Pages,
        Skeleton,
        Particle,
        Layout,
        Label,
        BitmapLabel
    };

    /// One of the pictures that share the node's canvas.
    struct Look {
        std::string path;
        std::string markup;
        std::string png;
    };

    /// The tree that a scene draws, its pictures not yet rendered. Throws `Error`.
    static SceneNode read(const Document& document);

    bool showsPicture() const { return kind <= Kind::Button; }
    bool isContainer() const { return kind >= Kind::Layer && kind <= Kind::Pages; }
    void forEach(const std::function<void(SceneNode&)>& visit);

    Kind kind = Kind::Sprite;
    std::string name;
    std::string place;
    bool isLoose = false;  ///< Made of drawing that belongs to no node.

    std::optional<Rect> rect;  ///< Absent: that of its picture or, for a container, of its parent.
    Matrix stance;             ///< The rotation and scale that aren't baked into pixels, and the origin.
    std::optional<Point> pivot;
    Point anchor;  ///< Fractions of the rectangle, y up; a pivot overrides it.
    Point scale{1, 1};
    double rotation = 0;
    double alpha = 1;
    bool isHidden = false;
    bool isPieced = false;  ///< Its picture is stored as pieces (`piecedPng`).

    std::string picture;         ///< The asset that it shows.
    std::vector<Look> looks;     ///< The pictures to bake, its own first.
    std::optional<Image> shown;  ///< Its own picture, once rendered, as it shows at rest; none if it never shows.
    Members keys;                ///< Layout keys, as JSON; they override those that the baker works out.
    std::vector<SceneNode> children;
};

/// A layout's reference to an asset, as JSON.
std::string fileReference(const std::string& path);
/// A layout's colour, as JSON.
std::string colorJson(const Color& color);

}  // namespace bake
