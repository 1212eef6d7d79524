<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>BatchEntriesSheet</name>
    <message>
        <source>放回原处</source>
        <translation>Put Back</translation>
    </message>
    <message>
        <source>只把选中的项目移回整理前的位置</source>
        <translation>Moves only the selected entries back to where they were before the tidy</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Done</translation>
    </message>
</context>
<context>
    <name>Categories</name>
    <message>
        <source>模式前面没有“[分类名]”一行</source>
        <translation>a pattern comes before any “[category name]” line</translation>
    </message>
    <message>
        <source>应写成“[分类名]”</source>
        <translation>should be written “[category name]”</translation>
    </message>
    <message>
        <source>“%1”不能作为分类文件夹的名称</source>
        <translation>“%1” cannot be the name of a category folder</translation>
    </message>
    <message>
        <source>分类“%1”前面已经有了</source>
        <translation>the category “%1” is already given above</translation>
    </message>
    <message>
        <source>模式只与项目的名称比较，只能在末尾写“/”表示文件夹</source>
        <translation>a pattern is matched against names only; a “/” may only end it, to mean folders</translation>
    </message>
    <message>
        <source>模式不能为空、换行、以“#”开头或写成“[…]”</source>
        <translation>a pattern cannot be empty, span lines, start with “#” or be written “[…]”</translation>
    </message>
    <message>
        <source>分类文件 %1 第 %2 行：%3</source>
        <translation>Categories file %1, line %2: %3</translation>
    </message>
    <message>
        <source>无法读取分类文件：%1</source>
        <translation>The categories file cannot be read: %1</translation>
    </message>
    <message>
        <source>分类名有 %1 个字节，文件夹的名称最多 255 个字节</source>
        <translation>the category name has %1 bytes, and a folder’s name can have at most 255</translation>
    </message>
    <message>
        <source>“%1”不能作为分类文件夹的名称：“%2/%1”是放重复项目的地方</source>
        <translation>“%1” cannot be the name of a category folder: duplicates are set aside in “%2/%1”</translation>
    </message>
</context>
<context>
    <name>CategoriesSheet</name>
    <message>
        <source>按文件类型整理时，名称与某个分类的模式相符的项目放进这个分类的文件夹，排在前面的分类优先。按修改月份时不使用你的分类。分类保存在 %1。</source>
        <translation>When tidying by file type, an entry whose name matches a pattern of a category goes into that category&apos;s folder; categories higher up come first. Your categories are not used when tidying by month. They are kept in %1.</translation>
    </message>
    <message>
        <source>删除此行</source>
        <translation>Delete This Line</translation>
    </message>
    <message>
        <source>从分类文件删除第 %1 行</source>
        <translation>Deletes line %1 from the categories file</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>编辑分类 %1 的模式</source>
        <translation>Edit the patterns of the category %1</translation>
    </message>
    <message>
        <source>移除</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>移除分类 %1</source>
        <translation>Remove the category %1</translation>
    </message>
    <message>
        <source>还没有你的分类。在下面写下分类名和模式即可添加，例如分类“发票”，模式 *发票*。</source>
        <translation>You have no categories yet. Write a category name and patterns below to add one, for example the category “Invoices” with the pattern *invoice*.</translation>
    </message>
    <message>
        <source>编辑分类「%1」</source>
        <translation>Edit the Category “%1”</translation>
    </message>
    <message>
        <source>添加分类</source>
        <translation>Add a Category</translation>
    </message>
    <message>
        <source>分类名，也是分类文件夹的名称</source>
        <translation>The category&apos;s name, which is also its folder&apos;s name</translation>
    </message>
    <message>
        <source>分类名</source>
        <translation>Category name</translation>
    </message>
    <message>
        <source>每行一个模式，例如 *.pdf 或 *发票*；以“/”结尾的模式只对文件夹</source>
        <translation>One pattern a line, e.g. *.pdf or *invoice*; one ending in “/”: folders only</translation>
    </message>
    <message>
        <source>模式，每行一个</source>
        <translation>Patterns, one a line</translation>
    </message>
    <message>
        <source>保存模式</source>
        <translation>Save Patterns</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>保存分类 %1 的模式</source>
        <translation>Save the patterns of the category %1</translation>
    </message>
    <message>
        <source>取消编辑</source>
        <translation>Cancel Editing</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Done</translation>
    </message>
</context>
<context>
    <name>CategoriesState</name>
    <message>
        <source>请至少写一个模式，例如 *.pdf。</source>
        <translation>Write at least one pattern, such as *.pdf.</translation>
    </message>
    <message>
        <source>没有名为“%1”的分类。</source>
        <translation>There is no category named “%1”.</translation>
    </message>
    <message>
        <source>分类文件没有第 %1 行。</source>
        <translation>The categories file has no line %1.</translation>
    </message>
</context>
<context>
    <name>Category</name>
    <message>
        <source>文档</source>
        <translation>Documents</translation>
    </message>
    <message>
        <source>图片</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>截图</source>
        <translation>Screenshots</translation>
    </message>
    <message>
        <source>视频</source>
        <translation>Videos</translation>
    </message>
    <message>
        <source>音频</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>压缩包</source>
        <translation>Archives</translation>
    </message>
    <message>
        <source>安装包</source>
        <translation>Installers</translation>
    </message>
    <message>
        <source>文件夹</source>
        <translation>Folders</translation>
    </message>
    <message>
        <source>其他</source>
        <translation>Other</translation>
    </message>
</context>
<context>
    <name>CloseBatchConfirmation</name>
    <message>
        <source>不再恢复剩下的项目？</source>
        <translation>Stop Restoring the Rest?</translation>
    </message>
    <message numerus="yes">
        <source>这批整理会标为已关闭，撤销时不再选中它；找不到的 %n 项留在它们现在的地方。不会移动或删除任何文件。</source>
        <translation>
            <numerusform>The batch is marked closed and no longer offered for undo; the %n missing entry stays wherever it is now. No file is moved or deleted.</numerusform>
            <numerusform>The batch is marked closed and no longer offered for undo; the %n missing entries stay wherever they are now. No file is moved or deleted.</numerusform>
        </translation>
    </message>
    <message>
        <source>不再恢复</source>
        <translation>Stop Restoring</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>多余的参数：%1</source>
        <translation>unexpected argument: %1</translation>
    </message>
    <message>
        <source>选项 %1 需要一个值。</source>
        <translation>the option %1 needs a value.</translation>
    </message>
    <message>
        <source>选项 %1 不带值。</source>
        <translation>the option %1 takes no value.</translation>
    </message>
    <message>
        <source>未知的分类方式：%1（可用：kind、month、%2、%3）</source>
        <translation>unknown way to sort: %1 (available: kind, month, “%2”, “%3”)</translation>
    </message>
    <message>
        <source>%1 不认识选项 %2。</source>
        <translation>%1 does not know the option %2.</translation>
    </message>
    <message>
        <source>批次编号和 --last 只能给一个。</source>
        <translation>give either a batch ID or --last, not both.</translation>
    </message>
    <message>
        <source>undo 需要一个批次编号，或者 --last。</source>
        <translation>undo needs a batch ID, or --last.</translation>
    </message>
    <message>
        <source>批次编号不能为空。</source>
        <translation>the batch ID cannot be empty.</translation>
    </message>
    <message>
        <source>文件夹：</source>
        <translation>Folder: </translation>
    </message>
    <message>
        <source>分类方式：</source>
        <translation>Sorted: </translation>
    </message>
    <message>
        <source>待整理 %1    分类 %2    跳过 %3</source>
        <translation>To move %1    Categories %2    Skipped %3</translation>
    </message>
    <message>
        <source>没有终端可以确认：请加上 --yes。没有做任何改动。</source>
        <translation>There is no terminal to confirm on: add --yes. Nothing was changed.</translation>
    </message>
    <message>
        <source>没有名为 %1 的项目。没有做任何改动。</source>
        <translation>There is no entry named %1. Nothing was changed.</translation>
    </message>
    <message>
        <source>没有选中可移动的项目。</source>
        <translation>No movable entry is selected.</translation>
    </message>
    <message>
        <source>已取消，没有移动任何项目。</source>
        <translation>Cancelled; nothing was moved.</translation>
    </message>
    <message>
        <source>还没有整理记录。</source>
        <translation>The history is empty.</translation>
    </message>
    <message>
        <source>没有尚未撤销的整理记录。</source>
        <translation>There is no batch left to undo.</translation>
    </message>
    <message>
        <source>没有编号以 %1 开头的整理记录。</source>
        <translation>No batch ID starts with %1.</translation>
    </message>
    <message>
        <source>编号开头 %1 对应多批整理：
</source>
        <translation>%1 starts the IDs of several batches:
</translation>
    </message>
    <message>
        <source>批次：</source>
        <translation>Batch:</translation>
    </message>
    <message>
        <source>时间：</source>
        <translation>Time:</translation>
    </message>
    <message>
        <source>原文件夹：</source>
        <translation>Folder:</translation>
    </message>
    <message>
        <source>状态：</source>
        <translation>Status:</translation>
    </message>
    <message>
        <source>已取消，没有移回任何项目。</source>
        <translation>Cancelled; nothing was moved back.</translation>
    </message>
    <message>
        <source>运行 verandel --help 查看用法。</source>
        <translation>Run verandel --help for usage.</translation>
    </message>
    <message>
        <source>未知选项：%1</source>
        <translation>unknown option: %1</translation>
    </message>
    <message>
        <source>跳过的项目：</source>
        <translation>Skipped entries:</translation>
    </message>
    <message>
        <source>keep 只接受 list、add 或 remove：%1</source>
        <translation>keep takes list, add or remove: %1</translation>
    </message>
    <message>
        <source>keep %1 需要至少一个名称或模式。</source>
        <translation>keep %1 needs at least one name or pattern.</translation>
    </message>
    <message>
        <source>修正保留列表后再运行。没有做任何改动。</source>
        <translation>Correct the keep list and run again. Nothing was changed.</translation>
    </message>
    <message>
        <source>%1 不会被移动：%2。没有做任何改动。</source>
        <translation>%1 is never moved: %2. Nothing was changed.</translation>
    </message>
    <message>
        <source>保留列表 %1 是空的。</source>
        <translation>The keep list %1 is empty.</translation>
    </message>
    <message>
        <source>保留列表 %1：</source>
        <translation>Keep list %1:</translation>
    </message>
    <message>
        <source>%1 不能加入保留列表：%2</source>
        <translation>%1 cannot go on the keep list: %2</translation>
    </message>
    <message>
        <source>已加入保留列表：%1</source>
        <translation>Added to the keep list: %1</translation>
    </message>
    <message>
        <source>已在保留列表中：%1</source>
        <translation>Already on the keep list: %1</translation>
    </message>
    <message>
        <source>已从保留列表移除：%1</source>
        <translation>Taken off the keep list: %1</translation>
    </message>
    <message>
        <source>未知命令：%1。命令有 %2；要在窗口中打开一个文件夹，请给出它的路径。</source>
        <translation>unknown command: %1. The commands are %2; to open a folder in the window, give its path.</translation>
    </message>
    <message>
        <source>警告：没有名为 %1 的项目，--except 对它不起作用。</source>
        <translation>warning: there is no entry named %1, so --except %1 does nothing.</translation>
    </message>
    <message>
        <source>试运行（--dry-run）：没有移动任何项目。</source>
        <translation>Dry run (--dry-run): nothing was moved.</translation>
    </message>
    <message>
        <source>history show 需要一个批次编号。</source>
        <translation>history show needs a batch ID.</translation>
    </message>
    <message>
        <source>分类文件夹</source>
        <translation>Category folder</translation>
    </message>
    <message>
        <source>现在</source>
        <translation>Now</translation>
    </message>
    <message>
        <source>已整理 %1</source>
        <translation>Tidied %1</translation>
    </message>
    <message>
        <source>撤销：verandel undo %1</source>
        <translation>To undo: verandel undo %1</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>查看</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>已撤销整理 %1</source>
        <translation>Undid the tidy-up of %1</translation>
    </message>
    <message>
        <source>无法整理 %1</source>
        <translation>Could not tidy %1</translation>
    </message>
    <message>
        <source>警告：%1</source>
        <translation>Warning: %1</translation>
    </message>
    <message>
        <source>%1没有做任何改动。</source>
        <translation>%1 Nothing was changed.</translation>
    </message>
    <message>
        <source>[文件夹]</source>
        <translation>[FOLDER]</translation>
    </message>
    <message>
        <source>扫描文件夹（默认：桌面），列出整理计划</source>
        <translation>scan a folder (default: the Desktop) and list the plan</translation>
    </message>
    <message>
        <source>扫描文件夹（默认：桌面）的顶层项目并列出整理计划：名称、目标分类、大小、修改时间，
