// "verandel history close BATCH": the person gives up what is left of a batch
// whose remaining entries cannot be found, so that undo stops choosing it.

#include "Commands.hpp"

#include "CommandLine.hpp"
#include "Folders.hpp"
#include "JsonReport.hpp"
#include "TerminalReport.hpp"
#include "Wording.hpp"

#include <verandel/BatchProgress.hpp>

#include <QCoreApplication>

namespace verandel::CommandLine {

int closeBatch(const Options& options, const Output& out)
{
    const Organizer engine(Folders::journal());
    const TrackedHistory tracked = trackedHistory(engine);
    const MoveBatch& batch = batchStartingWith(*options.batch, tracked.history.batches);
    BatchProgress progress = tracked.progress[std::size_t(&batch - tracked.history.batches.data())];
    const QString id = QString::fromStdString(batch.id.text());

    QString message;
    if (batch.isRestored) {
        message = QCoreApplication::translate("CommandLine", "这批整理已经全部撤销，没有剩下的项目。");
    } else if (progress.closed) {
        message = QCoreApplication::translate("CommandLine", "这批整理已经关闭。");
    } else if (!progress.cannotFinish()) {
        // Only what cannot be found is given up: what can still be put back is undone instead.
        throw Failure{QCoreApplication::translate("CommandLine",
                                                  "这批整理还有项目可以移回：运行 verandel undo %1。"
                                                  "只有剩下的项目都找不到时才能关闭。没有做任何改动。")
                          .arg(id)};
    } else {
        progress.closed = verandel::closeBatch(engine, batch.id) || progress.closed;
        // Worked out first: lupdate reads no cast among translate()'s arguments.
        const int left = static_cast<int>(batch.count() - progress.back);
        //: %n counts the entries that stay where they are.
        message = QCoreApplication::translate("CommandLine", "已关闭这批整理：剩下的 %n 项不再恢复。没有移动或删除任何文件。",
                                              nullptr, left);
    }

    if (options.json) {
        QJsonObject json = JsonReport::document(Command::history);
        json.insert(QStringLiteral("batch"), JsonReport::batch(batch, progress));
        json.insert(QStringLiteral("message"), message);
        Output::json(json);
    } else {
        TerminalReport::batch(out, batch, &progress);
        out.line(message);
    }
    return done;
}

} // namespace verandel::CommandLine
