// libFuzzer target for the journal decoder: any bytes must either decode or fail
// with a PlatformError; whatever decodes must hold only what a run can write and
// encode and decode back unchanged; and the journal's own reader and nlohmann's
// parser (which a byte order mark sends the text to) must come to the same end.

#include "Journal.hpp"

#include <verandel/platform/PlatformError.hpp>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

using namespace verandel;

namespace {

// A batch, or the problem that stopped it.
struct Outcome {
    std::optional<journal::StoredBatch> stored;
    Problem problem;
};

Outcome decoded(std::string_view text)
{
    try {
        return {journal::decodeStored(text, "fuzz.json"), {}};
    } catch (const PlatformError& error) {
        return {std::nullopt, error.problem()};
    }
}

bool isEntryName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos
        && name.find('\0') == std::string::npos;
}

bool isNanoseconds(int64_t value)
{
    return value >= 0 && value <= 999'999'999;
}

// What no run writes, and the reader must therefore never take.
bool isPossible(const MoveBatch& batch)
{
    if (batch.moved && (*batch.moved < 0 || *batch.moved > batch.count()))
        return false;
    if (!isNanoseconds(batch.identity.birthNanoseconds))
        return false;
    for (const OrganizationItem& item : batch.items) {
        if (!isEntryName(item.name) || !isEntryName(item.group) || item.bytes < 0
            || !isNanoseconds(item.identity.birthNanoseconds))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Outcome outcome = decoded(bytes);
    if (size == 0 || data[0] != 0xEF) {
        const Outcome parsed = decoded("\xEF\xBB\xBF" + std::string(bytes));
        // The byte offset of a syntax error moves with the mark; the rest must not.
        if (parsed.stored != outcome.stored || parsed.problem.code != outcome.problem.code
            || parsed.problem.field != outcome.problem.field
            || (outcome.problem.code != ProblemCode::journalNotJson && parsed.problem.detail != outcome.problem.detail))
            std::abort();
    }
    if (!outcome.stored)
        return 0;
    const journal::StoredBatch& stored = *outcome.stored;
    if (!isPossible(stored.batch))
        std::abort();
    // A decoded batch holds only valid UTF-8 texts, so encoding must not fail.
    const std::string text = journal::encode(stored);
    const journal::StoredBatch again = journal::decodeStored(text, "fuzz.json");
    if (!(again == stored) || journal::encode(again) != text)
        std::abort();
    return 0;
}