以及待整理、分类、跳过三个数字。不移动任何东西。
</source>
        <translation>Scans the top-level entries of a folder (default: the Desktop) and lists the plan:
name, category, size, modification time, and the three figures to move,
categories and skipped. Nothing is moved.
</translation>
    </message>
    <message>
        <source>扫描并移动可移动的项目；每次整理都写入整理记录，可以撤销</source>
        <translation>scan and move the movable entries; every run is recorded in the
history and can be undone</translation>
    </message>
    <message>
        <source>扫描文件夹（默认：桌面），选中每个可移动的项目，列出计划，确认后移到「桌面分类」中的
分类文件夹。在终端上会先询问；没有终端时必须加 --yes，否则不做任何事。
</source>
        <translation>Scans a folder (default: the Desktop), selects every movable entry, lists the plan
and, once confirmed, moves the entries into the category folders inside
&quot;桌面分类&quot;. On a terminal it asks first; without a terminal --yes is required,
or nothing is done.
</translation>
    </message>
    <message>
        <source>列出整理记录，最新的在前</source>
        <translation>list the history, newest first, or the entries of one batch</translation>
    </message>
    <message>
        <source>批次编号|--last</source>
        <translation>BATCH|--last</translation>
    </message>
    <message>
        <source>撤销一批整理</source>
        <translation>undo one batch</translation>
    </message>
    <message>
        <source>[list | add|remove 名称或模式…]</source>
        <translation>[list | add|remove NAME-OR-PATTERN…]</translation>
    </message>
    <message>
        <source>查看或修改保留列表：匹配的项目从不移动</source>
        <translation>show or change the keep list: matching entries are never moved</translation>
    </message>
    <message>
        <source>保留列表中的项目在每个文件夹里都留在原处：扫描时列为跳过，从不移动。
列表是文件 ~/.config/Verandel/keep（或 $XDG_CONFIG_HOME/Verandel/keep），每行一个
shell 通配模式（* ? [...]），与项目的名称比较；以 # 开头的行和空行不计。要按字面
保留含有 * ? [ ] 的名称，在这些字符前加 \。
</source>
        <translation>Entries on the keep list stay where they are in every folder: a scan lists
them as skipped and they are never moved. The list is the file
~/.config/Verandel/keep (or $XDG_CONFIG_HOME/Verandel/keep), one shell glob
pattern (* ? [...]) a line, matched against each entry&apos;s name; lines starting
with # and blank lines say nothing. To keep a name holding * ? [ ] as it is,
put \ before those characters.
</translation>
    </message>
    <message>
        <source>[命令]</source>
        <translation>[COMMAND]</translation>
    </message>
    <message>
        <source>分类方式：kind（按文件类型，默认）或 month（按修改月份）；
也接受「按文件类型」「按修改月份」</source>
        <translation>how to sort: kind (by file type, the default) or month
(by month modified); the titles &quot;By File Type&quot; and
&quot;By Month Modified&quot; are accepted too</translation>
    </message>
    <message>
        <source>把文件夹也一起整理</source>
        <translation>tidy folders as well</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>NAME</translation>
    </message>
    <message>
        <source>不询问，直接移动</source>
        <translation>move without asking</translation>
    </message>
    <message>
        <source>不询问，直接撤销</source>
        <translation>undo without asking</translation>
    </message>
    <message>
        <source>只输出结果和需要处理的项目；与 --dry-run 一起时
只输出计划的三个数字</source>
        <translation>print only the outcome and the entries that need
attention; with --dry-run, only the plan&apos;s three figures</translation>
    </message>
    <message>
        <source>只输出结果和需要处理的项目</source>
        <translation>print only the outcome and the entries that need attention</translation>
    </message>
    <message>
        <source>只列出计划，不移动任何项目</source>
        <translation>list the plan and move nothing</translation>
    </message>
    <message>
        <source>整理后发出桌面通知，可从通知撤销</source>
        <translation>tell the outcome in a desktop notification, with Undo</translation>
    </message>
    <message>
        <source>以 JSON 文档输出</source>
        <translation>write one JSON document</translation>
    </message>
    <message>
        <source>显示此帮助</source>
        <translation>show this help</translation>
    </message>
    <message>
        <source>另一个 Verandel（窗口或命令）正在写入整理记录，请稍后重试。</source>
        <translation>Another Verandel (a window or a command) is writing to the history. Try again in a moment.</translation>
    </message>
    <message>
        <source>文件夹：没有给出 --include-folders</source>
        <translation>A folder, and --include-folders was not given</translation>
    </message>
    <message>
        <source>项目将移到 %1 中的「%2」。可以在整理历史中撤销。</source>
        <translation>The entries will be moved into “%2” in %1. You can undo this from the history.</translation>
    </message>
    <message>
        <source>用法：</source>
        <translation>Usage:</translation>
    </message>
    <message>
        <source>  verandel                    打开窗口，整理桌面
  verandel 文件夹             打开窗口并立即扫描该文件夹
</source>
        <translation>  verandel                    open the window and tidy the Desktop
  verandel FOLDER             open the window and scan FOLDER at once
</translation>
    </message>
    <message>
        <source>命令：</source>
        <translation>Commands:</translation>
    </message>
    <message>
        <source>用法：</source>
        <comment>before the usage on a command&apos;s page</comment>
        <translation>Usage: </translation>
    </message>
    <message>
        <source>选项：</source>
        <translation>Options:</translation>
    </message>
    <message>
        <source>没有发出桌面通知：找不到会话总线。</source>
        <translation>No desktop notification was sent: there is no session bus.</translation>
    </message>
    <message>
        <source>没有发出桌面通知：会话总线上没有通知服务。</source>
        <translation>No desktop notification was sent: the session bus has no notification service.</translation>
    </message>
    <message>
        <source>没有发出桌面通知：通知服务没有接受它。</source>
        <translation>No desktop notification was sent: the notification service did not accept it.</translation>
    </message>
    <message>
        <source>categories 只接受 list、check、add 或 remove：%1</source>
        <translation>categories takes list, check, add or remove: %1</translation>
    </message>
    <message>
        <source>categories %1 需要一个分类名。</source>
        <translation>categories %1 needs a category name.</translation>
    </message>
    <message>
        <source>categories %1 需要分类名和至少一个模式。</source>
        <translation>categories %1 needs a category name and at least one pattern.</translation>
    </message>
    <message>
        <source>分类文件 %1 里没有分类。</source>
        <translation>The categories file %1 holds no categories.</translation>
    </message>
    <message>
        <source>分类文件 %1（按文件类型整理时使用）：</source>
        <translation>Categories file %1 (used when tidying by file type):</translation>
    </message>
    <message>
        <source>分类文件 %1 可以使用。</source>
        <translation>The categories file %1 can be used.</translation>
    </message>
    <message>
        <source>%1 不能加入分类：%2</source>
        <translation>%1 cannot go into a category: %2</translation>
    </message>
    <message>
        <source>已加入分类「%1」：%2</source>
        <translation>Added to the category “%1”: %2</translation>
    </message>
    <message>
        <source>分类「%1」里已有：%2</source>
        <translation>Already in the category “%1”: %2</translation>
    </message>
    <message>
        <source>已移除分类「%1」。</source>
        <translation>Removed the category “%1”.</translation>
    </message>
    <message>
        <source>没有分类「%1」。</source>
        <translation>There is no category “%1”.</translation>
    </message>
    <message>
        <source>已从分类「%1」移除：%2</source>
        <translation>Removed from the category “%1”: %2</translation>
    </message>
    <message>
        <source>分类「%1」里没有 %2。</source>
        <translation>The category “%1” has no %2.</translation>
    </message>
    <message>
        <source>[list | check | add 分类 模式… | remove 分类 [模式…]]</source>
        <translation>[list | check | add CATEGORY PATTERN… | remove CATEGORY [PATTERN…]]</translation>
    </message>
    <message>
        <source>查看或修改你的分类：匹配的项目放进你起名的分类文件夹</source>
        <translation>show or change your own categories: matching entries go into the category folders you name</translation>
    </message>
    <message>
        <source>你的分类在「按文件类型」整理时先于文件类型表：按文件中的顺序，第一个匹配的分类决定
项目放进哪个分类文件夹；都不匹配的项目照常按类型分类。「按修改月份」时不使用它们。
分类是文件 ~/.config/Verandel/categories（或 $XDG_CONFIG_HOME/Verandel/categories）：
“[分类名]”一行开始一个分类，下面每行一个 shell 通配模式，与项目的名称比较，不区分
大小写（*.pdf 也匹配 SCAN.PDF）；以“/”结尾的模式只匹配文件夹，其他模式只匹配文件。
以 # 开头的行和空行不计。check 检查文件，有问题时逐行列出。
</source>
        <translation>When tidying by file type, your categories come before the table of file types: in the
file&apos;s order, the first category that matches decides the category folder; entries no
category matches are sorted by type as usual. When tidying by month they are not used.
The categories are the file ~/.config/Verandel/categories (or
$XDG_CONFIG_HOME/Verandel/categories): a line &quot;[NAME]&quot; starts a category, and each line
under it is a shell glob pattern matched against names without regard to case (*.pdf
matches SCAN.PDF too); a pattern ending in &quot;/&quot; matches folders only, any other files only.
Lines starting with # and blank lines say nothing. check checks the file and lists each
problem with its line.
</translation>
    </message>
    <message>
        <source>修正分类文件后再运行。没有做任何改动。</source>
        <translation>Correct the categories file and run again. Nothing was changed.</translation>
    </message>
    <message>
        <source>只移动这个项目，或与这个通配模式相符的项目；可以重复</source>
        <translation>move only this entry, or the entries this glob pattern
matches; may be repeated</translation>
    </message>
    <message>
        <source>不移动这个项目，或与这个通配模式相符的项目；可以重复</source>
        <translation>leave this entry, or the entries this glob pattern
matches; may be repeated</translation>
    </message>
    <message>
        <source>选项 %1 的值 %2 不是时长：应为正整数加单位 m（分钟）、h（小时）、d（天）或 w（周），如 30m、12h、2d、1w。</source>
        <translation>the value %2 of the option %1 is no duration: write a positive whole number and a unit, m (minutes), h (hours), d (days) or w (weeks), as in 30m, 12h, 2d, 1w.</translation>
    </message>
    <message>
        <source>schedule 只接受 list、add 或 remove：%1</source>
        <translation>schedule takes only list, add or remove: %1</translation>
    </message>
    <message>
        <source>%1 只用于 schedule %2。</source>
        <translation>%1 is only for schedule %2.</translation>
    </message>
    <message>
        <source>history close 需要一个批次编号。</source>
        <translation>history close needs a batch ID.</translation>
    </message>
    <message>
        <source>这批整理已经全部撤销，没有剩下的项目。</source>
        <translation>This batch is undone in full; nothing is left of it.</translation>
    </message>
    <message>
        <source>这批整理已经关闭。</source>
        <translation>This batch is closed already.</translation>
    </message>
    <message>
        <source>这批整理还有项目可以移回：运行 verandel undo %1。只有剩下的项目都找不到时才能关闭。没有做任何改动。</source>
        <translation>This batch still has entries that can go back: run verandel undo %1. A batch can be closed only when every entry left is missing. Nothing was changed.</translation>
    </message>
    <message>
        <source>[show|close 批次编号]</source>
        <translation>[show|close BATCH]</translation>
    </message>
    <message>
        <source>列出整理记录中的每一批整理，最新的在前：编号、时间、原文件夹、状态。
