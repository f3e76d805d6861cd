/*
 * Builds a World's objects from the JSON of scenes and templates, in two passes. The first creates
 * objects, transforms and components depth first and queues each component's fields; the second
 * reads the queued fields, so that a field can refer to an object that stands later in the file.
 * While fields are read, the builder is also the context that reports their faults and finds the
 * objects and assets they name. A fault is reported and costs the part it concerns, and the rest
 * is still built.
 */
#include "host/scene/scene_loader.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "host/core/world.h"
#include "host/scene/assets.h"
#include "host/scene/project.h"

namespace host {
namespace {

using nlohmann::json;

// A key that build learns to read has to be added here too, or it is reported as unknown.
const std::unordered_set<std::string> objectKeys = {"name",       "id",       "tag",      "layer",
                                                    "active",     "position", "rotation", "scale",
                                                    "components", "children", "template", "overrides"};

// Builds the objects of one file, then reads their fields once every object of the file exists.
class FileBuilder : public FieldContext {
public:
    FileBuilder(World& world, std::string label, ContentDiagnostics& diag)
        : world_(world), label_(std::move(label)), diag_(diag), assets_(world.service<AssetRegistry>()) {}

    GameObject* build(const json& j, const std::string& path, Transform* parent);
    void readFields();

    void expected(const std::string& path, const std::string& what) override {
        diag_.report({label_, path, "expected " + what});
    }
    GameObject* object(const json& ref, const std::string& path) override;
    std::shared_ptr<void> asset(std::string_view kind, const std::type_info&, const std::string& name,
                                const std::string& path) override;

private:
    // Fields waiting for the second pass. The component is held by id, so one that is gone by then
    // can be skipped. `fields` points into the caller's JSON, which must stay alive and unchanged
    // until readFields has run.
    struct Pending {
        ObjectId component;
        const json* fields;
        std::string path;
        // True for an entry of "components", where "type" stands among the fields; false for an
        // override, whose fields are an object of their own.
        bool skipTypeKeys;
    };
    void readTransform(GameObject& go, const json& j, const std::string& path);
    void addComponents(GameObject& go, const json& list, const std::string& path);
    void applyOverrides(GameObject& instance, const json& list, const std::string& path);
    GameObject* byPath(std::string_view path) const;

