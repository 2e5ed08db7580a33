/*
 * Starts the application on the game's content plus a folder of binding fixtures, and reports each
 * problem the template check returns as its own failure.
 */
#include "app/Application.h"
#include "engine/templates/TemplateLibrary.h"
#include "support/LoopTest.h"
#include "ui/mvvm/BindingCheck.h"

namespace vallowyn {
namespace {

using GameTemplates = LoopTest;

TEST_F(GameTemplates, NameOnlyTagsAttributesAndBindingPathsThatExist) {
    Application game({.Packs = {"content", "tests/fixtures/bindings"}});
    for (const std::string& problem : CheckAllTemplates(game.GetEngine().GetTemplates())) ADD_FAILURE() << problem;
}

} // namespace
} // namespace vallowyn
