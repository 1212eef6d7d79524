#pragma once

// Journal batches and their text, made by hand for the tests that need one the
// organizer would not write itself.

#include <verandel/Organizer.hpp>

#include <gtest/gtest.h>

#include <string>

namespace verandel::test {

// `text` with the first `from` replaced by `to`: a valid batch's text made
// faulty in one place. A `from` that is not there fails the test.
inline std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// The batch an apply of every item of `preview` would write, with a new id.
inline MoveBatch batchOf(const OrganizationPreview& preview, double createdAt = 1.7e9)
{
    MoveBatch batch;
    batch.id = Uuid::random();
    batch.createdAt = createdAt;
    batch.root = preview.root;
    batch.identity = preview.identity;
    batch.items = preview.items;
    return batch;
}

} // namespace verandel::test
