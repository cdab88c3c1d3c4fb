/*
 * Configures the inherited rows as values to insert, stored in AddFields, and adds a check box for
 * NullIfEmptyString below them.
 */
#include "designer/editors/TEditorFormDbInsert.h"

#include "designer/editors/EditorTexts.h"

#include <QCheckBox>
#include <QVBoxLayout>

TEditorFormDbInsert::TEditorFormDbInsert(QWidget *parent)
    : TEditorFormDbFields({EditorTexts::Db::TabFields, EditorTexts::Db::SectionValuesToInsert,
                           EditorTexts::Db::ColumnValueToInsert, QStringLiteral("AddFields")},
                          parent)
{
    EndPage();
    // Created by hand after EndPage because it belongs on the rows' page, so its binding is added
    // separately too.
    cbNull = new QCheckBox(EditorTexts::Db::CaptionNull, tbFields);
    cbNull->setObjectName(QStringLiteral("cbNull"));
    FieldsLayout()->addWidget(cbNull);
    AddBinding({cbNull->objectName(), QStringLiteral("NullIfEmptyString"), EditorBinding::Check});
}
