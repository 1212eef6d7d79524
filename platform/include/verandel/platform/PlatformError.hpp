#pragma once

#include <stdexcept>

namespace verandel {

// A failure of a platform service (creating, listing, reading or writing a file,
// decoding a journal file). Its message names what failed and why, for the user.
class PlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace verandel
