#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace bake {

namespace fs = std::filesystem;

/// Where a bake reads and writes, and what its sources share. Safe to use from any thread.
class Workspace {
public:
    struct Paths {
        fs::path content;
        fs::path assets;
        fs::path cache;  ///< May be shared between checkouts.
        fs::path props;  ///< The icon set's JSON file.
        fs::path font;   ///< The default face, copied among the assets.
    };

    explicit Workspace(Paths paths) : paths_(std::move(paths)) {}

    const Paths& paths() const { return paths_; }
    /// Looks beside the file `from`, then in the content folder. Throws `Error` if it is in neither.
    fs::path findSource(const std::string& name, const fs::path& from) const;

    /// The result of `make()`, made once for each `name`.
    template <class Make>
    const auto& once(const std::string& name, const Make& make) const {
        using Value = decltype(make());
        Slot& slot = slotNamed(name);
        const std::lock_guard lock(slot.mutex);
        if (!slot.value) {
            slot.value = std::make_shared<Value>(make());
        }
        return *static_cast<const Value*>(slot.value.get());
    }

private:
    struct Slot {
        std::mutex mutex;
        std::shared_ptr<void> value;
    };

    Slot& slotNamed(const std::string& name) const;

    Paths paths_;
    mutable std::mutex mutex_;
    mutable std::map<std::string, Slot> slots_;
};

}  // namespace bake
