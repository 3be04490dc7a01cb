/*
 * Expands a source's element tree into a plain `Document`: parameters are substituted, loops,
 * mirrors and includes unrolled, and references replaced by copies or new definitions. `Source`
 * holds the parsed tree and an index of its ids, and doesn't change while it is expanded. An
 * `Expander` walks the tree through `expandElement`, which calls itself again by way of `copy`,
 * `use` and the structural methods. Each level opens a `Scope` on top of the outer one, so
 * parameters set inside end there. Definitions, styles and motions gather in the one `document_`,
 * whatever the depth.
 */
#include "svg/Source.h"

#include "core/Error.h"
#include "core/Files.h"
#include "core/Workspace.h"
#include "svg/Checks.h"
#include "svg/Finder.h"
#include "svg/Props.h"
#include "svg/Shorthands.h"

#include <algorithm>
#include <deque>

namespace bake {
namespace {

/// Props and the shared shapes are this large unless their `<use>` says otherwise.
constexpr double kNominalSize = 100;

bool isOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::ranges::find(names, name) != names.end();
}

bool isResource(const Element& element) {
    return isOneOf(element.name,
                   {"linearGradient", "radialGradient", "pattern", "clipPath", "mask", "filter", "marker"});
}

bool isDrawable(const Element& element) {
    return isOneOf(element.name, {"g", "path", "rect", "circle", "ellipse", "line", "polyline", "polygon", "text",
                                  "tspan", "textPath", "svg", "stop"}) ||
           element.name.starts_with("fe");
}

/// Whether a substituted `if` attribute is true.
bool holds(const std::string& condition) {
    const size_t equals = condition.find('=');
    // With choices, the value must equal one of them: `run=walk,run` holds and `run!=walk,run`
    // doesn't. With nothing after the equals sign, the value must be empty.
    if (equals == condition.npos) {
        return !isOneOf(trim(condition), {"", "0"});
    }
    const bool isNegated = equals > 0 && condition[equals - 1] == '!';
    // Cuts off the exclamation mark along with the equals sign.
    const std::string value = trim(condition.substr(0, equals - (isNegated ? 1 : 0)));
    const Strings choices = split(condition.substr(equals + 1), ", ");
    return (choices.empty() ? value.empty() : std::ranges::find(choices, value) != choices.end()) != isNegated;
}

/// Scales a `<symbol>`'s view box, or a shape with a `size`, as its `<use>` asks.
Matrix sizing(const Element& use, const Element& target) {
    if (target.name == "symbol" && target.has("viewBox")) {
        const Rect view = Rect::parse(target.get("viewBox"));
        const Rect room{0, 0, use.number("width", view.width), use.number("height", view.height)};
        // Fits the view box inside the room and centres it. A view of 50 by 100 in a room of 100
        // by 100 keeps scale 1 and moves 25 to the right.
        const double scale = std::min(room.width / view.width, room.height / view.height);
        return Matrix::translation(room.centre() - view.centre() * scale) * Matrix::scaling(scale, scale);
    }
    // A template that declares `size` receives it as a parameter and does its own sizing, so
    // scaling here would apply it twice. Otherwise a `size` of 50 gives 0.5.
    const bool takesSize = target.name == "template" && target.has("size");
    const double scale = takesSize ? 1 : use.number("size", kNominalSize) / kNominalSize;
    return Matrix::scaling(scale, scale);
}

// Serves one expansion: `expand` moves the document out at the end, so another expansion needs a
// new object.
class Expander {
public:
    Expander(const Source& source, const Workspace& workspace) : workspace_(workspace), finder_(source, workspace) {}

    Document expand(const Element& root, const std::vector<Source::Row>& rows) {
        // Each scope keeps a pointer to the one before it. A deque leaves its elements in place
        // when it grows at the end; a vector could move them and break those pointers.
        std::deque<Scope> scopes;
        scopes.emplace_back(Parameters::palette(workspace_));
        for (const Source::Row& row : rows) {
            if (!row.cells.empty()) {
                scopes.emplace_back(&scopes.back()).parameters.setRow(row.cells, row.index);
            }
        }
        document_.root = copy(root, scopes.back());
        // The root becomes a group, which drops attributes such as its width and height.
        makeGroup(document_.root);
        return std::move(document_);
    }

