/*
 * Makes the GUI known to the app: registerGuiTypes fills the shared TypeRegistry and the asset
 * kinds, installGui attaches the module to one World.
 */
#include "host/gui/gui_install.h"

#include "host/core/type_registry.h"
#include "host/core/world.h"
#include "host/gui/canvas.h"
#include "host/gui/gui_module.h"
#include "host/gui/gui_skin.h"
#include "host/gui/screen_elements.h"
#include "host/scene/assets.h"

namespace host {

void registerGuiTypes() {
    auto& r = TypeRegistry::instance();
    r.add<Canvas>();
    r.add<RectTransform>();
    r.add<Image>();
    r.add<Text>();
    r.add<Button>();
    r.add<Slider>();
    r.add<GUITexture>();
    r.add<GUIText>();
    registerAssetKind(
        {GUISkin::assetKind, typeid(GUISkin), [](const std::string& name, ContentDiagnostics& diag) {
             return std::static_pointer_cast<void>(loadSkinAsset(name, diag));
         }});
}

// GuiModule::of adds the module when the World lacks it, so a second call changes nothing.
void installGui(World& world) { GuiModule::of(world); }

} // namespace host