show 列出一批整理中的每个项目：名称、移到的分类文件夹，以及它现在在哪里
（在分类文件夹中、已回到原位置或找不到）。批次编号可以只给开头部分。
close 关闭一批剩下的项目都找不到的整理：不再恢复剩下的项目，
撤销时也不再选中它。关闭不移动也不删除任何文件。
</source>
        <translation>Lists every batch in the history, newest first: ID, time, folder and status.
show lists each entry of one batch: its name, the category folder it went to,
and where it is now (in its category folder, back in its place, or missing).
BATCH may be the start of an ID.
close closes a batch whose remaining entries are all missing: they are no longer
to be restored, and undo no longer picks it. Closing moves and deletes no file.
</translation>
    </message>
    <message>
        <source>查看、打开或关闭一个文件夹的自动整理</source>
        <translation>list, turn on or turn off a folder&apos;s automatic tidying</translation>
    </message>
    <message>
        <source>时长</source>
        <translation>DURATION</translation>
    </message>
    <message>
        <source>只整理至少这么久没有改动的项目（如 30m、12h、2d、1w）；
文件夹按里面最新的改动算。其余的列为跳过</source>
        <translation>tidy only entries unchanged for at least this long (30m, 12h, 2d, 1w);
a folder counts by the newest change inside it. The rest are listed as skipped</translation>
    </message>
    <message>
        <source>每天整理一次</source>
        <translation>tidy once a day</translation>
    </message>
    <message>
        <source>每周一整理一次</source>
        <translation>tidy once a week, on Mondays</translation>
    </message>
    <message>
        <source>最新一批还有项目可以移回的整理</source>
        <translation>the newest batch with entries to move back</translation>
    </message>
    <message>
        <source>剩下的项目找不到了，可能已被删除或移到别处。运行 verandel history show %1 查看每个项目现在在哪里，自己找回；或者运行 verandel history close %1，不再恢复剩下的项目。</source>
        <translation>The remaining entries are missing: deleted or moved elsewhere. Run verandel history show %1 to see where each entry is now and get them back yourself, or run verandel history close %1 to stop restoring the rest.</translation>
    </message>
    <message numerus="yes">
        <source>有 %n 批整理剩下的项目找不到了，无法全部撤销。运行 verandel history show 编号 查看每个项目现在在哪里；或者运行 verandel history close 编号，不再恢复剩下的项目。</source>
        <translation>
            <numerusform>%n batch cannot be undone in full: its remaining entries are missing. Run verandel history show ID to see where each entry is now, or verandel history close ID to stop restoring the rest.</numerusform>
            <numerusform>%n batches cannot be undone in full: their remaining entries are missing. Run verandel history show ID to see where each entry is now, or verandel history close ID to stop restoring the rest.</numerusform>
        </translation>
    </message>
    <message>
        <source>还没有自动整理的文件夹。用 verandel schedule add 文件夹 --daily 打开。</source>
        <translation>No folder is tidied automatically yet. Turn it on with verandel schedule add FOLDER --daily.</translation>
    </message>
    <message>
        <source>自动整理的文件夹：</source>
        <translation>Folders tidied automatically:</translation>
    </message>
    <message>
        <source>下次运行：%1</source>
        <translation>next run: %1</translation>
    </message>
    <message>
        <source>上次运行：%1</source>
        <translation>last run: %1</translation>
    </message>
    <message>
        <source>（批次 %1）</source>
        <translation> (batch %1)</translation>
    </message>
    <message>
        <source>没有做任何改动。</source>
        <translation>Nothing was changed.</translation>
    </message>
    <message>
        <source>自动整理已写入，却读不回来。</source>
        <translation>The schedule was written but cannot be read back.</translation>
    </message>
    <message>
        <source>已更改 %1 的自动整理：%2。</source>
        <translation>Changed the automatic tidying of %1: %2.</translation>
    </message>
    <message>
        <source>已为 %1 打开自动整理：%2。</source>
        <translation>Turned on automatic tidying of %1: %2.</translation>
    </message>
    <message>
        <source>已关闭 %1 的自动整理。</source>
        <translation>Turned off automatic tidying of %1.</translation>
    </message>
    <message>
        <source>%1 没有自动整理。</source>
        <translation>%1 is not tidied automatically.</translation>
    </message>
    <message>
        <source>只整理至少 %1没有改动的项目</source>
        <extracomment>%1 is a span of time, as &quot;2 天&quot;.</extracomment>
        <translation>only entries unchanged for at least %1</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message numerus="yes">
        <source>还有 %n 项，点“查看”看全部。</source>
        <translation>
            <numerusform>%n more; choose “View” to see all.</numerusform>
            <numerusform>%n more; choose “View” to see all.</numerusform>
        </translation>
    </message>
    <message>
        <source>无法撤销整理</source>
        <translation>Could Not Undo the Tidy-Up</translation>
    </message>
    <message>
        <source>整理记录里没有这一批（%1）。</source>
        <translation>The history has no such batch (%1).</translation>
    </message>
    <message>
        <source>这次整理已经撤销过了，没有移动任何项目。</source>
        <translation>This tidy-up was undone already; nothing was moved.</translation>
    </message>
    <message>
        <source>选项 %1 的值 %2 不是时长：应为正整数加单位 s（秒）、m（分钟）、h（小时）、d（天）或 w（周），如 30s、5m。</source>
        <translation>the value %2 of the option %1 is no duration: write a positive whole number and a unit, s (seconds), m (minutes), h (hours), d (days) or w (weeks), as in 30s, 5m.</translation>
    </message>
    <message>
        <source>另一个 Verandel 正在写入整理记录时，最多等这么久（默认 10m；
如 30s、5m）再移动，而不是立即失败。自动整理就这样运行</source>
        <translation>if another Verandel is writing to the history, wait for it
at most this long (10m by default; 30s, 5m), then move,
instead of failing at once. Schedules run with it</translation>
    </message>
    <message>
        <source>等待另一个 Verandel 写完整理记录…</source>
        <translation>Waiting for another Verandel to finish writing to the history…</translation>
    </message>
    <message numerus="yes">
        <source>已等待 %n 秒。</source>
        <translation>
            <numerusform>Waited %n second.</numerusform>
            <numerusform>Waited %n seconds.</numerusform>
        </translation>
    </message>
    <message>
        <source>运行 verandel 命令 --help 查看该命令的选项。

退出状态：
  0  完成
  1  操作失败，或在询问时没有确认（已取消）
  2  用法错误，没有做任何改动
  3  完成，但有项目需要处理（history：有无法读取的整理记录文件）
  130  apply 或 undo 被 Ctrl+C 停止：已移动的可以撤销，其余的留在原处
</source>
        <translation>Run verandel COMMAND --help for the options of a command.

Exit status:
  0  done
  1  the operation failed, or the question was not confirmed (cancelled)
  2  usage error; nothing was changed
  3  done, but some entries need attention (history: some journal files
     cannot be read)
  130  apply or undo stopped by Ctrl+C: what moved can be undone, the rest
     stayed where it was
</translation>
    </message>
    <message numerus="yes">
        <source>已关闭这批整理：剩下的 %n 项不再恢复。没有移动或删除任何文件。</source>
        <extracomment>%n counts the entries that stay where they are.</extracomment>
        <translation>
            <numerusform>Batch closed: the %n entry left will not be put back. No file was moved or deleted.</numerusform>
            <numerusform>Batch closed: the %n entries left will not be put back. No file was moved or deleted.</numerusform>
        </translation>
    </message>
    <message>
        <source>find 需要至少一个名称或模式。</source>
        <translation>find needs at least one name or pattern.</translation>
    </message>
    <message>
        <source>把一批整理移回原位置。批次编号可以是完整编号，也可以是只对应一批的开头部分；
--last 选择最新一批还有项目可以移回的整理：已关闭的、剩下的项目都找不到的
批次不算。在终端上会先询问；没有终端时必须加 --yes。
--only 只移回这批中名称相符的项目，其余的留在分类文件夹中，以后还可以撤销。
</source>
        <translation>Moves one batch back to where its entries were. BATCH is a full ID, or the start
of one that matches a single batch; --last picks the newest batch that still has
entries to move back (closed batches, and batches whose remaining entries are all
missing, do not count). On a terminal it asks first; without a terminal --yes is required.
--only moves back only the batch&apos;s entries whose names match; the rest stay in their
category folders and can be undone later.
</translation>
    </message>
    <message>
        <source>名称或模式…</source>
        <translation>NAME-OR-PATTERN…</translation>
    </message>
    <message>
        <source>在所有整理记录中按名称查找移动过的项目，看它现在在哪里</source>
        <translation>Find entries any batch moved, by name, and where they are now</translation>
    </message>
    <message>
        <source>在整理记录的每一批整理中查找名称相符的项目，最新的在前：名称、批次（编号开头和时间）、
原文件夹、分类，以及它现在在哪里（在分类文件夹中、已回到原位置或找不到，按撤销时的
身份检查）。模式是 shell 通配模式（* ? [...]），与项目的名称比较，不区分大小写。
要只放回找到的项目，对它的批次运行 undo，只给出它的名称。
</source>
        <translation>Looks through every batch of the journal for entries whose names match, newest first:
the name, the batch (the start of its ID and its time), the folder, the category, and where
the entry is now (in its category folder, back in place or missing, checked by identity as
an undo does). Patterns are shell glob patterns (* ? [...]), matched against the entry&apos;s
name without regard to case. To put back just what was found, undo its batch naming only it.
</translation>
    </message>
    <message>
        <source>只移回这个项目，或与这个通配模式相符的项目（不区分大小写）；
可以重复</source>
        <translation>move back only this entry, or the entries this glob pattern
matches without regard to case; may be repeated</translation>
    </message>
    <message>
        <source>只列出会移回的项目，不移动任何项目</source>
        <translation>list the entries that would move back and move nothing</translation>
    </message>
    <message>
        <source>批次 %1  %2  %3</source>
        <extracomment>%1 is the start of the batch&apos;s id, %2 its time, %3 the folder it tidied.</extracomment>
        <translation>Batch %1  %2  %3</translation>
    </message>
    <message>
        <source>只放回其中一项：verandel undo %1 --only %2</source>
        <extracomment>%1 is the start of a batch&apos;s id, %2 the name of one of its entries.</extracomment>
        <translation>To put back just one: verandel undo %1 --only %2</translation>
    </message>
    <message>
        <source>整理记录中没有名称相符的项目。</source>
        <translation>No entry in the journal has a matching name.</translation>
    </message>
    <message>
        <source>这批整理中没有名为 %1 的项目。没有做任何改动。</source>
        <translation>This batch has no entry named %1. Nothing was changed.</translation>
    </message>
    <message>
        <source>选项 %1 的值 %2 太长：最多 7d。</source>
        <translation>the value %2 of the option %1 is too long: at most 7d.</translation>
    </message>
    <message>
        <source>--daily、--weekly 和 --watch 只能给一个。</source>
        <translation>give only one of --daily, --weekly and --watch.</translation>
    </message>
    <message>
        <source>schedule add 需要 --daily、--weekly 或 --watch。</source>
        <translation>schedule add needs --daily, --weekly or --watch.</translation>
    </message>
    <message>
        <source>%1 只和 --watch 一起用。</source>
        <translation>%1 goes only with --watch.</translation>
    </message>
    <message>
        <source>--watch 不用 --older-than：它只整理静置了 --settle 那么久的项目。</source>
        <translation>--watch takes no --older-than: it tidies only what has settled for --settle.</translation>
    </message>
    <message>
        <source>[list | add [文件夹] --daily|--weekly|--watch | remove]</source>
        <translation>[list | add [FOLDER] --daily|--weekly|--watch | remove]</translation>
    </message>
    <message>
        <source>自动整理由 systemd 用户管理器按时运行 verandel apply：每天或每周 9 点后半小时内的某个
