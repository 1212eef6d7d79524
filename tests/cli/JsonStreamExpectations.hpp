#pragma once

// What the --json documents say of JsonStreamCommandTest's fixture folder,
// written out by hand (in a header of their own: moc cannot read raw strings
// with quotes in them).
//
// "@FOLDER@" stands for the fixture's folder, "@HOME@" for the home, "@RECENT@"
// for the time Projects was last changed, "@FOLDERBYTES@" for its size;
// "@ID@" and "@CREATED@" for the batch the apply wrote.

// Each entry of a plan by kind, in the order a plan lists them, "selected" aside.
const char* const itemsByKind = R"([
{"bytes": 5000000000, "conflict": false, "group": "图片", "isDirectory": false, "modified": 1715342400, "name": "😀 smile.png", "source": "kind"},
{"bytes": 7, "conflict": false, "group": "文档", "isDirectory": false, "modified": 1715342400, "name": "back\\slash.md", "source": "kind"},
{"bytes": 7, "conflict": false, "group": "文档", "isDirectory": false, "modified": 1715342400, "name": "ctl\u0001\u001b[31m\u007f.txt", "source": "kind"},
{"bytes": 7, "conflict": false, "group": "其他", "isDirectory": false, "modified": 1715342400, "name": "invoice\u202efdp.exe", "source": "kind"},
{"bytes": 7, "conflict": false, "group": "文档", "isDirectory": false, "modified": 1715342400.5, "name": "line\nbreak.txt", "source": "kind"},
{"bytes": 0, "conflict": false, "group": "图片", "isDirectory": false, "modified": 1715342400.123456789, "name": "photo.png", "source": "kind"},
{"bytes": 7, "conflict": false, "group": "文档", "isDirectory": false, "modified": 1715342400, "name": "report.pdf", "source": "kind"},
{"bytes": 7, "conflict": false, "group": "文档", "isDirectory": false, "modified": 1715342400, "name": "say \"hi\".txt", "source": "kind"},
{"bytes": 7, "conflict": false, "group": "文档", "isDirectory": false, "modified": 1715342400, "name": "tab\tcr\rff\fbs\b.txt", "source": "kind"},
{"bytes": 7, "conflict": true, "group": "图片", "isDirectory": false, "modified": 1715342400, "name": "taken.png", "sameContent": true, "source": "kind"},
{"bytes": 7, "conflict": false, "group": "发票", "isDirectory": false, "modified": 1715342400.25, "name": "发票-2026-11.pdf", "pattern": "*发票*", "source": "custom"},
{"bytes": 1000000, "conflict": false, "group": "文档", "isDirectory": false, "modified": 1715342400.999999999, "name": "年度报告.pdf", "source": "kind"}
])";

// The folder among them, by kind, with --include-folders: after photo.png.
const char* const folderByKind = R"(
{"bytes": @FOLDERBYTES@, "conflict": false, "group": "文件夹", "isDirectory": true, "modified": @RECENT@, "name": "Projects", "source": "kind"}
)";
constexpr int folderRow = 6;

// By month every file goes to the month it was changed in, none to a folder
// that holds its name, none by a pattern.
const char* const itemsByMonth = R"([
{"bytes": 5000000000, "conflict": false, "group": "2024-05", "isDirectory": false, "modified": 1715342400, "name": "😀 smile.png", "source": "month"},
{"bytes": 7, "conflict": false, "group": "2024-05", "isDirectory": false, "modified": 1715342400, "name": "back\\slash.md", "source": "month"},
{"bytes": 7, "conflict": false, "group": "2024-05", "isDirectory": false, "modified": 1715342400, "name": "ctl\u0001\u001b[31m\u007f.txt", "source": "month"},
{"bytes": 7, "conflict": false, "group": "2024-05", "isDirectory": false, "modified": 1715342400, "name": "invoice\u202efdp.exe", "source": "month"},
{"bytes": 7, "conflict": false, "group": "2024-05", "isDirectory": false, "modified": 1715342400.5, "name": "line\nbreak.txt", "source": "month"},
{"bytes": 0, "conflict": false, "group": "2024-05", "isDirectory": false, "modified": 1715342400.123456789, "name": "photo.png", "source": "month"},
{"bytes": 7, "conflict": false, "group": "2024-05", "isDirectory": false, "modified": 1715342400, "name": "report.pdf", "source": "month"},
{"bytes": 7, "conflict": false, "group": "2024-05", "isDirectory": false, "modified": 1715342400, "name": "say \"hi\".txt", "source": "month"},
{"bytes": 7, "conflict": false, "group": "2024-05", "isDirectory": false, "modified": 1715342400, "name": "tab\tcr\rff\fbs\b.txt", "source": "month"},
{"bytes": 7, "conflict": false, "group": "2024-05", "isDirectory": false, "modified": 1715342400, "name": "taken.png", "source": "month"},
{"bytes": 7, "conflict": false, "group": "2024-05", "isDirectory": false, "modified": 1715342400.25, "name": "发票-2026-11.pdf", "source": "month"},
{"bytes": 1000000, "conflict": false, "group": "2024-05", "isDirectory": false, "modified": 1715342400.999999999, "name": "年度报告.pdf", "source": "month"}
])";

