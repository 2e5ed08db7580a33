#include "base/Process.h"

#include <algorithm>
#include <utility>

#include "base/async/FrameLoop.h"

namespace vallowyn {
namespace {

// Every living process, the current one last. Never destroyed: the destructors of statics may still ask for it.
std::vector<Process*>& Living() {
    static auto* const living = new std::vector<Process*>;
    return *living;
}

} // namespace

Process::Process() {
    MakeCurrent();
}

Process::~Process() {
    Reset();
    std::erase(Living(), this);
}

Process& Process::Current() {
    return Living().empty() ? *new Process : *Living().back();
}

void Process::MakeCurrent() {
    std::erase(Living(), this);
    Living().push_back(this);
}

void Process::Reset() {
    Process& previous = Current();
    MakeCurrent();

    // The loop goes last, because everything else hands it work while it ends. A destructor may also ask for a thing
    // that has just gone, so this runs until nothing is left.
    while (!_slotsByAge.empty()) {
        FrameLoop& loop = FrameLoop::Current();
        loop.FreeRetired();
        auto newest = std::prev(_slotsByAge.end());
        if (Find(*newest) == &loop && _slotsByAge.size() > 1) --newest;
        const std::size_t slot = *newest;
        _slotsByAge.erase(newest);
        std::exchange(_things[slot], nullptr).reset();
    }
    previous.MakeCurrent();
}

std::size_t Process::NextSlot() {
    static std::size_t next = 0;
    return next++;
}

void* Process::Keep(std::size_t slot, std::shared_ptr<void> thing) {
    _things.resize(std::max(_things.size(), slot + 1));
    _things[slot] = std::move(thing);
    _slotsByAge.push_back(slot);
    return _things[slot].get();
}

} // namespace vallowyn