    World& world_;
    std::string label_;
    ContentDiagnostics& diag_;
    AssetRegistry& assets_;
    // Only objects built without a parent; byPath starts its search from them.
    std::vector<GameObject*> roots_;
    // Objects of any depth in this file. Of two with the same id, the one built later is kept.
    std::unordered_map<std::string, GameObject*> ids_;
    // Read in the order queued, so where two entries set the same field the later one wins.
    std::vector<Pending> pending_;
};

// One more step of a JSON pointer: "/objects/0" and "tag" give "/objects/0/tag". A template's root
// has the path "", which gives "/tag".
std::string key(const std::string& path, const std::string& k) { return path + "/" + k; }

// Makes one object and, by calling itself, its children. Null comes back only for a value that is
// not an object or a template that cannot be used; a faulty name, tag or component is reported and
// the object stays. The order of the steps matters: overrides search the children made before
// them.
GameObject* FileBuilder::build(const json& j, const std::string& path, Transform* parent) {
    if (!j.is_object()) {
        expected(path, "an object description {\"name\": ...}, found " + jsonKind(j));
        return nullptr;
    }
    for (auto& [k, v] : j.items())
        if (!objectKeys.count(k))
            expected(key(path, k), "one of the keys of an object; '" + k + "' is not one");

    GameObject* go = nullptr;
    if (auto t = j.find("template"); t != j.end()) {
        if (!t->is_string()) {
            expected(key(path, "template"), "a template name, found " + jsonKind(*t));
            return nullptr;
        }
        const std::string& name = t->get_ref<const std::string&>();
        GameObject* original = assets_.templateRoot(world_, name, diag_);
        if (!original) {
            // The registry gives no root for a template that is still being built, so this tells a
            // template that holds itself from a name that is unknown.
            if (assets_.buildingTemplate(name))
                expected(key(path, "template"), "a template that does not contain itself; \"" + name +
                                                    "\" is inside its own objects");
            else
                expected(key(path, "template"), "the name of a template, found \"" + name + "\"");
            return nullptr;
        }
        go = &world_.instantiate(*original, nullptr, nullptr, parent, false);
        // The instance takes the name of the template's root, whatever instantiate called it, so
        // that paths in the file can find it; a "name" key below still replaces it.
        go->name = original->name;
    } else {
        go = &world_.createObject("GameObject");
        if (parent) go->transform().SetParent(parent, false);
    }
    if (!parent) roots_.push_back(go);

    if (auto n = j.find("name"); n != j.end()) {
        if (n->is_string())
            go->name = n->get<std::string>();
        else
            expected(key(path, "name"), "a text, found " + jsonKind(*n));
    }
    if (auto n = j.find("id"); n != j.end()) {
        if (n->is_string())
            ids_[n->get<std::string>()] = go;
        else
            expected(key(path, "id"), "a text, found " + jsonKind(*n));
    }
    if (auto n = j.find("tag"); n != j.end()) {
        if (!n->is_string())
            expected(key(path, "tag"), "a tag name, found " + jsonKind(*n));
        else if (!Project::knowsTag(n->get<std::string>()))
            expected(key(path, "tag"),
                     "one of the tags of content/project.json, found \"" + n->get<std::string>() + "\"");
        else
            go->tag = n->get<std::string>();
    }
    if (auto n = j.find("layer"); n != j.end()) {
        // -1 stands for no usable layer and is refused below: 3.5 is not an integer, and
        // 8589934592 does not fit an int, so neither reaches get<int>.
        int layer = -1;
        if (n->is_number_integer() && numberFits<int>(*n)) layer = n->get<int>();
        if (n->is_string()) layer = Layers::NameToLayer(n->get<std::string>());
        if (layer < 0 || layer >= Layers::Count)
            expected(key(path, "layer"), "a layer number 0-31 or a layer name, found " + jsonKind(*n));
        else
            go->layer = layer;
    }
    // Done before the components are added, so that AddComponent meets the object in the state the
    // file asks for.
    if (auto n = j.find("active"); n != j.end()) {
        bool active = true;
        if (FieldCodec<bool>::read(active, *n, *this, key(path, "active"))) go->SetActive(active);
    }
    readTransform(*go, j, path);
    if (auto c = j.find("components"); c != j.end()) addComponents(*go, *c, key(path, "components"));
    if (auto c = j.find("children"); c != j.end()) {
        if (!c->is_array())
            expected(key(path, "children"), "a list of objects, found " + jsonKind(*c));
        else
            for (size_t i = 0; i < c->size(); ++i)
                build((*c)[i], key(path, "children") + "/" + std::to_string(i), &go->transform());
    }
    // Comes last so that the overrides are queued behind the fields of this object's components
    // and children: a field set in both places ends with the override's value.
    if (auto o = j.find("overrides"); o != j.end()) applyOverrides(*go, *o, key(path, "overrides"));
    return go;
}

// Sets local values, relative to the parent. A key that is missing or faulty leaves what the
// object has, which for an instance is what came with the template.
void FileBuilder::readTransform(GameObject& go, const json& j, const std::string& path) {
    Transform& t = go.transform();
    if (auto p = j.find("position"); p != j.end()) {
        Vector3 v;
        if (FieldCodec<Vector3>::read(v, *p, *this, key(path, "position"))) t.setLocalPosition(v);
    }
    if (auto r = j.find("rotation"); r != j.end()) {
        Quaternion q;
        if (FieldCodec<Quaternion>::read(q, *r, *this, key(path, "rotation"))) t.setLocalRotation(q);
    }
    if (auto s = j.find("scale"); s != j.end()) {
        // The range is checked before the conversion, so that 1e39, beyond the largest float, is
        // reported and not passed on as a scale. A plain 2 gives (2, 2, 2).
        Vector3 v;
        // One number for all three axes, or all three: a scale with a missing z would flatten the object.
        if (s->is_number() && !numberFits<float>(*s))
            expected(key(path, "scale"), "a number within the range of float, found " + jsonKind(*s));
        else if (s->is_number())
            t.setLocalScale(Vector3(s->get<float>(), s->get<float>(), s->get<float>()));
        else if (s->is_array() && s->size() != 3)
            expected(key(path, "scale"), "a scale [x, y, z] or one number, found " + jsonKind(*s));
        else if (FieldCodec<Vector3>::read(v, *s, *this, key(path, "scale")))
            t.setLocalScale(v);
    }
}

// Adds the components at once but only queues their fields, since these may name objects that do
// not exist yet. A faulty entry is skipped and the others are still added.
void FileBuilder::addComponents(GameObject& go, const json& list, const std::string& path) {
    if (!list.is_array()) {
        expected(path, "a list of components, found " + jsonKind(list));
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const json& c = list[i];
        std::string cpath = path + "/" + std::to_string(i);
        // The order of the tests matters: on a const JSON object, [] with a missing key is
        // undefined, so contains must come first.
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            expected(cpath, "a component {\"type\": \"TypeName\", ...fields}");
            continue;
        }
        const std::string typeName = c["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::instance().find(typeName);
        if (!type) {
            expected(cpath + "/type", "a component type, \"" + typeName + "\" is not one");
            continue;
        }
        // The object already has its Transform, which readTransform fills from the object's own
        // keys.
        if (type->isTransform) {
            expected(cpath + "/type", "a component other than Transform (use position, rotation and scale)");
            continue;
        }
        Component* comp = go.AddComponent(*type);
        if (!comp) continue;
        pending_.push_back({comp->id(), &c, cpath, true});
    }
}

// Finds the components an instance already has and queues new values for them. The values wait for
// readFields like any others, so an override too can refer to objects built later in the file.
void FileBuilder::applyOverrides(GameObject& instance, const json& list, const std::string& path) {
    if (!list.is_array()) {
        expected(path, "a list of overrides, found " + jsonKind(list));
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const json& o = list[i];
        std::string opath = path + "/" + std::to_string(i);
        if (!o.is_object() || !o.contains("type") || !o["type"].is_string() || !o.contains("fields")) {
            expected(opath,
                     "an override {\"object\": \"child/path\", \"type\": \"TypeName\", \"fields\": {...}}");
            continue;
        }
        std::string objectPath;
        if (auto ob = o.find("object"); ob != o.end()) {
            if (!ob->is_string()) {
                expected(opath + "/object", "a path to an object of the template, found " + jsonKind(*ob));
                continue;
            }
            objectPath = ob->get<std::string>();
        }
        // The path starts below the instance: without "object" the override is for the instance
        // itself, and "Turret/Gun" is its grandchild Gun.
        Transform* t = objectPath.empty() ? &instance.transform() : instance.transform().Find(objectPath);
        if (!t) {
            expected(opath + "/object", "a path to an object of the template, found \"" + objectPath + "\"");
            continue;
        }
        Component* target = t->gameObject().GetComponent(o["type"].get<std::string>());
        if (!target) {
            expected(opath + "/type", "a component type that '" + t->gameObject().name + "' has");
            continue;
        }
        pending_.push_back({target->id(), &o["fields"], opath + "/fields", false});
    }
}

// The second pass, to be called once build has run for all objects of the file. Each value goes to
// the reader of its field, with this builder as the context that resolves references; a faulty
// field does not stop the next.
void FileBuilder::readFields() {
    for (const Pending& p : pending_) {
        // Null for a component that no longer exists; its fields are dropped without a fault.
        auto* comp = dynamic_cast<Component*>(world_.resolve(p.component));
        if (!comp) continue;
        if (!p.fields->is_object()) {
            expected(p.path, "an object of field values");
            continue;
        }
        const TypeInfo& type = comp->type();
        // nlohmann::json keeps an object's keys sorted, so fields are set in the order of their
        // names, not in the order written.
        for (auto& [k, v] : p.fields->items()) {
            if (p.skipTypeKeys && k == "type") continue;
            // The on/off state goes through setEnabled and not through a field. The isBehaviour
            // test also makes the cast below valid; for other types "enabled" is looked up like
            // any field name.
            if (k == "enabled" && type.isBehaviour) {
                bool on = true;
                if (FieldCodec<bool>::read(on, v, *this, key(p.path, k)))
                    static_cast<Behaviour*>(comp)->setEnabled(on);
                continue;
            }
            const FieldInfo* f = type.field(k);
            if (!f) {
                expected(key(p.path, k), "a field of " + type.name + "; '" + k + "' is not one");
                continue;
            }
            f->read(*comp, v, *this, key(p.path, k));
        }
    }
    // The entries point into JSON that the builder does not own, so none is kept after use.
    pending_.clear();
}

// Finds an object of this file: "#door" by its id, "Base/Tower/Gun" by going from the root Base
// down to Tower/Gun. When several roots are called Base, each is tried in turn until one has the
// rest of the path.
GameObject* FileBuilder::byPath(std::string_view path) const {
    if (!path.empty() && path[0] == '#') {
        auto it = ids_.find(std::string(path.substr(1)));
        return it == ids_.end() ? nullptr : it->second;
    }
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (GameObject* root : roots_) {
        if (root->name != first) continue;
        if (slash == std::string_view::npos) return root;
        if (Transform* t = root->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

// Resolves a reference held in a field. A text means an object of this file; {"template": name}
// means the template's root itself, not an instance of it. The size test refuses further keys
// beside "template". Null comes back with a fault reported.
GameObject* FileBuilder::object(const json& ref, const std::string& path) {
    if (ref.is_string()) {
        GameObject* go = byPath(ref.get<std::string>());
        if (!go) expected(path, "a path to an object of this file, found \"" + ref.get<std::string>() + "\"");
        return go;
    }
    if (ref.is_object() && ref.size() == 1 && ref.contains("template") && ref["template"].is_string()) {
        std::string name = ref["template"].get<std::string>();
        GameObject* go = assets_.templateRoot(world_, name, diag_);
        if (!go) expected(path, "the name of a template, found \"" + name + "\"");
        return go;
    }
    expected(path,
             "a reference: a path of object names, \"#id\" or {\"template\": name}, found " + jsonKind(ref));
    return nullptr;
}

// The asset's own faults are gathered quietly in `inner`, and the first of them is put in brackets
// behind the fault of the field that named it. One line in the log then tells both where the name
// was used and why it failed.
std::shared_ptr<void> FileBuilder::asset(std::string_view kind, const std::type_info&,
                                         const std::string& name, const std::string& path) {
    ContentDiagnostics inner;
    inner.setLogging(false);
    auto a = assets_.get(kind, name, inner);
    if (!a) {
        std::string why = inner.errors().empty() ? "" : " (" + inner.errors().front().describe() + ")";
        expected(path, "the name of a " + std::string(kind) + ", found \"" + name + "\"" + why);
    }
    return a;
}

} // namespace

// A name may hold folders: "levels/one" is scenes/levels/one.json under the content root.
std::filesystem::path sceneFilePath(const std::string& sceneName) {
    return contentRoot() / "scenes" / (sceneName + ".json");
}

std::filesystem::path templateFilePath(const std::string& templateName) {
    return contentRoot() / "templates" / (templateName + ".json");
}

// False only when there is no list of objects. Faults inside the objects still give true, so a
// caller that cares has to look at diag as well.
bool loadSceneJson(World& world, const json& scene, const std::string& label, ContentDiagnostics& diag) {
    if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) {
        diag.report({label, "", "expected a scene {\"objects\": [...]}"});
        return false;
    }
    for (auto& [k, v] : scene.items())
        if (k != "objects" && k != "settings" && k != "title")
            diag.report({label, "/" + k, "expected one of the keys objects, settings, title"});
    FileBuilder builder(world, label, diag);
    // Opened after the early return above, so that each beginBatch meets its endBatch. Both passes
    // lie inside the one batch.
    world.beginBatch();
    const json& objects = scene["objects"];
    for (size_t i = 0; i < objects.size(); ++i)
        builder.build(objects[i], "/objects/" + std::to_string(i), nullptr);
    // Must follow the loop: references by path or id find only what has been built by now.
    builder.readFields();
    world.endBatch();
    return true;
}

bool loadSceneFile(World& world, const std::filesystem::path& file, ContentDiagnostics& diag) {
    auto j = readContentFile(file, diag);
    if (!j) return false;
    // `j` lives until this call returns, and the queued fields that point into it are read before
    // then.
    return loadSceneJson(world, *j, contentRelative(file), diag);
}

// Builds a single object with no parent and hands it to the World as a template. Null comes back
// only when build made no object; faults in its fields leave the template in use and show in diag.
GameObject* loadTemplateJson(World& world, const json& root, const std::string& label,
                             ContentDiagnostics& diag) {
    FileBuilder builder(world, label, diag);
    world.beginBatch();
    GameObject* go = builder.build(root, "", nullptr);
    // readFields looks the components up by id after this, so makeTemplate has to leave their ids
    // valid. When build gave null nothing was queued, and readFields does nothing.
    if (go) world.makeTemplate(*go);
    builder.readFields();
    world.endBatch();
    return go;
}

GameObject* loadTemplateFile(World& world, const std::string& name, ContentDiagnostics& diag) {
    auto file = templateFilePath(name);
    auto j = readContentFile(file, diag);
    if (!j) return nullptr;
    return loadTemplateJson(world, *j, contentRelative(file), diag);
}

} // namespace host
