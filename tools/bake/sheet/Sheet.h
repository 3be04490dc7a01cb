#pragma once

#include "core/Job.h"
#include "svg/Document.h"

#include <memory>

namespace bake {

/// Whether an element belongs to a picture, icon, shape file or path file of its own, and so no part of a rig or scene
/// around it.
bool isSheetItem(const Element& element);

/// Adds a job for each such element in a document.
void planItems(const std::shared_ptr<const Document>& document, const Workspace& workspace, std::vector<Job>& jobs);

std::vector<Job> planSheet(const fs::path& file, const Workspace& workspace);

}  // namespace bake
