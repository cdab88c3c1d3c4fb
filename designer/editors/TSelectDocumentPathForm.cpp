/*
 * Turns a document's text into a tree from which the user picks a node, leaving the parsing, the
 * extra columns, the messages and the final check to virtual methods. ShowDocument parses the text
 * into DocumentPathNode records, and AddNodes copies them into tree items level by level. OkClick
 * puts the current item to CheckFocused before accepting. The tree is kept after the dialog
 * closes, so a caller can then read the choice through SelectedNodes and Path.
 */
#include "designer/editors/TSelectDocumentPathForm.h"

#include "core/support/Notifier.h"
#include "designer/editors/EditorTexts.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TSelectDocumentPathForm::TSelectDocumentPathForm(const QString &Caption, const QStringList &Columns,
                                                 const QList<int> &Widths, QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint)
    , vst(new QTreeWidget(this))
{
    setWindowTitle(Caption);
    vst->setObjectName(QStringLiteral("vst"));
    vst->setHeaderLabels(Columns);
    for (int i = 0; i < Widths.size(); ++i)
        vst->header()->resizeSection(i, Widths.at(i));
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(EditorTexts::CaptionOK, QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    buttons->addButton(EditorTexts::CaptionCancel, QDialogButtonBox::RejectRole);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(vst);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &TSelectDocumentPathForm::OkClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A double click passes through the same checks as the button. OkClick takes no item from the
    // signal and reads the tree's current one.
    connect(vst, &QTreeWidget::itemDoubleClicked, this, &TSelectDocumentPathForm::OkClick);
    resize(500, 400);
}

QString TSelectDocumentPathForm::Path(const QTreeWidgetItem *node) const
{
    QStringList names;
    // Climbs from the node to its root and puts each name in front, so the list ends up top-down:
    // c inside b inside a gives a, b, c. An unnamed node goes in as an empty string.
    for (const QTreeWidgetItem *at = node; at; at = at->parent())
        names.prepend(at->text(0));
    return DocumentPath(names);
}

void TSelectDocumentPathForm::SetMultiSelect(bool on)
{
    vst->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

QList<QTreeWidgetItem *> TSelectDocumentPathForm::SelectedNodes() const
{
    QList<QTreeWidgetItem *> nodes;
    for (QTreeWidgetItemIterator it(vst); *it; ++it)
        if ((*it)->isSelected())
            nodes.append(*it);
    return nodes;
}

bool TSelectDocumentPathForm::ShowDocument(const QString &Text)
{
    vst->clear();
    if (Text.isEmpty()) {
        InfoMsg(NoDocumentText());
        return false;
    }
    QList<DocumentPathNode> nodes;
    // Parsing fills a local list while the tree is already cleared, so a text that fails halfway
    // cannot leave part of a document on show.
    try {
        nodes = ParseDocument(Text);
    } catch (const std::exception &) {
        InfoMsg(InvalidDocumentText());
        return false;
    }
    AddNodes(nullptr, nodes);
    vst->expandAll();
    // Gives OK a current item from the start. A document that parses to no nodes has none, and
    // OkClick then does nothing.
    if (QTreeWidgetItem *first = vst->topLevelItem(0))
        vst->setCurrentItem(first);
    return true;
}

void TSelectDocumentPathForm::AddNodes(QTreeWidgetItem *parent, const QList<DocumentPathNode> &nodes)
{
    for (const DocumentPathNode &node : nodes) {
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(vst);
        item->setText(0, node.Name);
        // The kind is stored on the item because CheckFocused later receives the item alone,
        // without its DocumentPathNode.
        item->setData(0, PathNodeKindRole, int(node.NodeKind));
        FillItem(item, node);
        AddNodes(item, node.Children);
    }
}

void TSelectDocumentPathForm::OkClick()
{
    const QTreeWidgetItem *focused = vst->currentItem();
    if (!focused || !CheckFocused(focused))
        return;
    accept();
}
