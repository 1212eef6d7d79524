// libFuzzer target for the journal decoder: any bytes must either decode or fail
// with a PlatformError, and whatever decodes must encode and decode back unchanged.

#include "Journal.hpp"

#include <verandel/platform/PlatformError.hpp>

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace verandel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::filesystem::path file = "fuzz.json";
    MoveBatch batch;
    try {
        batch = journal::decode(std::string_view(reinterpret_cast<const char*>(data), size), file);
    } catch (const PlatformError&) {
        return 0;
    }
    // A decoded batch holds only valid UTF-8 texts, so encoding must not fail.
    const std::string text = journal::encode(batch);
    const MoveBatch again = journal::decode(text, file);
    if (!(again == batch) || journal::encode(again) != text)
        std::abort();
    return 0;
}
