#pragma once

#include <yaml-cpp/yaml.h>

#include <filesystem>
#include <string>

namespace bake {

/// Parsed YAML that knows where it came from.
struct Yaml {
    /// Both throw `Error` with file and line. `firstLine` is for text cut out of a larger file.
    static Yaml load(const std::filesystem::path& file);
    static Yaml parse(const std::string& text, const std::string& file, int firstLine = 1);

    /// "file:line" of a node under `root`.
    std::string place(const YAML::Node& node) const;

    YAML::Node root;
    std::string file;
    int firstLine = 1;
};

}  // namespace bake
