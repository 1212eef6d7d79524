#pragma once

#include <chrono>
#include <cstdint>

namespace verandel {

// The wall clock as the records keep time: seconds since the Unix epoch.
inline double secondsSinceEpoch()
{
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// The same in whole seconds, for comparing with a file's change time.
inline int64_t wholeSecondsSinceEpoch()
{
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace verandel