时刻，电脑关着时错过的一次在下次开机后补上。每次运行都写入整理记录，可以撤销，并发出
桌面通知。只移动在给定时长内没有改动过的项目（默认 1 天）。
list 列出每个有自动整理的文件夹、它的设置、下次运行的时间和上次运行做了什么。
add 为文件夹（默认：桌面）打开自动整理，已有的设置被替换；remove 关闭它。
单元文件写在 ~/.config/systemd/user（或 $XDG_CONFIG_HOME/systemd/user）。
没有 systemd 用户管理器时不做任何改动。
--watch 不按时运行，而是写入并启动一个一直运行 verandel watch 的用户服务：文件夹里
的新项目静置下来后就整理（见 verandel help watch）。
</source>
        <translation>Automatic tidying is verandel apply run on time by the systemd user manager: every day,
or every Monday, within half an hour after 9:00; a run missed while the computer was off
happens at its next start. Every run is written to the history, can be undone and sends
a desktop notification. Only entries unchanged for the given time move (1 day by default).
list shows each folder tidied automatically, its settings, its next run and what its last
run did. add turns it on for FOLDER (the Desktop by default), replacing what it had;
remove turns it off. The unit files are written to ~/.config/systemd/user (or
$XDG_CONFIG_HOME/systemd/user). Without a systemd user manager nothing is changed.
With --watch it runs on no timer: it writes and starts a user service that keeps
verandel watch running, which tidies new entries once they settle (see verandel help watch).
</translation>
    </message>
    <message>
        <source>一直监视文件夹，新项目静置下来后就整理</source>
        <translation>watch a folder and tidy new entries once they settle</translation>
    </message>
    <message>
        <source>用 inotify 监视文件夹（默认：桌面）的顶层，直到按 Ctrl+C 或收到 SIGTERM。文件夹里有
改动后，等到静置时长（--settle，默认 10m）内再没有改动，就像一次无人值守的 apply 一样
整理：只移动这么久没有改动的项目，不询问，整理后发出可以撤销的桌面通知。一批改动只整理
一次、只发一个通知。留在原处的项目（保留的、正在使用的、未下载完的、有冲突的）
在它们改动之前不会让它再运行。只看顶层，不看文件夹里面；网络文件系统上别的电脑做的
改动 inotify 看不到，所以不监视那里的文件夹。另一个 Verandel 正在写入整理记录时等它写完。
</source>
        <translation>Watches the top level of a folder (default: the Desktop) with inotify until Ctrl+C or
SIGTERM. After a change, once nothing has changed for the settle time (--settle, 10m by
default), it tidies as an unattended apply does: it moves only entries unchanged for that
long, asks nothing, and sends a desktop notification with Undo. A burst of changes is one
run and one notification. Entries it leaves (kept, in use, partly downloaded, in conflict)
do not make it run again until they change. It sees the top level only, not inside
folders; it does not watch a folder on a network file system, where inotify sees no
change another computer makes. While another Verandel writes the history, it waits.
</translation>
    </message>
    <message>
        <source>有新项目时整理：一直运行 verandel watch</source>
        <translation>tidy when new entries arrive: keep verandel watch running</translation>
    </message>
    <message>
        <source>最后一次改动后等这么久再整理（默认 10m；如 30s、5m、2h，最多 7d）；
也只整理这么久没有改动的项目</source>
        <translation>wait this long after the last change before tidying (10m by
default; 30s, 5m, 2h, at most 7d); only entries unchanged that long move</translation>
    </message>
    <message>
        <source>只提醒我，不自动移动：通知里点“整理”才移动</source>
        <translation>only tell me, move nothing: entries move when the notification&apos;s &quot;Tidy&quot; is chosen</translation>
    </message>
    <message>
        <source>无法监视 %1：%2</source>
        <translation>Cannot watch %1: %2</translation>
    </message>
    <message>
        <source>无法监视 %1：它和它所在的文件夹都不存在。</source>
        <translation>Cannot watch %1: neither it nor the folder it would be in exists.</translation>
    </message>
    <message>
        <source>无法监视 %1：它和它所在的文件夹都不存在了。</source>
        <translation>Cannot watch %1 any more: neither it nor the folder it was in exists now.</translation>
    </message>
    <message>
        <source>状态：%1</source>
        <translation>state: %1</translation>
    </message>
    <message>
        <source>它的输出在 journalctl --user-unit %1 中。</source>
        <translation>What it says is in journalctl --user-unit %1.</translation>
    </message>
    <message>
        <source>无法开始监视：%1</source>
        <translation>Cannot start watching: %1</translation>
    </message>
    <message>
        <source>正在监视 %1：新项目静置 %2后提醒整理。按 Ctrl+C 停止。</source>
        <translation>Watching %1: new entries settled for %2 are proposed for tidying. Press Ctrl+C to stop.</translation>
    </message>
    <message>
        <source>正在监视 %1：新项目静置 %2后整理。按 Ctrl+C 停止。</source>
        <translation>Watching %1: new entries are tidied once settled for %2. Press Ctrl+C to stop.</translation>
    </message>
    <message numerus="yes">
        <source>%1 有 %n 项可以整理</source>
        <translation>
            <numerusform>%1 has %n entry to tidy</numerusform>
            <numerusform>%1 has %n entries to tidy</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>还有 %n 项。</source>
        <translation>
            <numerusform>%n more.</numerusform>
            <numerusform>%n more.</numerusform>
        </translation>
    </message>
    <message>
        <source>整理：verandel apply %1</source>
        <translation>To tidy: verandel apply %1</translation>
    </message>
    <message>
        <source>整理</source>
        <translation>Tidy</translation>
    </message>
    <message>
        <source>分类文件夹中已有同名项目时也移动：以下一个空闲的名称保留两者，
如“报告 (2).pdf”。撤销时恢复原来的名称</source>
        <translation>move entries whose name is taken in their category folder too: keep both,
this one under the next free name, as &quot;report (2).pdf&quot;; undo restores the name</translation>
    </message>
    <message>
        <source>与分类文件夹中的同名项目内容相同（逐字节比较）的项目放进「桌面分类/重复」；
与 --keep-both 一起时，其余同名项目以新名称保留。从不删除任何文件</source>
        <translation>put entries with the same content (compared byte for byte) as the entry of their
name in the category folder into &quot;桌面分类/重复&quot;; with --keep-both, keep the other
conflicts under new names. Nothing is ever deleted</translation>
    </message>
    <message>
        <source>试运行（--dry-run）：没有移回任何项目。</source>
        <translation>Dry run (--dry-run): nothing was moved back.</translation>
    </message>
</context>
<context>
    <name>ConfirmationDialog</name>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ExtensionCategorySheet</name>
    <message>
        <source>以后把 .%1 文件放进…</source>
        <translation>From Now On Put .%1 Files Into…</translation>
    </message>
    <message>
        <source>模式 *.%1 会加入所选的分类。按修改月份时不使用你的分类。</source>
        <translation>The pattern *.%1 goes into the category you choose. Your categories are not used when tidying by month.</translation>
    </message>
    <message>
        <source>放进分类 %1</source>
        <translation>Put them into the category %1</translation>
    </message>
    <message>
        <source>新分类的名称</source>
        <translation>Name of a new category</translation>
    </message>
    <message>
        <source>放进新分类</source>
        <translation>Put Into a New Category</translation>
    </message>
    <message>
        <source>放进新分类 %1</source>
        <translation>Put them into a new category %1</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>FindMovedFiles</name>
    <message>
        <source>查找移动过的文件</source>
        <translation>Find Moved Files</translation>
    </message>
    <message>
        <source>输入文件名的一部分，或 *.pdf 这样的模式，在每次整理中查找</source>
        <translation>Type part of a file name, or a pattern such as *.pdf, to search every tidy</translation>
    </message>
    <message>
        <source>找到的项目</source>
        <translation>Found entries</translation>
    </message>
    <message>
        <source>定位文件</source>
        <translation>Show File</translation>
    </message>
    <message>
        <source>在文件管理器中显示选中的项目现在所在的位置</source>
        <translation>Shows where the selected entries are now in the file manager</translation>
    </message>
    <message>
        <source>放回原处</source>
        <translation>Put Back</translation>
    </message>
    <message>
        <source>只把选中的项目移回整理前的位置</source>
        <translation>Moves only the selected entries back to where they were before the tidy</translation>
    </message>
</context>
<context>
    <name>FindState</name>
    <message>
        <source>%1 · %2</source>
        <extracomment>A found entry&apos;s second line: the run that moved it, then where it is now.</extracomment>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>%1，%2 整理，%3</source>
        <extracomment>What a screen reader says of a found entry after its name.</extracomment>
        <translation>%1, tidied %2, %3</translation>
    </message>
    <message>
        <source>没有找到与「%1」相符的项目。</source>
        <extracomment>%1 is what the person typed.</extracomment>
        <translation>No moved entry matches “%1”.</translation>
    </message>
    <message numerus="yes">
        <source>找到 %n 项，列出最新的 %1 项。</source>
        <extracomment>%n is every match, %1 how many are listed.</extracomment>
        <translation>
            <numerusform>Found %n entry; the newest %1 are listed.</numerusform>
            <numerusform>Found %n entries; the newest %1 are listed.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>找到 %n 项。</source>
        <translation>
            <numerusform>Found %n entry.</numerusform>
            <numerusform>Found %n entries.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FolderChooserSheet</name>
    <message>
        <source>位置</source>
        <translation>Places</translation>
    </message>
    <message>
        <source>上一级文件夹</source>
        <translation>Enclosing Folder</translation>
    </message>
    <message>
        <source>子文件夹</source>
        <translation>Subfolders</translation>
    </message>
    <message>
        <source>这个文件夹里没有子文件夹。</source>
        <translation>This folder has no subfolders.</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>选择文件夹 %1</source>
        <translation>Choose the folder %1</translation>
    </message>
</context>
<context>
    <name>FolderChooserState</name>
    <message>
        <source>文件夹选择器意外关闭，没有选定文件夹。</source>
        <translation>The folder chooser closed without choosing a folder.</translation>
    </message>
</context>
<context>
    <name>FolderPlaces</name>
    <message>
        <source>主文件夹</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>桌面</source>
        <translation>Desktop</translation>
    </message>
    <message>
        <source>文档</source>
        <translation>Documents</translation>
    </message>
    <message>
        <source>下载</source>
        <translation>Downloads</translation>
    </message>
</context>
<context>
    <name>Formatting</name>
    <message numerus="yes">
        <source>%Ln 周</source>
        <translation>
            <numerusform>%Ln week</numerusform>
            <numerusform>%Ln weeks</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln 天</source>
        <translation>
            <numerusform>%Ln day</numerusform>
            <numerusform>%Ln days</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln 小时</source>
        <translation>
            <numerusform>%Ln hour</numerusform>
            <numerusform>%Ln hours</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln 分钟</source>
        <translation>
            <numerusform>%Ln minute</numerusform>
            <numerusform>%Ln minutes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln 秒</source>
        <translation>
            <numerusform>%Ln second</numerusform>
            <numerusform>%Ln seconds</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>HistoryPage</name>
    <message>
        <source>还没有整理记录</source>
        <translation>No Tidy-Ups Yet</translation>
    </message>
    <message>
        <source>每次整理完成后，可在这里查看批次并撤销。</source>
        <translation>After each tidy-up, its batch shows here and can be undone.</translation>
    </message>
    <message>
        <source>刷新历史</source>
        <translation>Refresh History</translation>
    </message>
    <message>
        <source>撤销选中批次</source>
        <translation>Undo Selected Batch</translation>
    </message>
    <message>
        <source>查看项目</source>
        <translation>Show Entries</translation>
    </message>
    <message>
        <source>列出选中批次的每个项目，以及它现在在哪里</source>
        <translation>Lists every entry of the selected batch and where it is now</translation>
    </message>
    <message>
        <source>不再恢复剩下的项目</source>
        <translation>Stop Restoring the Rest</translation>
    </message>
    <message>
        <source>关闭选中的批次：找不到的项目不再恢复，不移动也不删除任何文件</source>
        <translation>Close the selected batch: its missing entries are no longer restored; no file is moved or deleted</translation>
    </message>
