/*
 * Stores an expanded document's shared definitions and walks its tree. `define` names each
 * definition by its content, and `drawing` later searches the markup for those names to include
 * just the definitions it needs. A `Cursor` adds to an element what its ancestors give it:
 * transform, inherited attributes and enclosing tags. Cursors hold references to the document, the
 * element and the parent cursor, so all of these must stay in place while one is in use.
 */
#include "svg/Document.h"

#include "core/Error.h"

namespace bake {
namespace {

// A definition is named after its content, so equal ones are shared and no two collide.
constexpr std::string_view kIdPrefix = "def-";
constexpr size_t kIdDigits = 16;

void collectDefinitions(const Document& document, const std::string& markup, std::set<std::string>& ids) {
    for (size_t start = markup.find(kIdPrefix); start != markup.npos; start = markup.find(kIdPrefix, start + 1)) {
        // An id is 20 characters long. A chance match of the prefix, or a shorter rest of the
        // markup, is simply not found.
        const auto found = document.definitions.find(markup.substr(start, kIdPrefix.size() + kIdDigits));
        // Only a newly inserted id is followed, so shared definitions are searched once and a
        // circle of references ends.
        if (found != document.definitions.end() && ids.insert(found->first).second) {
            collectDefinitions(document, found->second, ids);
        }
    }
}

}  // namespace

std::string Document::define(const std::string& tag, const std::string& rest) {
    std::string id = std::string(kIdPrefix) + digest(tag + rest).substr(0, kIdDigits);
    if (!definitions.contains(id)) {
        definitions[id] = "<" + tag + " id=\"" + id + "\" " + rest + "</" + tag + ">";
    }
    return id;
}

Drawing Document::drawing(const std::string& markup) const {
    std::set<std::string> ids;
    // The style is searched too, since its rules can refer to definitions. The set is sorted, so
    // equal markup gives equal text.
    collectDefinitions(*this, style + markup, ids);
    std::string text = "<defs>";
    if (!style.empty()) {
        text += "<style>" + escapeXml(style) + "</style>";
    }
    for (const std::string& id : ids) {
        text += definitions.at(id);
    }
    return text + "</defs>" + markup;
}

std::string Document::fingerprint() const {
    std::string text = toFingerprint(root) + style;
    for (const Motions& piece : motions) {
        text += (piece.isLenient ? "\nlenient\n" : "\nstrict\n") + piece.text;
    }
    for (const std::string& id : usedIds) {
        text += " " + id;
    }
    return text;
}

Cursor::Cursor(const Document& document)
    : document_(document), element_(document.root), toDocument_(Matrix::parse(element_.get("transform"))) {}

Cursor::Cursor(const Cursor& parent, const Element& child)
    : document_(parent.document_),
      element_(child),
      parent_(&parent),
      toDocument_(parent.toDocument_ * Matrix::parse(child.get("transform"))) {}

const std::string* Cursor::inherited(std::string_view attribute) const {
    const std::string* value = element_.find(attribute);
    // An attribute that is present but empty also ends the search.
    return value || !parent_ ? value : parent_->inherited(attribute);
}

std::string Cursor::inherited(std::string_view attribute, std::string_view fallback) const {
    const std::string* value = inherited(attribute);
    return value ? *value : std::string(fallback);
}

Point Cursor::point(std::string_view attribute) const {
    const auto v = toNumbers(element_.get(attribute, "0 0"), 2, 2);
    return toDocument_ * Point{v[0], v[1]};
}

std::string Cursor::outputPath(const std::string& path, std::string_view ending) const {
    // Under "a/b", "../c" gives "a/c". A path with a leading slash replaces the directory, and
    // `relative_path` then strips the slash.
    const auto full = (std::filesystem::path(inherited("data-dir", "")) / path).lexically_normal();
    return withEnding(full.relative_path().string(), ending);
}

std::string Cursor::wrap(const std::string& content) const {
    const std::string markup = openTag(element_) + content + "</" + element_.name + ">";
    return parent_ ? parent_->wrap(markup) : markup;
}

std::string Cursor::markup(const std::function<bool(const Element&)>& omit) const {
    return parent_ ? parent_->wrap(toMarkup(element_, omit)) : toMarkup(element_, omit);
}

void Cursor::partition(const std::function<bool(const Element&)>& isPart,
                       const std::function<void(const Cursor&)>& onPart,
                       const std::function<void(const std::string&)>& onLoose) const {
    // Only groups are opened; another element goes out whole, whatever it contains.
    if (!element_.isGroup()) {
        onLoose(markup());
        return;
    }
    std::string loose;
    const auto flush = [&] {
        if (!loose.empty()) {
            onLoose(wrap(std::exchange(loose, "")));
        }
    };
    forEachChild([&](const Cursor& child) {
        if (child->anyOf(isPart)) {
            // What was gathered lies beneath this child, so it must go out first to keep the
            // drawing order.
            flush();
            isPart(*child) ? onPart(child) : child.partition(isPart, onPart, onLoose);
        } else if (child->anyOf([](const Element& inner) { return !inner.isGroup(); })) {
            // Neighbours are gathered to share one set of ancestor tags. Groups with nothing but
            // groups inside don't get here, as they draw nothing.
            loose += toMarkup(*child);
        }
    });
    flush();
}

void Cursor::forEachChild(const std::function<void(const Cursor&)>& visit) const {
    for (const Element& child : element_.children) {
        if (!child.name.empty()) {
            // The cursor is a temporary, so `visit` must not keep its address.
            at(child.place(), [&] { visit(Cursor(*this, child)); });
        }
    }
}

}  // namespace bake