    Table table(const std::string& id, const Scope& scope, const Element& from) {
        // A bare name means an id in reach of `from`; a reference that already has a `#` is taken
        // as it is.
        const Element& found = find(id.find('#') == id.npos ? "#" + id : id, scope, from);
        return at(found.place(), [&] { return parseTable(found.allText()); });
    }

private:
    // ---- Elements

    void expandChildren(const Element& parent, Scope& scope, std::vector<Element>& out) {
        // Notes the ids before the first child is expanded, not one by one as the children come
        // up.
        scope.noteIds(parent);
        for (const Element& child : parent.children) {
            at(child.place(), [&] { expandElement(child, scope, out); });
        }
    }

    void expandElement(const Element& element, Scope& scope, std::vector<Element>& out) {
        // Comes before everything else, so an element whose condition fails sets no parameter,
        // notes no id and defines nothing.
        if (element.has("if") && !holds(scope.parameters.substitute(element.get("if")))) {
            return;
        }
        scope.noteComputedId(element);
        const std::string& name = element.name;
        if (name.empty()) {
            out.push_back(element);
            out.back().text = scope.parameters.substitute(element.text);
        } else if (name == "let") {
            assign(element, scope);
        } else if (name == "for") {
            repeat(element, scope, out);
        } else if (name == "mirror") {
            mirror(element, scope, out);
        } else if (name == "include") {
            include(element, scope, out);
        } else if (name == "use") {
            out.push_back(use(element, scope));
        } else if (name == "motions") {
            addMotions(element, scope);
        } else if (name == "style") {
            // Urls in the style are resolved too, so what they point at gets into the definitions
            // even if no attribute mentions it.
            document_.style += resolveUrls(scope.parameters.substitute(element.allText()), scope, element);
        } else if (name == "defs") {
            readDefinitions(element, scope);
        } else if (isDrawable(element)) {
            out.push_back(copy(element, scope));
        } else if (!isResource(element) &&
                   !isOneOf(name, {"template", "symbol", "table", "title", "desc", "metadata"})) {
            throw Error("unknown element <" + name + ">");
        }
    }

    void readDefinitions(const Element& defs, Scope& scope) {
        // Receives what an include would draw and is then discarded. The parameters, styles and
        // definitions that come up on the way stay, as they go to the scope and the document.
        std::vector<Element> undrawn;
        for (const Element& child : defs.children) {
            if (isOneOf(child.name, {"style", "let", "include"})) {
                at(child.place(), [&] { expandElement(child, scope, undrawn); });
            } else {
                // Only the id is noted; the element itself is expanded on reference, with the
                // scope of that moment.
                scope.noteComputedId(child);
            }
        }
    }

    /// The element without its children, its parameters substituted.
    static Element substituted(const Element& element, const Scope& scope) {
        Element result{element.name, "", {}, {}, element.file, element.line};
        for (const auto& [name, value] : element.attributes) {
            if (name != "if") {
                // The attribute's name is the salt, so the same `rand` expression in `x` and `y`
                // gives two numbers.
                result.attributes.emplace_back(name, scope.parameters.substitute(value, name));
            }
        }
        return result;
    }

    // The element's own attributes are substituted before its children are expanded, so they can't
    // see parameters set inside it. References are resolved afterwards, in the scope the children
    // have filled.
    Element copy(const Element& element, const Scope& outer) {
        const Finder::Visit visit(finder_, element);
        Scope scope(&outer);
        Element result = substituted(element, scope);
        checkShape(result);
        expandChildren(element, scope, result.children);
        finishAttributes(result, scope, element.isGroup());
        return result;
    }