// The entries a plan leaves where they are, each with its code and words.
const char* const kept = R"({"code": "kept", "name": "kept.log", "reason": "在保留列表中"})";
const char* const folderLeft = R"({"code": "folder", "name": "Projects", "reason": "文件夹：没有给出 --include-folders"})";
const char* const recent = R"({"code": "changed-recently", "name": "Projects", "reason": "最近 1 天内有改动"})";
const char* const symbolicLink = R"({"code": "symbolic-link", "name": "link.txt", "reason": "符号链接不会被整理"})";
const char* const notUtf8 = R"({"code": "not-utf8", "name": "bad\\xff\\xfe.txt", "reason": "名称不是有效的 UTF-8 文本，无法写入整理记录"})";
const char* const conflict = R"({"code": "conflict", "name": "taken.png", "reason": "目标已有同名项目，将保留当前文件"})";

// The batch the apply below wrote: nine entries, each where the history says.
const char* const appliedBatch = R"({"back": 0, "count": 9, "createdAt": @CREATED@, "folder": "@FOLDER@", "id": "@ID@",
    "inCategoryFolder": 9, "isClosed": false, "isRestored": false, "missing": 0, "moved": 9, "status": "已移动 9 项"})";
const char* const undoneBatch = R"({"back": 9, "count": 9, "createdAt": @CREATED@, "folder": "@FOLDER@", "id": "@ID@",
    "inCategoryFolder": 0, "isClosed": false, "isRestored": true, "missing": 0, "moved": 9, "status": "已撤销"})";
const char* const appliedItems = R"([
{"bytes": 5000000000, "group": "图片", "isDirectory": false, "name": "😀 smile.png", "place": "category-folder", "placeText": "在分类文件夹中"},
{"bytes": 7, "group": "文档", "isDirectory": false, "name": "ctl\u0001\u001b[31m\u007f.txt", "place": "category-folder", "placeText": "在分类文件夹中"},
{"bytes": 7, "group": "其他", "isDirectory": false, "name": "invoice\u202efdp.exe", "place": "category-folder", "placeText": "在分类文件夹中"},
{"bytes": 7, "group": "文档", "isDirectory": false, "name": "line\nbreak.txt", "place": "category-folder", "placeText": "在分类文件夹中"},
{"bytes": 0, "group": "图片", "isDirectory": false, "name": "photo.png", "place": "category-folder", "placeText": "在分类文件夹中"},
{"bytes": 7, "group": "文档", "isDirectory": false, "name": "say \"hi\".txt", "place": "category-folder", "placeText": "在分类文件夹中"},
{"bytes": 7, "group": "文档", "isDirectory": false, "name": "tab\tcr\rff\fbs\b.txt", "place": "category-folder", "placeText": "在分类文件夹中"},
{"bytes": 7, "group": "发票", "isDirectory": false, "name": "发票-2026-11.pdf", "place": "category-folder", "placeText": "在分类文件夹中"},
{"bytes": 1000000, "group": "文档", "isDirectory": false, "name": "年度报告.pdf", "place": "category-folder", "placeText": "在分类文件夹中"}
])";
const char* const cutJournalFile = R"({"code": "journal-not-json", "detail": "7", "file": "@HOME@/.local/share/Verandel/History/cut.json",
    "reason": "整理记录“~/.local/share/Verandel/History/cut.json”无法读取：内容不是有效的 JSON（第 7 个字节附近）。"})";
