/*
 * Joins the subjects' command lists into one table and matches a scenario line against it, word by
 * word. ParseCall hands back a pointer into that table with the line's remaining words, so that
 * the caller can run the command.
 */
#include "drive/Commands.h"

#include <algorithm>

#include <fmt/format.h>

#include "drive/Script.h"

namespace vallowyn::drive {

const std::vector<Command>& AllCommands() {
    // Built on first use and not changed after, because a Call keeps a pointer to an element.
    static const std::vector<Command> all = [] {
        std::vector<Command> commands;
        for (const auto& subject : {FlowCommands(), InputCommands(), ScreenCommands(), SaveCommands(), EffectCommands(),
                                    ShellCommands(), AnimalCommands(), PlantCommands(), NarrativeCommands(),
                                    StoreCommands(), CommunityCommands(), TreeCommands()})
            commands.insert(commands.end(), subject.begin(), subject.end());
        return commands;
    }();
    return all;
}

Call ParseCall(std::string_view line) {
    std::vector<std::string> words = SplitWords(line);
    for (const Command& command : AllCommands()) {
        const std::vector<std::string> name = SplitWords(command.Name);
        // The whole name must match the line's first words; the first match in table order wins.
        if (std::ranges::mismatch(name, words).in1 != name.end()) continue;
        words.erase(words.begin(), words.begin() + std::ssize(name));

        // Brackets set the lower limit: ICON COUNT TARGET [surge] takes four words at most and
        // three at least.
        const auto most = std::ssize(SplitWords(command.Parameters));
        if (std::ssize(words) > most || std::ssize(words) < most - std::ranges::count(command.Parameters, '['))
            throw Failure(fmt::format("it is written: {} {}", command.Name, command.Parameters));
        return {&command, std::move(words)};
    }
    throw Failure("there is no such command; --help lists them");
}

} // namespace vallowyn::drive
