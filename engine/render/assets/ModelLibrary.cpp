/*
 * Reads a JSON description of materials and models into trees of ModelNode, and builds those trees
 * as game objects in a scene. A load reads the palette and materials first, then the models, which
 * refer to them by name; a model that another one names is read at that moment. Reading functions
 * record the first fault and return false or nothing, which unwinds to Load, where it is logged.
 * Afterwards the trees can be instantiated under a parent object, or flattened to meshes with
 * matrices for measuring. The work is done by ModelLibraryState, which ModelReader exposes to
 * callbacks during a load and ModelLibrary holds.
 */
#include "engine/render/assets/ModelLibrary.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/FileRead.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonDepth.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/assets/MeshBuilder.h"

namespace engine {

using nlohmann::json;

// The scale acts first, then the rotation, then the move: with scale 2 and at (5, 0, 0), the point
// (1, 0, 0) lands on (7, 0, 0) when nothing is rotated.
Matrix4x4 ModelPlacement(const Vector3& at, const Vector3& rotation, const Vector3& scale) {
    Matrix4x4 m = glm::translate(Matrix4x4(1.0f), at);
    m = m * glm::mat4_cast(Quat::Euler(rotation));
    return glm::scale(m, scale);
}

// Uses the same three fields that Instantiate writes to a child's Transform, so flattened models
// line up with built ones.
Matrix4x4 ModelNode::local() const { return ModelPlacement(at, rotation, scale); }

// The name is the full path below the built parent, parts joined by '/', as Instantiate composes
// it.
GameObject* BuiltModel::Object(std::string_view name) const {
    auto it = objects.find(name);
    return it == objects.end() ? nullptr : it->second.Get();
}

// Several pieces may share a material; the first one built is returned.
MeshRenderer* BuiltModel::Renderer(std::string_view material) const {
    for (const ModelPiece& p : pieces)
        if (p.material == material) return p.renderer.Get();
    return nullptr;
}

// The state of one load. source and building matter only while models are being read; the maps
// serve for the library's whole life.
struct ModelLibraryState {
    std::string file = "models.json";
    // Empty as long as nothing has failed.
    std::string error;  // the first fault
    json source;
    std::map<std::string, std::shared_ptr<Material>, std::less<>> materials;
    std::map<std::string, Color, std::less<>> palette;
    std::map<std::string, ModelNode, std::less<>> models;
    std::set<std::string, std::less<>> building;  // guards against a model that contains itself

    // Keeps the first message, because the fault found deepest is the exact one and callers may
    // report again while unwinding. Returns false so that a reader can write "return Fail(...)". A
    // message reads like "models.json: models.car.parts[2].size: is missing".
    bool Fail(const std::string& where, const std::string& what) {
        if (error.empty()) error = fmt::format("{}: {}: {}", file, where, what);
        return false;
    }

    // --- Reading fields ---------------------------------------------------------------------

    std::optional<float> Number(const json& j, const std::string& where, const char* key,
                                std::optional<float> fallback) {
        // The pattern for the field readers: without a fallback the field is required, and an
        // empty result means that the fault is already recorded. A value of the wrong type is a
        // fault even where a fallback exists.
        auto it = j.find(key);
        if (it == j.end()) {
            if (!fallback) Fail(where + "." + key, "is missing");
            return fallback;
        }
        if (!it->is_number()) {
            Fail(where + "." + key, "must be a number");
            return std::nullopt;
        }
        return it->get<float>();
    }

    // Follows Number: absent gives the fallback, and anything but exactly three numbers is a
    // fault.
    std::optional<Vector3> Vec3(const json& j, const std::string& where, const char* key,
                                std::optional<Vector3> fallback) {
        auto it = j.find(key);
        if (it == j.end()) {
            if (!fallback) Fail(where + "." + key, "is missing");
            return fallback;
        }
        if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
            !(*it)[2].is_number()) {
            Fail(where + "." + key, "must be three numbers");
            return std::nullopt;
        }
        return Vector3{(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
    }

    std::optional<Vector2> Vec2(const json& j, const std::string& where, const char* key,
                                std::optional<Vector2> fallback) {
        auto it = j.find(key);
        if (it == j.end()) {
            if (!fallback) Fail(where + "." + key, "is missing");
            return fallback;
        }
        if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
            Fail(where + "." + key, "must be two numbers");
            return std::nullopt;
        }
        return Vector2{(*it)[0].get<float>(), (*it)[1].get<float>()};
    }

    // A whole number in [lo, hi]: counts and segments, bounded so that bad data cannot ask for
    // millions of copies.
    std::optional<int> Count(const json& j, const std::string& where, const char* key,
                             std::optional<int> fallback, int lo, int hi) {
        // The number goes through float, and a fraction is cut off: 12.7 counts as 12.
        auto v = Number(j, where, key,
                        fallback ? std::optional<float>(static_cast<float>(*fallback)) : std::nullopt);
        if (!v) return std::nullopt;
        // The range is tested before the cast, since converting a float that int cannot hold is
        // undefined. A fallback passes through the same test.
        if (!(*v >= static_cast<float>(lo) && *v <= static_cast<float>(hi))) {
            Fail(where + "." + key, fmt::format("must be from {} to {}", lo, hi));
            return std::nullopt;
        }
        return static_cast<int>(*v);
    }

