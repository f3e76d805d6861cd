#pragma once
// Templates read straight from content: the host's and the game's types registered, the project
// loaded, and active copies of template originals placed at the origin.
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "game/register_types.h"
#include "host/app/host_modules.h"
#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/core/world.h"
#include "host/scene/content_file.h"
#include "host/scene/project.h"
#include "host/scene/scene_loader.h"
#include "sandbox/register_types.h"

namespace sandboxtest {

class TemplateFixture : public testing::Test {
protected:
    void SetUp() override {
        host::registerHostTypes();
        sandbox::registerTypes(host::TypeRegistry::instance());
        game::registerTypes(host::TypeRegistry::instance());
        ASSERT_TRUE(host::Project::load(diag_));
    }
    // An active copy of the template content/templates/<path>.json.
    host::GameObject& spawnTemplate(const std::string& path) {
        host::GameObject* original = host::loadTemplateFile(world_, path, diag_);
        if (!original) throw std::runtime_error("no template " + path);
        host::GameObject& copy = world_.instantiate(*original);
        copy.SetActive(true);
        return copy;
    }
    static host::Transform& child(host::GameObject& go, const std::string& path) {
        host::Transform* t = go.transform().Find(path);
        if (!t) throw std::runtime_error(go.name + " has no " + path);
        return *t;
    }

    host::World world_;
    host::ContentDiagnostics diag_;
};

} // namespace sandboxtest
