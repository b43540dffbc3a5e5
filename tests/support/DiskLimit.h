#pragma once
// A disk with little room, for tests of how a full or failing disk is met.
#include <cstddef>

#include "common/SafeFile.h"
#include "platform/Services.h"

namespace dunmor::test {

// While it lives, the files written through the services get `bytes` more bytes of room on
// the disk, and then the disk refuses the rest with `error` (ENOSPC: a full disk).
class DiskLimit {
public:
    DiskLimit(Services& services, std::size_t bytes, int error) : services_(services)
    {
        services_.writeLimit = {true, bytes, error};
    }
    ~DiskLimit() { services_.writeLimit = {}; }
    DiskLimit(const DiskLimit&) = delete;
    DiskLimit& operator=(const DiskLimit&) = delete;

private:
    Services& services_;
};

}  // namespace dunmor::test
