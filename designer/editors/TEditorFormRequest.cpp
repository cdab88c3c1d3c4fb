/*
 * Builds a page with a single word-wrapped hint. Its row has no binding, so it neither loads nor
 * saves anything.
 */
#include "designer/editors/TEditorFormRequest.h"

#include "designer/editors/EditorTexts.h"

#include <QLabel>

TEditorFormRequest::TEditorFormRequest(QWidget *parent)
    : TDetailsEditFrame(parent)
{
    AddSection(EditorTexts::Db::SectionVariables);
    auto *hint = new QLabel(EditorTexts::Db::RequestHint, Page());
    hint->setObjectName(QStringLiteral("lblRequestHint"));
    hint->setWordWrap(true);
    AddRow(QString(), hint);
    EndPage();
}
