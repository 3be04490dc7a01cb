#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bake {

namespace fs = std::filesystem;

/// Baked files: path under the asset folder → bytes.
using Outputs = std::map<std::string, std::string>;

/// The unit of parallel work and of caching. `run` may be called on any thread, and throws `Error` on bad input.
struct Job {
    std::string place;  ///< "file:line", for messages.
    std::string key;    ///< Everything that the outputs depend on, their paths included. Equal keys are baked once.
    std::function<Outputs()> run;
};

class Workspace;

/// One kind of source file.
struct SourceKind {
    std::string suffix;   ///< Such as ".sheet.svg".
    std::string version;  ///< Changes with the code that bakes this kind; part of every job's key.
    /// Reads a source and lists its jobs. Runs whenever any source has changed, so the slow work belongs in the jobs.
    std::function<std::vector<Job>(const fs::path& source, const Workspace&)> plan;
};

}  // namespace bake
