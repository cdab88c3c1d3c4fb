// Opening a script of 5,000 actions in the designer's action tree: the
// script read from its file, the tree model built over it, the view laid out
// with the saved expanded nodes open, and the visible part painted into an
// image, as the window shows it after Open.

#include "core/script/ActionRegistry.h"
#include "core/script/TJuxScriptActionContainer.h"
#include "core/script/TJuxtornScript.h"
#include "designer/ActionTreeController.h"
#include "designer/ActionTreeView.h"
#include "designer/JumpHistory.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

namespace {

class TBenchLog : public TJuxScriptAction
{
    Q_OBJECT
    Q_PROPERTY(QString Text MEMBER Text)
public:
    using TJuxScriptAction::TJuxScriptAction;
    static QString GetActionDescription() { return QStringLiteral("Bench log"); }
    void Execute() override {}
    QString Text;
};

class TBenchGroup : public TJuxScriptActionContainer
{
    Q_OBJECT
public:
    using TJuxScriptActionContainer::TJuxScriptActionContainer;
    static QString GetActionDescription() { return QStringLiteral("Bench group"); }
};

// 500 open groups of 9 actions each, 5,000 actions in all.
QString WriteScript(const QTemporaryDir &folder)
{
    TJuxtornScript script;
    for (int g = 0; g < 500; ++g) {
        auto *group = new TBenchGroup(&script);
        group->setObjectName(QStringLiteral("Group%1").arg(g + 1));
        group->SetDescription(QStringLiteral("Step %1 of the import").arg(g + 1));
        group->SetExpanded(true);
        script.Add(group);
        for (int a = 0; a < 9; ++a) {
            auto *log = new TBenchLog(&script);
            log->setObjectName(QStringLiteral("Log%1").arg(g * 9 + a + 1));
            log->Text = QStringLiteral("Row %1 done").arg(a);
            group->Add(log);
        }
    }
    script.FileName = folder.path() + QStringLiteral("/large.juxscript");
    script.SaveToFile();
    return script.FileName;
}

// The tree of a read script: model, view with the saved open nodes, layout
// and painting of the visible part.
void RenderTree(TJuxtornScript &script, QImage &image)
{
    JumpHistory jumps;
    ActionTreeController tree(jumps);
    ActionTreeView view;
    view.setModel(tree.Model());
    tree.SetScript(&script);
    for (TJuxScriptAction *action : tree.ActionsInTreeOrder()) {
        if (action->Expanded() && action->ActionsCount() > 0)
            view.setExpanded(tree.Model()->IndexOf(action), true);
    }
    view.resize(image.size());
    view.show();
    image.fill(Qt::white);
    QPainter painter(&image);
    view.render(&painter);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
}

void BM_OpenAndRenderTree(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString fileName = WriteScript(folder);
    QImage image(1000, 700, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        TJuxtornScript script;
        script.FileName = fileName;
        script.LoadFromFile();
        RenderTree(script, image);
    }
}

void BM_RenderTreeOfReadScript(benchmark::State &state)
{
    QTemporaryDir folder;
    TJuxtornScript script;
    script.FileName = WriteScript(folder);
    script.LoadFromFile();
    QImage image(1000, 700, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        RenderTree(script, image);
}
BENCHMARK(BM_RenderTreeOfReadScript)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAndRenderTree)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegisterJuxScriptAction<TBenchLog>();
    RegisterJuxScriptAction<TBenchGroup>();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#include "ActionTreeBenchmark.moc"
