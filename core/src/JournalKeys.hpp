#pragma once

// The names of a batch file's keys, written by the encoder and expected by the
// decoder; one table each, so the two can never drift apart.

#include <array>
#include <cstddef>
#include <string_view>

namespace verandel::journal {

// The keys each object knows, in the order they are written and their absence
// is reported. "isClosed" came later: it is written only once the person has
// closed a batch, and the readers before it skip it as they skip every key
// they do not know. So is an item's "movedAs", written only for an entry
// moved under another name than its own.
enum class BatchKey { id, createdAt, root, identity, items, moved, isRestored, isClosed };
enum class IdentityKey { device, inode, birthSeconds, birthNanoseconds };
enum class ItemKey { name, group, modified, bytes, isDirectory, conflict, identity, movedAs };

// The names of one object's keys, indexed by its key enum.
template <typename Key, std::size_t count>
struct KeyNames {
    std::array<std::string_view, count> names;

    constexpr std::string_view operator[](Key key) const { return names[std::size_t(key)]; }
    constexpr Key last() const { return Key(count - 1); }
};

inline constexpr KeyNames<BatchKey, 8> batchKeys{
    {"id", "createdAt", "root", "identity", "items", "moved", "isRestored", "isClosed"}};
inline constexpr KeyNames<IdentityKey, 4> identityKeys{{"device", "inode", "birthSeconds", "birthNanoseconds"}};
inline constexpr KeyNames<ItemKey, 8> itemKeys{
    {"name", "group", "modified", "bytes", "isDirectory", "conflict", "identity", "movedAs"}};
// Each table ends where its enum does.
static_assert(batchKeys.last() == BatchKey::isClosed && batchKeys[BatchKey::isClosed] == "isClosed");
static_assert(identityKeys.last() == IdentityKey::birthNanoseconds
              && identityKeys[IdentityKey::birthNanoseconds] == "birthNanoseconds");
static_assert(itemKeys.last() == ItemKey::movedAs && itemKeys[ItemKey::movedAs] == "movedAs");

} // namespace verandel::journal