    std::optional<bool> Flag(const json& j, const std::string& where, const char* key, bool fallback) {
        auto it = j.find(key);
        if (it == j.end()) return fallback;
        if (!it->is_boolean()) {
            Fail(where + "." + key, "must be true or false");
            return std::nullopt;
        }
        return it->get<bool>();
    }

    // There is no required form here; a caller that needs a text passes "" and tests for empty, as
    // the children's names do.
    std::optional<std::string> Text(const json& j, const std::string& where, const char* key,
                                    std::string fallback) {
        auto it = j.find(key);
        if (it == j.end()) return fallback;
        if (!it->is_string()) {
            Fail(where + "." + key, "must be a string");
            return std::nullopt;
        }
        return it->get<std::string>();
    }

    // A name is looked up in the palette as read so far, so the palette has to come before
    // whatever uses it. Three numbers give an alpha of 1.
    std::optional<Color> ColorValue(const json& v, const std::string& where) {
        if (v.is_string()) {
            auto it = palette.find(v.get<std::string>());
            if (it == palette.end()) {
                Fail(where, fmt::format("\"{}\" is not a palette colour", v.get<std::string>()));
                return std::nullopt;
            }
            return it->second;
        }
        if (v.is_array() && (v.size() == 3 || v.size() == 4) &&
            std::all_of(v.begin(), v.end(), [](const json& x) { return x.is_number(); })) {
            return Color{v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
                         v.size() == 4 ? v[3].get<float>() : 1.0f};
        }
        Fail(where, "must be a palette name or three or four numbers");
        return std::nullopt;
    }

    // --- Materials and palette --------------------------------------------------------------

    bool ReadMaterials(const json& root) {
        // Read ahead of the materials, whose colours may name palette entries.
        if (auto p = root.find("palette"); p != root.end()) {
            if (!p->is_object()) return Fail("palette", "must be an object");
            for (auto it = p->begin(); it != p->end(); ++it) {
                // A palette colour is numbers only.
                if (it->is_string()) return Fail("palette." + it.key(), "must be three or four numbers");
                auto c = ColorValue(*it, "palette." + it.key());
                if (!c) return false;
                palette[it.key()] = *c;
            }
        }
        // Unlike the palette, this section must be present, even if it is empty.
        auto m = root.find("materials");
        if (m == root.end() || !m->is_object()) return Fail("materials", "must be an object of materials");
        for (auto it = m->begin(); it != m->end(); ++it) {
            const std::string where = "materials." + it.key();
            if (!it->is_object()) return Fail(where, "must be an object");
            auto shader = it->find("shader");
            if (shader == it->end() || !shader->is_string())
                return Fail(where + ".shader", "must be a shader name");
            // Only the shader is required; colours, floats and textures may be left out.
            auto material = std::make_shared<Material>(it.key(), shader->get<std::string>());
            if (auto colors = it->find("colors"); colors != it->end()) {
                if (!colors->is_object()) return Fail(where + ".colors", "must be an object");
                for (auto c = colors->begin(); c != colors->end(); ++c) {
                    auto value = ColorValue(*c, where + ".colors." + c.key());
                    if (!value) return false;
                    material->SetColor(c.key(), *value);
                }
            }
            if (auto floats = it->find("floats"); floats != it->end()) {
                if (!floats->is_object()) return Fail(where + ".floats", "must be an object");
                for (auto f = floats->begin(); f != floats->end(); ++f) {
                    if (!f->is_number()) return Fail(where + ".floats." + f.key(), "must be a number");
                    material->SetFloat(f.key(), f->get<float>());
                }
            }
            if (auto textures = it->find("textures"); textures != it->end()) {
                if (!textures->is_object()) return Fail(where + ".textures", "must be an object");
                for (auto t = textures->begin(); t != textures->end(); ++t) {
                    if (!t->is_string())
                        return Fail(where + ".textures." + t.key(), "must be a texture name");
                    material->SetTexture(t.key(), t->get<std::string>());
                }
            }
            materials[it.key()] = std::move(material);
        }
        return true;
    }

    // --- Models -----------------------------------------------------------------------------

    // The mesh of `material` in a node, made when first asked for.
    static Mesh& MeshFor(ModelNode& node, const std::string& material) {
        // A node has one mesh per material, and parts of the same material add to it. The linear
        // search keeps pieces in order of first use, which is the order they are built in.
        for (auto& [name, mesh] : node.pieces)
            if (name == material) return *mesh;
        auto mesh = std::make_shared<Mesh>();
        mesh->name = node.name.empty() ? material : node.name + "/" + material;
        node.pieces.emplace_back(material, mesh);
        // The mesh lives on the heap behind a shared_ptr, so this reference stays valid when
        // node.pieces grows.
        return *node.pieces.back().second;
    }

