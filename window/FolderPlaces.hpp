#pragma once

#include <QVariantList>

namespace verandel {

// The places the window's own folder chooser offers beside its list: home,
// desktop, documents and downloads, as far as they exist and differ.
namespace FolderPlaces {

// Each place is a map with "name" (for the person), "url" and "symbol".
QVariantList existing();

} // namespace FolderPlaces
} // namespace verandel