</context>
<context>
    <name>HistoryState</name>
    <message>
        <source>%1 · %2</source>
        <extracomment>The category folder an entry went to, then where it is now.</extracomment>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>这批整理已关闭：剩下的项目不再恢复，留在它们现在的地方。</source>
        <translation>This batch is closed: its remaining entries are no longer restored and stay where they are now.</translation>
    </message>
    <message numerus="yes">
        <source>这批整理有 %n 项找不到了，可能已被删除或移到别处，无法全部撤销。可以用「查看项目」看每个项目原来放在哪里、现在在哪里，自己找回；或者选「不再恢复剩下的项目」关闭这批整理。</source>
        <translation>
            <numerusform>%n entry of this batch cannot be found: it may have been deleted or moved elsewhere, so the batch cannot be undone in full. “Show Entries” tells where each entry was and where it is now, to find it yourself; or choose “Stop Restoring the Rest” to close the batch.</numerusform>
            <numerusform>%n entries of this batch cannot be found: they may have been deleted or moved elsewhere, so the batch cannot be undone in full. “Show Entries” tells where each entry was and where it is now, to find them yourself; or choose “Stop Restoring the Rest” to close the batch.</numerusform>
        </translation>
    </message>
    <message>
        <source>这个文件夹所在的磁盘没有接上。接上之后就可以撤销这批整理。</source>
        <translation>The disk this folder is on is not plugged in. Once it is, this batch can be undone.</translation>
    </message>
</context>
<context>
    <name>HistoryTable</name>
    <message>
        <source>整理历史表</source>
        <translation>History table</translation>
    </message>
</context>
<context>
    <name>IssuesSheet</name>
    <message>
        <source>未移动的项目</source>
        <translation>Entries Not Moved</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Done</translation>
    </message>
</context>
<context>
    <name>KeepList</name>
    <message>
        <source>不是有效的 UTF-8 文本</source>
        <translation>not valid UTF-8 text</translation>
    </message>
    <message>
        <source>模式只与项目的名称比较，不能含有“/”</source>
        <translation>a pattern is matched against names only and cannot hold “/”</translation>
    </message>
    <message>
        <source>“[”没有对应的“]”</source>
        <translation>“[” has no matching “]”</translation>
    </message>
    <message>
        <source>末尾的“\”后面没有字符</source>
        <translation>the “\” at the end has nothing after it</translation>
    </message>
    <message>
        <source>无法读取保留列表：%1</source>
        <translation>The keep list cannot be read: %1</translation>
    </message>
    <message>
        <source>保留列表 %1 第 %2 行：%3</source>
        <translation>Keep list %1, line %2: %3</translation>
    </message>
    <message>
        <source>保留列表的每一行是一个模式，不能为空、换行或以“#”开头</source>
        <translation>each line of the keep list is one pattern: it cannot be empty, hold a line break or start with “#”</translation>
    </message>
    <message>
        <source>开头或末尾的空格会在读文件时去掉；名称里那里的空格请写成“\ ”</source>
        <translation>a blank at the start or the end is taken off when the file is read; write a space the name has there as “\ ”</translation>
    </message>
    <message>
        <source>空格后面的“#”会被读成注释的开头；名称里的“#”请写成“\#”</source>
        <translation>a “#” after a blank is read as the start of a comment; write a “#” of the name as “\#”</translation>
    </message>
</context>
<context>
    <name>KeepListSheet</name>
    <message>
        <source>名称与这些模式相符的项目在每个文件夹里都留在原处，从不移动。列表保存在 %1，每行一个模式。</source>
        <translation>Entries whose names match these patterns stay where they are in every folder and are never moved. The list is kept in %1, one pattern a line.</translation>
    </message>
    <message>
        <source>移除</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>从保留列表移除 %1</source>
        <translation>Take %1 off the keep list</translation>
    </message>
    <message>
        <source>保留列表是空的。在整理预览中选中一个项目，再选「始终保留」即可加入。</source>
        <translation>The keep list is empty. To add an entry, select it in the preview and choose “Always Keep”.</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>删除此行</source>
        <translation>Delete Line</translation>
    </message>
    <message>
        <source>从保留列表删除第 %1 行</source>
        <translation>Delete line %1 from the keep list</translation>
    </message>
    <message>
        <source>名称或模式，例如 *.kdbx</source>
        <translation>A name or a pattern, such as *.kdbx</translation>
    </message>
    <message>
        <source>要保留的名称或模式</source>
        <translation>Name or pattern to keep</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>把 %1 加入保留列表</source>
        <translation>Add %1 to the keep list</translation>
    </message>
</context>
<context>
    <name>KeepListState</name>
    <message>
        <source>保留列表没有第 %1 行。</source>
        <translation>The keep list has no line %1.</translation>
    </message>
</context>
<context>
    <name>Launcher</name>
    <message>
        <source>桌面整理器</source>
        <translation>Folder Tidier</translation>
    </message>
    <message>
        <source>文件夹整理工具</source>
        <translation>Folder Organizer</translation>
    </message>
    <message>
        <source>把文件夹里的项目整理到分类文件夹中，每次整理都可撤销</source>
        <translation>Sort the entries of a folder into category folders, every move undoable</translation>
    </message>
    <message>
        <source>桌面;整理;分类;文件夹;文件;</source>
        <extracomment>Search words, each followed by &quot;;&quot;</extracomment>
        <translation>desktop;tidy;organize;sort;folder;files;</translation>
    </message>
    <message>
        <source>用桌面整理器整理</source>
        <translation>Tidy with Folder Tidier</translation>
    </message>
    <message>
        <source>把文件夹整理到分类文件夹中，每次整理都可撤销</source>
        <translation>Sort a folder into category folders, every move undoable</translation>
    </message>
    <message>
        <source>桌面整理器扫描一个文件夹（默认是桌面），按文件类型或最后修改的月份为每个项目分类，在移动任何东西之前先把计划列成表格。确认后，它把选中的项目移到同一文件夹里“桌面分类”中的分类文件夹。</source>
        <translation>Folder Tidier scans one folder, by default your Desktop, gives each entry a category (by kind of file or by the month it last changed) and shows the plan as a table before anything moves. When you confirm, it moves the ticked entries into category folders inside “桌面分类” in that same folder.</translation>
    </message>
    <message>
        <source>它从不覆盖任何东西：每次移动都不会替换已有的名称。</source>
        <translation>It never overwrites anything: no move replaces an existing name.</translation>
    </message>
    <message>
        <source>移动之前它会再检查每个项目，扫描后发生变化的项目会留在原处。</source>
        <translation>It checks every entry just before moving it and leaves alone what changed since the scan.</translation>
    </message>
    <message>
        <source>每次整理都在第一次移动之前写入整理记录，可以在整理历史中撤销。</source>
        <translation>Every run is recorded before the first move and can be undone from the history.</translation>
    </message>
    <message>
        <source>扫描后的桌面整理预览</source>
        <translation>The preview of a scanned Desktop</translation>
    </message>
    <message>
        <source>整理历史，每一批都可撤销</source>
        <translation>The history, where every batch can be undone</translation>
    </message>
    <message>
        <source>第一个版本：扫描，按文件类型或按月份整理，有记录、可撤销。</source>
        <translation>First release: scan, sort by file type or by month, undo from the history.</translation>
    </message>
</context>
<context>
    <name>MoveConfirmation</name>
    <message>
        <source>移动选中项</source>
        <translation>Move Selected</translation>
    </message>
</context>
<context>
    <name>OutcomeState</name>
    <message>
        <source>%1%2</source>
        <extracomment>the banner&apos;s message, then a sentence added to it</extracomment>
        <translation>%1 %2</translation>
    </message>
</context>
<context>
    <name>PlatformFolderDialog</name>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>PreviewPage</name>
    <message>
        <source>分类规则</source>
        <translation>Group by</translation>
    </message>
    <message>
        <source>包含普通子文件夹</source>
        <translation>Include ordinary sub-folders</translation>
    </message>
    <message>
        <source>包含文件夹</source>
        <translation>Include Folders</translation>
    </message>
    <message>
        <source>扫描</source>
        <translation>Scan</translation>
    </message>
    <message>
        <source>待整理</source>
        <translation>To Move</translation>
    </message>
    <message>
        <source>分类</source>
        <translation>Categories</translation>
    </message>
    <message>
        <source>跳过</source>
        <translation>Skipped</translation>
    </message>
    <message>
        <source>预览桌面分类</source>
        <translation>Preview the Tidy-Up</translation>
    </message>
    <message>
        <source>先扫描查看文件去向，再确认要移动的项目。</source>
        <translation>Scan first to see where each file goes, then confirm the entries to move.</translation>
    </message>
    <message>
        <source>扫描当前文件夹</source>
        <translation>Scan This Folder</translation>
    </message>
    <message>
        <source>当前没有可整理的项目</source>
        <translation>Nothing to Tidy</translation>
    </message>
    <message>
        <source>可切换文件夹，或勾选「包含文件夹」。</source>
        <translation>Choose another folder, or tick “Include Folders”.</translation>
    </message>
    <message>
        <source>取消全选</source>
        <translation>Deselect All</translation>
    </message>
    <message>
        <source>全选可移动项</source>
        <translation>Select All Movable</translation>
    </message>
    <message numerus="yes">
        <source>已选 %n 项</source>
        <translation>
            <numerusform>%n selected</numerusform>
            <numerusform>%n selected</numerusform>
        </translation>
    </message>
    <message>
        <source>开始整理</source>
        <translation>Start Tidying</translation>
    </message>
    <message>
        <source>列出跳过的项目及原因</source>
        <translation>Lists the skipped entries and why</translation>
    </message>
    <message>
        <source>扫描完成：待整理 %1 项，分类 %2 个，跳过 %3 项。</source>
        <translation>Scan finished: %1 to tidy, %2 categories, %3 skipped.</translation>
    </message>
    <message>
        <source>可切换文件夹。</source>
        <translation>Choose another folder.</translation>
    </message>
</context>
<context>
    <name>PreviewTableContent</name>
    <message>
        <source>整理预览表</source>
        <translation>Preview table</translation>
    </message>
    <message>
        <source>以后把 .%1 文件放进…</source>
        <translation>From Now On Put .%1 Files Into…</translation>
    </message>
    <message>
        <source>选择一个分类，以后按文件类型整理时扩展名为 .%1 的文件都放进去</source>
        <translation>Choose a category into which files ending in .%1 go from now on when tidying by file type</translation>
    </message>
    <message>
        <source>保留两者</source>
        <translation>Keep Both</translation>
    </message>
    <message>
        <source>以下一个空闲的名称移进分类文件夹，如“名称 (2).pdf”；撤销时恢复原来的名称</source>
        <translation>Move it into its category folder under the next free name, as &quot;name (2).pdf&quot;; undo gives it back its name</translation>
    </message>
    <message>
        <source>放进重复</source>
        <translation>Set Aside as Duplicate</translation>
    </message>
    <message>
        <source>与分类文件夹中的同名项目内容相同，移进「桌面分类/重复」；移动前再比较一次内容</source>
        <translation>Same content as the item of that name in its category folder: move it into &quot;桌面分类/重复&quot;; the content is compared again before the move</translation>
    </message>
    <message>
        <source>对所有同名项目…</source>
        <translation>For All Entries Whose Name Is Taken…</translation>
    </message>
    <message>
        <source>内容相同的放进重复</source>
        <translation>Set Aside Those with the Same Content</translation>
    </message>
    <message>
        <source>。</source>
        <comment>between the parts of a row as a screen reader reads them</comment>
        <translation>. </translation>
    </message>
    <message>
        <source>内容相同的放进重复，其余保留两者</source>
        <translation>Set Aside Those with the Same Content, Keep Both for the Rest</translation>
    </message>
