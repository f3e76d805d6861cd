#pragma once
// The asset registry: textures, sounds, clips, materials and templates by name. Kinds are
// registered once per process by the host modules; each World keeps its own loaded assets.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "host/core/object_id.h"
#include "host/scene/content_file.h"

namespace host {

class GameObject;
class World;

struct AssetKind {
    std::string name; // "texture", "sound" ...
    std::type_index type = typeid(void);
    // Makes the asset of that name (from a file or a recipe under the content root), or reports.
    std::function<std::shared_ptr<void>(const std::string& name, ContentDiagnostics& diag)> load;
};

// Process-wide table of asset kinds.
void registerAssetKind(AssetKind kind);
const AssetKind* findAssetKind(std::string_view name);

class AssetRegistry {
public:
    // The asset of a kind by name, loaded on first use; nullptr after reporting when missing.
    std::shared_ptr<void> get(std::string_view kind, const std::string& name, ContentDiagnostics& diag);
    template <class T>
    std::shared_ptr<T> get(const std::string& name, ContentDiagnostics& diag) {
        return std::static_pointer_cast<T>(get(T::assetKind, name, diag));
    }
    // An asset made in code, found by name afterwards.
    template <class T>
    void add(const std::string& name, std::shared_ptr<T> asset) {
        cache_[key(T::assetKind, name)] = std::move(asset);
    }
    template <class T>
    std::shared_ptr<T> find(const std::string& name) const {
        auto it = cache_.find(key(T::assetKind, name));
        return it == cache_.end() ? nullptr : std::static_pointer_cast<T>(it->second);
    }

    // The original of a template (content/templates/NAME.json), built on first use.
    GameObject* templateRoot(World& world, const std::string& name, ContentDiagnostics& diag);
    void forgetTemplates() { templates_.clear(); }

private:
    static std::string key(std::string_view kind, const std::string& name) {
        return std::string(kind) + ":" + name;
    }
    std::unordered_map<std::string, std::shared_ptr<void>> cache_;
    std::unordered_map<std::string, ObjectId> templates_;
    std::unordered_map<std::string, bool> building_;

public:
    // True while the template is being built: asking for it again then is a cycle.
    bool buildingTemplate(const std::string& name) const {
        auto it = building_.find(name);
        return it != building_.end() && it->second;
    }
};

} // namespace host
