// Registers the playground's own behaviours.
namespace sandbox {
void registerTypes() {}
} // namespace sandbox