    bool ReadPart(const json& part, const std::string& where, const std::string& defaultMaterial,
                  ModelNode& node) {
        if (!part.is_object()) return Fail(where, "must be an object");
        auto shapeField = part.find("shape");
        if (shapeField == part.end() || !shapeField->is_string())
            return Fail(where + ".shape", "must be a shape name");
        const std::string shape = shapeField->get<std::string>();
        std::string material = defaultMaterial;
        if (auto m = part.find("material"); m != part.end()) {
            if (!m->is_string()) return Fail(where + ".material", "must be a material name");
            material = m->get<std::string>();
        }
        // A "model" part needs no material of its own, because its pieces bring theirs along.
        if (shape != "model" && !materials.count(material))
            return Fail(where + ".material",
                        material.empty() ? "is missing" : fmt::format("\"{}\" is not a material", material));
        Color color = Color::white;
        if (auto c = part.find("color"); c != part.end()) {
            auto value = ColorValue(*c, where + ".color");
            if (!value) return false;
            color = *value;
        }
        auto at = Vec3(part, where, "at", Vector3{0, 0, 0});
        auto rot = Vec3(part, where, "rot", Vector3{0, 0, 0});
        auto uv = Number(part, where, "uv", 0.5f);
        if (!at || !rot || !uv) return false;
        // The scale stays 1 since the shapes take their dimensions from their own fields.
        const Matrix4x4 placed = ModelPlacement(*at, *rot, {1, 1, 1});

        // The copies to make: around an axis (radial), along a step (repeat), and mirrored in x.
        std::vector<Matrix4x4> copies{placed};
        // The turn is applied after the placement, so a part set off from the axis circles round
        // it: a count of 4 with offset 0 puts copies at 0, 90, 180 and 270 degrees.
        if (auto radial = part.find("radial"); radial != part.end()) {
            auto count = Count(*radial, where + ".radial", "count", std::nullopt, 1, 256);
            auto offset = Number(*radial, where + ".radial", "offset", 0.0f);
            auto axisName = Text(*radial, where + ".radial", "axis", "x");
            if (!count || !offset || !axisName) return false;
            const std::string axis = *axisName;
            const Vector3 ax = axis == "x"   ? Vector3{1, 0, 0}
                               : axis == "y" ? Vector3{0, 1, 0}
                                             : Vector3{0, 0, 1};
            std::vector<Matrix4x4> turned;
            for (int k = 0; k < *count; ++k) {
                const float angle = *offset + 360.0f * static_cast<float>(k) / static_cast<float>(*count);
                turned.push_back(glm::mat4_cast(Quat::AngleAxis(angle, ax)) * placed);
            }
            copies = std::move(turned);
        }
        // Works on the result of radial, so the counts multiply: 4 turned copies repeated 3 times
        // make 12. k starts at 0, which keeps the originals, and the step runs along the node's
        // axes, not the turned ones.
        if (auto repeat = part.find("repeat"); repeat != part.end()) {
            auto count = Count(*repeat, where + ".repeat", "count", std::nullopt, 1, 1000);
            auto step = Vec3(*repeat, where + ".repeat", "step", std::nullopt);
            if (!count || !step) return false;
            std::vector<Matrix4x4> repeated;
            for (const Matrix4x4& c : copies)
                for (int k = 0; k < *count; ++k)
                    repeated.push_back(glm::translate(Matrix4x4(1.0f), *step * static_cast<float>(k)) * c);
            copies = std::move(repeated);
        }
        auto mirror = Flag(part, where, "mirror", false);
        if (!mirror) return false;
        if (*mirror) {
            // The count is fixed before the loop because the loop appends to the same list.
            // Mirroring comes last and doubles what is there, 12 copies to 24, so one part makes
            // at most 256 * 1000 * 2 copies.
            const size_t n = copies.size();
            for (size_t k = 0; k < n; ++k)
                copies.push_back(glm::scale(Matrix4x4(1.0f), {-1, 1, 1}) * copies[k]);
        }

        if (shape == "model") {
            auto name = part.find("model");
            if (name == part.end() || !name->is_string())
                return Fail(where + ".model", "must be a model name");
            // Resolve keeps finished models in a std::map, whose entries do not move, so the
            // pointer stays good while further models are read.
            const ModelNode* other = Resolve(name->get<std::string>(), where + ".model");
            if (!other) return false;
            // The vertices are merged into this node's own meshes, sorted by material. Only the
            // other model's pieces come along; its children and anchors do not.
            for (const Matrix4x4& m : copies)
                for (const auto& [mat, mesh] : other->pieces)
                    MeshBuilder(MeshFor(node, mat)).Append(*mesh, m);
            return true;
        }

        MeshBuilder builder(MeshFor(node, material));
        if (shape == "box" || shape == "wedge" || shape == "taper") {
            auto size = Vec3(part, where, "size", std::nullopt);
            if (!size) return false;
            // Box, wedge and taper share one routine; a box is the case where the top equals the
            // bottom.
            Vector2 top{size->x, size->z}, shift{0, 0};
            if (shape == "wedge") {
                // Rises from nothing at the front (+z) to full height at the back.
                top = {size->x, 0.0f};
                // A depth of 4 moves the top edge by -2, which puts it right above the back edge.
                shift = {0.0f, -size->z * 0.5f};
            } else if (shape == "taper") {
                auto t = Vec2(part, where, "top", std::nullopt);
                auto s = Vec2(part, where, "shift", Vector2{0, 0});
                if (!t || !s) return false;
                top = *t;
                shift = *s;
            }
            for (const Matrix4x4& m : copies) builder.Taper(m, *size, top, shift, color, *uv);
            return true;
        }
        if (shape == "cylinder") {
            auto radius = Number(part, where, "radius", std::nullopt);
            auto length = Number(part, where, "length", std::nullopt);
            if (!radius || !length) return false;
            // Read after the check on radius, since its fallback is that value. Equal radii make a
            // plain cylinder.
            auto radiusTop = Number(part, where, "radiusTop", *radius);
            auto segments = Count(part, where, "segments", 12, 3, 64);
            auto axisName = Text(part, where, "axis", "y");
            auto smooth = Flag(part, where, "smooth", true);
            if (!radiusTop || !segments || !axisName || !smooth) return false;
            const std::string axis = *axisName;
            if (axis != "x" && axis != "y" && axis != "z")
                return Fail(where + ".axis", "must be \"x\", \"y\" or \"z\"");
            // The local y axis turned onto the one asked for (+y onto +x, or onto +z).
            const Matrix4x4 turn = axis == "x"   ? glm::mat4_cast(Quat::Euler(0, 0, -90))
                                   : axis == "z" ? glm::mat4_cast(Quat::Euler(90, 0, 0))
                                                 : Matrix4x4(1.0f);
            // turn stands on the right, so the cylinder is first laid along its axis, and the
            // part's own rotation and position apply afterwards.
            for (const Matrix4x4& m : copies)
                builder.Cylinder(m * turn, *radius, *radiusTop, *length, *segments, *smooth, color, *uv);
            return true;
        }
        if (shape == "sphere") {
            auto radius = Number(part, where, "radius", 0.5f);
            auto size = Vec3(part, where, "size", Vector3{*radius * 2, *radius * 2, *radius * 2});
            auto segments = Count(part, where, "segments", 12, 4, 64);
            auto hemisphere = Flag(part, where, "hemisphere", false);
            auto smooth = Flag(part, where, "smooth", true);
            if (!radius || !size || !segments || !hemisphere || !smooth) return false;
            // size is the full extent and Sphere takes radii, so 2 becomes 1.
            for (const Matrix4x4& m : copies)
                builder.Sphere(m, *size * 0.5f, *segments, *hemisphere, *smooth, color, *uv);
            return true;
        }
        return Fail(where + ".shape",
                    fmt::format("\"{}\" is not a shape (box, wedge, taper, cylinder, sphere, model)", shape));
    }

