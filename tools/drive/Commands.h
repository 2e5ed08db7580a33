#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vallowyn::drive {

class Playthrough;

using Arguments = std::span<const std::string>;

// One thing that a scenario can say.
struct Command {
    std::string_view Name;       // one word or several
    std::string_view Parameters; // a word each; those in brackets may be left out
    std::string_view Help;
    void (*Run)(Playthrough& game, Arguments arguments);
};

// Each subject keeps its commands in a file of its own. AllCommands joins them.
std::vector<Command> AnimalCommands();
std::vector<Command> CommunityCommands();
std::vector<Command> EffectCommands();
std::vector<Command> FlowCommands();
std::vector<Command> InputCommands();
std::vector<Command> NarrativeCommands();
std::vector<Command> PlantCommands();
std::vector<Command> SaveCommands();
std::vector<Command> ScreenCommands();
std::vector<Command> ShellCommands();
std::vector<Command> StoreCommands();
std::vector<Command> TreeCommands();

const std::vector<Command>& AllCommands();

// A command with the arguments that a line gives it.
struct Call {
    const Command* Target;
    std::vector<std::string> Words;
};

// Fails for an unknown command or a wrong number of arguments.
Call ParseCall(std::string_view line);

} // namespace vallowyn::drive
