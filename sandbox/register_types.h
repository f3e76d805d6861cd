#pragma once
namespace sandbox {
// Registers the playground's own behaviours.
void registerTypes();
} // namespace sandbox