</context>
<context>
    <name>PreviewTableModel</name>
    <message>
        <source>你的分类「%1」：%2</source>
        <translation>Your category “%1”: %2</translation>
    </message>
</context>
<context>
    <name>ProblemText</name>
    <message>
        <source>处理“%1”失败：%2</source>
        <translation>Could not handle “%1”: %2</translation>
    </message>
    <message>
        <source>打开文件夹“%1”失败：%2</source>
        <translation>Could not open the folder “%1”: %2</translation>
    </message>
    <message>
        <source>读取文件夹“%1”失败：%2</source>
        <translation>Could not read the folder “%1”: %2</translation>
    </message>
    <message>
        <source>读取文件“%1”失败：%2</source>
        <translation>Could not read the file “%1”: %2</translation>
    </message>
    <message>
        <source>创建分类文件夹“%1”失败：%2</source>
        <translation>Could not create the category folder “%1”: %2</translation>
    </message>
    <message>
        <source>移动“%1”失败：%2</source>
        <translation>Could not move “%1”: %2</translation>
    </message>
    <message>
        <source>打开整理记录“%1”失败：%2</source>
        <translation>Could not open the history in “%1”: %2</translation>
    </message>
    <message>
        <source>读取文件夹“%1”的内容失败：%2</source>
        <translation>Could not read the contents of the folder “%1”: %2</translation>
    </message>
    <message>
        <source>创建临时文件“%1”失败：%2</source>
        <translation>Could not create a temporary file in “%1”: %2</translation>
    </message>
    <message>
        <source>写入文件夹“%1”失败：%2</source>
        <translation>Could not write to the folder “%1”: %2</translation>
    </message>
    <message>
        <source>写入文件“%1”失败：%2</source>
        <translation>Could not write the file “%1”: %2</translation>
    </message>
    <message>
        <source>设置文件权限“%1”失败：%2</source>
        <translation>Could not set the permissions of “%1”: %2</translation>
    </message>
    <message>
        <source>保存文件“%1”失败：%2</source>
        <translation>Could not save the file “%1”: %2</translation>
    </message>
    <message>
        <source>创建文件夹“%1”失败：%2</source>
        <translation>Could not create the folder “%1”: %2</translation>
    </message>
    <message>
        <source>打开文件夹失败：%1</source>
        <translation>Could not open the folder: %1</translation>
    </message>
    <message>
        <source>读取文件夹失败：%1</source>
        <translation>Could not read the folder: %1</translation>
    </message>
    <message>
        <source>读取文件失败：%1</source>
        <translation>Could not read the file: %1</translation>
    </message>
    <message>
        <source>创建分类文件夹失败：%1</source>
        <translation>Could not create the category folder: %1</translation>
    </message>
    <message>
        <source>移动文件失败：%1</source>
        <translation>Could not move the file: %1</translation>
    </message>
    <message>
        <source>打开整理记录失败：%1</source>
        <translation>Could not open the history: %1</translation>
    </message>
    <message>
        <source>已打开的文件夹</source>
        <translation>the open folder</translation>
    </message>
    <message>
        <source>对象</source>
        <translation>an object</translation>
    </message>
    <message>
        <source>数组</source>
        <translation>an array</translation>
    </message>
    <message>
        <source>文本</source>
        <translation>text</translation>
    </message>
    <message>
        <source>布尔值（true 或 false）</source>
        <translation>a boolean (true or false)</translation>
    </message>
    <message>
        <source>数字</source>
        <translation>a number</translation>
    </message>
    <message>
        <source>32 位有符号整数</source>
        <translation>32-bit signed integer</translation>
    </message>
    <message>
        <source>64 位有符号整数</source>
        <translation>64-bit signed integer</translation>
    </message>
    <message>
        <source>64 位无符号整数</source>
        <translation>64-bit unsigned integer</translation>
    </message>
    <message>
        <source>整理记录“%1”无法读取：%2。</source>
        <translation>The history record “%1” cannot be read: %2.</translation>
    </message>
    <message>
        <source>不是普通文件</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>另一个窗口正在写入整理记录，请稍后重试。</source>
        <translation>Another window is writing to the history. Try again in a moment.</translation>
    </message>
    <message>
        <source>原文件夹已变化，操作已停止。</source>
        <translation>The original folder has changed; the operation was stopped.</translation>
    </message>
    <message>
        <source>源项目已移动或被替换，请重新扫描。</source>
        <translation>The entry was moved or replaced after the scan. Scan again.</translation>
    </message>
    <message>
        <source>分类文件夹里找不到原项目。</source>
        <translation>The entry is no longer in its category folder.</translation>
    </message>
    <message>
        <source>目标位置已有同名项目。</source>
        <translation>An entry of the same name is already there.</translation>
    </message>
    <message>
        <source>文件名不适用于此操作。</source>
        <translation>This name cannot be used for this operation.</translation>
    </message>
    <message>
        <source>此文件夹所在的文件系统无法保证移动时不覆盖同名项目，因此没有移动。</source>
        <translation>The file system of this folder cannot promise that a move never replaces an entry of the same name, so nothing was moved.</translation>
    </message>
    <message>
        <source>整理记录无法写成 JSON：其中的名称不是有效的 UTF-8 文本。</source>
        <translation>The history record cannot be written as JSON: a name in it is not valid UTF-8 text.</translation>
    </message>
    <message>
        <source>整理记录无法写成 JSON：其中有一个无效的时间。</source>
        <translation>The history record cannot be written as JSON: it holds an invalid time.</translation>
    </message>
    <message>
        <source>内容不是有效的 JSON（第 %1 个字节附近）</source>
        <translation>the content is not valid JSON (near byte %1)</translation>
    </message>
    <message>
        <source>内容里有一个超出范围的数字</source>
        <translation>it holds a number out of range</translation>
    </message>
    <message>
        <source>内容应为一个 JSON 对象</source>
        <translation>the content should be a JSON object</translation>
    </message>
    <message>
        <source>字段“%1”应为%2</source>
        <translation>the field “%1” should be %2</translation>
    </message>
    <message>
        <source>字段“%1”应为 %2范围内的整数</source>
        <translation>the field “%1” should be an integer in the %2 range</translation>
    </message>
    <message>
        <source>字段“%1”应为整数，不能带小数</source>
        <translation>the field “%1” should be a whole number, without a fraction</translation>
    </message>
    <message>
        <source>字段“%1”为空</source>
        <translation>the field “%1” is empty</translation>
    </message>
    <message>
        <source>缺少字段“%1”</source>
        <translation>the field “%1” is missing</translation>
    </message>
    <message>
        <source>字段“%1”不是有效的 UUID</source>
        <translation>the field “%1” is not a valid UUID</translation>
    </message>
    <message>
        <source>字段“%1”不是有效的文件网址</source>
        <translation>the field “%1” is not a valid file URL</translation>
    </message>
    <message>
        <source>正在被其他程序写入</source>
        <translation>Another program is writing to it</translation>
    </message>
    <message>
        <source>在保留列表中</source>
        <translation>On the keep list</translation>
    </message>
    <message>
        <source>正在编辑</source>
        <translation>Open in an editor</translation>
    </message>
    <message>
        <source>里面有正在使用的文件</source>
        <translation>Something inside is in use</translation>
    </message>
    <message>
        <source>里面的项目太多或无法读取，无法确认没有正在使用的文件</source>
        <translation>Too many entries inside, or some cannot be read: cannot tell that nothing inside is in use</translation>
    </message>
    <message>
        <source>删除文件“%1”失败：%2</source>
        <translation>Could not delete the file “%1”: %2</translation>
    </message>
    <message>
        <source>“%1”的名称不是有效的 UTF-8 文本，无法写进 systemd 单元文件。</source>
        <translation>The name of “%1” is not valid UTF-8 text and cannot be written into a systemd unit file.</translation>
    </message>
    <message>
        <source>程序路径“%1”含有控制字符、引号或反斜杠，systemd 无法运行它。</source>
        <translation>The program path “%1” holds a control character, a quote or a backslash; systemd cannot run it.</translation>
    </message>
    <message>
        <source>“%1”无法写进 systemd 单元文件。</source>
        <translation>“%1” cannot be written into a systemd unit file.</translation>
    </message>
    <message>
        <source>扫描之后又有改动，这次不整理</source>
        <translation>Changed since the scan; not tidied this time</translation>
    </message>
    <message>
        <source>systemd 用户管理器未能完成 %1：%2</source>
        <translation>The systemd user manager could not complete %1: %2</translation>
    </message>
    <message>
        <source>单元文件“%1”不是桌面整理器为这个文件夹写的，没有改动它。</source>
        <translation>The unit file “%1” was not written by Folder Tidier for this folder; it was left as it is.</translation>
    </message>
    <message>
        <source>在沙箱中运行，无法确认没有其他程序在使用</source>
        <translation>Running in a sandbox: cannot tell that no other program is using it</translation>
    </message>
    <message>
        <source>位于另一个磁盘上</source>
        <translation>On another disk</translation>
    </message>
    <message>
        <source>键 %1 出现了两次</source>
        <translation>the key %1 appears twice</translation>
    </message>
    <message>
        <source>字段“%1”应在 0 到 %2 之间，即不超过记录里的项目数</source>
        <translation>the field “%1” should be between 0 and %2, the number of entries recorded</translation>
    </message>
    <message>
        <source>字段“%1”大于 0，记录里却没有项目</source>
        <translation>the field “%1” is above 0, yet no entries are recorded</translation>
    </message>
    <message>
        <source>字段“%1”不能为负数</source>
        <translation>the field “%1” cannot be negative</translation>
    </message>
    <message>
        <source>字段“%1”应在 0 到 999999999 之间</source>
        <translation>the field “%1” should be between 0 and 999999999</translation>
    </message>
    <message>
        <source>字段“%1”不是有效的文件名</source>
        <translation>the field “%1” is not a valid file name</translation>
    </message>
    <message>
        <source>它是指向“%1”的符号链接，那里没有文件</source>
        <translation>it is a symbolic link to “%1”, where there is no file</translation>
    </message>
    <message>
        <source>它是符号链接，经由“%1”绕成了一圈，到不了文件</source>
        <translation>it is a symbolic link that leads round in a loop through “%1” and reaches no file</translation>
    </message>
    <message>
        <source>它是指向文件夹“%1”的符号链接，不是指向文件</source>
        <translation>it is a symbolic link to the folder “%1”, not to a file</translation>
    </message>
    <message>
        <source>它是指向“%1”的符号链接，那里不是普通文件</source>
        <translation>it is a symbolic link to “%1”, which is not a regular file</translation>
    </message>
    <message>
        <source>“%1”写进“%2”后读回来会变样，没有写入</source>
        <translation>“%1” would not read back from “%2” as written, so nothing was written</translation>
    </message>
    <message>
        <source>无法自动整理：这个桌面会话没有提供按时运行程序的 systemd 用户服务。</source>
        <translation>Nothing can be tidied automatically: this desktop session offers no systemd user services to run programs on time.</translation>
    </message>
    <message>
        <source>与分类文件夹中的同名项目内容不同，没有放进重复</source>
        <translation>Not the same as the item of that name in its category folder: not set aside as a duplicate</translation>
    </message>
    <message>
        <source>无法监视“%1”：它在网络文件系统（%2）上，inotify 看不到别的电脑在那里做的改动。请改用每天或每周的自动整理。</source>
        <translation>Cannot watch “%1”: it is on a network file system (%2), where inotify sees no change another computer makes. Tidy it daily or weekly instead.</translation>
    </message>
    <message>
        <source>这个文件夹所在的磁盘没有接上。</source>
        <translation>The disk this folder is on is not plugged in.</translation>
    </message>
