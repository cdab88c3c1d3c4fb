/*
 * Adds a second field grid, for the new values, to the key grid that the base class builds, and
 * keeps the two in step. Adding a key puts it in both grids, and a refresh saves the new values
 * before the base class rebuilds the rows and puts them back afterwards.
 */
#include "designer/editors/TEditorFormDbUpdate.h"

#include "designer/DesignerUtils.h"
#include "designer/TqzValueListEditor.h"
#include "designer/editors/EditorTexts.h"

#include <QCheckBox>
#include <QVBoxLayout>

TEditorFormDbUpdate::TEditorFormDbUpdate(QWidget *parent)
    : TEditorFormDbFields({EditorTexts::Db::TabKeyFields, QString(), EditorTexts::Db::ColumnValueToSearch,
                           QStringLiteral("KeyFields")},
                          parent)
{
    eMultiUpdate =
        AddCheck(QStringLiteral("eMultiUpdate"), EditorTexts::Db::CaptionMultiUpdate, QStringLiteral("MultiUpdate"));
    EndPage();
    QVBoxLayout *fields = AddListPage(QStringLiteral("tbUpdateFields"), EditorTexts::Db::TabFields, QString());
    eUpdateFields = AddValueList(fields, QStringLiteral("eUpdateFields"), EditorTexts::Db::ColumnField,
                                 EditorTexts::Db::ColumnNewValue, QStringLiteral("UpdateFields"));
    cbNull = new QCheckBox(EditorTexts::Db::CaptionNull, fields->parentWidget());
    cbNull->setObjectName(QStringLiteral("cbNull"));
    fields->addWidget(cbNull);
    AddBinding({cbNull->objectName(), QStringLiteral("NullIfEmptyString"), EditorBinding::Check});
}

void TEditorFormDbUpdate::AddFieldKey(const QString &Key)
{
    TEditorFormDbFields::AddFieldKey(Key);
    AddValueListKeys({Key}, eUpdateFields);
}

void TEditorFormDbUpdate::RefreshFieldRows()
{
    // Taken before the base call, because the rebuild would otherwise lose what was typed in this
    // grid.
    const QStringList saved = ExtractValueListStrings(eUpdateFields);
    try {
        TEditorFormDbFields::RefreshFieldRows();
    } catch (...) {
        // A failed refresh may stop halfway, so the saved rows are put back whole before the error
        // goes on to the caller.
        eUpdateFields->SetStrings(saved);
        throw;
    }
    RestoreValueListValues(saved, eUpdateFields);
}
