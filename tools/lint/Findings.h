#pragma once

#include <string>
#include <vector>

namespace vallowyn::lint {

// One thing in the pack that breaks a rule: the file, the place in it (a JSON path, a row or a line), and what is
// wrong, with the reason the rule exists.
struct Finding {
    std::string File;
    std::string Place;
    std::string Message;

    std::string ToString() const;
    bool operator==(const Finding&) const = default;
};

// The findings of one run, each once, in the order in which they were found.
class Findings {
public:
    void Add(std::string file, std::string place, std::string message);

    const std::vector<Finding>& All() const { return _all; }
    bool IsEmpty() const { return _all.empty(); }

private:
    std::vector<Finding> _all;
};

} // namespace vallowyn::lint
