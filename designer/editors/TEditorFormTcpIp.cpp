/*
 * Lays out a host box, an integer port box and a command box in one section, each bound to its
 * property for the base class to carry.
 */
#include "designer/editors/TEditorFormTcpIp.h"

#include "designer/editors/EditorTexts.h"

using namespace EditorTexts::Transfer;

TEditorFormTcpIp::TEditorFormTcpIp(QWidget *parent)
    : TDetailsEditFrame(parent)
{
    AddSection(SectionTcpIp);
    AddTextBox(QStringLiteral("eHost"), LabelHost, QStringLiteral("Host"));
    AddIntegerBox(QStringLiteral("ePort"), LabelPort, QStringLiteral("Port"));
    AddTextBox(QStringLiteral("eCmd"), LabelCommand, QStringLiteral("Cmd"));
    EndPage();
}
