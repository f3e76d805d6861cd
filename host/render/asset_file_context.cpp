/*
 * Resolves an asset named in an asset file through the current World's registry or, with no World,
 * by loading it directly, and reports a failed lookup as one fault at the JSON path.
 */
#include "host/render/asset_file_context.h"

#include "host/core/world.h"
#include "host/scene/assets.h"

namespace host {

std::shared_ptr<void> AssetFileContext::asset(std::string_view kind, const std::type_info&,
                                              const std::string& name, const std::string& path) {
    // Gathers the lookup's own faults unlogged; the first of them is quoted in the report below.
    ContentDiagnostics inner;
    inner.setLogging(false);
    std::shared_ptr<void> a;
    if (World* w = World::current())
        a = w->service<AssetRegistry>().get(kind, name, inner);
    else if (const AssetKind* k = findAssetKind(kind))
        a = k->load(name, inner);
    if (!a) {
        std::string why = inner.errors().empty() ? "" : " (" + inner.errors().front().describe() + ")";
        expected(path, "the name of a " + std::string(kind) + ", found \"" + name + "\"" + why);
    }
    return a;
}

} // namespace host
