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
    void ShowKeyArt(const std::string& path);
    void OnLoaded(bool succeeded);
    void ReportLogin();

    IStoredSettings& _settings;
};

} // namespace vallowyn