</context>
<context>
    <name>ProgressState</name>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
</context>
<context>
    <name>SameNameRows</name>
    <message>
        <source>%1；%2</source>
        <extracomment>why the entry stays, then how it compared with the entry of its name</extracomment>
        <translation>%1; %2</translation>
    </message>
    <message>
        <source>保留两者：移到 %1</source>
        <translation>Keep both: moves to %1</translation>
    </message>
    <message>
        <source>放进重复：移到 %1，移动前再比较内容</source>
        <translation>Set aside as a duplicate: moves to %1, compared again before the move</translation>
    </message>
    <message>
        <source>内容相同时放进重复，否则保留两者：移到 %1</source>
        <translation>Set aside if the same, else keep both: moves to %1</translation>
    </message>
    <message>
        <source>%1。%2</source>
        <extracomment>how the row compared, then what its choice does</extracomment>
        <translation>%1. %2</translation>
    </message>
</context>
<context>
    <name>SameNameText</name>
    <message>
        <source>与分类文件夹中的同名文件内容相同</source>
        <translation>Same content as the item of that name in the category folder</translation>
    </message>
    <message>
        <source>同名但内容不同</source>
        <translation>Same name, different content</translation>
    </message>
    <message numerus="yes">
        <source>%n 项与分类文件夹中的项目同名，将以新名称保留，如“名称 (2).pdf”。</source>
        <translation>
            <numerusform>%n entry has the name of one in its category folder and will be kept under a new name, as &quot;name (2).pdf&quot;.</numerusform>
            <numerusform>%n entries have the names of ones in their category folders and will be kept under new names, as &quot;name (2).pdf&quot;.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 项与分类文件夹中的同名项目内容相同，将放进「%1」。</source>
        <translation>
            <numerusform>%n entry has the same content as the item of its name in its category folder and will go into &quot;%1&quot;.</numerusform>
            <numerusform>%n entries have the same content as the items of their names in their category folders and will go into &quot;%1&quot;.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 项与分类文件夹中的项目同名：移动前比较内容，相同的放进「%1」，其余以新名称保留。</source>
        <translation>
            <numerusform>%n entry has the name of one in its category folder: its content is compared before the move; if the same it goes into &quot;%1&quot;, else it is kept under a new name.</numerusform>
            <numerusform>%n entries have the names of ones in their category folders: their content is compared before the move; those that are the same go into &quot;%1&quot;, the others are kept under new names.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1，%n 项放进了「%2」。</source>
        <extracomment>%1 says how many were kept under a new name (&quot;2 项以新名称保留&quot;)</extracomment>
        <translation>
            <numerusform>%1, %n went into &quot;%2&quot;.</numerusform>
            <numerusform>%1, %n went into &quot;%2&quot;.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 项以新名称保留</source>
        <translation>
            <numerusform>%n kept under a new name</numerusform>
            <numerusform>%n kept under new names</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 项以新名称保留。</source>
        <translation>
            <numerusform>%n kept under a new name.</numerusform>
            <numerusform>%n kept under new names.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 项放进了「%1」。</source>
        <translation>
            <numerusform>%n went into &quot;%1&quot;.</numerusform>
            <numerusform>%n went into &quot;%1&quot;.</numerusform>
        </translation>
    </message>
    <message>
        <source>同名时内容相同的放进重复，其余保留两者</source>
        <translation>same names: duplicates set aside, others kept under new names</translation>
    </message>
    <message>
        <source>同名且内容相同的放进重复</source>
        <translation>same names with the same content set aside as duplicates</translation>
    </message>
    <message>
        <source>同名时保留两者</source>
        <translation>same names: keep both</translation>
    </message>
</context>
<context>
    <name>ScheduleSheet</name>
    <message>
        <source>按时整理文件夹：每次整理都记入整理历史，可以撤销，并发出桌面通知。电脑关着时错过的一次，会在下次开机后补上。</source>
        <translation>Tidy a folder on time: every run goes into the history, can be undone and sends a desktop notification. A run missed while the computer was off happens at its next start.</translation>
    </message>
    <message>
        <source>频率</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <source>自动整理 %1</source>
        <translation>Tidy %1 Automatically</translation>
    </message>
    <message>
        <source>天数</source>
        <translation>Days</translation>
    </message>
    <message>
        <source>按整理预览中的设置整理：%1。</source>
        <translation>Tidied by the settings on the preview: %1.</translation>
    </message>
    <message>
        <source>所有自动整理的文件夹</source>
        <translation>All Folders Tidied Automatically</translation>
    </message>
    <message>
        <source>下次运行：%1</source>
        <translation>Next run: %1</translation>
    </message>
    <message>
        <source>上次运行：%1</source>
        <translation>Last run: %1</translation>
    </message>
    <message>
        <source>在整理历史中查看</source>
        <translation>Show in History</translation>
    </message>
    <message>
        <source>在整理历史中查看 %1 上次自动整理的批次</source>
        <translation>Show the batch of the last automatic tidy-up of %1 in the history</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Turn Off</translation>
    </message>
    <message>
        <source>关闭 %1 的自动整理</source>
        <translation>Turn off automatic tidying of %1</translation>
    </message>
    <message>
        <source>还没有自动整理的文件夹。在上面为当前文件夹选择「每天」或「每周」即可打开。</source>
        <translation>No folder is tidied automatically yet. Choose “Every Day” or “Every Week” above to turn it on for this folder.</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>只整理</source>
        <translation>Only what has not changed for</translation>
    </message>
    <message numerus="yes">
        <source>天没有改动的项目</source>
        <translation>
            <numerusform>day</numerusform>
            <numerusform>days</numerusform>
        </translation>
    </message>
    <message>
        <source>静置分钟数</source>
        <translation>Minutes</translation>
    </message>
    <message>
        <source>只提醒我，不自动移动</source>
        <translation>Only Tell Me, Move Nothing</translation>
    </message>
</context>
<context>
    <name>ScheduleState</name>
    <message>
        <source>关闭</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>%1，%2</source>
        <extracomment>The rule and the folders toggle a schedule takes from the preview.</extracomment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>新项目静置 %1后整理</source>
        <translation>Tidy new entries once settled for %1</translation>
    </message>
</context>
<context>
    <name>ScheduleText</name>
    <message>
        <source>每周</source>
        <translation>Every Week</translation>
    </message>
    <message>
        <source>每天</source>
        <translation>Every Day</translation>
    </message>
    <message>
        <source>包含文件夹</source>
        <translation>folders included</translation>
    </message>
    <message>
        <source>不含文件夹</source>
        <translation>folders left out</translation>
    </message>
    <message numerus="yes">
        <source>只整理 %n 周没有改动的项目</source>
        <translation>
            <numerusform>only what has not changed for %n week</numerusform>
            <numerusform>only what has not changed for %n weeks</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>只整理 %n 天没有改动的项目</source>
        <translation>
            <numerusform>only what has not changed for %n day</numerusform>
            <numerusform>only what has not changed for %n days</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>只整理 %n 小时没有改动的项目</source>
        <translation>
            <numerusform>only what has not changed for %n hour</numerusform>
            <numerusform>only what has not changed for %n hours</numerusform>
        </translation>
    </message>
    <message>
        <source>%1，%2，%3，%4</source>
        <extracomment>How often, the rule, the folders and the age limit of a schedule.</extracomment>
        <translation>%1, %2, %3, %4</translation>
    </message>
    <message>
        <source>未知</source>
        <translation>unknown</translation>
    </message>
    <message>
        <source>未排定</source>
        <translation>not scheduled</translation>
    </message>
    <message>
        <source>尚未运行</source>
        <translation>not run yet</translation>
    </message>
    <message>
        <source>%1 开始，正在运行</source>
        <translation>started %1, running</translation>
    </message>
    <message>
        <source>%1，%2</source>
        <extracomment>%1 is the settings above; then what becomes of entries whose name is taken
----------
When the last run started, and what its batch in the history says of it.</extracomment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1，没有需要整理的项目</source>
        <translation>%1, nothing to tidy</translation>
    </message>
    <message>
        <source>%1，运行失败（退出状态 %2）</source>
        <translation>%1, failed (exit status %2)</translation>
    </message>
    <message>
        <source>%1，没有留下整理记录</source>
        <translation>%1, left no record in the history</translation>
    </message>
    <message>
        <source>单元文件被手动改过：这里列出的是它实际运行的内容</source>
        <translation>The unit files were changed by hand: this is what they actually run</translation>
    </message>
    <message numerus="yes">
        <source>只整理 %n 分钟没有改动的项目</source>
        <translation>
            <numerusform>only what has not changed for %n minute</numerusform>
            <numerusform>only what has not changed for %n minutes</numerusform>
        </translation>
    </message>
    <message>
        <source>有新项目时</source>
        <translation>When New Entries Arrive</translation>
    </message>
    <message numerus="yes">
        <source>%n 天</source>
        <translation>
            <numerusform>%n day</numerusform>
            <numerusform>%n days</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 小时</source>
        <translation>
            <numerusform>%n hour</numerusform>
            <numerusform>%n hours</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 分钟</source>
        <translation>
            <numerusform>%n minute</numerusform>
            <numerusform>%n minutes</numerusform>
        </translation>
    </message>
    <message>
        <source>有新项目时（静置 %1后），%2，%3</source>
        <extracomment>A watch: how long nothing must change before it runs, the rule and the folders.</extracomment>
        <translation>when new entries arrive (settled for %1), %2, %3</translation>
    </message>
    <message>
        <source>，只提醒我，不自动移动</source>
        <translation>, only telling me, moving nothing itself</translation>
    </message>
    <message>
        <source>正在监视：新项目静置 %1后提醒整理</source>
        <translation>watching: new entries settled for %1 are proposed</translation>
    </message>
    <message>
        <source>正在监视：新项目静置 %1后整理</source>
        <translation>watching: new entries are tidied once settled for %1</translation>
    </message>
    <message>
        <source>监视已停止：它失败了，见 journalctl --user-unit %1</source>
        <translation>not watching: it failed, see journalctl --user-unit %1</translation>
    </message>
    <message>
        <source>未在监视</source>
        <translation>not watching</translation>
    </message>
</context>
<context>
    <name>SmallSpinner</name>
    <message>
        <source>正在进行</source>
        <translation>In progress</translation>
    </message>
</context>
<context>
    <name>UndoConfirmation</name>
    <message>
        <source>移回原位置</source>
        <translation>Move Back</translation>
    </message>
</context>
<context>
    <name>UtilityNotice</name>
    <message>
        <source>警告：%1</source>
        <translation>Warning: %1</translation>
    </message>
    <message>
        <source>完成：%1</source>
        <translation>Done: %1</translation>
    </message>
</context>
<context>
    <name>VerandelFrame</name>
    <message>
        <source>查看详情</source>
        <translation>Show Details</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>撤销刚才的整理</source>
        <translation>Undoes the tidy-up just made</translation>
    </message>
    <message>
        <source>打开它，删去出错的行，再扫描</source>
        <translation>Open it, take off the wrong lines, then scan again</translation>
    </message>
</context>
<context>
    <name>VerandelPage</name>
    <message>
        <source>整理历史</source>
        <translation>History</translation>
    </message>
    <message>
        <source>整理预览</source>
        <translation>Preview</translation>
    </message>