    void finishAttributes(Element& element, const Scope& scope, bool clipsInOwnSpace) {
        for (auto& [name, value] : element.attributes) {
            value = resolveUrls(value, scope, element);
        }
        // Has to come before `clip`: it merges `at` into the transform, which the clip then
        // inverts.
        expandShorthands(element, document_);
        if (const auto clip = element.take("clip")) {
            // SVG applies a clip in the element's own space, after its transform. Unless the
            // caller wants that, the inverse cancels it: a shape moved by 10 gets its clip moved
            // by -10, so the clip stays put in the surrounding space.
            const Matrix undo = clipsInOwnSpace ? Matrix() : Matrix::parse(element.get("transform")).inverse();
            element.set("clip-path", "url(#" + define(find(*clip, scope, element), scope, undo) + ")");
        }
        // An empty value is kept and differs from an absent one. Otherwise the reference gives way
        // to the id of a group in the definitions, which holds the expanded drawing.
        if (const auto back = element.take("data-icon-back"); back && !back->empty()) {
            const Element drawing = instance(find(*back, scope, element), scope, {});
            element.set("data-icon-back", document_.define("g", ">" + toMarkup(drawing)));
        } else if (back) {
            element.set("data-icon-back", "");
        }
        // A `use` that still has an `href` here is a prop, which already points to its symbol in
        // the definitions.
        if (element.has("href") && element.name != "use") {
            const Element& target = find(element.get("href"), scope, element);
            const bool isPath = element.name == "textPath";
            // Only the outline matters to text on a path, so the target's other attributes and its
            // transform are left out.
            const std::string id = isPath
                                       ? document_.define("path", "d=\"" + substituted(target, scope).get("d") + "\">")
                                       : define(target, scope, {});
            element.set("href", "#" + id);
        }
    }

    // ---- References

    const Element& find(const std::string& reference, const Scope& scope, const Element& from) {
        // Without a `#`, `find` gives npos, and npos + 1 is 0, so the whole reference counts as
        // the id.
        document_.usedIds.insert(reference.substr(reference.find('#') + 1));
        return finder_.find(reference, scope, from);
    }

    std::string resolveUrls(std::string text, const Scope& scope, const Element& from) {
        constexpr std::string_view kOpening = "url(";
        for (size_t start = text.find(kOpening); start != text.npos; start = text.find(kOpening, start)) {
            start += kOpening.size();
            const std::string reference = text.substr(start, text.find(')', start) - start);
            // A url that already points to a definition stays as it is. Any other gets the id of a
            // newly expanded one. The search goes on from behind the opening bracket, so the
            // replaced text isn't matched again.
            if (!document_.definitions.contains(reference.substr(reference.find('#') + 1))) {
                text.replace(start, reference.size(), "#" + define(find(reference, scope, from), scope, {}));
            }
        }
        return text;
    }

    /// Expands a gradient or its like into the document's definitions. Any other element is made a clip.
    std::string define(const Element& target, const Scope& scope, const Matrix& clipTransform) {
        Element expanded = instance(target, scope, {});
        // A plain clip path is turned into a group so that `clipContent` flattens what it holds,
        // since a clip path may contain no groups. One with its own units keeps its attributes and
        // goes the way of the other resources.
        if (target.name == "clipPath" && !target.has("clipPathUnits")) {
            makeGroup(expanded);
        }
        if (!isResource(expanded)) {
            return document_.define("clipPath", ">" + clipContent(expanded, clipTransform));
        }
        const std::string markup = toMarkup(expanded);
        // Cuts off the opening bracket with the name, and the end tag: a filter's text starts at
        // its first attribute and ends after its content.
        const size_t start = target.name.size() + 1;
        return document_.define(target.name, markup.substr(start, markup.rfind("</") - start));
    }

    /// A nameless copy of the target, expanded with these parameters.
    Element instance(const Element& target, const Scope& outer, const Members& arguments) {
        Scope scope(&outer);
        // Arguments are set first, then the defaults in their written order, so a default may
        // refer to an argument or to an earlier default. A default that has an argument is
        // skipped.
        for (const auto& [name, value] : arguments) {
            scope.parameters.set(name, value);
        }
        const bool isTemplate = isOneOf(target.name, {"template", "symbol"});
        return at(target.place(), [&] {
            for (const auto& [name, value] : isTemplate ? target.attributes : Members()) {
                if (name != "id" &&
                    std::ranges::find(arguments, name, &Members::value_type::first) == arguments.end()) {
                    scope.parameters.set(name, scope.parameters.substitute(value));
                }
            }
            Element result = target.name == "use" ? use(target, scope) : copy(target, scope);
            // A target can be copied many times, and its id would be repeated with each copy.
            result.take("id");
            if (isTemplate) {
                makeGroup(result);
                for (const auto& [name, value] : arguments) {
                    if (name != "transform") {
                        result.take(name);  // A default yields to the argument, which the group around it carries.
                    }
                }
            }
            return result;
        });
    }

