#pragma once

#include <csignal>

#include <sys/resource.h>

namespace vallowyn {

// While it lives, every write to a file fails with EFBIG, as writes do once the disk is full. The system would end
// the program with a signal for such a write, so that is ignored meanwhile.
class FullDisk {
public:
    FullDisk() : _handler(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &_limit);
        const rlimit nothing{0, _limit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &nothing);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &_limit);
        std::signal(SIGXFSZ, _handler);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    void (*_handler)(int);
    rlimit _limit{};
};

} // namespace vallowyn
