/*
 * Parses YAML and ties errors and nodes to lines of the source file, even where the text starts
 * partway down it.
 */
#include "core/Yaml.h"

#include "core/Error.h"
#include "core/Files.h"

namespace bake {

Yaml Yaml::load(const std::filesystem::path& file) { return parse(readFile(file), file.string()); }

Yaml Yaml::parse(const std::string& text, const std::string& file, int firstLine) {
    try {
        return {YAML::Load(text), file, firstLine};
    } catch (const YAML::Exception& error) {
        throw Error(file + ":" + std::to_string(firstLine + error.mark.line), "malformed YAML: " + error.msg);
    }
}

std::string Yaml::place(const YAML::Node& node) const {
    // A node without a position has line -1 and is placed at `firstLine`.
    return file + ":" + std::to_string(firstLine + std::max(0, node.Mark().line));
}

}  // namespace bake