    Element use(const Element& element, const Scope& scope) {
        const Finder::Visit visit(finder_, element);
        Element result = substituted(element, scope);
        const std::string reference = result.take("href").value_or("");
        // A reference with nothing after its prefix, as when a parameter in it is empty, places
        // nothing: what remains is a group without children.
        if (isOneOf(reference, {"#", "prop:"})) {
            // Precedes `makeGroup`, whose lists of attributes don't include `at`, `blur` or
            // `clip`.
            finishAttributes(result, scope, false);
            makeGroup(result);
        } else if (reference.starts_with("prop:")) {
            placeProp(result, reference.substr(reference.find(':') + 1));
            finishAttributes(result, scope, false);
        } else {
            inlineTarget(result, find(reference, scope, element), scope);
        }
        return result;
    }

    void placeProp(Element& use, const std::string& name) {
        use.set("href", "#" + document_.define("symbol", Props::of(workspace_).symbol(name)));
        // With neither side given, x and y are the centre: x = 50 and `size` 40 give a left edge
        // of 30 and a width of 40. With a side given, they are the corner.
        if (!use.has("width") && !use.has("height")) {
            const double size = use.number("size", kNominalSize);
            use.set("x", toText(use.number("x") - size / 2));
            use.set("y", toText(use.number("y") - size / 2));
            use.set("width", toText(size));
        }
        // One given side serves for both, which makes the place square.
        use.set("width", use.get("width", use.get("height")));
        use.set("height", use.get("height", use.get("width")));
    }

    /// Turns a `<use>` into a group that holds a copy of its target.
    void inlineTarget(Element& use, const Element& target, const Scope& scope) {
        // x and y move the copy, unless the target has an attribute of that name; then they are
        // passed on as parameters.
        const auto isPlacing = [&](const std::string& name) { return isOneOf(name, {"x", "y"}) && !target.has(name); };
        Members arguments = use.attributes;
        // These belong to the group around the copy. Passed on as well, they would reach the
        // target's scope as parameters.
        std::erase_if(arguments, [&](const auto& argument) {
            return argument.first.starts_with("data-") || isPlacing(argument.first) ||
                   isOneOf(argument.first, {"id", "at", "transform", "clip"});
        });
        Element content = instance(target, scope, arguments);
        if (const Matrix size = sizing(use, target); size != Matrix()) {
            content.set("transform", (size * Matrix::parse(content.get("transform"))).toSvg());
        }
        const auto shift = [&](const char* axis) {
            // A template that declares the axis has received it as a parameter and places itself,
            // so the group isn't shifted too.
            return target.name == "template" && target.has(axis) ? 0 : use.number(axis);
        };
        if (const Point offset{shift("x"), shift("y")}; offset != Point()) {
            // Appended, so the shift happens inside the group's own transform, as in SVG. It is
            // done before `finishAttributes`, so that the clip's inverse undoes the shift as well.
            use.set("transform", use.get("transform") + Matrix::translation(offset).toSvg());
        }
        finishAttributes(use, scope, false);
        makeGroup(use);
        use.children.push_back(std::move(content));
    }

    // ---- Structure

    static void assign(const Element& element, Scope& scope) {
        // Sets one parameter at a time in the same scope, so a value can use those written before
        // it in the element.
        for (const auto& [name, value] : element.attributes) {
            if (!isOneOf(name, {"if", "href", "lenient"})) {
                scope.parameters.set(name, scope.parameters.substitute(value, name));
            }
        }
    }

    void repeat(const Element& loop, const Scope& outer, std::vector<Element>& out) {
        const Element head = substituted(loop, outer);
        const auto own = std::ranges::find(loop.children, "table", &Element::name);
        Table rows;
        // A named table comes first, then the attributes as columns, and the child table only if
        // there are no attributes. `head` has lost its `if`, so a condition doesn't count as a
        // column.
        if (head.has("table")) {
            rows = table(head.get("table"), outer, loop);
        } else if (!head.attributes.empty()) {
            rows = tableOfColumns(head.attributes);
        } else if (own != loop.children.end()) {
            rows = parseTable(own->allText());
        } else {
            throw Error("<for> needs values or a table");
        }
        for (size_t index = 0; index < rows.size(); ++index) {
            // A new scope for each row, so nothing set in the body carries over to the next. A
            // table without rows draws nothing.
            Scope scope(&outer);
            scope.parameters.setRow(rows[index], index);
            expandChildren(loop, scope, out);
        }
    }