    // Cycles through a list by position: varied rows with no chance involved.
    static float Cycle(const std::vector<float>& values, size_t k) { return values[k % values.size()]; }

    // Refuses an empty list because Cycle divides by its length. Values are appended, so the
    // caller passes an empty vector.
    bool ReadFloats(const json& j, const std::string& where, const char* key, std::vector<float>& out) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_array() || it->empty() ||
            !std::all_of(it->begin(), it->end(), [](const json& x) { return x.is_number(); }))
            return Fail(where + "." + key, "must be a list of numbers");
        for (const json& v : *it) out.push_back(v.get<float>());
        return true;
    }

    // A row of buildings (boxes of cycling sizes and colours) or of another model, along z on
    // one or both sides.
    bool ReadRow(const json& row, const std::string& where, const std::string& defaultMaterial,
                 ModelNode& node) {
        if (!row.is_object()) return Fail(where, "must be an object");
        auto x = Number(row, where, "x", std::nullopt);
        auto from = Number(row, where, "from", std::nullopt);
        auto to = Number(row, where, "to", std::nullopt);
        auto y = Number(row, where, "y", 0.0f);
        auto mirror = Flag(row, where, "mirror", true);
        auto kindName = Text(row, where, "kind", "buildings");
        if (!x || !from || !to || !y || !mirror || !kindName) return false;
        // Together with the smallest step of 0.5 m this bounds a row of models to 40001 per side.
        // A `to` below `from` passes and gives an empty row.
        if (!(*to - *from <= 20000.0f)) return Fail(where + ".to", "must lie within 20 km of from");
        const std::string kind = *kindName;
        // The factors for x: the side given and, if mirrored, the opposite one.
        std::vector<float> sides{1.0f};
        if (*mirror) sides.push_back(-1.0f);
        if (kind == "models") {
            auto model = row.find("model");
            if (model == row.end() || !model->is_string())
                return Fail(where + ".model", "must be a model name");
            const ModelNode* other = Resolve(model->get<std::string>(), where + ".model");
            std::vector<float> steps;
            if (!other || !ReadFloats(row, where, "steps", steps)) return false;
            // A step of 0 or less would keep the loop below from ever reaching its end.
            if (std::any_of(steps.begin(), steps.end(), [](float s) { return !(s >= 0.5f); }))
                return Fail(where + ".steps", "must be 0.5 m or more");
            for (float side : sides) {
                size_t k = 0;
                // The end is included: from 0 to 100 with steps 30 and 20 gives z = 0, 30, 50, 80
                // and 100. k starts afresh for each side, so the two sides stand at the same z.
                for (float z = *from; z <= *to; z += Cycle(steps, k++)) {
                    // Only the position changes sides; the model itself is not mirrored.
                    const Matrix4x4 m = glm::translate(Matrix4x4(1.0f), {side * *x, *y, z});
                    for (const auto& [mat, mesh] : other->pieces)
                        MeshBuilder(MeshFor(node, mat)).Append(*mesh, m);
                }
            }
            return true;
        }
        if (kind != "buildings")
            return Fail(where + ".kind", fmt::format("\"{}\" is not a row kind (buildings, models)", kind));
        std::vector<float> widths, depths, heights;
        if (!ReadFloats(row, where, "widths", widths) || !ReadFloats(row, where, "depths", depths) ||
            !ReadFloats(row, where, "heights", heights))
            return false;
        if (std::any_of(widths.begin(), widths.end(), [](float s) { return !(s >= 0.5f); }))
            return Fail(where + ".widths", "must be 0.5 m or more");
        auto gap = Number(row, where, "gap", 2.0f);
        auto uv = Number(row, where, "uv", 0.25f);
        auto roofEvery = Number(row, where, "roofEvery", 0.0f);
        if (!gap || !uv || !roofEvery) return false;
        std::vector<Color> colors;
        auto list = row.find("colors");
        if (list == row.end() || !list->is_array() || list->empty())
            return Fail(where + ".colors", "must be a list of colours");
        for (size_t i = 0; i < list->size(); ++i) {
            auto c = ColorValue((*list)[i], fmt::format("{}.colors[{}]", where, i));
            if (!c) return false;
            colors.push_back(*c);
        }
        Color roofColor = Color{0.3f, 0.3f, 0.32f, 1};
        if (auto r = row.find("roofColor"); r != row.end()) {
            auto c = ColorValue(*r, where + ".roofColor");
            if (!c) return false;
            roofColor = *c;
        }
        auto materialName = Text(row, where, "material", defaultMaterial);
        if (!materialName) return false;
        // Without a roof material the roofs go into the same mesh as the walls.
        auto roofName = Text(row, where, "roofMaterial", *materialName);
        if (!roofName) return false;
        const std::string material = *materialName, roofMaterial = *roofName;
        if (!materials.count(material))
            return Fail(where + ".material", fmt::format("\"{}\" is not a material", material));
        if (!materials.count(roofMaterial))
            return Fail(where + ".roofMaterial", fmt::format("\"{}\" is not a material", roofMaterial));
        for (float side : sides) {
            size_t k = side > 0 ? 0 : 1;  // the far side starts one step later, so the sides differ
            for (float z = *from; z < *to; ++k) {
                // The lists are read one place apart, so lists of equal length do not move in
                // step. With widths 10, 12, depths 8, 9, 10 and heights 20, 30, 40, the first
                // building at k = 0 is 10 wide, 9 deep and 40 high.
                const float w = Cycle(widths, k), d = Cycle(depths, k + 1), h = Cycle(heights, k + 2);
                // x is the face towards the middle, so the fronts line up whatever the depth: x 15
                // and depth 9 put the centre at 19.5, or at -19.5 on the other side. The building
                // stands on y and begins at z.
                const Vector3 centre{side * (*x + d * 0.5f), *y + h * 0.5f, z + w * 0.5f};
                MeshBuilder(MeshFor(node, material))
                    .Box(glm::translate(Matrix4x4(1.0f), centre), {d, h, w}, colors[k % colors.size()], *uv);
                // Below 1 there are no roof blocks. With 3 they come at k = 0, 3, 6; the far side
                // begins at k = 1 and so gets its first at 3. The block is 2.4 high, hence the
                // centre 1.2 above the top.
                if (*roofEvery >= 1 && k % static_cast<size_t>(*roofEvery) == 0) {
                    const Vector3 roof{centre.x, *y + h + 1.2f, centre.z};
                    MeshBuilder(MeshFor(node, roofMaterial))
                        .Box(glm::translate(Matrix4x4(1.0f), roof), {d * 0.4f, 2.4f, w * 0.4f}, roofColor,
                             *uv);
                }
                // The loop tests only where a building begins, so the last one may reach past
                // `to`.
                z += w + *gap;
            }
        }
        return true;
    }

    bool ReadNode(const json& j, const std::string& where, const std::string& inheritedMaterial,
                  ModelNode& node) {
        if (!j.is_object()) return Fail(where, "must be an object");
        // A material named here becomes the default for the parts, rows and children below, until
        // one of them names its own.
        std::string material = inheritedMaterial;
        if (auto m = j.find("material"); m != j.end()) {
            if (!m->is_string()) return Fail(where + ".material", "must be a material name");
            material = m->get<std::string>();
        }
        if (auto model = j.find("model"); model != j.end()) {
            if (!model->is_string()) return Fail(where + ".model", "must be a model name");
            const ModelNode* other = Resolve(model->get<std::string>(), where + ".model");
            if (!other) return false;
            node.pieces = other->pieces;
            node.children = other->children;
            node.anchors = other->anchors;
        }
        if (auto parts = j.find("parts"); parts != j.end()) {
            if (!parts->is_array()) return Fail(where + ".parts", "must be a list");
            for (size_t i = 0; i < parts->size(); ++i)
                if (!ReadPart((*parts)[i], fmt::format("{}.parts[{}]", where, i), material, node))
                    return false;
        }
        if (auto rows = j.find("rows"); rows != j.end()) {
            if (!rows->is_array()) return Fail(where + ".rows", "must be a list");
            for (size_t i = 0; i < rows->size(); ++i)
                if (!ReadRow((*rows)[i], fmt::format("{}.rows[{}]", where, i), material, node)) return false;
        }
        if (auto anchors = j.find("anchors"); anchors != j.end()) {
            if (!anchors->is_object()) return Fail(where + ".anchors", "must be an object");
            for (auto it = anchors->begin(); it != anchors->end(); ++it) {
                // Looks the entry up again by its key, so that Vec3 does the checking and words
                // the fault.
                auto p = Vec3(*anchors, where + ".anchors", it.key().c_str(), std::nullopt);
                if (!p) return false;
                node.anchors.emplace_back(it.key(), *p);
            }
        }
        if (auto children = j.find("children"); children != j.end()) {
            if (!children->is_array()) return Fail(where + ".children", "must be a list");
            for (size_t i = 0; i < children->size(); ++i) {
                const json& c = (*children)[i];
                const std::string at = fmt::format("{}.children[{}]", where, i);
                ModelNode child;
                if (!c.is_object()) return Fail(at, "must be an object");
                auto name = Text(c, at, "name", "");
                if (!name) return false;
                // The name is required because it becomes the object's name and a step of the path
                // it is found under. Missing and empty end up here alike.
                if (name->empty()) return Fail(at + ".name", "is missing");
                // Set before ReadNode runs, since MeshFor builds the mesh names from it, as in
                // "wheel/rubber".
                child.name = *name;
                auto pos = Vec3(c, at, "at", Vector3{0, 0, 0});
                auto rot = Vec3(c, at, "rot", Vector3{0, 0, 0});
                auto scale = Vec3(c, at, "scale", Vector3{1, 1, 1});
                if (!pos || !rot || !scale) return false;
                // Reads the content only; the placement belongs to this list entry and is filled
                // in after it.
                if (!ReadNode(c, at, material, child)) return false;
                child.at = *pos;
                child.rotation = *rot;
                child.scale = *scale;
                if (auto grid = c.find("grid"); grid != c.end()) {
                    // Copies in columns (x) and rows (y), odd rows shifted by `stagger`.
                    auto count = Vec2(*grid, at + ".grid", "count", std::nullopt);
                    auto step = Vec2(*grid, at + ".grid", "step", std::nullopt);
                    auto stagger = Number(*grid, at + ".grid", "stagger", 0.0f);
                    if (!count || !step || !stagger) return false;
                    if (!(count->x >= 1 && count->x <= 64 && count->y >= 1 && count->y <= 64))
                        return Fail(at + ".grid.count", "must be from 1 to 64 columns and rows");
                    // Fractions are cut off after the range check, so 2.5 columns become 2.
                    const int columns = static_cast<int>(count->x), rowsCount = static_cast<int>(count->y);
                    int n = 0;
                    for (int r = 0; r < rowsCount; ++r) {
                        for (int col = 0; col < columns; ++col) {
                            // The child is complete by now, and its copies share its meshes
                            // through the shared_ptrs, so a large grid costs nodes but no further
                            // vertices.
                            ModelNode copy = child;
                            copy.name = fmt::format("{}_{}", child.name, n++);
                            const float shift = (r % 2 == 1) ? *stagger : 0.0f;
                            // Columns are centred on the child's position and rows rise from it: 4
                            // columns with step 1 stand at -1.5, -0.5, 0.5 and 1.5. Copies are
                            // numbered row by row.
                            copy.at =
                                child.at +
                                Vector3{(static_cast<float>(col) - static_cast<float>(columns - 1) * 0.5f) *
                                                step->x +
                                            shift,
                                        static_cast<float>(r) * step->y, 0.0f};
                            node.children.push_back(std::move(copy));
                        }
                    }
                    // The copies take the child's place; no object with the plain name is added.
                    continue;
                }
                node.children.push_back(std::move(child));
            }
        }
        return true;
    }

    // A model by name, read when first needed.
    const ModelNode* Resolve(const std::string& name, const std::string& where) {
        // Looked up before the file's data, so a model that a callback added under the same name
        // is the one found.
        if (auto it = models.find(name); it != models.end()) return &it->second;
        auto src = source.find("models");
        if (src == source.end() || !src->contains(name)) {
            Fail(where, fmt::format("\"{}\" is not a model", name));
            return nullptr;
        }
        // The name is still being read further up the call chain, as when a contains b and b
        // contains a. Without this test the recursion would not end.
        if (building.count(name)) {
            Fail(where, fmt::format("\"{}\" contains itself", name));
            return nullptr;
        }
        building.insert(name);
        ModelNode node;
        // A model starts with no default material, so it or its parts have to name one.
        const bool ok = ReadNode((*src)[name], "models." + name, "", node);
        // Taken off again whether or not the reading worked; otherwise a later reference would
        // look like a cycle.
        building.erase(name);
        if (!ok) return nullptr;
        // Stored only when complete, so others never see a half-read model.
        return &models.emplace(name, std::move(node)).first->second;
    }

    bool ReadAll(const json& root, const ModelSections& sections) {
        if (!root.is_object()) return Fail("(top)", "must be an object");
        // Kept as a member because Resolve may need any model at any depth, and callbacks read
        // their own sections through Root().
        source = root;
        if (!ReadMaterials(root)) return false;
        ModelReader reader(*this);
        // Runs with the materials ready and before the file's models are read, so it can add
        // models they refer to. A callback that returns false should have called Fail, since Load
        // logs only the recorded message.
        if (sections.beforeModels && !sections.beforeModels(reader)) return false;
        if (auto src = root.find("models"); src != root.end()) {
            if (!src->is_object()) return Fail("models", "must be an object of models");
            // Models that nothing refers to are read too, so a fault in one of them also fails the
            // load.
            for (auto it = src->begin(); it != src->end(); ++it)
                if (!Resolve(it.key(), "models")) return false;
        }
        // By now the file's models are resolved, and FindModel can return them.
        return !sections.afterModels || sections.afterModels(reader);
    }

    // --- Building into the scene ------------------------------------------------------------

    void AddPiece(GameObject& object, const std::string& material, const std::shared_ptr<Mesh>& mesh,
                  const std::shared_ptr<Material>& override, BuiltModel& out) const {
        auto* filter = object.AddComponent<MeshFilter>();
        // The mesh is shared with the library and with other builds of the model, so a change to
        // it shows in all of them.
        filter->sharedMesh = mesh;
        auto* renderer = object.AddComponent<MeshRenderer>();
        auto it = materials.find(material);
        // An override wins over the library's material; a name that is not known sets a null one.
        renderer->SetSharedMaterial(override ? override : it == materials.end() ? nullptr : it->second);
        out.pieces.push_back({&object, renderer, material});
    }

    // Walks the tree depth first and creates objects below parent. path is the prefix for names in
    // out.objects, either empty or ending in '/'. onParent allows a node that single() accepts to
    // put its piece on parent itself, which saves an object.
    void Instantiate(const ModelNode& node, GameObject& parent, BuiltModel& out, const std::string& path,
                     bool onParent, const std::map<std::string, std::string>& objectNames = {},
                     const std::map<std::string, std::shared_ptr<Material>>& overrides = {}) const {
        Scene& scene = parent.scene();
        const auto overrideOf = [&](const std::string& material) {
            auto it = overrides.find(material);
            return it == overrides.end() ? nullptr : it->second;
        };
        if (onParent && node.single()) {
            // No entry goes into out.objects here; the caller has already registered the parent if
            // it is a child node.
            AddPiece(parent, node.pieces[0].first, node.pieces[0].second, overrideOf(node.pieces[0].first),
                     out);
            return;
        }
        for (const auto& [material, mesh] : node.pieces) {
            auto named = objectNames.find(material);
            // Without an entry in objectNames the object is named after its material.
            const std::string name = named == objectNames.end() ? material : named->second;
            GameObject* object = scene.CreateGameObject(name, &parent.transform());
            AddPiece(*object, material, mesh, overrideOf(material), out);
            out.objects.emplace(path + name, object);
        }
        for (const auto& [name, position] : node.anchors) {
            // An anchor is an object without any renderer that marks a place; its rotation and
            // scale stay as created.
            GameObject* anchor = scene.CreateGameObject(name, &parent.transform());
            anchor->transform().localPosition = position;
            out.objects.emplace(path + name, anchor);
        }
        for (const ModelNode& child : node.children) {
            GameObject* object = scene.CreateGameObject(child.name, &parent.transform());
            Transform& t = object->transform();
            t.localPosition = child.at;
            t.localRotation = Quat::Euler(child.rotation);
            t.localScale = child.scale;
            out.objects.emplace(path + child.name, object);
            // objectNames and overrides are not handed down, so they affect only the pieces of the
            // first node. A child with a single piece carries it on its own object.
            Instantiate(child, *object, out, path + child.name + "/", true);
        }
    }
};

