/*
 * Builds one page with the source file, the new width and height and the switch for the aspect
 * ratio. The switch does not disable a size box, so both numbers stay editable either way.
 */
#include "designer/editors/TEditorFormResizeImage.h"

#include "designer/editors/EditorTexts.h"

TEditorFormResizeImage::TEditorFormResizeImage(QWidget *parent)
    : TDetailsEditFrame(parent)
{
    AddSection(EditorTexts::Flow::SectionCopyFile);
    AddFileBox(QStringLiteral("eFileName"), EditorTexts::Flow::LabelSource, QStringLiteral("FileName"), EditorTexts::Flow::AnyFileFilter);
    AddIntegerBox(QStringLiteral("eNewWidth"), EditorTexts::Flow::LabelWidth, QStringLiteral("NewWidth"));
    AddIntegerBox(QStringLiteral("eNewHeight"), EditorTexts::Flow::LabelHeight, QStringLiteral("NewHeight"));
    AddCheck(QStringLiteral("cbKeepAspectRatio"), EditorTexts::Flow::CaptionKeepAspectRatio, QStringLiteral("KeepAspectRatio"));
    EndPage();
}
