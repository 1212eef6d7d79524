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
// moved under another name than its own. "remountIdentity" came later too, of
// a batch and of its items: written only where the file system makes its inode
// numbers up at each mount, so a batch anywhere else reads, and is written, as
// before.
enum class BatchKey { id, createdAt, root, identity, items, moved, isRestored, isClosed, remountIdentity };
enum class IdentityKey { device, inode, birthSeconds, birthNanoseconds };
enum class ItemKey { name, group, modified, bytes, isDirectory, conflict, identity, movedAs, remountIdentity };
enum class RemountKey { volume, bytes, modified, birth, fingerprint };

// The names of one object's keys, indexed by its key enum.
template <typename Key, std::size_t count>
struct KeyNames {
    std::array<std::string_view, count> names;

    constexpr std::string_view operator[](Key key) const { return names[std::size_t(key)]; }
    constexpr Key last() const { return Key(count - 1); }
};

inline constexpr KeyNames<BatchKey, 9> batchKeys{
    {"id", "createdAt", "root", "identity", "items", "moved", "isRestored", "isClosed", "remountIdentity"}};
inline constexpr KeyNames<IdentityKey, 4> identityKeys{{"device", "inode", "birthSeconds", "birthNanoseconds"}};
inline constexpr KeyNames<ItemKey, 9> itemKeys{
    {"name", "group", "modified", "bytes", "isDirectory", "conflict", "identity", "movedAs", "remountIdentity"}};
inline constexpr KeyNames<RemountKey, 5> remountKeys{{"volume", "bytes", "modified", "birth", "fingerprint"}};
// Each table ends where its enum does.
static_assert(batchKeys.last() == BatchKey::remountIdentity && batchKeys[BatchKey::remountIdentity] == "remountIdentity");
static_assert(identityKeys.last() == IdentityKey::birthNanoseconds
              && identityKeys[IdentityKey::birthNanoseconds] == "birthNanoseconds");
static_assert(itemKeys.last() == ItemKey::remountIdentity && itemKeys[ItemKey::remountIdentity] == "remountIdentity");
static_assert(remountKeys.last() == RemountKey::fingerprint && remountKeys[RemountKey::fingerprint] == "fingerprint");

} // namespace verandel::journal
