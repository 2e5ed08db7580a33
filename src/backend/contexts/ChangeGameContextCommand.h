#pragma once

#include <string>

#include "core/commands/CommandBase.h"

namespace vallowyn {

class IStoredSettings;

// Switches to the target context behind that context's own loading text and picture.
class ChangeGameContextCommand final : public CommandBase {
public:
    explicit ChangeGameContextCommand(IStoredSettings& settings) : _settings(settings) {}

private:
    void OnExecute() override;
    bool ShowDescription();
    void ShowKeyArt(const std::string& path);
    void OnLoaded(bool succeeded);
    void ReportLogin();

    IStoredSettings& _settings;
    std::string _description; // the target context's key of its loading text
    bool _descriptionShown = false;
};

} // namespace vallowyn
