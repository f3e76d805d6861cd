/*
 * Looks up asset kinds in a process-wide table and fills each registry's cache through their
 * loaders. A kind must be registered before an asset of it is first requested. Templates take a
 * separate path, remembered by object id rather than by pointer, so a destroyed one is noticed and
 * rebuilt.
 */
#include "host/scene/assets.h"

#include <vector>

#include "host/core/world.h"
#include "host/scene/scene_loader.h"

namespace host {
namespace {
std::vector<AssetKind>& kinds() {
    static std::vector<AssetKind> k;
    return k;
}
} // namespace

void registerAssetKind(AssetKind kind) {
    for (auto& k : kinds())
        if (k.name == kind.name) {
            k = std::move(kind);
            return;
        }
    // May move the table's storage, so pointers from findAssetKind do not outlive a registration.
    kinds().push_back(std::move(kind));
}

const AssetKind* findAssetKind(std::string_view name) {
    for (const auto& k : kinds())
        if (k.name == name) return &k;
    return nullptr;
}

std::shared_ptr<void> AssetRegistry::get(std::string_view kind, const std::string& name,
                                         ContentDiagnostics& diag) {
    auto k = key(kind, name);
    if (auto it = cache_.find(k); it != cache_.end()) return it->second;
    const AssetKind* ak = findAssetKind(kind);
    if (!ak) {
        diag.report({"", "", "expected a known kind of asset, '" + std::string(kind) + "' is not one"});
        return nullptr;
    }
    auto asset = ak->load(name, diag);
    // Failures are not cached: the next request runs the loader again.
    if (asset) cache_[k] = asset;
    return asset;
}

GameObject* AssetRegistry::templateRoot(World& world, const std::string& name, ContentDiagnostics& diag) {
    // An id that no longer resolves to a GameObject falls through to a rebuild, which overwrites
    // it.
    if (auto it = templates_.find(name); it != templates_.end())
        if (auto* go = dynamic_cast<GameObject*>(world.resolve(it->second))) return go;
    if (building_[name]) return nullptr; // a template that contains itself
    building_[name] = true;
    GameObject* root = loadTemplateFile(world, name, diag);
    building_[name] = false;
    if (root) templates_[name] = root->id();
    return root;
}

} // namespace host
