/*
 * Keeps one process-wide table of layer names, indexed by layer number, and translates between
 * names, numbers and bit masks.
 */
#include "host/core/layers.h"

namespace host {
namespace {
std::array<std::string, Layers::Count>& names() {
    // Built on first use, so it is ready even for callers running during static initialisation.
    // Slots not listed stay empty, meaning unnamed.
    static std::array<std::string, Layers::Count> n = [] {
        std::array<std::string, Layers::Count> a;
        a[0] = "Default";
        a[1] = "TransparentFX";
        a[2] = "Ignore Raycast";
        a[4] = "Water";
        a[5] = "UI";
        return a;
    }();
    return n;
}
} // namespace

int Layers::NameToLayer(std::string_view name) {
    for (int i = 0; i < Count; ++i)
        if (!names()[size_t(i)].empty() && names()[size_t(i)] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= Count) return "";
    return names()[size_t(layer)];
}

void Layers::setName(int layer, std::string name) {
    if (layer >= 0 && layer < Count) names()[size_t(layer)] = std::move(name);
}

void Layers::resetNames() {
    auto& n = names();
    // Clears names set by content before restoring the built-in ones, which must match the list in
    // names().
    n = {};
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
    uint32_t v = 0;
    for (auto n : layerNames) {
        int l = Layers::NameToLayer(n);
        // Unknown names add no bit. "Default" and "Water" give 1 | 16 = 17.
        if (l >= 0) v |= 1u << l;
    }
    return LayerMask(v);
}

} // namespace host
