/*
 * Builds one page with the values, the key to look up, the switch for a semicolon as delimiter and
 * the target of the result. The rows work independently of each other.
 */
#include "designer/editors/TEditorFormReadKey.h"

#include "designer/editors/EditorTexts.h"

TEditorFormReadKey::TEditorFormReadKey(QWidget *parent)
    : TDetailsEditFrame(parent)
{
    AddSection(EditorTexts::Flow::SectionDetails);
    AddTextBox(QStringLiteral("eValues"), EditorTexts::Flow::LabelValues, QStringLiteral("Values"));
    AddTextBox(QStringLiteral("eKey"), EditorTexts::Flow::LabelKey, QStringLiteral("Key"));
    AddCheck(QStringLiteral("cbSemicolonDelimiter"), EditorTexts::Flow::CaptionSemicolonDelimiter, QStringLiteral("SemicolonDelimiter"));
    AddResultTargetList(QStringLiteral("eResultTo"), EditorTexts::Flow::LabelAssignResultTo);
    EndPage();
}
