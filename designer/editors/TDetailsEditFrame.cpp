/*
 * Builds an editor page from labelled rows and records which control belongs to which action
 * property. A derived constructor calls AddSection first, because it creates the page and grid
 * that the other Add functions write into, then adds the controls and finishes with EndPage. Each
 * bound control leaves an entry in m_rows, which Bindings appends to those of the base class. The
 * result target list is the exception: its entries depend on the script, so LoadFromAction and
 * SaveToAction handle it directly.
 */
#include "designer/editors/TDetailsEditFrame.h"

#include "core/gui/FileDialogs.h"
#include "core/script/TJuxScriptAction.h"
#include "core/script/TJuxScriptExprEnvironment.h"
#include "core/script/TJuxtornScript.h"
#include "designer/TDataModuleDesigner.h"
#include "designer/TSelectForm.h"
#include "designer/editors/EditorTexts.h"
#include "designer/editors/ResultTargets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Used by hand in loading and saving, since the target list has no entry in m_rows.
const char *const AssignResultToProperty = "AssignResultTo";

// "eFrom" has the label "lblFrom".
QString labelName(const QString &controlName)
{
    QString core = controlName;
    // Drops everything before the first character that is not a lower-case letter: "btnBrowse"
    // becomes "Browse". A name of lower-case letters only is used up completely and gives just
    // "lbl", so control names need a capital after the prefix to get a label name of their own.
    while (!core.isEmpty() && core.at(0).isLower())
        core.remove(0, 1);
    return QStringLiteral("lbl") + core;
}

} // namespace

TDetailsEditFrame::TDetailsEditFrame(QWidget *parent)
    : TActionEditFrame(parent)
{
}

QLabel *TDetailsEditFrame::LabelOf(const QWidget *control) const
{
    // The search goes by name alone. Controls that differ only in their prefix, such as "eFrom"
    // and "cbFrom", map to the same "lblFrom" and could get each other's label.
    return findChild<QLabel *>(labelName(control->objectName()));
}

EditorBindings TDetailsEditFrame::Bindings() const
{
    return TActionEditFrame::Bindings() + m_rows;
}

void TDetailsEditFrame::LoadFromAction()
{
    TActionEditFrame::LoadFromAction();
    // Editors that never called AddResultTargetList have nothing more to load.
    if (!m_resultTargets)
        return;
    // Refilled on every load, because the names depend on the current script and action.
    m_resultTargets->clear();
    m_resultTargets->addItems(ResultTargets::Names(Script(), Action));
    const int stored = m_resultTargets->findText(Action->property(AssignResultToProperty).toString());
    // findText gives -1 for a name that is not in the list, and the first entry is taken instead.
    // Saving afterwards stores that entry in place of the old name.
    m_resultTargets->setCurrentIndex(stored >= 0 ? stored : 0);
}

void TDetailsEditFrame::SaveToAction()
{
    TActionEditFrame::SaveToAction();
    if (m_resultTargets)
        Action->setProperty(AssignResultToProperty, m_resultTargets->currentText());
}

TJuxtornScript *TDetailsEditFrame::Script() const
{
    // Null while no action is set or the action has no script; callers have to allow for both.
    return Action ? Action->GetProject() : nullptr;
}

// --- Building the page -------------------------------------------------------------

void TDetailsEditFrame::AddSection(const QString &heading, const QString &pageName, const QString &pageCaption)
{
    // The same page name adds another section to the current page, a different one starts a new
    // page. Only the latest page is remembered, so sections of one page must follow each other.
    if (!m_page || m_page->objectName() != pageName) {
        m_page = AddPage(pageName, pageCaption.isEmpty() ? EditorTexts::TabDetails : pageCaption);
        auto *layout = new QVBoxLayout(m_page);
        m_grid = new QGridLayout;
        // Column 0 holds labels, column 1 the controls and column 2 the buttons; the spare width
        // goes to the controls.
        m_grid->setColumnStretch(1, 1);
        layout->addLayout(m_grid);
    }
    auto *title = new QLabel(QStringLiteral("<b>%1</b>").arg(heading), m_page);
    // rowCount() is the first row below everything added so far, so rows appear in call order.
    m_grid->addWidget(title, m_grid->rowCount(), 0, 1, 3);
}

QLabel *TDetailsEditFrame::addLabel(const QString &name, const QString &label)
{
    auto *caption = new QLabel(label, m_page);
    caption->setObjectName(labelName(name));
    m_grid->addWidget(caption, m_grid->rowCount(), 0);
    return caption;
}

void TDetailsEditFrame::bind(const QString &control, const QString &property, EditorBinding::Kind kind,
                             bool popup)
{
    m_rows.append({control, property, kind, popup});
}

void TDetailsEditFrame::AddRow(const QString &label, QWidget *control, const EditorBinding &binding)
{
    // Read before addLabel, which puts the label into this row and so raises the count. With a
    // count of 4 the label lands in row 4 and the count becomes 5; asking only then would place
    // the control one row too low.
    const int row = m_grid->rowCount();
    if (label.isEmpty()) {
        // Without a label the control still starts in column 1, in line with the others.
        m_grid->addWidget(control, row, 1, 1, 2);
    } else {
        addLabel(control->objectName(), label);
        m_grid->addWidget(control, row, 1, 1, 2);
    }
    // An empty binding places the control without tying it to a property, as AddResultTargetList
    // needs.
    if (!binding.Control.isEmpty())
        m_rows.append(binding);
}