// --- ModelReader ----------------------------------------------------------------------------

const json& ModelReader::Root() const { return state_.source; }
// The methods of ModelReader pass straight through to the state, so callbacks share its checks,
// its palette and its single recorded fault.
bool ModelReader::Fail(const std::string& where, const std::string& what) { return state_.Fail(where, what); }
std::optional<float> ModelReader::Number(const json& j, const std::string& where, const char* key,
                                         std::optional<float> fallback) {
    return state_.Number(j, where, key, fallback);
}
std::optional<Vector3> ModelReader::Vec3(const json& j, const std::string& where, const char* key,
                                         std::optional<Vector3> fallback) {
    return state_.Vec3(j, where, key, fallback);
}
std::optional<Color> ModelReader::ColorValue(const json& v, const std::string& where) {
    return state_.ColorValue(v, where);
}
// Lets a callback read nodes from its own section in the format of the models, including
// references to models by name.
bool ModelReader::ReadNode(const json& j, const std::string& where, const std::string& inheritedMaterial,
                           ModelNode& node) {
    return state_.ReadNode(j, where, inheritedMaterial, node);
}
// Replaces a model already stored under the name. Called before the models are read, it takes
// precedence over one of that name in the file.
void ModelReader::AddModel(const std::string& name, ModelNode node) { state_.models[name] = std::move(node); }
// Finds only what has been read or added so far; it does not start reading a model.
const ModelNode* ModelReader::FindModel(std::string_view name) const {
    auto it = state_.models.find(name);
    return it == state_.models.end() ? nullptr : &it->second;
}
std::shared_ptr<Material> ModelReader::FindMaterial(std::string_view name) const {
    auto it = state_.materials.find(name);
    return it == state_.materials.end() ? nullptr : it->second;
}

