/*
 * Adds a baked plist to the contact sheet, drawn in one of three ways that its top-level keys
 * decide: bodies, curves or, failing both, an emitter. `dictOf` gives maps that point into the
 * parsed tree, so the tree has to outlive them. Bodies and curves become SVG markup that
 * `outlineImage` renders, while `EmitterSketch` works out the particles of one moment and paints
 * the texture for each.
 */
#include "preview/PlistPreview.h"

#include "svg/Render.h"

#include <random>

namespace bake {
namespace {

constexpr int kUsualCell = 300;

using Dict = std::map<std::string, const Element*>;

// Keys and values alternate among the children. The bound skips a last key without a value.
Dict dictOf(const Element& dict) {
    Dict entries;
    for (size_t key = 0; key + 1 < dict.children.size(); key += 2) {
        entries[dict.children[key].allText()] = &dict.children[key + 1];
    }
    return entries;
}

/// The points in a string such as "{1,2}|{3,4}", each as "x y ".
Strings pointsIn(const Element& string) {
    Strings points;
    for (const std::string& point : split(string.allText(), "{}|")) {
        points.push_back(point + " ");
    }
    return points;
}

/// Draws markup whose y points up.
Image outlineImage(const std::string& markup) {
    return renderCropped(R"svg(<g transform="scale(1 -1)" fill="#ffffff88" stroke="#c00">)svg" + markup + "</g>").image;
}

Image bodyImage(const Element& body) {
    // A cross at the body's origin.
    std::string markup = R"(<path d="M-6 0H6M0-6V6" stroke="#000"/>)";
    for (const Element& element : dictOf(body).at("fixtures")->children) {
        const Dict fixture = dictOf(element);
        if (fixture.contains("circle")) {
            const Dict circle = dictOf(*fixture.at("circle"));
            markup += "<circle r=\"" + circle.at("radius")->allText() + "\" transform=\"translate(" +
                      pointsIn(*circle.at("position"))[0] + ")\"/>";
            continue;
        }
        for (const Element& polygon : fixture.at("polygons")->children) {
            markup += "<polygon points=\"" + join(pointsIn(polygon), "") + "\"/>";
        }
    }
    return outlineImage(markup);
}

Image curvesImage(const Dict& file) {
    std::string data;
    for (const Element& curve : file.at("curves")->children) {
        std::string previousOut;
        for (const std::string& index : split(curve.allText(), ",")) {
            // A knot is three points: its position, the control point on the way in and the one on
            // the way out. The curve "0,1" becomes "M" with position 0, then "C" with out 0, in 1
            // and position 1.
            const Strings knot = pointsIn(file.at("points")->children.at(std::stoul(index)));
            data += previousOut.empty() ? "M" + knot[0] : "C" + previousOut + knot[1] + knot[0];
            previousOut = knot[2];
        }
    }
    return outlineImage("<rect width=\"" + toText(kStageWidth) + "\" height=\"" + toText(kStageHeight) + "\"/>" +
                        R"(<path fill="none" stroke-width="6" d=")" + data + "\"/>");
}

/// A sketch of an emitter in full flow. It leaves out the radial and tangential accelerations.
class EmitterSketch {
public:
    EmitterSketch(Dict file, Image texture) : file_(std::move(file)), texture_(std::move(texture)) {}

