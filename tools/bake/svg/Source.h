#pragma once

#include "svg/Document.h"
#include "svg/Table.h"

#include <memory>

namespace bake {

/// An SVG file as it was written.
class Source {
public:
    /// Reads each file once. Throws `Error`.
    static const Source& load(const std::filesystem::path& file, const Workspace& workspace);
    Source(Element root, const Workspace& workspace);

    /// A choice of one row from a table.
    struct Row {
        Members cells;
        size_t index = 0;
    };

    /// The rows of the table that an attribute of the root names; one empty row if it is absent.
    std::vector<Row> rowsNamedBy(std::string_view attribute) const;
    /// The rows' cells are the document's parameters.
    Document expand(const std::vector<Row>& rows = {}) const;

    const Element& root() const { return *root_; }
    /// The elements with this id in the file itself, in order.
    std::vector<const Element*> find(const std::string& id) const;
    const std::vector<const Element*>& includes() const { return includes_; }

private:
    void index(const Element& element);

    std::unique_ptr<const Element> root_;
    const Workspace* workspace_;
    std::map<std::string, std::vector<const Element*>> elements_;
    std::vector<const Element*> includes_;
};

}  // namespace bake