// --- ModelLibrary ---------------------------------------------------------------------------

ModelLibrary::ModelLibrary() : impl_(std::make_unique<ModelLibraryState>()) {}
// Defaulted here, where ModelLibraryState is complete. A library that was moved from has no state
// until a Load or an assignment gives it one.
ModelLibrary::~ModelLibrary() = default;
ModelLibrary::ModelLibrary(ModelLibrary&&) noexcept = default;
ModelLibrary& ModelLibrary::operator=(ModelLibrary&&) noexcept = default;

// An unreadable file returns before Load is reached, so models from an earlier load stay in place.
bool ModelLibrary::LoadFile(const std::string& path, const ModelSections& sections) {
    const std::optional<std::string> text = ReadTextFile(path);
    // Faults are reported with the bare file name: "data/models.json" becomes "models.json".
    const std::string name =
        path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    if (!text) {
        Debug::LogError(name + ": cannot be read: no models are built");
        return false;
    }
    return Load(*text, name, sections);
}

bool ModelLibrary::Load(std::string_view jsonText, std::string_view fileName, const ModelSections& sections) {
    // Starts afresh, which ends the life of pointers that FindModel gave out earlier. After a
    // fault the new state may hold some of the models, so the caller has to go by the return
    // value.
    impl_ = std::make_unique<ModelLibraryState>();
    impl_->file = std::string(fileName);
    const json root = engine::ParseJson<json>(jsonText);
    if (root.is_discarded()) {
        Debug::LogError(impl_->file + ": is not valid JSON: no models are built");
        return false;
    }
    if (!impl_->ReadAll(root, sections)) {
        Debug::LogError(impl_->error);
        return false;
    }
    // Needed only while reading, so the parsed document is released.
    impl_->source = json();
    return true;
}

