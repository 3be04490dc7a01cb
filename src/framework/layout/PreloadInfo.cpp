// How the preloader's workers learn from a layout document which files it needs.

#include "framework/layout/PreloadInfo.h"
#include "engine/io/FileSystem.h"
#include "framework/layout/KXLayerJson1x.h"
#include "framework/layout/KXLayerJson2x.h"
#include "framework/layout/KXLayerJsonPreload.h"
#include "framework/platform/KXUtils.h"

namespace tavvy {
namespace {

// Derives the page from the name without opening the font: fonts/a.fnt gives fonts/a.png.
std::string pageOfBitmapFont(std::string_view fontFile) { return KXUtils::replace(fontFile, ".fnt", ".png"); }

}  // namespace

// Collects into a set, so a file that many nodes use is listed once.
void PreloadJsonResourceInfo::addImage(const std::string& file) {
    if (FileSystem::fileExists(file)) images.insert(file);
}

void PreloadJsonResourceInfo::addSkeleton(const std::string& skeletonFile, const std::string& atlasFile) {
    // Doesn't depend on whether the skeleton is new: a second atlas for a known skeleton still
    // adds its pages, though the emplace below keeps the first atlas.
    KXLayerJsonPreload::parseAtlasFile(atlasFile, *this);
    skeletons.emplace(skeletonFile, atlasFile);
}

// Reads the node tree and then the timelines, since an animation can switch to images that no node
// names.
void KXLayerJson2x::parseJsonPreloadRoot(PreloadJsonResourceInfo& record, const Json& document) {
    const Json& content = document["Content"]["Content"];
    parseJsonPreloadNode(content["ObjectData"], record);
    parseJsonPreloadNodeAnimations(content["Animation"]["Timelines"], record);
}

void KXLayerJson2x::parseJsonPreloadNode(const Json& json, PreloadJsonResourceInfo& record) {
    using enum JsonNodeType;
    const JsonNodeType type = getJsonNodeType(json);
    const bool isLeftOut = Json_getBool(json, "EditorOnly", false) || Json_getBool(json, "LayoutOnly", false);
    // Returns before the children are visited, so everything under a sprite or skeleton that is
    // left out is skipped too. The two flags have no effect on other types of node.
    if (isLeftOut && (type == Sprite || type == Skeleton)) return;

    const auto path = [&json](const char* key) { return parseJsonFilePath(json[key]); };
    if (type == Layer || type == Sprite || type == ImageView) {
        record.addImage(path("FileData"));
    } else if (type == Button) {
        for (const char* key : {"NormalFileData", "PressedFileData", "DisabledFileData"}) record.addImage(path(key));
    } else if (type == Skeleton && !path("JsonFile").empty()) {
        // This format names just the skeleton file here, so the atlas's name is derived from it.
        record.addSkeleton(path("JsonFile"), atlasFileOf(path("JsonFile")));
    } else if (type == BitmapFontLabel) {
        record.addImage(pageOfBitmapFont(path("LabelBMFontFile_CNB")));
    } else if (type == NestedLayout && !path("FileData").empty()) {
        // Only notes the name; the nested document isn't opened during this walk.
        record.nestedLayouts.insert(path("FileData"));
    }
    for (const Json& child : json["Children"]) parseJsonPreloadNode(child, record);
}

void KXLayerJson2x::parseJsonPreloadNodeAnimations(const Json& timelines, PreloadJsonResourceInfo& record) {
    for (const Json& track : timelines) {
        // Only tracks that change FileData are searched for the textures of their frames.
        if (track["Property"].asString() != "FileData") continue;
        for (const Json& frame : track["Frames"]) record.addImage(parseJsonFilePath(frame["TextureFile"]));
    }
}

void KXLayerJson1x::parseJsonPreloadRoot(PreloadJsonResourceInfo& record, const Json& document) {
    const std::vector<Sheet> sheets = listSheets(document, record.request.file);
    for (const Sheet& sheet : sheets) record.addImage(sheet.page);
    // Once the document lists a sheet, the sheets' pages stand for the pictures of its widgets.
    // With two sheets the record gets those two pages, and a sprite below adds nothing of its own.
    parseJsonPreloadNode(document["widgetTree"], record, !sheets.empty());
}

void KXLayerJson1x::parseJsonPreloadNode(const Json& entry, PreloadJsonResourceInfo& record, bool usesSheets) {
    using enum JsonNodeType;
    const JsonNodeType type = getJsonNodeType(entry);
    const auto path = [&entry](const char* key) { return getJsonOptionsPath(entry["options"], key); };
    if (type == Skeleton) {
        // Both file names come from the skeleton property, and a widget without it adds nothing.
        // Sheets make no difference here, because skeletons bring their own atlas.
        if (const Json custom = readSkeletonProperty(entry["options"])) {
            record.addSkeleton(custom["JsonFile"].asString(), custom["AtlasFile"].asString());
        }
    } else if (type == Sprite && !usesSheets) {
        record.addImage(path("fileNameData"));
    } else if (type == BitmapFontLabel && !usesSheets) {
        record.addImage(pageOfBitmapFont(path("fileNameData")));
    } else if (type == Button && !usesSheets) {
        for (const char* key : {"normalData", "pressedData", "disabledData"}) record.addImage(path(key));
    }
    // The sheet flag is handed down unchanged, so it holds for the whole tree.
    for (const Json& child : entry["children"]) parseJsonPreloadNode(child, record, usesSheets);
}

}  // namespace tavvy
