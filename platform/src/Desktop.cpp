/*
 * Asks Qt for the user's standard folders; the answer is empty where Qt cannot determine one.
 */
#include <verandel/platform/Desktop.hpp>

#include <QStandardPaths>

namespace verandel::platform {

QString desktopFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

QString applicationSupportFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

} // namespace verandel::platform