const std::string& ModelLibrary::FileName() const { return impl_->file; }

bool ModelLibrary::Has(std::string_view model) const { return impl_->models.count(model) > 0; }

// In alphabetical order, as the map keeps them.
std::vector<std::string> ModelLibrary::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, node] : impl_->models) names.push_back(name);
    return names;
}

// The pointer belongs to the library and holds until the next Load.
const ModelNode* ModelLibrary::FindModel(std::string_view model) const {
    auto it = impl_->models.find(model);
    return it == impl_->models.end() ? nullptr : &it->second;
}

// The parent's matrix stands on the left, so a child's placement is taken in the parent's frame.
// Anchors have no mesh and leave no trace here.
void ModelLibrary::AppendFlat(const ModelNode& node, const Matrix4x4& m, std::vector<FlatPiece>& out) const {
    for (const auto& [material, mesh] : node.pieces) out.push_back({mesh, FindMaterial(material), m});
    for (const ModelNode& child : node.children) AppendFlat(child, m * child.local(), out);
}

// An unknown name gives an empty list without a message, unlike Build.
std::vector<ModelLibrary::FlatPiece> ModelLibrary::Flatten(std::string_view model) const {
    std::vector<FlatPiece> out;
    if (const ModelNode* node = FindModel(model)) AppendFlat(*node, Matrix4x4(1.0f), out);
    return out;
}