    void mirror(const Element& element, const Scope& outer, std::vector<Element>& out) {
        Element both = substituted(element, outer);
        const Strings sides = split(both.get("sides", "r l"));
        if (sides.size() != 2) {
            throw Error("'sides' should be two names");
        }
        // Expands the children twice, so they can differ by `$side` and `$dir`. With the default
        // sides, the first pass has `r` and 1, and the flipped one `l` and -1, drawn on top.
        for (const bool isFlipped : {false, true}) {
            Scope scope(&outer);
            scope.parameters.set("side", sides[isFlipped ? 1 : 0]);
            scope.parameters.set("dir", isFlipped ? "-1" : "1");
            Element half{"g", "", {}, {}, element.file, element.line};
            if (isFlipped) {
                // Maps x to 2 * axis - x: with the axis at 50, a point at 30 lands on 70.
                half.set("transform", Matrix{-1, 0, 0, 1, 2 * both.number("x"), 0}.toSvg());
            }
            expandChildren(element, scope, half.children);
            both.children.push_back(std::move(half));
        }
        finishAttributes(both, outer, true);
        makeGroup(both);
        out.push_back(std::move(both));
    }

    /// Without parameters of its own, an included file shares the includer's scope, so its `<let>`s hold on.
    void include(const Element& element, Scope& outer, std::vector<Element>& out) {
        const Finder::Visit visit(finder_, element);
        // The `href` is substituted in the outer scope, so it can't use the parameters that this
        // element sets.
        const Source& source = finder_.open(outer.parameters.substitute(element.get("href")), element);
        Scope own(&outer);
        assign(element, own);
        // Only the children of the file's root are taken, and they go straight into `out`: the
        // root's attributes have no effect, and no group is put around them.
        expandChildren(source.root(), element.attributes.size() > 1 ? own : outer, out);
    }

    void addMotions(const Element& element, const Scope& outer) {
        Scope scope(&outer);
        assign(element, scope);
        // A file and inline text may both be given; the file's motions come first. Each entry
        // keeps its own file and line, and a file counts from 1.
        if (element.has("href")) {
            const fs::path file = workspace_.findSource(scope.parameters.substitute(element.get("href")), element.file);
            const std::string text = at(file.string(), [&] { return scope.parameters.substitute(readFile(file)); });
            document_.motions.push_back({text, file.string(), 1, element.has("lenient")});
        }
        if (const std::string text = scope.parameters.substitute(element.allText()); !text.empty()) {
            document_.motions.push_back({text, element.file, element.line, element.has("lenient")});
        }
    }

    const Workspace& workspace_;
    Finder finder_;
    Document document_;
};

}  // namespace

const Source& Source::load(const fs::path& file, const Workspace& workspace) {
    // The prefix keeps these keys apart from others given to `once`, such as `props`.
    return workspace.once("svg " + file.string(),
                          [&] { return Source(Element::parse(readFile(file), file), workspace); });
}

Source::Source(Element root, const Workspace& workspace)
    : root_(std::make_unique<Element>(std::move(root))), workspace_(&workspace) {
    index(*root_);
}

// Goes through the children only, so the root's own id can't be found. Ids are kept as written,
// before substitution, and elements that share one are listed in document order.
void Source::index(const Element& element) {
    for (const Element& child : element.children) {
        if (const std::string* id = child.find("id")) {
            elements_[*id].push_back(&child);
        }
        if (child.name == "include") {
            includes_.push_back(&child);
        }
        index(child);
    }
}

std::vector<const Element*> Source::find(const std::string& id) const {
    const auto found = elements_.find(id);
    return found == elements_.end() ? std::vector<const Element*>() : found->second;
}

std::vector<Source::Row> Source::rowsNamedBy(std::string_view attribute) const {
    if (!root_->has(attribute)) {
        // One row without cells, so a source that names no table still yields one expansion. An
        // empty table yields none.
        return {Row()};
    }
    std::vector<Row> rows;
    // The table is read before any row exists, so its reference can use only the palette's
    // parameters.
    const Scope scope(Parameters::palette(*workspace_));
    const auto read = [&] { return Expander(*this, *workspace_).table(root_->get(attribute), scope, *root_); };
    for (Members& cells : at(root_->place(), read)) {
        rows.push_back({std::move(cells), rows.size()});
    }
    return rows;
}

Document Source::expand(const std::vector<Row>& rows) const {
    // A new `Expander` each time, so no definition or used id from one set of rows gets into the
    // next document.
    return at(root_->place(), [&] { return Expander(*this, *workspace_).expand(*root_, rows); });
}

}  // namespace bake
