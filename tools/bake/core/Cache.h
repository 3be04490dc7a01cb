#pragma once

#include "core/Job.h"

namespace bake {

/// The outputs of jobs, a file for each key. Several processes may share the folder.
class Cache {
public:
    explicit Cache(fs::path folder) : folder_(std::move(folder)) {}

    /// What is stored under `key`, a digest; if that is nothing or damaged, stores what `make` returns.
    Outputs fetch(const std::string& key, const std::function<Outputs()>& make) const;
    /// Removes the entries that no process has fetched for two weeks.
    void prune() const;

private:
    fs::path folder_;
};

}  // namespace bake