    Image draw(int cell) {
        const double life = number("particleLifespan");
        const double duration = number("duration");
        // A lasting emitter is shown when its first particles are about to die. A burst of 0.2
        // with a life of 2 is shown at 1, when it has had time to spread, and one of 1.5 at 1.5.
        const double now = duration > 0 && duration < life ? std::max(duration, life / 2) : life;
        std::vector<Particle> particles;
        // Starts as a square around the emitter, so a small effect isn't blown up to fill the
        // cell.
        Rect bounds = Rect().grown(cell / 2.0);
        for (int index = 0; index < number("maxParticles"); ++index) {
            // Particle 0 is the oldest. At the rate that `emitterFile` writes, the last one leaves
            // before `now`, so no age is negative.
            const double age = now - index / number("emissionRate");
            // Skips particles that have died by now, and with them any span of 0 or less, which
            // would spoil the division.
            if (const double span = varied("particleLifespan"); age < span) {
                particles.push_back(particleAt(age, age / span));
                bounds = bounds.united(particles.back().placement * texture_.rect());
            }
        }
        Image image(cell, cell);
        const Canvas canvas(image);
        cairo_set_source_rgb(canvas, 0.25, 0.55, 0.75);
        cairo_paint(canvas);
        cairo_set_operator(canvas, number("blendFuncDestination") == 1 ? CAIRO_OPERATOR_ADD : CAIRO_OPERATOR_OVER);
        // The view depends on the bounds of all particles, hence the second loop.
        const Matrix view = Frame::fitting(bounds, cell, cell, 0).toPixels;
        for (const auto& [placement, color] : particles) {
            canvas.draw(tinted(texture_, color), view * placement, color.a);
        }
        // `view.a` is pixels per point: a cell of 300 at 0.5 shows 600 points.
        drawLabel(canvas, toText(cell / view.a, 0) + " points across", {4, cell - 4.0});
        return image;
    }

private:
    struct Particle {
        Matrix placement;
        Color color;
    };

    double number(const std::string& key) const { return toNumber(file_.at(key)->allText()); }
    double spread(const std::string& key) { return number(key) * std::uniform_real_distribution(-1.0, 1.0)(random_); }
    double varied(const std::string& key) { return number(key) + spread(key + "Variance"); }

    /// An end value of -1 means no change.
    double between(const std::string& startKey, const std::string& endKey, double share) {
        // The end's variance is ignored too when there is no change, so a particle keeps its own
        // start value.
        const double start = varied(startKey);
        return number(endKey) == -1 ? start : std::lerp(start, varied(endKey), share);
    }

    Particle particleAt(double age, double share) {
        const double angle = varied("angle");
        // Worked out with y up. At age 2, a gravity of -50 moves a particle by -100.
        Point position = Point{spread("sourcePositionVariancex"), spread("sourcePositionVariancey")} +
                         Matrix::rotation(angle) * Point{varied("speed") * age, 0} +
                         Point{number("gravityx"), number("gravityy")} * (age * age / 2);
        // This type ignores speed and gravity, and circles the emitter at a radius that changes
        // with age.
        if (number("emitterType") == 1) {
            position = Matrix::rotation(angle + varied("rotatePerSecond") * age) *
                       Point{between("maxRadius", "minRadius", share), 0};
        }
        // Sizes are widths in points: 32 with a texture 64 wide gives 0.5.
        const double scale =
            std::max(0.0, between("startParticleSize", "finishParticleSize", share)) / texture_.width();
        const auto part = [&](const std::string& name) {
            return std::lerp(number("startColor" + name), number("finishColor" + name), share) +
                   spread("startColorVariance" + name);
        };
        // Read from right to left: centre the texture on the origin, scale, turn, then move it,
        // with y now pointing down.
        return {Matrix::translation({position.x, -position.y}) *
                    Matrix::rotation(between("rotationStart", "rotationEnd", share)) * Matrix::scaling(scale, scale) *
                    Matrix::translation(texture_.rect().centre() * -1),
                {part("Red"), part("Green"), part("Blue"), part("Alpha")}};
    }

    Dict file_;
    Image texture_;
    // Seeded by default, so that a build draws the same sketch each time.
    std::minstd_rand random_;
};

}  // namespace

void previewPlist(ContactSheet& sheet, const BakedFiles& files, const std::string& path,
                  const PreviewOptions& options) {
    const int cell = options.cell > 0 ? options.cell : kUsualCell;
    const Element plist = Element::parse(files.bytes(path), path);
    const Dict file = dictOf(plist.children.at(0));
    const std::string name = fs::path(path).stem();
    if (file.contains("bodies")) {
        for (const auto& [bodyName, body] : dictOf(*file.at("bodies"))) {
            sheet.add(name + ": " + bodyName, bodyImage(*body), cell);
        }
    } else if (file.contains("curves")) {
        sheet.add(name, curvesImage(file), cell);
    } else {
        sheet.add(name, EmitterSketch(file, files.image(fs::path(path).replace_extension(".png"))).draw(cell));
    }
}

}  // namespace bake
