/*
 * Builds the HTTP action's three pages and moves its settings between the controls and the action.
 * Most rows name the property they edit and are left to the base class, while the header grid has
 * no such binding and is converted by SetHeaderLines on load and HeaderLines on save. Cell editors
 * of that grid pass through HeaderCellDelegate, which reports each one to eHeadersGetEditText.
 * Changes of the mock-up text lead to eMockupResponseChange, which picks the highlighting.
 */
#include "designer/editors/TEditorFormHttp.h"

#include "core/script/TJuxScriptAction.h"
#include "designer/AppendingStringGrid.h"
#include "designer/TDataModuleDesigner.h"
#include "designer/editors/EditorTexts.h"

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableWidget>

using namespace EditorTexts::Transfer;

namespace {

const char *const HeadersProperty = "Headers";
const int NameColumn = 0;
const int ValueColumn = 1;

// Announces every in-place editor of the header grid with its column.
class HeaderCellDelegate : public QStyledItemDelegate
{
public:
    explicit HeaderCellDelegate(TEditorFormHttp *frame)
        : QStyledItemDelegate(frame)
        , m_frame(frame)
    {
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        // The base delegate returns null for an invalid index, so there may be no editor to
        // announce.
        if (editor)
            m_frame->eHeadersGetEditText(editor, index.column());
        return editor;
    }

private:
    TEditorFormHttp *m_frame;
};

QString cellText(const QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *cell = grid->item(row, column);
    return cell ? cell->text() : QString();
}

} // namespace

TEditorFormHttp::TEditorFormHttp(QWidget *parent)
    : TDetailsEditFrame(parent)
{
    AddSection(SectionHttp);
    AddTextBox(QStringLiteral("eAddress"), LabelUrl, QStringLiteral("Address"));
    AddList(QStringLiteral("eMethod"), LabelMethod, QStringLiteral("Method"), HttpMethods);
    AddTextBox(QStringLiteral("eBody"), LabelBody, QStringLiteral("Body"));
    // Rows are added by moving down past the last one.
    eHeaders = new AppendingStringGrid({QString(), QString()}, Page());
    // Rows are appended only from an existing last row, so an empty grid would leave nowhere to
    // start typing.
    eHeaders->setRowCount(1);
    eHeaders->setObjectName(QStringLiteral("eHeaders"));
    eHeaders->horizontalHeader()->hide();
    eHeaders->horizontalHeader()->setStretchLastSection(true);
    eHeaders->verticalHeader()->hide();
    // The view does not take ownership of a delegate; this one is deleted with the frame, its
    // parent.
    eHeaders->setItemDelegate(new HeaderCellDelegate(this));
    // No property is given for this row, so LoadFromAction and SaveToAction have to carry the
    // headers themselves.
    AddRow(LabelHeaders, eHeaders);
    AddCheck(QStringLiteral("eCookies"), CaptionUseCookies, QStringLiteral("UseCookies"));
    AddCheck(QStringLiteral("eSystemClient"), CaptionUseSystemClient, QStringLiteral("UseSystemClient"));
    EndPage();

    AddSection(SectionHttp, QStringLiteral("tbAdvanced"), TabAdvanced);
    AddTextBox(QStringLiteral("eContentType"), LabelContentType, QStringLiteral("ContentType"), false);
    AddTextBox(QStringLiteral("eAccept"), LabelAccept, QStringLiteral("Accept"), false);
    AddTextBox(QStringLiteral("eCharset"), LabelCharset, QStringLiteral("Charset"), false);
    EndPage();

    AddSection(SectionMockup, QStringLiteral("tbMockup"), TabMockup);
    eMockupResponse = new CodeEditor(Page());
    eMockupResponse->setObjectName(QStringLiteral("eMockupResponse"));
    AddRow(LabelMockupResponse, eMockupResponse,
           {eMockupResponse->objectName(), QStringLiteral("MockupResponse"), EditorBinding::Lines, false});
    connect(eMockupResponse, &CodeEditor::textChanged, this, &TEditorFormHttp::eMockupResponseChange);
}

QStringList TEditorFormHttp::HeaderLines() const
{
    QStringList lines;
    for (int row = 0; row < eHeaders->rowCount(); ++row) {
        const QString name = cellText(eHeaders, row, NameColumn);
        // Only the name decides: a row with a name and no value is kept as "name=", while a value
        // without a name is lost.
        if (!name.isEmpty())
            lines.append(name + u'=' + cellText(eHeaders, row, ValueColumn));
    }
    return lines;
}

void TEditorFormHttp::SetHeaderLines(const QStringList &lines)
{
    eHeaders->clearContents();
    eHeaders->setRowCount(lines.isEmpty() ? 1 : int(lines.size()));
    for (int row = 0; row < lines.size(); ++row) {
        const QString &line = lines.at(row);
        // Splits at the first "=" so that a value may contain more of them: "Cookie=a=b" becomes
        // "Cookie" and "a=b". A line without "=" becomes a name with an empty value and is saved
        // back with the "=" added.
        const int equals = line.indexOf(u'=');
        eHeaders->setItem(row, NameColumn, new QTableWidgetItem(equals < 0 ? line : line.left(equals)));
        eHeaders->setItem(row, ValueColumn, new QTableWidgetItem(equals < 0 ? QString() : line.mid(equals + 1)));
    }
}

CodeEditor::Language TEditorFormHttp::MockupHighlighting(const QString &text, CodeEditor::Language current)
{
    // Looks at the very first character, so text that starts with a space or a line break, like
    // empty text, keeps the current language.
    if (text.startsWith(u'<'))
        return CodeEditor::Xml;
    if (text.startsWith(u'{') || text.startsWith(u'['))
        return CodeEditor::Json;
    return current;
}

void TEditorFormHttp::eHeadersGetEditText(QWidget *editor, int column)
{
    GetEditorsPopup().Attach(editor);
    // Set after Attach, so that in the name column this policy is the last one applied to the
    // editor.
    if (column != ValueColumn)
        editor->setContextMenuPolicy(Qt::NoContextMenu);
}

void TEditorFormHttp::eMockupResponseChange()
{
    const CodeEditor::Language wanted =
        MockupHighlighting(eMockupResponse->Text(), eMockupResponse->Highlighting());
    // Typing that leaves the language as it is does not set the highlighting again.
    if (wanted != eMockupResponse->Highlighting())
        eMockupResponse->SetHighlighting(wanted);
}

void TEditorFormHttp::LoadFromAction()
{
    TDetailsEditFrame::LoadFromAction();
    // A missing or empty property yields an empty list, which gives the grid its single blank row.
    SetHeaderLines(Action->property(HeadersProperty).toStringList());
    // Chooses the highlighting for the loaded text even if loading it sent no change signal.
    eMockupResponseChange();
}

void TEditorFormHttp::SaveToAction()
{
    TDetailsEditFrame::SaveToAction();
    Action->setProperty(HeadersProperty, HeaderLines());
}