// Transforms each vertex instead of the corners of a mesh's box, which keeps the result tight for
// rotated pieces.
Bounds ModelLibrary::BoundsOf(const std::vector<FlatPiece>& pieces) {
    Bounds b;
    bool first = true;
    for (const FlatPiece& p : pieces) {
        for (const Vector3& v : p.mesh->positions) {
            const Vector3 w = Vector3(p.transform * Vector4(v, 1.0f));
            // The first vertex sets both corners; starting from a fixed value would pull that
            // point into the bounds. Without any vertex the default Bounds is returned.
            if (first) b.min = b.max = w;
            b.min = glm::min(b.min, w);
            b.max = glm::max(b.max, w);
            first = false;
        }
    }
    return b;
}

// Counts a mesh once for each place it appears in, so the copies of a grid add up.
size_t ModelLibrary::TrianglesOf(const std::vector<FlatPiece>& pieces) {
    size_t n = 0;
    for (const FlatPiece& p : pieces) n += p.mesh->indices.size() / 3;
    return n;
}

Bounds ModelLibrary::ModelBounds(std::string_view model) const { return BoundsOf(Flatten(model)); }

size_t ModelLibrary::TriangleCount(std::string_view model) const { return TrianglesOf(Flatten(model)); }

BuiltModel ModelLibrary::Build(std::string_view model, GameObject& parent) const {
    BuiltModel out;
    const ModelNode* node = FindModel(model);
    // Nothing is created in the scene for an unknown name, and ok is not set.
    if (!node) {
        Debug::LogError(fmt::format("{}: no model named \"{}\"", impl_->file, model));
        return out;
    }
    // onParent is false, so even a model with a single piece gets its own object below parent and
    // an entry in out.objects.
    impl_->Instantiate(*node, parent, out, "", false);
    out.ok = true;
    return out;
}

// For nodes the caller already holds, with control over the path prefix, the object names and the
// materials.
void ModelLibrary::Instantiate(const ModelNode& node, GameObject& parent, BuiltModel& out,
                               const InstantiateOptions& options) const {
    impl_->Instantiate(node, parent, out, options.path, options.onParent, options.objectNames,
                       options.overrides);
}

void ModelLibrary::AddPiece(GameObject& object, const std::string& material,
                            const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& override,
                            BuiltModel& out) const {
    impl_->AddPiece(object, material, mesh, override, out);
}

// Null for an unknown name, which AppendFlat passes on in its pieces.
std::shared_ptr<Material> ModelLibrary::FindMaterial(std::string_view name) const {
    auto it = impl_->materials.find(name);
    return it == impl_->materials.end() ? nullptr : it->second;
}

}  // namespace engine
