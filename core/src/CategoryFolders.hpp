#pragma once

#include "Directory.hpp"

#include <map>
#include <string>
#include <vector>

namespace verandel {

// The category folders inside one output folder during one call, each opened
// once and kept by its group name. A group whose folder is missing is looked
// for again the next time it is asked for.
class CategoryFolders {
public:
    // `output` may be absent (no output folder yet); it must outlive this.
    explicit CategoryFolders(const Directory* output) : output_(output) {}

    // The group's folder when it is there, else nothing. Fails as openChild does.
    const Directory* existing(const std::string& group);
    // The group's folder, made (mode 0755) when missing. Fails with
    // OrganizerError::changedFolder when what is there cannot be opened as a folder.
    const Directory& made(const std::string& group);

    // The groups whose folders this call made, in the order it made them.
    const std::vector<std::string>& madeGroups() const { return madeGroups_; }

private:
    const Directory* output_;
    std::map<std::string, Directory, std::less<>> opened_;
    std::vector<std::string> madeGroups_;
};

} // namespace verandel
