/*
 * Draws a baked rig into a contact sheet, first at rest and then as one strip of frames for each
 * animation. previewRig loads a single Puppet, turns the options into poses and hands them row by
 * row to addRow, which finds one window for the whole row and draws each pose through it. The
 * first rest pose lends its skin and outfit to the strips, so the rest poses are built even when
 * their own row is left out.
 */
#include "preview/RigPreview.h"

#include "core/Parallel.h"
#include "preview/Puppet.h"

namespace bake {
namespace {

using Pose = Puppet::Pose;

constexpr int kRestCell = 480;
constexpr int kStripCell = 240;
constexpr double kMargin = 6;

// Each pivot is mapped to pixels before it is drawn, so the dots and labels keep their size at any
// scale.
void markPivots(const Image& image, const Matrix& toPixels, const std::map<std::string, Point>& pivots) {
    const Canvas canvas(image);
    for (const auto& [name, pivot] : pivots) {
        const Point pixel = toPixels * pivot;
        drawLabel(canvas, name, pixel + Point{4, 4});
        cairo_set_source_rgb(canvas, 1, 0, 0);
        cairo_arc(canvas, pixel.x, pixel.y, 3, 0, 2 * std::numbers::pi);
        cairo_fill(canvas);
    }
}

/// Draws the poses through one window, so that they can be compared, and trims it to what any of them shows.
void addRow(ContactSheet& sheet, const Puppet& puppet, const std::vector<Pose>& poses, const Strings& labels, int cell,
            const PreviewOptions& options) {
    // Each task writes only its own element of a vector sized beforehand, so the poses can be
    // drawn in parallel and still come back in order. Cutting to whole pixels and adding 1 keeps a
    // partly covered last pixel: 100.4 gives 101.
    const auto drawAll = [&](const Rect& window, const Matrix& toPixels) {
        std::vector<Image> images(poses.size());
        const Rect pixels = toPixels * window;
        parallelFor(poses.size(), [&](size_t index) {
            images[index] = Image(static_cast<int>(pixels.width) + 1, static_cast<int>(pixels.height) + 1);
            puppet.draw(images[index], toPixels, poses[index]);
        });
        return images;
    };
    // The window's longer side is fitted to the cell. Unless the options set a cell, the scale
    // stops at 1: a figure 960 long is halved for a cell of 480, but one 100 long isn't enlarged.
    const auto viewOf = [&](const Rect& window) {
        const double scale = std::min(options.cell > 0 ? HUGE_VAL : 1, cell / std::max(window.width, window.height));
        return Matrix::scaling(scale, scale) * Matrix::translation({-window.x, -window.y});
    };
    Rect window = options.crop.value_or(Rect());
    if (!options.crop) {
        // The first pass draws through a generous window that is at least one unit wide and high,
        // so the scale never divides by zero. The ink found there, brought back from pixels to the
        // rig's units, makes the tight window.
        Rect loose{0, 0, 1, 1};
        for (const Pose& pose : poses) {
            loose = loose.united(puppet.bounds(pose));
        }
        for (const Image& image : drawAll(loose, viewOf(loose))) {
            window = window.united(viewOf(loose).inverse() * image.inkRect());
        }
        window = window.grown(kMargin);
    }
    for (size_t index = 0; const Image& image : drawAll(window, viewOf(window))) {
        if (options.marksBones) {
            markPivots(image, viewOf(window), puppet.pivots(poses[index]));
        }
        // The index moves on only here, after the pivots of the same pose have been drawn.
        sheet.add(labels[index++], image);
    }
}

// Skins and outfits are paired by index and the shorter list repeats: skins a and b with three
// outfits give a, b, a. If only outfits are named, there is one pose for each outfit, however many
// skins the rig has.
std::vector<Pose> restPoses(const Puppet& puppet, const BakedFiles& files, const PreviewOptions& options) {
    const Strings skins = options.skins.empty() ? puppet.skins() : options.skins;
    const bool onlyDressed = options.skins.empty() && !options.outfits.empty();
    std::vector<Pose> poses(std::max(onlyDressed ? 0 : skins.size(), options.outfits.size()));
    for (size_t index = 0; index < poses.size(); ++index) {
        poses[index].skin = skins[index % skins.size()];
        for (const auto& [slot, path] :
             options.outfits.empty() ? Members() : options.outfits[index % options.outfits.size()]) {
            poses[index].outfit[slot] = files.image(withEnding(path, ".png"));
        }
    }
    return poses;
}

}  // namespace

void previewRig(ContactSheet& sheet, const BakedFiles& files, const std::string& path, const PreviewOptions& options) {
    const Puppet puppet(files, path);
    const std::vector<Pose> figures = restPoses(puppet, files, options);
    const bool skipsAnimations = options.animations == Strings{"none"};
    // The rest row is left out only if animations are named and at most one skin and one outfit
    // are.
    if (options.animations.empty() || skipsAnimations || options.skins.size() > 1 || options.outfits.size() > 1) {
        Strings labels;
        for (const Pose& figure : figures) {
            labels.push_back(fs::path(path).stem().string() + " " + figure.skin);
        }
        addRow(sheet, puppet, figures, labels, options.cell > 0 ? options.cell : kRestCell, options);
    }
    for (const std::string& animation : skipsAnimations              ? Strings()
                                        : options.animations.empty() ? puppet.animations()
                                                                     : options.animations) {
        std::vector<Pose> poses;
        Strings labels;
        for (int frame = 0; frame < options.frames; ++frame) {
            Pose& pose = poses.emplace_back(figures[0]);
            pose.animation = animation;
            // The end itself is not sampled: 4 frames of a 2 second animation fall at 0, 0.5, 1
            // and 1.5, so a loop doesn't show its first pose twice.
            pose.time = puppet.duration(animation) * frame / options.frames;
            labels.push_back(frame == 0 ? animation : toText(pose.time, 2));
        }
        addRow(sheet, puppet, poses, labels, options.cell > 0 ? options.cell : kStripCell, options);
    }
}

}  // namespace bake
