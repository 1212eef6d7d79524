#pragma once

#include <optional>
#include <string_view>

namespace verandel::platform {

// The families of the file-type database that the folder rules test.
struct FileType {
    bool image = false;
    bool movie = false;
    bool audio = false;
    bool diskImage = false;
    bool text = false;
    bool pdf = false;

    bool operator==(const FileType&) const = default;
};

// Looks a lower-case extension up by file name only, never by content. An
// extension the database does not know gives a type of no family; only the
// empty extension gives no type.
std::optional<FileType> fileTypeForExtension(std::string_view extension);

} // namespace verandel::platform
