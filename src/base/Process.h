#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace vallowyn {

// The one home of process-wide things (the frame loop, the broker, the locator), each made on first use.
//
// The game uses the process that is there from the start. A test makes its own, which is current while it lives, so
// nothing is left over from the test before; a test of two players makes two and switches between them.
class Process {
public:
    Process();
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    static Process& Current();
    void MakeCurrent();

    // The current process's T.
    template <class T>
    static T& Get() {
        static const std::size_t slot = NextSlot();
        Process& process = Current();
        void* found = process.Find(slot);
        return *static_cast<T*>(found ? found : process.Keep(slot, std::make_shared<T>()));
    }

    // Destroys everything, the newest first.
    void Reset();

private:
    static std::size_t NextSlot();
    void* Find(std::size_t slot) const { return slot < _things.size() ? _things[slot].get() : nullptr; }
    void* Keep(std::size_t slot, std::shared_ptr<void> thing);

    std::vector<std::shared_ptr<void>> _things;
    std::vector<std::size_t> _slotsByAge;
};

} // namespace vallowyn