</context>
<context>
    <name>VerandelView</name>
    <message>
        <source>已加入保留列表：%1。它会留在原处，不再列入整理计划。</source>
        <translation>Added to the keep list: %1. It stays where it is and leaves the plan.</translation>
    </message>
    <message>
        <source>已从保留列表移除：%1。</source>
        <translation>Taken off the keep list: %1.</translation>
    </message>
    <message>
        <source>已加入分类「%1」：%2。</source>
        <translation>Added to the category “%1”: %2.</translation>
    </message>
    <message>
        <source>已更改分类「%1」的模式。</source>
        <translation>Changed the patterns of the category “%1”.</translation>
    </message>
    <message>
        <source>已移除分类「%1」。</source>
        <translation>Removed the category “%1”.</translation>
    </message>
    <message>
        <source>已从分类文件移除第 %1 行。</source>
        <translation>Removed line %1 from the categories file.</translation>
    </message>
    <message>
        <source>以后 .%1 文件会放进「%2」。</source>
        <translation>.%1 files will go into “%2” from now on.</translation>
    </message>
    <message>
        <source>已从保留列表移除第 %1 行。</source>
        <translation>Took line %1 off the keep list.</translation>
    </message>
    <message>
        <source>已关闭这批整理：剩下的项目不再恢复。没有移动或删除任何文件。</source>
        <translation>Closed the batch: its remaining entries are no longer restored. No file was moved or deleted.</translation>
    </message>
    <message>
        <source>已加入保留列表：%1。</source>
        <translation>Added to the keep list: %1.</translation>
    </message>
</context>
<context>
    <name>WindowSheets</name>
    <message>
        <source>跳过的项目</source>
        <translation>Skipped Entries</translation>
    </message>
    <message>
        <source>这批整理的项目</source>
        <translation>Entries of This Tidy-Up</translation>
    </message>
</context>
<context>
    <name>WindowTexts</name>
    <message>
        <source>选择文件夹</source>
        <translation>Choose Folder</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>Choose</translation>
    </message>
    <message>
        <source>定位文件</source>
        <translation>Show File</translation>
    </message>
    <message>
        <source>始终保留</source>
        <translation>Always Keep</translation>
    </message>
    <message>
        <source>把这个项目加入保留列表，以后不再移动（Ctrl+K）</source>
        <translation>Puts this entry on the keep list so that it is never moved (Ctrl+K)</translation>
    </message>
    <message>
        <source>保留列表</source>
        <translation>Keep List</translation>
    </message>
    <message>
        <source>我的分类</source>
        <translation>My Categories</translation>
    </message>
    <message>
        <source>自动整理</source>
        <translation>Automatic Tidying</translation>
    </message>
</context>
<context>
    <name>WindowToolbar</name>
    <message>
        <source>视图</source>
        <translation>View</translation>
    </message>
    <message>
        <source>在文件管理器中查看目录</source>
        <translation>Open in File Manager</translation>
    </message>
    <message>
        <source>在文件管理器中查看当前文件夹</source>
        <translation>Show the current folder in the file manager</translation>
    </message>
    <message>
        <source>查看保留列表：这些项目从不移动</source>
        <translation>Show the keep list: entries that are never moved</translation>
    </message>
    <message>
        <source>我的分类：按名称把文件放进你自己的分类文件夹</source>
        <translation>My categories: put files into category folders of your own, by their names</translation>
    </message>
    <message>
        <source>自动整理：每天或每周按时整理文件夹</source>
        <translation>Automatic tidying: tidy a folder every day or every week</translation>
    </message>
</context>
<context>
    <name>Wording</name>
    <message>
        <source>按文件类型</source>
        <translation>By File Type</translation>
    </message>
    <message>
        <source>按修改月份</source>
        <translation>By Month Modified</translation>
    </message>
    <message>
        <source>目标已有同名项目，将保留当前文件</source>
        <translation>Its category folder already holds this name; it stays here</translation>
    </message>
    <message numerus="yes">
        <source>已移动 %n 项</source>
        <translation>
            <numerusform>Moved %n entry</numerusform>
            <numerusform>Moved %n entries</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>已恢复 %n 项</source>
        <translation>
            <numerusform>Restored %n entry</numerusform>
            <numerusform>Restored %n entries</numerusform>
        </translation>
    </message>
    <message>
        <source>%1。</source>
        <translation>%1.</translation>
    </message>
    <message>
        <source>已撤销</source>
        <translation>Undone</translation>
    </message>
    <message>
        <source>可恢复批次</source>
        <translation>Can be undone</translation>
    </message>
    <message>
        <source>所选位置不是本地文件夹：%1</source>
        <translation>The chosen place is not a local folder: %1</translation>
    </message>
    <message numerus="yes">
        <source>%1，有 %n 项需要处理。</source>
        <extracomment>%1 is &quot;已移动 3 项&quot; or &quot;已恢复 3 项&quot;; %n counts the entries that did not move.</extracomment>
        <translation>
            <numerusform>%1, %n needs attention.</numerusform>
            <numerusform>%1, %n need attention.</numerusform>
        </translation>
    </message>
    <message>
        <source>桌面整理器</source>
        <translation>Folder Tidier</translation>
    </message>
    <message>
        <source>选中</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>目标分类</source>
        <translation>Category</translation>
    </message>
    <message>
        <source>大小</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>修改时间</source>
        <translation>Modified</translation>
    </message>
    <message>
        <source>编号</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>原文件夹</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>Status</translation>
    </message>
    <message numerus="yes">
        <source>移动选中的 %n 项？</source>
        <translation>
            <numerusform>Move %n selected entry?</numerusform>
            <numerusform>Move %n selected entries?</numerusform>
        </translation>
    </message>
    <message>
        <source>项目将移到当前目录中的「%1」。可以在整理历史中撤销。</source>
        <translation>The entries will be moved into “%1” in this folder. You can undo this from the history.</translation>
    </message>
    <message>
        <source>撤销这次整理？</source>
        <translation>Undo this tidy-up?</translation>
    </message>
    <message numerus="yes">
        <source>将检查 %n 个项目。若原位置已有同名文件，该项目会留在分类文件夹。</source>
        <translation>
            <numerusform>%n entry will be checked. If its original place already holds an entry of the same name, it stays in its category folder.</numerusform>
            <numerusform>%n entries will be checked. If an original place already holds an entry of the same name, that entry stays in its category folder.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>有 %n 个整理记录文件无法读取，其中记录的整理没有列出。把无法读取的文件移出 %1 即可；你的文件都没有丢失。</source>
        <translation>
            <numerusform>%n history record cannot be read, so the tidy it records is not listed. Move the unreadable file out of %1 to clear this; nothing of yours is lost.</numerusform>
            <numerusform>%n history records cannot be read, so the tidies they record are not listed. Move the unreadable files out of %1 to clear this; nothing of yours is lost.</numerusform>
        </translation>
    </message>
    <message>
        <source>名称不是有效的 UTF-8 文本，无法写入整理记录</source>
        <translation>The name is not valid UTF-8 text, so the history cannot record it</translation>
    </message>
    <message>
        <source>扫描时已不存在</source>
        <translation>Gone while the folder was scanned</translation>
    </message>
    <message>
        <source>位于另一个磁盘上</source>
        <translation>On another disk</translation>
    </message>
    <message>
        <source>符号链接不会被整理</source>
        <translation>Symbolic links are never tidied</translation>
    </message>
    <message>
        <source>不是普通文件或文件夹</source>
        <translation>Not a regular file or folder</translation>
    </message>
    <message>
        <source>文件夹：未勾选「包含文件夹」</source>
        <translation>A folder, and “Include Folders” is off</translation>
    </message>
    <message>
        <source>正在下载</source>
        <translation>Download in progress</translation>
    </message>
    <message>
        <source>桌面启动器不会被整理</source>
        <translation>Desktop launchers are never tidied</translation>
    </message>
    <message>
        <source>这次整理已经撤销。</source>
        <translation>This tidy-up is already undone.</translation>
    </message>
    <message>
        <source>在分类文件夹中</source>
        <translation>In its category folder</translation>
    </message>
    <message>
        <source>已回到原位置</source>
        <translation>Back in its place</translation>
    </message>
    <message>
        <source>找不到</source>
        <translation>Missing</translation>
    </message>
    <message>
        <source>此文件夹所在的文件系统无法保证移动时不覆盖同名项目，因此这里的项目都不能整理。</source>
        <translation>The file system of this folder cannot move an entry without the risk of replacing one of the same name, so nothing here can be tidied.</translation>
    </message>
    <message>
        <source>编辑器的锁文件</source>
        <translation>An editor’s lock file</translation>
    </message>
    <message>
        <source>保留列表中没有 %1。</source>
        <translation>%1 is not on the keep list.</translation>
    </message>
    <message>
        <source>最近有改动</source>
        <translation>Changed recently</translation>
    </message>
    <message>
        <source>最近 %1内有改动</source>
        <extracomment>%1 is a span of time, as &quot;2 天&quot;.</extracomment>
        <translation>Changed within the last %1</translation>
    </message>
    <message numerus="yes">
        <source>已关闭，%n 项不再恢复</source>
        <translation>
            <numerusform>Closed, %n entry not restored</numerusform>
            <numerusform>Closed, %n entries not restored</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>已撤销 %1 项，%n 项不再恢复</source>
        <extracomment>%1 counts the entries put back, %n those the person gave up.</extracomment>
        <translation>
            <numerusform>Restored %1, %n entry given up</numerusform>
            <numerusform>Restored %1, %n entries given up</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 项找不到</source>
        <translation>
            <numerusform>%n entry missing</numerusform>
            <numerusform>%n entries missing</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>已撤销 %1 项，%n 项找不到</source>
        <extracomment>%1 counts the entries put back, %n those that cannot be found.</extracomment>
        <translation>
            <numerusform>Restored %1, %n entry missing</numerusform>
            <numerusform>Restored %1, %n entries missing</numerusform>
        </translation>
    </message>
    <message>
        <source>文件夹：%1</source>
        <extracomment>%1 is the folder whose entries move, as &quot;~/Desktop&quot;.</extracomment>
        <translation>Folder: %1</translation>
    </message>
    <message numerus="yes">
        <source>已停止：已移动 %n 项，其余的留在原处。</source>
        <translation>
            <numerusform>Stopped: moved %n entry; the rest stayed where they were.</numerusform>
            <numerusform>Stopped: moved %n entries; the rest stayed where they were.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>已停止：已恢复 %n 项，其余的还在分类文件夹里，可以再次撤销。</source>
        <translation>
            <numerusform>Stopped: restored %n entry; the rest are still in their category folders and can be undone again.</numerusform>
            <numerusform>Stopped: restored %n entries; the rest are still in their category folders and can be undone again.</numerusform>
        </translation>
    </message>
    <message>
        <source>已移动 %1 / %2 项</source>
        <extracomment>%1 entries done of %2</extracomment>
        <translation>Moved %1 of %2 entries</translation>
    </message>
    <message>
        <source>已恢复 %1 / %2 项</source>
        <translation>Restored %1 of %2 entries</translation>
    </message>
    <message numerus="yes">
        <source>已撤销 %1 项，还有 %n 项在分类文件夹中</source>
        <extracomment>%1 counts the entries put back, %n those still in their category folders.</extracomment>
        <translation>
            <numerusform>Restored %1, %n entry still in its category folder</numerusform>
            <numerusform>Restored %1, %n entries still in their category folders</numerusform>
        </translation>
    </message>
    <message>
        <source>这个文件夹所在的磁盘没有接上</source>
        <translation>The disk this folder is on is not plugged in</translation>
    </message>
    <message>
        <source>%1，文件夹 %2</source>
        <translation>%1, folder %2</translation>
    </message>
    <message>
        <source>文件夹 %1</source>
        <translation>folder %1</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>桌面整理器需要图形桌面才能打开窗口，但没有找到显示器（DISPLAY 和 WAYLAND_DISPLAY 都未设置）。
要在没有屏幕的地方运行，请在虚拟显示器上启动它：
    xvfb-run -a verandel
命令（verandel --help）不需要显示器。</source>
        <translation>Folder Tidier needs a graphical display for its window and found none (neither DISPLAY nor WAYLAND_DISPLAY is set).
To run it without a screen, start it on a virtual one:
    xvfb-run -a verandel
The commands (verandel --help) need no display.</translation>
    </message>
</context>
</TS>
