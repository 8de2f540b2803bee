/*
 * Checks how ModelLibrary loads models from JSON text together with optional sections, callbacks
 * that run before and after the file's models are read. File() gives a small valid document and
 * Sections() the callbacks; the first test loads them whole, the second makes one fault per case
 * and compares the log. "Prop" copies "Extra", so a load succeeds only if beforeModels has added
 * that model first.
 */
#include "engine/render/assets/ModelLibrary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::ModelLibrary;
using engine::ModelReader;
using engine::ModelSections;
using nlohmann::json;

// A file of one material and one prop that copies "Extra", a model only a schema's section adds.
json File() {
    // In nlohmann's braces a list made up of pairs that start with a string becomes an object and
    // other lists an array, so the nesting depth matters here.
    return {{"palette", {{"grey", {0.5, 0.5, 0.5}}}},
            {"materials", {{"m", {{"shader", "Lit"}}}}},
            {"models",
             {{"Prop",
               {{"parts",
                 {{{"shape", "box"}, {"material", "m"}, {"size", {1, 1, 1}}, {"color", "grey"}},
                  {{"shape", "model"}, {"model", "Extra"}, {"at", {0, 1, 0}}}}}}}}},
            {"extras", {{"parts", {{{"shape", "sphere"}, {"material", "m"}, {"radius", 0.5}}}}}}};
}

// Adds "Extra" from the file's "extras" before the models, records the order the sections ran.
ModelSections Sections(std::vector<std::string>& ran) {
    ModelSections sections;
    // Both callbacks hold ran by reference, so the vector must outlive the Load call. Returning
    // false makes the load fail.
    sections.beforeModels = [&ran](ModelReader& reader) {
        ran.push_back("before");
        engine::ModelNode node;
        node.name = "Extra";
        if (!reader.ReadNode(reader.Root().at("extras"), "extras", "", node)) return false;
        reader.AddModel("Extra", std::move(node));
        return true;
    };
    sections.afterModels = [&ran](ModelReader& reader) {
        ran.push_back(reader.FindModel("Prop") ? "after, with Prop" : "after");
        return true;
    };
    return sections;
}

TEST(ModelLibraryTest, SectionsAddModelsThatTheFileCopies) {
    testing_support::LogCapture log;
    std::vector<std::string> ran;
    ModelLibrary library;
    ASSERT_TRUE(library.Load(File().dump(), "props.json", Sections(ran)));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(ran, (std::vector<std::string>{"before", "after, with Prop"}));
    EXPECT_EQ(library.Names(), (std::vector<std::string>{"Extra", "Prop"}));
    // The prop holds its box and the copied sphere in one mesh of its material.
    EXPECT_EQ(library.TriangleCount("Prop"), library.TriangleCount("Extra") + 12);
    const engine::Bounds bounds = library.ModelBounds("Prop");
    // The sphere of radius 0.5 is raised by 1, so its top is at 1.5.
    EXPECT_FLOAT_EQ(bounds.max.y, 1.5f);
    engine::Scene scene;
    EXPECT_TRUE(library.Build("Prop", *scene.CreateGameObject("prop")).ok);
}

TEST(ModelLibraryTest, FaultsOfTheFileAndOfItsSectionsLogOneLine) {
    const struct {
        const char* name;
        bool withSections;
        // A plain function pointer is enough, since the lambdas capture nothing.
        void (*change)(json&);
        const char* line;
    } cases[] = {
        {"a copy of a model no section adds", false, [](json&) {},
         "Error: props.json: models.Prop.parts[1].model: \"Extra\" is not a model"},
        {"a section's own fault", true, [](json& d) { d["extras"]["parts"][0]["radius"] = "big"; },
         "Error: props.json: extras.parts[0].radius: must be a number"},
        {"a fault before any section runs", true, [](json& d) { d["materials"]["m"].erase("shader"); },
         "Error: props.json: materials.m.shader: must be a shader name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew, so one case's change does not carry over to the next.
        json doc = File();
        c.change(doc);
        std::vector<std::string> ran;
        testing_support::LogCapture log;
        ModelLibrary library;
        EXPECT_FALSE(
            library.Load(doc.dump(), "props.json", c.withSections ? Sections(ran) : ModelSections{}));
        // Compares the whole log, so a second message about the same fault would fail too.
        EXPECT_EQ(log.Lines(), std::vector<std::string>{c.line});
    }
}

}  // namespace
