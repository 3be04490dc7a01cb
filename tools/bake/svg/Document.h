#pragma once

#include "svg/Element.h"

#include <map>
#include <set>

namespace bake {

class Workspace;

/// Markup in document coordinates, with the definitions that it needs: all that the renderer has to know.
using Drawing = std::string;

/// A source with its includes, parameters, loops and uses expanded into plain SVG.
struct Document {
    /// A piece of YAML, its parameters substituted.
    struct Motions {
        std::string text;
        std::string file;
        int firstLine = 1;
        bool isLenient = false;  ///< Unknown targets are skipped.
    };

    /// Adds a gradient, clip, filter or symbol, given from after its name up to its end tag, and returns its id.
    std::string define(const std::string& tag, const std::string& rest);
    Drawing drawing(const std::string& markup) const;
    /// Differs if anything in the document does.
    std::string fingerprint() const;

    Element root;  ///< A group with the attributes of the source's root.
    std::map<std::string, std::string> definitions;
    std::string style;
    std::vector<Motions> motions;
    std::set<std::string> usedIds;  ///< Those that something refers to.
};

/// An element of a document, with the way that leads to it. Lives no longer than its parent cursor.
class Cursor {
public:
    explicit Cursor(const Document& document);
    Cursor(const Cursor& parent, const Element& child);

    const Document& document() const { return document_; }
    const Element& operator*() const { return element_; }
    const Element* operator->() const { return &element_; }
    const Cursor* parent() const { return parent_; }
    /// From the element's own coordinates to the document's.
    const Matrix& toDocument() const { return toDocument_; }

    /// The attribute of this element or of the nearest ancestor that has it; null if none does.
    const std::string* inherited(std::string_view attribute) const;
    std::string inherited(std::string_view attribute, std::string_view fallback) const;
    /// A point attribute in document coordinates; the element's origin if it is absent.
    Point point(std::string_view attribute) const;
    /// An output path, under the nearest `data-dir`.
    std::string outputPath(const std::string& path, std::string_view ending) const;

    /// The element's markup, without the parts for which `omit` holds, inside the start and end tags of its ancestors.
    std::string markup(const std::function<bool(const Element&)>& omit = nullptr) const;
    /// Calls `visit` for each child; a failure is reported at that child.
    void forEachChild(const std::function<void(const Cursor&)>& visit) const;
    /// Goes through the content in drawing order: each outermost element for which `isPart` holds goes to `onPart`,
    /// and the markup of whatever is drawn between them to `onLoose`.
    void partition(const std::function<bool(const Element&)>& isPart, const std::function<void(const Cursor&)>& onPart,
                   const std::function<void(const std::string&)>& onLoose) const;

private:
    /// Puts markup inside the tags of this element and its ancestors.
    std::string wrap(const std::string& content) const;

    const Document& document_;
    const Element& element_;
    const Cursor* parent_ = nullptr;
    Matrix toDocument_;
};

}  // namespace bake
