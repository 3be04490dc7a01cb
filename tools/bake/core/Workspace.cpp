/*
 * Resolves source names to paths, and hands out the slots in which `once` keeps shared values.
 */
#include "core/Workspace.h"

#include "core/Error.h"

namespace bake {

fs::path Workspace::findSource(const std::string& name, const fs::path& from) const {
    for (const fs::path& folder : {from.parent_path(), paths_.content}) {
        if (fs::is_regular_file(folder / name)) {
            return (folder / name).lexically_normal();
        }
    }
    throw Error("no source file '" + name + "'");
}

Workspace::Slot& Workspace::slotNamed(const std::string& name) const {
    const std::lock_guard lock(mutex_);
    // A map never moves its elements, so the reference outlives the lock. `once` then locks just
    // the slot, and slow work under one name doesn't hold up others.
    return slots_[name];
}

}  // namespace bake
