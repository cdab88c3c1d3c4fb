/*
 * Offers a list of catalogue kinds and a parameter box, and shows a default parameter when the
 * action holds none.
 */
#include "designer/editors/TEditorFormSystembolagetObject.h"

#include "designer/editors/EditorTexts.h"

#include <QLineEdit>

using namespace EditorTexts::Services;

TEditorFormSystembolagetObject::TEditorFormSystembolagetObject(QWidget *parent)
    : TEditorFormServiceObject(parent)
{
    // Captions and value names pair up by position, so CatalogueKinds must keep the order of these
    // names.
    AddKindList(Kinds(CatalogueKinds,
                      {QStringLiteral("sboProducts"), QStringLiteral("sboCountries"), QStringLiteral("sboTags")}));
    AddTextBox(QStringLiteral("eParameter"), LabelParameters, QStringLiteral("Param"));
    EndPage();
}

void TEditorFormSystembolagetObject::LoadFromAction()
{
    TEditorFormServiceObject::LoadFromAction();
    // The catalogue's usual order; the next save stores it.
    auto *parameter = findChild<QLineEdit *>(QStringLiteral("eParameter"));
    // Tested only after the base load has filled the box.
    if (parameter->text().isEmpty())
        parameter->setText(DefaultCatalogueParameter);
}
