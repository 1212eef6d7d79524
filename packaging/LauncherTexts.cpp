// The texts of the launcher, the file manager's entry and the AppStream data,
// for the translation tools only: this file is not compiled.
// packaging/translate-launcher writes the installed files from the templates
// (*.in) and the translations, and refuses a text that is not listed here.

#include <QtGlobal>

static const char* const launcherTexts[] = {
    // io.github.verandel.Verandel.desktop
    QT_TRANSLATE_NOOP("Launcher", "桌面整理器"),
    QT_TRANSLATE_NOOP("Launcher", "文件夹整理工具"),
    QT_TRANSLATE_NOOP("Launcher", "把文件夹里的项目整理到分类文件夹中，每次整理都可撤销"),
    //: Search words, each followed by ";"
    QT_TRANSLATE_NOOP("Launcher", "桌面;整理;分类;文件夹;文件;"),
    // The file manager's entry on a folder.
    QT_TRANSLATE_NOOP("Launcher", "用桌面整理器整理"),
    // io.github.verandel.Verandel.metainfo.xml
    QT_TRANSLATE_NOOP("Launcher", "把文件夹整理到分类文件夹中，每次整理都可撤销"),
    QT_TRANSLATE_NOOP("Launcher", "桌面整理器扫描一个文件夹（默认是桌面），按文件类型或最后修改的月份为每个项目分类，在移动任何东西之前先把计划列成表格。确认后，它把选中的项目移到同一文件夹里“桌面分类”中的分类文件夹。"),
    QT_TRANSLATE_NOOP("Launcher", "它从不覆盖任何东西：每次移动都不会替换已有的名称。"),
    QT_TRANSLATE_NOOP("Launcher", "移动之前它会再检查每个项目，扫描后发生变化的项目会留在原处。"),
    QT_TRANSLATE_NOOP("Launcher", "每次整理都在第一次移动之前写入整理记录，可以在整理历史中撤销。"),
    QT_TRANSLATE_NOOP("Launcher", "扫描后的桌面整理预览"),
    QT_TRANSLATE_NOOP("Launcher", "整理历史，每一批都可撤销"),
    QT_TRANSLATE_NOOP("Launcher", "第一个版本：扫描，按文件类型或按月份整理，有记录、可撤销。"),
};
