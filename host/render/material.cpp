/*
 * Turns a material's JSON file into a new Material. A missing file, a failed read or a root that
 * is not an object gives null, while an unknown key is only reported and the material still comes
 * back.
 */
#include "host/render/material.h"

#include "host/render/asset_file_context.h"
#include "host/scene/content_file.h"

namespace host {

std::shared_ptr<Material> loadMaterial(const std::string& name, ContentDiagnostics& diag) {
    auto file = contentRoot() / "materials" / (name + ".json");
    std::string label = "materials/" + name + ".json";
    if (!std::filesystem::exists(file)) {
        diag.report({label, "", "expected a material file, there is none"});
        return nullptr;
    }
    auto json = readContentFile(file, diag);
    if (!json) return nullptr;
    AssetFileContext ctx(label, diag);
    if (!json->is_object()) {
        ctx.expected("", "an object of material settings");
        return nullptr;
    }
    auto m = std::make_shared<Material>();
    m->name = name;
    // Only the keys present are read, so a setting the file leaves out keeps the Material's
    // default: a file with just a color gives a Lit material with scale (1, 1) and offset (0, 0).
    for (auto& [key, value] : json->items()) {
        if (key == "kind")
            ctx.read(*json, key, m->kind);
        else if (key == "color")
            ctx.read(*json, key, m->color);
        else if (key == "mainTexture")
            ctx.read(*json, key, m->mainTexture);
        else if (key == "mainTextureScale")
            ctx.read(*json, key, m->mainTextureScale);
        else if (key == "mainTextureOffset")
            ctx.read(*json, key, m->mainTextureOffset);
        else
            ctx.expected("/" + key, "one of kind, color, mainTexture, mainTextureScale, mainTextureOffset");
    }
    return m;
}

} // namespace host
