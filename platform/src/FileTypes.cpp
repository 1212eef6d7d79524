#include <verandel/platform/FileTypes.hpp>

#include <QMimeDatabase>
#include <QMimeType>

#include <array>

namespace verandel::platform {
namespace {

// Disk and installer images a Linux user keeps: optical and raw disk images,
// virtual machine disks, Apple disk images and the Linux package formats.
constexpr std::array diskImageTypes = {
    "application/x-cd-image",           "application/x-raw-disk-image",
    "application/x-raw-disk-image-xz-compressed", "application/x-compressed-iso",
    "application/x-qemu-disk",          "application/x-qed-disk",
    "application/x-vdi-disk",           "application/x-vmdk-disk",
    "application/x-vhd-disk",           "application/x-vhdx-disk",
    "application/x-apple-diskimage",    "application/vnd.debian.binary-package",
    "application/x-rpm",                "application/vnd.appimage",
    "application/x-iso9660-appimage",   "application/vnd.flatpak",
    "application/vnd.snap",
};

bool inheritsAny(const QMimeType& type, const auto& names)
{
    for (const char* name : names) {
        if (type.inherits(QLatin1StringView(name)))
            return true;
    }
    return false;
}

bool inFamily(const QMimeType& type, QLatin1StringView prefix)
{
    if (type.name().startsWith(prefix))
        return true;
    for (const QString& ancestor : type.allAncestors()) {
        if (ancestor.startsWith(prefix))
            return true;
    }
    return false;
}

} // namespace

std::optional<FileType> fileTypeForExtension(std::string_view extension)
{
    if (extension.empty())
        return std::nullopt;

    static const QMimeDatabase database;
    const QString fileName = QStringLiteral("x.") + QString::fromUtf8(extension.data(), qsizetype(extension.size()));
    // Several types may claim one glob (".ts"): the first match decides, so the
    // answer does not change from run to run.
    const QList<QMimeType> matches = database.mimeTypesForFileName(fileName);
    if (matches.isEmpty())
        return FileType{};

    const QMimeType& type = matches.first();
    FileType result;
    result.image = inFamily(type, QLatin1StringView("image/"));
    result.movie = inFamily(type, QLatin1StringView("video/"));
    result.audio = inFamily(type, QLatin1StringView("audio/"));
    result.diskImage = inheritsAny(type, diskImageTypes);
    result.text = type.inherits(QStringLiteral("text/plain"));
    result.pdf = type.inherits(QStringLiteral("application/pdf"));
    return result;
}

} // namespace verandel::platform