QLineEdit *TDetailsEditFrame::AddTextBox(const QString &name, const QString &label, const QString &property,
                                         bool popup)
{
    auto *box = new QLineEdit(m_page);
    box->setObjectName(name);
    AddRow(label, box, {name, property, EditorBinding::Text, popup});
    return box;
}

QLineEdit *TDetailsEditFrame::AddIntegerBox(const QString &name, const QString &label, const QString &property)
{
    auto *box = new QLineEdit(m_page);
    box->setObjectName(name);
    AddRow(label, box, {name, property, EditorBinding::Integer, false});
    return box;
}

QComboBox *TDetailsEditFrame::AddList(const QString &name, const QString &label, const QString &property,
                                      const QStringList &items)
{
    auto *list = new QComboBox(m_page);
    list->setObjectName(name);
    list->addItems(items);
    // The stored value is the position, so the third item is saved as 2. Reordering the items
    // would change the meaning of actions already saved.
    AddRow(label, list, {name, property, EditorBinding::Ordinal, false});
    return list;
}

QCheckBox *TDetailsEditFrame::AddCheck(const QString &name, const QString &caption, const QString &property)
{
    auto *check = new QCheckBox(caption, m_page);
    check->setObjectName(name);
    // The check box shows its own caption, so the row gets no label and LabelOf finds none by that
    // route.
    AddRow(QString(), check, {name, property, EditorBinding::Check, false});
    return check;
}

QLineEdit *TDetailsEditFrame::AddFileBox(const QString &name, const QString &label, const QString &property,
                                         const QString &filter, bool saveDialog)
{
    auto *box = new QLineEdit(m_page);
    box->setObjectName(name);
    auto *button = new QPushButton(EditorTexts::Browse, m_page);
    button->setObjectName(saveDialog ? QStringLiteral("btnBrowseDest") : QStringLiteral("btnBrowseFile"));
    // Laid out by hand instead of through AddRow, which would let the box cover the button's
    // column. The row is taken before addLabel raises the count.
    const int row = m_grid->rowCount();
    addLabel(name, label);
    m_grid->addWidget(box, row, 1);
    m_grid->addWidget(button, row, 2);
    bind(name, property, EditorBinding::Text, true);
    // The lambda keeps the box pointer, so each button serves its own box even when several
    // buttons share an object name.
    connect(button, &QPushButton::clicked, this,
            [this, box, filter, saveDialog] { BrowseFile(box, filter, saveDialog); });
    return box;
}

CodeEditor *TDetailsEditFrame::AddExpressionBox(const QString &name, const QString &label,
                                                const QString &property, bool popup)
{
    auto *box = new CodeEditor(m_page);
    box->setObjectName(name);
    box->SetHighlighting(CodeEditor::Expression);
    box->SetOneLine(true);
    box->setProperty("Tag", 100);
    // Room for three lines of text plus 8 pixels: a font height of 16 gives at most 56.
    box->setMaximumHeight(box->fontMetrics().height() * 3 + 8);
    auto *button = new QPushButton(EditorTexts::Browse, m_page);
    button->setObjectName(QStringLiteral("btnDefine"));
    const int row = m_grid->rowCount();
    addLabel(name, label);
    m_grid->addWidget(box, row, 1);
    // Keeps the button at the upper edge, since the box can be taller than it.
    m_grid->addWidget(button, row, 2, Qt::AlignTop);
    bind(name, property, EditorBinding::Text, popup);
    connect(button, &QPushButton::clicked, this, [this, box] { DefineExpression(box); });
    return box;
}

QComboBox *TDetailsEditFrame::AddResultTargetList(const QString &name, const QString &label)
{
    // A non-null pointer is what switches on the extra load and save steps. There is one such
    // pointer, so a second call would leave the first list unfilled and unsaved.
    m_resultTargets = new QComboBox(m_page);
    m_resultTargets->setObjectName(name);
    AddRow(label, m_resultTargets);
    return m_resultTargets;
}

void TDetailsEditFrame::EndPage()
{
    // Puts the stretch into a new empty row below the last one. That row then counts as used, so
    // anything added later would land beneath the gap; call this last.
    m_grid->setRowStretch(m_grid->rowCount(), 1);
}

// --- Buttons ----------------------------------------------------------------------

void TDetailsEditFrame::DefineExpression(CodeEditor *box)
{
    TJuxtornScript *script = Script();
    // The selector works on a copy, so the box keeps its text until the result is confirmed.
    QString text = box->Text();
    int selectType = 0;
    // Without a script the selector gets null for both the environment and the script. The value
    // left in selectType is not used afterwards.
    if (SelectExpression(2, text, selectType, script ? script->GetExprEnvironment() : nullptr, script))
        box->SetText(text);
}

void TDetailsEditFrame::BrowseFile(QLineEdit *box, const QString &filter, bool saveDialog)
{
    // Starts the dialog in the folder of the present file: "C:/in/a.txt" gives "C:/in", and a bare
    // "a.txt" gives ".". An empty box passes an empty folder.
    const QString folder = box->text().isEmpty() ? QString() : QFileInfo(box->text()).path();
    // "Caption (*.x)|*.x": the dialogs read the patterns from the caption.
    const QString patterns = filter.section(u'|', 0, 0);
    FileDialogs &dialogs = CurrentFileDialogs();
    const QString file = saveDialog ? dialogs.SaveFileName(this, QString(), folder, patterns)
                                    : dialogs.OpenFileName(this, QString(), folder, patterns);
    // An empty name means that no file was chosen, and the box keeps its text.
    if (!file.isEmpty())
        box->setText(file);
}
